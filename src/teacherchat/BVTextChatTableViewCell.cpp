#include "src/teacherchat/BVTextChatTableViewCell.h"

#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/CommonLib/api/QMVideoTalkSDKLocalization.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/teacherchat/BVChatListCell.h"

#include <algorithm>

using UIColor_Hex::colorWithHexString;

namespace {

double chatScreenWidth() { return UIScreen::mainScreen()->bounds().size.width; }

// The bubble picture stretched around its middle: half its width and 30 points from the top kept.
std::shared_ptr<UIImage> chatBubbleImage(bool isMy) {
    auto image = UIImage::imageNamed(isMy ? "group_chatbox_right_my" : "group_chatbox_left");
    return image->stretchableImageWithLeftCapWidth(long(image->size().width / 2), 30);
}

}  // namespace

BVTextChatTableViewCell::BVTextChatTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
    setBackgroundColor(colorWithHexString("efefef"));
    longPressGesture = std::make_shared<UILongPressGestureRecognizer>();
    addGestureRecognizer(longPressGesture);
}

CGRect BVTextChatTableViewCell::getRectwithString(const std::string& text, double fontSize, double width) {
    // Text beyond the height limit is cut there, not laid out taller.
    CGRect r = BVChatListCell::getRectwithString(text, fontSize, width);
    r.size.height = std::min<double>(r.size.height, 1000);
    return r;
}

bool BVTextChatTableViewCell::isMissedCallText(const std::string& text) {
    if (text == "Call Missed") return true;
    const std::string missed = QMVideoTalkSDKLocalizedString(std::string("kCallMissed"));
    return !missed.empty() && text == missed;
}

void BVTextChatTableViewCell::setMessageModel(const BVChatMessageModel& message) {
    messageModel_ = message;
    switch (message.messageType) {
    case 1:
        addSubview(bubbleView(message.content, message.isMy, message.isFailed, message.messageStutus, kBubblePosition));
        break;
    case 2:
        addSubview(imageView(140, 150, message.thumbnailPicPath(), message.isMy, message.isFailed, message.messageStutus,
                             kBubblePosition));
        break;
    case 3:
        addSubview(videoView(message.content, message.isMy, kBubblePosition));
        break;
    default:
        break;
    }
}

void BVTextChatTableViewCell::applySendingState(bool isFailed, int status) {
    if (isFailed) {
        failureButton->setBackgroundImage(UIImage::imageNamed("msg_error.png"));
        failureButton->addTarget(self<BVTextChatTableViewCell>(), &BVTextChatTableViewCell::sendButtonAction,
                                 UIControlEventTouchUpInside);
    }
    if (status == 0) startLoadingViewWithText("", failureButton);
    else stopLoadingView();
}

std::shared_ptr<UIView> BVTextChatTableViewCell::bubbleView(const std::string& text, bool isMy, bool isFailed, int status,
                                                            double position) {
    const CGRect r = getRectwithString(text, 14, chatScreenWidth() - 150);
    cellView = std::make_shared<UIView>(CGRectZero);
    markView(*cellView, BVTextChatCellIds::textBubble);
    cellView->setBackgroundColor(UIColor::clearColor());
    bubbleImageView = std::make_shared<UIImageView>(chatBubbleImage(isMy));
    markView(*bubbleImageView, BVTextChatCellIds::bubble);

    messageLabel = std::make_shared<UILabel>(CGRect{isMy ? 12.5 : 17.5, 10, r.size.width, r.size.height + 3.3});
    markView(*messageLabel, BVTextChatCellIds::message);
    messageLabel->setBackgroundColor(UIColor::clearColor());
    messageLabel->setTextColor(colorWithHexString("333333"));
    messageLabel->setFont(UIFont::systemFontOfSize(14));
    messageLabel->setNumberOfLines(0);
    messageLabel->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    messageLabel->setText(text);

    const CGSize label = messageLabel->frame().size;
    bubbleImageView->setFrame(CGRect{0, 0, label.width + 30, label.height + 20});
    if (isMy)
        cellView->setFrame(CGRect{chatScreenWidth() - position - (label.width + 30), 0, label.width + 10, label.height + 10});
    else
        cellView->setFrame(CGRect{position, 0, label.width + 10, label.height + 10});

    const CGRect box = cellView->frame();
    failureButton = std::make_shared<UIButton>(CGRect{box.origin.x - 32.5, box.origin.y + box.size.height - 21.5, 22.5, 22.5});
    markView(*failureButton, BVTextChatCellIds::failureMark);
    addSubview(failureButton);
    cellView->addSubview(bubbleImageView);
    cellView->addSubview(messageLabel);
    applySendingState(isFailed, status);
    return cellView;
}

