#include "src/im/QMMyGroupsTableViewCell.h"

#include "platform/core/Format.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMCommonTool.h"
#include "src/model/QMHotGroupModel.h"
#include "src/im/api/QMConversationPreview.h"
#include "src/model/QMIMConversationModel.h"
#include "src/im/api/QMIMManager.h"
#include "src/model/QMIMMessageModel.h"

#include <cstdlib>

namespace {

constexpr const char* kUnsupported = "当前版本不支持该消息";
constexpr const char* kMentionMark = "[有人@你]";

// "sender:[kind]" for a kind shown by its key.
std::string kindText(const std::string& sender, const char* key) {
    return format("%s:[%s]", sender.c_str(), QMLocalization::stringForKey(key).c_str());
}

// The body of the preview: who sent what.
std::string bodyText(const QMIMMessageModel& m) {
    if (m.senderUserName.empty()) return "";
    const std::string& name = m.senderUserName;
    switch (m.type) {
    case 0:
        if (m.content.rfind(kUnsupported, 0) == 0) return format("%s:[课程]", name.c_str());
        return format("%s:%s", name.c_str(), m.content.c_str());
    case 1: return kindText(name, "chatRoom_image");
    case 2: return kindText(name, "chatRoom_voice");
    case 3: return kindText(name, "chatRoom_works");
    case 4: return kindText(name, "chatRoom_task");
    case 6:
    case 7: return "";
    case 8: return kindText(name, "chatRoom_strategy");
    case 9: return kindText(name, "chatRoom_album");
    case 10: return kindText(name, "dubbing_match");
    case 11: return kindText(name, "chatRoom_clockIn");
    default: return kUnsupported;
    }
}

}  // namespace

std::shared_ptr<UITableViewCell> QMMyGroupsTableViewCell::make(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMMyGroupsTableViewCell>(reuseIdentifier);
    cell->build();
    return cell;
}

QMMyGroupsTableViewCell::QMMyGroupsTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {}

void QMMyGroupsTableViewCell::build() {
    auto css = QMStyleSheet::currentStyleSheet();
    groupImg = std::make_shared<UIImageView>();
    groupImg->layer().cornerRadius = 4;
    groupImg->setClipsToBounds(true);
    contentView()->addSubview(groupImg);
    groupNameLabel = std::make_shared<UILabel>();
    groupNameLabel->setFont(css->fontOfH2);
    groupNameLabel->setTextColor(css->color_4);
    contentView()->addSubview(groupNameLabel);
    messageLabel = std::make_shared<UILabel>();
    markView(*messageLabel, QMMyGroupsCellIds::message);
    messageLabel->setFont(css->fontOfH4);
    messageLabel->setTextColor(css->color_5);
    // The preview keeps to one line: a longer message ends in an ellipsis.
    messageLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    contentView()->addSubview(messageLabel);
    messageTimeLabel = std::make_shared<UILabel>();
    markView(*messageTimeLabel, QMMyGroupsCellIds::time);
    messageTimeLabel->setFont(css->fontOfH5);
    messageTimeLabel->setTextColor(css->color_5);
    messageTimeLabel->setTextAlignment(NSTextAlignment::Right);
    messageTimeLabel->adjustsFontSizeToFitWidth = true;
    contentView()->addSubview(messageTimeLabel);
    unreadLabel = std::make_shared<UILabel>();
    markView(*unreadLabel, QMMyGroupsCellIds::unreadCount);
    unreadLabel->setFont(css->fontOfH6);
    unreadLabel->setTextColor(UIColor::whiteColor());
    unreadLabel->setBackgroundColor(css->color_10);
    unreadLabel->setTextAlignment(NSTextAlignment::Center);
    unreadLabel->layer().cornerRadius = 7.5;
    unreadLabel->setClipsToBounds(true);
    unreadLabel->setHidden(true);
    contentView()->addSubview(unreadLabel);
    unreadRedDotView = std::make_shared<UIView>();
    markView(*unreadRedDotView, QMMyGroupsCellIds::unreadDot);
    unreadRedDotView->setBackgroundColor(css->color_10);
    unreadRedDotView->layer().cornerRadius = 4;
    unreadRedDotView->setClipsToBounds(true);
    unreadRedDotView->setHidden(true);
    contentView()->addSubview(unreadRedDotView);
    separatorView = std::make_shared<UIView>();
    separatorView->setBackgroundColor(css->color_7);
    contentView()->addSubview(separatorView);
}

void QMMyGroupsTableViewCell::setModel(const std::shared_ptr<QMHotGroupModel>& group) {
    model = group;
    if (!group) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(groupImg, group->imageUrlString,
                                                         UIImage::imageNamed("group_default_avatar"), nullptr);
    groupNameLabel->setText(group->groupName);
    isCloseTip = QMIMManager::shareManager()->isCloseGroupMessageTip(group->identifier);
    if (group->conversation) {
        setUnreadCount(format("%ld", group->conversation->unreadMessageCount));
        setMessageLabelAndMessageTimeLabelWithMessage(group->conversation);
    } else {
        unreadCount.clear();
        unreadLabel->setHidden(true);
        unreadRedDotView->setHidden(true);
        messageLabel->setAttributedText(std::nullopt);
        messageLabel->setText("");
        messageTimeLabel->setText("");
    }
    setNeedsLayout();
}

