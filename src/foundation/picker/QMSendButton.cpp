#include "src/foundation/picker/QMSendButton.h"

#include "platform/core/Value.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/picker/QMImagePickerSeletedData.h"
#include "src/foundation/picker/QMImagePickerStrings.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<QMSendButton> QMSendButton::create(CGRect frame, bool isReview) {
    auto button = std::make_shared<QMSendButton>(frame, isReview);
    button->setFrame({0, 0, 58, 26});
    button->setupViews();
    button->setBadgeValue("0");
    return button;
}

QMSendButton::QMSendButton(CGRect frame, bool isReview) : UIView(frame), isReviewButton(isReview) {}

void QMSendButton::setupViews() {
    const CGRect circle{0, bounds().size.height / 2 - 10, 20, 20};
    backGroudView = std::make_shared<UIView>(circle);
    markView(*backGroudView, QMSendButtonIds::badgeCircle);
    backGroudView->setBackgroundColor(UIColor_Hex::colorWithHexString("#1FB823"));
    backGroudView->layer().cornerRadius = circle.size.height / 2;
    addSubview(backGroudView);

    badgeValueLabel = std::make_shared<UILabel>(circle);
    markView(*badgeValueLabel, QMSendButtonIds::badge);
    badgeValueLabel->setBackgroundColor(UIColor::clearColor());
    badgeValueLabel->setTextColor(UIColor::whiteColor());
    badgeValueLabel->setFont(UIFont::systemFontOfSize(15));
    badgeValueLabel->setTextAlignment(NSTextAlignment::Center);
    addSubview(badgeValueLabel);

    sendButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*sendButton, QMSendButtonIds::button);
    sendButton->setFrame(bounds());
    sendButton->setTitle(QMImagePickerLocalizedString("send"), UIControlStateNormal);
    sendButton->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    sendButton->setContentEdgeInsets({0, 20, 0, 0});
    sendButton->setBackgroundColor(UIColor::clearColor());
    if (isReviewButton || QMImagePickerSeletedData::sharedPickerSelectedData()->totalCount > 0)
        setSendButtonTitleColor();
    else
        sendButton->setTitleColor(UIColor::grayColor(), UIControlStateNormal);
    addSubview(sendButton);
}

void QMSendButton::setSendButtonTitleColor() {
    sendButton->setTitleColor(UIColor_Hex::colorWithHexString("#2bc329"), UIControlStateNormal);
    sendButton->setTitleColor(UIColor_Hex::colorWithHexString("#2bc329"), UIControlStateHighlighted);
    sendButton->setTitleColor(UIColor::lightGrayColor(), UIControlStateDisabled);
}

void QMSendButton::setBadgeValue(const std::string& value) {
    if (QMImagePickerSeletedData::sharedPickerSelectedData()->totalCount < 1)
        sendButton->setTitleColor(isReviewButton ? QMStyleSheet::currentStyleSheet()->color_1 : UIColor::lightGrayColor(),
                                  UIControlStateNormal);
    else
        setSendButtonTitleColor();

    NSStringAttributes attributes;
    attributes.font = UIFont::systemFontOfSize(15);
    const CGFloat textWidth = std::ceil(NSStringDrawing::boundingRectWithSize(value, {CGFLOAT_MAX, 20},
                                                             NSStringDrawingTruncatesLastVisibleLine | NSStringDrawingUsesLineFragmentOrigin,
                                                             attributes)
                                            .size.width);
    CGRect label = badgeValueLabel->frame();
    label.size = {std::max<CGFloat>(textWidth + 9, 20), 20};
    badgeValueLabel->setFrame(label);
    CGRect circle = backGroudView->frame();
    backGroudView->setTransform(CGAffineTransformIdentity);
    backGroudView->setFrame({circle.origin, label.size});

    CGRect button = sendButton->frame();
    button.size.width = label.size.width + 38;
    sendButton->setFrame(button);
    CGRect own = frame();
    own.size.width = button.size.width;
    setFrame(own);

    badgeValueLabel->setText(value);
    if (intValue(std::string_view(value)) < 1) {
        hideBadgeValue();
        return;
    }
    showBadgeValue();
    auto circleView = backGroudView;
    circleView->setTransform(CGAffineTransformMakeScale(0, 0));
    UIView::animateWithDuration(0.2, [circleView] { circleView->setTransform(CGAffineTransformMakeScale(1.1, 1.1)); },
                                [circleView](bool) {
                                    UIView::animateWithDuration(0.1, [circleView] { circleView->setTransform(CGAffineTransformIdentity); });
                                });
}

void QMSendButton::showBadgeValue() {
    badgeValueLabel->setHidden(false);
    backGroudView->setHidden(false);
}

void QMSendButton::hideBadgeValue() {
    badgeValueLabel->setHidden(true);
    backGroudView->setHidden(true);
}

void QMSendButton::addTaget(TargetAction action) { sendButton->addTargetAction(std::move(action), UIControlEventTouchUpInside); }
