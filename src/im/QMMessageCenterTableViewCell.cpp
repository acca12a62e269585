#include "src/im/QMMessageCenterTableViewCell.h"

#include "platform/core/Format.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/NSDate+DateToDisplayString.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/im/api/QMConversationPreview.h"
#include "src/im/api/QMMessageCenterUserModel.h"

#include <cstdlib>

std::shared_ptr<UITableViewCell> QMMessageCenterTableViewCell::make(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMMessageCenterTableViewCell>(reuseIdentifier);
    cell->build();
    return cell;
}

QMMessageCenterTableViewCell::QMMessageCenterTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {}

void QMMessageCenterTableViewCell::build() {
    auto css = QMStyleSheet::currentStyleSheet();
    selectionStyle = UITableViewCellSelectionStyle::Default;
    avatarImageView = std::make_shared<UIImageView>();
    avatarImageView->layer().cornerRadius = 24;
    avatarImageView->setClipsToBounds(true);
    contentView()->addSubview(avatarImageView);
    peiyinWinner = std::make_shared<UIImageView>();
    peiyinWinner->layer().cornerRadius = 7.5;
    peiyinWinner->layer().borderWidth = 1;
    peiyinWinner->layer().borderColor = UIColor::whiteColor();
    peiyinWinner->setBackgroundColor(UIColor::redColor());
    peiyinWinner->setClipsToBounds(true);
    peiyinWinner->setHidden(true);
    contentView()->addSubview(peiyinWinner);
    nameLabel = std::make_shared<UILabel>();
    nameLabel->setFont(css->fontOfH2);
    nameLabel->setTextColor(css->color_3);
    contentView()->addSubview(nameLabel);
    timeLabel = std::make_shared<UILabel>();
    timeLabel->setFont(css->fontOfH6);
    timeLabel->setTextColor(css->color_5);
    timeLabel->setTextAlignment(NSTextAlignment::Right);
    contentView()->addSubview(timeLabel);
    latestMessageLabel = std::make_shared<UILabel>();
    markView(*latestMessageLabel, QMMessageCenterCellIds::latestMessage);
    latestMessageLabel->setFont(css->fontOfH3);
    latestMessageLabel->setTextColor(css->color_5);
    // A long last message ends in an ellipsis within the row.
    latestMessageLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    contentView()->addSubview(latestMessageLabel);
    unreadCountLabel = std::make_shared<UILabel>();
    markView(*unreadCountLabel, QMMessageCenterCellIds::unreadCount);
    unreadCountLabel->setBackgroundColor(css->color_10);
    unreadCountLabel->setFont(css->fontOfH6);
    unreadCountLabel->setTextColor(UIColor::whiteColor());
    unreadCountLabel->setTextAlignment(NSTextAlignment::Center);
    unreadCountLabel->layer().cornerRadius = 7.5;
    unreadCountLabel->setClipsToBounds(true);
    unreadCountLabel->setHidden(true);
    contentView()->addSubview(unreadCountLabel);
    moreMessageImageView = std::make_shared<UIImageView>();
    markView(*moreMessageImageView, QMMessageCenterCellIds::moreMark);
    moreMessageImageView->setImage(UIImage::imageNamed("message_unread_more"));
    moreMessageImageView->setHidden(true);
    contentView()->addSubview(moreMessageImageView);
    bottomLineView = std::make_shared<UIView>();
    bottomLineView->setBackgroundColor(css->color_7);
    contentView()->addSubview(bottomLineView);
}

std::string QMMessageCenterTableViewCell::medalImageNameForRank(long long rank) {
    if (rank == 1) return "ico_medal1_s";
    if (rank >= 2 && rank <= 5) return "ico_medal2_s";
    if (rank >= 6 && rank <= 25) return "ico_medal3_s";
    return "";
}

void QMMessageCenterTableViewCell::setUserModel(const std::shared_ptr<QMMessageCenterUserModel>& model) {
    userModel_ = model;
    if (!model) return;
    auto css = QMStyleSheet::currentStyleSheet();
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(avatarImageView, model->senderAvatar,
                                                         UIImage::imageNamed("default_avatar"), nullptr);
    nameLabel->setText(model->senderName);
    timeLabel->setText(model->sendTime.empty() ? std::string()
                                               : NSDate_DateToDisplayString::dateToDisplayStringForTimeInterval(
                                                     std::strtoll(model->sendTime.c_str(), nullptr, 10)));
    if (auto draft = QMConversationPreview::draft(1, model->targetId)) {
        latestMessageLabel->setAttributedText(QMConversationPreview::marked(
            QMConversationPreview::draftText(*draft), 4, css->fontOfH3, css->color_5, css->color_10));
    } else {
        latestMessageLabel->setAttributedText(std::nullopt);
        latestMessageLabel->setText(model->lastMessage);
    }
    const std::string medal = medalImageNameForRank(model->dubbingRank);
    peiyinWinner->setHidden(medal.empty());
    peiyinWinner->setImage(medal.empty() ? nullptr : UIImage::imageNamed(medal));
    setNeedsLayout();
}

void QMMessageCenterTableViewCell::setUnreadCount(long long count) {
    moreMessageImageView->setHidden(true);
    if (count <= 0) {
        unreadCountLabel->setHidden(true);
    } else if (count < 100) {
        unreadCountLabel->setHidden(false);
        unreadCountLabel->setText(format("%lld", count));
    } else {
        unreadCountLabel->setHidden(true);
        moreMessageImageView->setHidden(false);
    }
    setNeedsLayout();
}

void QMMessageCenterTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGSize size = contentView()->bounds().size;
    const CGRect avatar{15, (size.height - 48) / 2, 48, 48};
    avatarImageView->setFrame(avatar);
    peiyinWinner->setFrame({avatar.origin.x + avatar.size.width - 15, avatar.origin.y + avatar.size.height - 15, 15, 15});
    const CGFloat left = 75;
    timeLabel->setFrame({size.width - 125, 15, 110, 18});
    nameLabel->setFrame({left, 14, size.width - left - 130, 20});
    const CGFloat badgeWidth = unreadCountLabel->text().size() > 1 ? 22 : 15;
    unreadCountLabel->setFrame({size.width - 15 - badgeWidth, 42, badgeWidth, 15});
    moreMessageImageView->setFrame({size.width - 15 - 22, 42, 22, 15});
    latestMessageLabel->setFrame({left, 40, size.width - left - 45, 20});
    bottomLineView->setFrame({left, size.height - 0.5, size.width - left, 0.5});
}