void QMMyGroupsTableViewCell::setUnreadCount(const std::string& count) {
    unreadCount = count;
    const long long n = std::strtoll(count.c_str(), nullptr, 10);
    if (n != 0 && !isCloseTip) {
        unreadLabel->setHidden(false);
        unreadLabel->setText(n >= 100 ? std::string("99") : count);
        unreadRedDotView->setHidden(true);
    } else {
        unreadLabel->setHidden(true);
        unreadRedDotView->setHidden(n == 0);
    }
    setNeedsLayout();
}

void QMMyGroupsTableViewCell::setMessageLabelAndMessageTimeLabelWithMessage(
    const std::shared_ptr<QMIMConversationModel>& conversation) {
    auto css = QMStyleSheet::currentStyleSheet();
    messageLabel->setAttributedText(std::nullopt);
    messageLabel->setText("");
    messageTimeLabel->setText("");
    if (!conversation || !conversation->lastestMessage) return;
    const QMIMMessageModel& m = *conversation->lastestMessage;
    const std::string time = QMCommonTool::dateToDetailDisplayStringForTimeInterval(m.createTime);
    const std::string mutedPrefix =
        isCloseTip && conversation->unreadMessageCount >= 1 ? format("[%s条]", unreadCount.c_str()) : std::string();
    if (m.type == 5) {
        if (m.content.empty()) return;
        messageLabel->setText(mutedPrefix + m.content);
        messageTimeLabel->setText(time);
        return;
    }
    messageTimeLabel->setText(time);
    if (auto draft = QMConversationPreview::draft(m.conversationType, m.targetId)) {
        messageLabel->setAttributedText(QMConversationPreview::marked(QMConversationPreview::draftText(*draft), 4,
                                                                      css->fontOfH4, css->color_5, css->color_10));
        return;
    }
    const std::string body = bodyText(m);
    auto remind = QMIMManager::shareManager()->getRemindMessage(m.targetId);
    if (remind && !remind->empty()) {
        const std::string text = !body.empty() && remind->find(body) != std::string::npos ? *remind : kMentionMark + body;
        messageLabel->setAttributedText(QMConversationPreview::marked(text, 6, css->fontOfH4, css->color_5, css->color_10));
        return;
    }
    messageLabel->setText(mutedPrefix + body);
}

std::string QMMyGroupsTableViewCell::previewText() const {
    if (const auto& attributed = messageLabel->attributedText()) return attributed->string();
    return messageLabel->text();
}

void QMMyGroupsTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGSize size = contentView()->bounds().size;
    groupImg->setFrame({15, (size.height - 40) / 2, 40, 40});
    const CGFloat left = 65;
    messageTimeLabel->setFrame({size.width - 95, 11, 80, 16});
    groupNameLabel->setFrame({left, 10, size.width - left - 100, 20});
    const CGFloat badgeWidth = unreadLabel->text().size() > 1 ? 22 : 15;
    unreadLabel->setFrame({size.width - 15 - badgeWidth, 33, badgeWidth, 15});
    unreadRedDotView->setFrame({size.width - 23, 36, 8, 8});
    messageLabel->setFrame({left, 32, size.width - left - 45, 18});
    separatorView->setFrame({left, size.height - 0.5, size.width - left, 0.5});
}

std::shared_ptr<UITableViewCell> QMGroupSeeMoreTableViewCell::make(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMGroupSeeMoreTableViewCell>(reuseIdentifier);
    cell->build();
    return cell;
}

QMGroupSeeMoreTableViewCell::QMGroupSeeMoreTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {}

void QMGroupSeeMoreTableViewCell::build() {
    auto css = QMStyleSheet::currentStyleSheet();
    tipLabel = std::make_shared<UILabel>();
    tipLabel->setFont(css->fontOfH2);
    tipLabel->setTextColor(css->color_3);
    tipLabel->setText("找到更多志同道合的小组");
    contentView()->addSubview(tipLabel);
    buttonView = std::make_shared<UIView>();
    buttonView->setBackgroundColor(css->color_1);
    buttonView->layer().cornerRadius = 4;
    contentView()->addSubview(buttonView);
    buttonLabel = std::make_shared<UILabel>();
    buttonLabel->setFont(css->fontOfH2);
    buttonLabel->setTextColor(UIColor::whiteColor());
    buttonLabel->setTextAlignment(NSTextAlignment::Center);
    buttonLabel->setText("去看看");
    buttonView->addSubview(buttonLabel);
}

void QMGroupSeeMoreTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGSize size = contentView()->bounds().size;
    tipLabel->setFrame({15, 0, size.width - 130, size.height});
    buttonView->setFrame({size.width - 95, (size.height - 30) / 2, 80, 30});
    buttonLabel->setFrame({0, 0, 80, 30});
}
