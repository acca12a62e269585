#include "src/app/messages/QMMipoChatBaseTableViewCell.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/URL.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/app/api/QMMipoChatMessageModel.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/im/QMBuddleImageView.h"
#include "src/net/QMLoginUser.h"

#include <cmath>

QMMipoChatBaseTableViewCell::QMMipoChatBaseTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {}

void QMMipoChatBaseTableViewCell::setupView() {
    auto css = QMStyleSheet::currentStyleSheet();
    selectionStyle = UITableViewCellSelectionStyle::None;
    setBackgroundColor(UIColor::clearColor());
    contentView()->setBackgroundColor(UIColor::clearColor());
    containerView = std::make_shared<UIView>();
    contentView()->addSubview(containerView);

    sendFailedImageView = std::make_shared<UIImageView>();
    sendFailedImageView->setImage(UIImage::imageNamed("common_ico_warning.png"));
    sendFailedImageView->userInteractionEnabled = true;
    sendFailedImageView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](QMMipoChatBaseTableViewCell& cell, const std::shared_ptr<UIGestureRecognizer>&) {
            if (cell.sendFailBlock) cell.sendFailBlock(cell.messageModel);
        })));
    containerView->addSubview(sendFailedImageView);

    timelineLabel = std::make_shared<UILabel>();
    markView(*timelineLabel, QMMipoChatRowIds::timeline);
    timelineLabel->setFont(css->fontOfH5);
    timelineLabel->setTextAlignment(NSTextAlignment::Center);
    timelineLabel->setTextColor(css->colorOfListSubtitle);
    containerView->addSubview(timelineLabel);

    iconImageView = QMIconImageView::create(CGRectZero, 2);
    markView(*iconImageView, QMMipoChatRowIds::avatar);
    iconImageView->setBorderWidth(0);
    iconImageView->userInteractionEnabled = true;
    iconImageView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](QMMipoChatBaseTableViewCell& cell, const std::shared_ptr<UIGestureRecognizer>&) { cell.handleTapGesture(); })));
    containerView->addSubview(iconImageView);

    messageContentView = std::make_shared<UIView>();
    markView(*messageContentView, QMMipoChatRowIds::content);
    bubbleImageView = std::make_shared<QMBuddleImageView>();
    markView(*bubbleImageView, QMMipoChatRowIds::bubble);
    messageContentView->addSubview(bubbleImageView);
    containerView->addSubview(messageContentView);

    activityView = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
    activityView->setHidesWhenStopped(true);
    containerView->addSubview(activityView);

    bubbleImageView->userInteractionEnabled = true;
    auto press = UIGestureRecognizer_Blocks::instanceWithActionBlock<UILongPressGestureRecognizer>(
        guarded(this, [](QMMipoChatBaseTableViewCell& cell, const std::shared_ptr<UIGestureRecognizer>& recognizer) {
            if (recognizer->state() == UIGestureRecognizerState::Began) cell.bubbleImageView->becomeFirstResponder();
        }));
    bubbleImageView->addGestureRecognizer(press);
}

void QMMipoChatBaseTableViewCell::updateCellInfo(const std::shared_ptr<QMMipoChatMessageModel>& model) {
    if (!model) return;
    const bool outgoing = model->isOutgoing;
    const UIEdgeInsets caps = outgoing ? UIEdgeInsets{26, 12, 8, 10} : UIEdgeInsets{26, 10, 8, 12};
    auto bubble = UIImage::imageNamed(outgoing ? "group_chatbox_right_my" : "sms_textbox_lightgray");
    bubbleImageView->setImage(bubble ? bubble->resizableImageWithCapInsets(caps, UIImageResizingMode::Stretch) : nullptr);
    messageModel = model;
    if (outgoing) {
        UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(iconImageView, model->sendavatar,
                                                                                         CGSize{40, 40});
    } else {
        iconImageView->setImage(UIImage::imageNamed("message_ico_mipo"));
    }
    setNeedsLayout();
}

void QMMipoChatBaseTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    if (messageModel) layoutMessageContentViewWithOutgoing(messageModel->isOutgoing);
}

void QMMipoChatBaseTableViewCell::layoutMessageContentViewWithOutgoing(bool outgoing) {
    if (!messageModel) return;
    const CGFloat W = contentView()->bounds().size.width;
    const CGFloat m = 15 + CGFloat(messageModel->width);
    const CGFloat o = 10 + CGFloat(messageModel->height);
    containerView->setFrame(contentView()->bounds());
    messageModel->dateString = getMessageDateString(Date(messageModel->create_time));
    timelineLabel->setFrame({0, 0, W, 15});
    const bool showTime = messageModel->needShowTime;
    timelineLabel->setHidden(!showTime);
    if (showTime) timelineLabel->setText(messageModel->dateString);
    const CGFloat y = 10 + (showTime ? 10 : 0);
    if (outgoing) {
        iconImageView->setFrame({W - 50, y, 40, 40});
        messageContentView->setFrame({W - 60 - m, y, m, o});
        const CGRect failed{W - 60 - m - 10 - 25, y + (o - 25) / 2, 25, 25};
        sendFailedImageView->setFrame(failed);
        activityView->setFrame(failed);
    } else {
        iconImageView->setFrame({10, y, 40, 40});
        messageContentView->setFrame({60, y, m, o});
    }
    bubbleImageView->setFrame({0, 0, m, o});
}

std::string QMMipoChatBaseTableViewCell::getMessageDateString(Date date) {
    const Date now = Clock::now();
    const std::string posix = "en_US_POSIX";
    auto day = [&posix](Date d) { return NSDateFormatter::format(d, "yyyy-MM-dd", std::nullopt, posix); };
    const std::string messageDay = day(date);
    if (messageDay == day(now)) return NSDateFormatter::format(date, "HH:mm", std::nullopt, posix);
    // The device zone keeps no summer time, so a day before now is yesterday, also on the first
    // of a month.
    if (messageDay == day(now - 86400)) return "昨天 " + NSDateFormatter::format(date, "HH:mm", std::nullopt, posix);
    return NSDateFormatter::format(date, "yyyy-MM-dd HH:mm", std::nullopt, posix);
}

std::optional<std::string> QMMipoChatBaseTableViewCell::fullSendImageURL(const std::optional<std::string>& path) {
    if (!path) return std::nullopt;
    const auto url = NSURL::URLWithString(*path);
    if (url && !url->scheme().empty() && !url->host().empty()) return path;
    return QMLoginUser::messageLogURL().value_or("") + *path;
}

void QMMipoChatBaseTableViewCell::handleTapGesture() {
    // Only one's own avatar reports, and the chat opens no page for one's own id: a tap on an
    // avatar opens nothing.
    if (!QMLoginUser::userID() && !QMLoginUser::authToken()) return;
    if (!messageModel) return;
    const auto uid = QMLoginUser::userID().value_or("");
    if (messageModel->from_uid != std::atoll(uid.c_str())) return;
    NSNotificationCenter::defaultCenter().post(kJumpToPersoninfoNotification, self<QMMipoChatBaseTableViewCell>(),
                                               Json{{"userID", messageModel->from_uid}});
}
