#include "src/im/api/QMConversationPreview.h"

#include "src/im/api/QMIMManager.h"

namespace QMConversationPreview {

std::optional<std::string> draft(unsigned long conversationType, const std::string& targetId) {
    auto text = QMIMManager::shareManager()->getTextMessageDraft(conversationType, targetId);
    if (!text || text->empty()) return std::nullopt;
    return text;
}

std::string draftText(const std::string& draft) { return "[草稿]" + draft; }

NSAttributedString marked(const std::string& text, unsigned long markedCharacters, const UIFontPtr& font,
                          const UIColor& colour, const UIColor& markColour) {
    NSStringAttributes plain;
    plain.font = font;
    plain.foregroundColor = colour;
    NSAttributedString result(text, plain);
    NSStringAttributes mark;
    mark.foregroundColor = markColour;
    result.addAttributes(mark, {0, std::min<unsigned long>(markedCharacters, result.length())});
    return result;
}

}  // namespace QMConversationPreview