std::shared_ptr<UIView> BVTextChatTableViewCell::imageView(double, double, const std::string& imageUrl, bool isMy,
                                                           bool isFailed, int status, double position) {
    auto picture = imageUrl.empty() ? nullptr : UIImage::imageWithContentsOfFile(imageUrl);
    double w = 0, h = 0;
    if (picture) {
        const double toPoints = picture->scale() / UIScreen::mainScreen()->scale();
        w = picture->size().width * toPoints;
        h = picture->size().height * toPoints;
    }
    const double x = isMy ? chatScreenWidth() - position - w - 10 : position + 10;
    cellImageView = std::make_shared<UIImageView>(CGRect{x, 3, w, h});
    markView(*cellImageView, BVTextChatCellIds::picture);
    cellImageView->setImage(picture);

    failureButton = std::make_shared<UIButton>(CGRect{x - 32.5, 3 + h - 31.5, 22.5, 22.5});
    markView(*failureButton, BVTextChatCellIds::failureMark);
    failureButton->setBackgroundColor(UIColor::clearColor());

    bubbleImageView = std::make_shared<UIImageView>(chatBubbleImage(isMy));
    markView(*bubbleImageView, BVTextChatCellIds::bubble);
    bubbleImageView->setFrame(CGRect{isMy ? x - 3 : x - 9, 0, w + 11, h + 6});
    addSubview(bubbleImageView);
    addSubview(failureButton);

    cellImageView->userInteractionEnabled = true;
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(self<BVTextChatTableViewCell>(), &BVTextChatTableViewCell::oneChatMessageTapGesture);
    cellImageView->addGestureRecognizer(tap);
    applySendingState(isFailed, status);
    return cellImageView;
}

std::shared_ptr<UIView> BVTextChatTableViewCell::videoView(const std::string& text, bool isMy, double position) {
    const CGRect r = getRectwithString(text, 14, chatScreenWidth() - 162);
    const double c = r.size.width, f = r.size.height + 20;
    const bool missed = isMissedCallText(text);

    auto background = UIImage::imageNamed(missed ? "text_box_white_bg" : isMy ? "text_box_blue_bg" : "text_boxleft_blue_bg");
    videoButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*videoButton, BVTextChatCellIds::callRecord);
    videoButton->setFrame(isMy ? CGRect{chatScreenWidth() - c - position - 15, 0, c, f} : CGRect{position, 0, c, f});

    bubbleImageView = std::make_shared<UIImageView>(background->stretchableImageWithLeftCapWidth(30, 28));
    markView(*bubbleImageView, BVTextChatCellIds::bubble);
    bubbleImageView->setFrame(isMy ? CGRect{-40, 0, c + 54, f} : CGRect{0, 0, c + 55, f});
    messageLabel = std::make_shared<UILabel>(CGRect{isMy ? 0.0 : 44.0, 0, c, f});
    markView(*messageLabel, BVTextChatCellIds::message);
    messageLabel->setText(text);
    messageLabel->setFont(UIFont::systemFontOfSize(14));
    messageLabel->setTextColor(missed ? UIColor::redColor() : UIColor::whiteColor());
    messageLabel->setTextAlignment(NSTextAlignment::Center);
    messageLabel->setNumberOfLines(0);
    callIconView = std::make_shared<UIImageView>(CGRect{isMy ? -30.0 : 15.0, (f - 15.5) / 2, 24, 15.5});
    markView(*callIconView, BVTextChatCellIds::callIcon);
    callIconView->setImage(UIImage::imageNamed(missed ? "call_missed" : isMy ? "msg_title_video" : "call_duration"));
    videoButton->addSubview(bubbleImageView);
    videoButton->addSubview(messageLabel);
    videoButton->addSubview(callIconView);
    videoButton->addTarget(self<BVTextChatTableViewCell>(), &BVTextChatTableViewCell::oneChatMessageTapGesture,
                           UIControlEventTouchUpInside);
    return videoButton;
}

void BVTextChatTableViewCell::oneChatMessageTapGesture() {
    if (tapChatBlock) tapChatBlock();
}

void BVTextChatTableViewCell::sendButtonAction() {
    if (tapSendImage) tapSendImage();
}

void BVTextChatTableViewCell::startLoadingViewWithText(const std::string&, const std::shared_ptr<UIButton>& sendButton) {
    activityView = std::make_shared<UIActivityIndicatorView>(isVideoPush ? UIActivityIndicatorViewStyle::White
                                                                         : UIActivityIndicatorViewStyle::Gray);
    markView(*activityView, BVTextChatCellIds::spinner);
    activityView->setFrame(sendButton->frame());
    activityView->setBackgroundColor(UIColor::clearColor());
    addSubview(activityView);
    activityView->startAnimating();
}

void BVTextChatTableViewCell::stopLoadingView() {
    if (!activityView) return;
    activityView->stopAnimating();
    activityView->removeFromSuperview();
    activityView.reset();
}
