// Row sizes of the chat: every message is measured before it becomes a row, so the cells
// only place what the row model already holds.
#include "src/im/QMChatListViewController.h"

#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIFont.h"
#include "src/foundation/categories/NSDate+DateToDisplayString.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/im/api/ESEmoticonManager.h"
#include "src/model/QMIMMessageModel.h"
#include "src/im/QMMessageBaseCell.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {
const char* const kChatUnsupportedText = "当前版本不支持该消息";
const char* const kChatDefaultTaskTitle = "早晚各一篇，英语牛翻天！任务来咯！";
constexpr CGFloat kChatTextSize = 16;

// The start of a text a row measures and draws: a row stops growing at fifty lines, far fewer
// characters than this, so a longer text (the wire carries tens of thousands) shows its start
// and an ellipsis instead of being laid out whole on the main thread.
std::string chatRowText(const std::string& content) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < content.size(); ++at) {
        if ((static_cast<unsigned char>(content[at]) & 0xC0) == 0x80) continue;   // inside a character
        if (characters++ == QMChatListViewController::kRowTextCharacters) return content.substr(0, at) + "…";
    }
    return content;
}

std::vector<std::string> chatSplit(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}
}  // namespace

std::shared_ptr<QMMessageBaseModel> QMChatListViewController::computeModelWidthAndHeight(
    const std::shared_ptr<QMIMMessageModel>& message) {
    auto model = sizedMessageModel(message);
    if (model) setMessageModelDateString(model->imMessage->createTime, model);
    return model;
}

std::shared_ptr<QMMessageBaseModel> QMChatListViewController::sizedMessageModel(const std::shared_ptr<QMIMMessageModel>& message) {
    auto model = QMMessageBaseModel::initWithIMMessage(message);
    auto& m = *model->imMessage;
    if (m.type == 6) return nullptr;
    if (m.type == 0 && !m.dataId.empty() && m.content == kChatUnsupportedText) m.type = 7;
    switch (m.type) {
    case 0:
    case 5:
        if (m.content.empty()) {
            model->width = 60;
            model->height = 35;
        } else {
            const CGSize size = setMessageModelAttridutedString(model, m.content, kChatTextSize);
            if (m.type == 5) {
                model->width = size.width;
                model->height = size.height;
            } else {
                model->width = size.width + 10;
                model->height = size.height < 44 ? 44 : size.height + 6;
                model->textHeight = size.height;
            }
        }
        break;
    case 1: {
        const CGSize size = pictureMessageSize(m.thumbnailImageSize);
        model->width = size.width;
        model->height = size.height;
        break;
    }
    case 2:
        model->width = audioViewWidthForTimeInterval(m.dataSize);
        model->height = 30;
        break;
    case 4:
        if (m.dataName.empty()) m.dataName = kChatDefaultTaskTitle;
        model->attributedContent = getAttridutedString(m.dataName, kChatTextSize);
        model->width = QMMessageBaseCell::getTaskMsgtWidth();
        model->height = taskMessageHeightForPicString(m.dataUrl) + getTaskMessageTitleHeight(model->attributedContent);
        break;
    case 3:
    case 8:
    case 9:
    case 10:
    case 11:
        model->attributedContent = getAttridutedString(m.dataName, kChatTextSize);
        model->width = QMMessageBaseCell::getDubbingMsgWidth();
        model->height = getDubbingMessageTitleHeight(model->attributedContent) + 83;
        break;
    case 7:
        model->attributedContent = getAttridutedString(m.dataName.substr(0, m.dataName.find('&')), kChatTextSize);
        model->width = QMMessageBaseCell::getCourseWidth();
        model->height = getTaskMessageTitleHeight(model->attributedContent) + 83;
        break;
    default:
        break;
    }
    return model;
}

void QMChatListViewController::setMessageModelDateString(long long createTime, const std::shared_ptr<QMMessageBaseModel>& model) {
    const double t = double(createTime);
    if (lastMessageTimeInterval < 1) {
        lastMessageTimeInterval = t;
        return;
    }
    if (lastMessageTimeInterval - t > 120) {
        model->needShowTime = true;
        model->dateString = NSDate_DateToDisplayString::dateToDetailDisplayStringForTimeInterval(createTime);
        lastMessageTimeInterval = t;
    }
}

CGSize QMChatListViewController::pictureMessageSize(CGSize thumbnail) {
    const CGFloat w = thumbnail.width, h = thumbnail.height;
    if (w > h && w > 138) return {138, h / (w / 138)};
    if (w < h && h > 150) return {w / (h / 150), 150};
    return {w, h};
}

CGSize QMChatListViewController::setMessageModelAttridutedString(const std::shared_ptr<QMMessageBaseModel>& model,
                                                                 const std::string& content, CGFloat textSize) {
    if (content.empty()) {
        model->attributedContent.reset();
        return {0, 0};
    }
    const std::string shown = chatRowText(content);
    const std::string text = shown.back() == ' ' ? shown : shown + " ";
    auto styled = getAttridutedString(text, textSize);
    const long maxWidth = long(QMMessageBaseCell::getMessageMaxWidth() - 25);
    const CGSize size = ESEmoticonManager::sharedManager()->getSizeWidthExpressionString(text, maxWidth, textSize, *styled);
    model->attributedContent = styled;
    return size;
}

std::shared_ptr<NSAttributedString> QMChatListViewController::getAttridutedString(const std::string& text, CGFloat textSize) {
    if (text.empty()) return nullptr;
    NSStringAttributes attributes;
    attributes.font = UIFont::systemFontOfSize(textSize);
    return std::make_shared<NSAttributedString>(text, attributes);
}

CGSize QMChatListViewController::getMessageContentSizeWithAttributtedStringText(const std::shared_ptr<NSAttributedString>& text) {
    if (!text) return {0, 0};
    const CGRect rect = text->boundingRectWithSize({QMMessageBaseCell::getTaskMsgtWidth(), CGFLOAT_MAX},
                                                   NSStringDrawingUsesLineFragmentOrigin | NSStringDrawingUsesFontLeading);
    return {rect.size.width, std::max<CGFloat>(rect.size.height, 17)};
}

CGFloat QMChatListViewController::getDubbingMessageTitleHeight(const std::shared_ptr<NSAttributedString>& text) {
    return std::min<CGFloat>(getMessageContentSizeWithAttributtedStringText(text).height, 34);
}

CGFloat QMChatListViewController::getTaskMessageTitleHeight(const std::shared_ptr<NSAttributedString>& text) {
    return std::min<CGFloat>(getMessageContentSizeWithAttributtedStringText(text).height, 34);
}

CGFloat QMChatListViewController::taskMessageHeightForPicString(const std::string& pictures) {
    if (pictures.empty()) return 55;
    std::string list = pictures;
    if (list.back() == ';') list.pop_back();
    const std::size_t n = chatSplit(list, ';').size();
    return CGFloat((n + 1) / 2) * (QMMessageBaseCell::getTaskThumbHeiht() + 2) + 25;
}

CGFloat QMChatListViewController::audioViewWidthForTimeInterval(long long seconds) {
    if (seconds < 6) return 56;
    const CGFloat m = CGFloat(QMUtils::GetScreeWidth()) * 0.25 * 3 - 60;
    if (seconds >= 60) return m;
    return CGFloat(seconds - 5) * ((m - 69) / 55) + 56;
}
