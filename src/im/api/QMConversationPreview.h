#pragma once
// What the conversation rows share: the saved draft of a conversation and a one-line preview
// whose leading marker ("[草稿]", "[有人@你]") is drawn in the warning colour.
#include "platform/graphics/NSAttributedString.h"

#include <optional>
#include <string>

namespace QMConversationPreview {

// The IM client's draft of the conversation; nothing when there is none or it is empty.
std::optional<std::string> draft(unsigned long conversationType, const std::string& targetId);
// "[草稿]" followed by the draft.
std::string draftText(const std::string& draft);
// The text in `colour` and `font`, its first `markedCharacters` characters in `markColour`.
NSAttributedString marked(const std::string& text, unsigned long markedCharacters, const UIFontPtr& font,
                          const UIColor& colour, const UIColor& markColour);

}  // namespace QMConversationPreview
