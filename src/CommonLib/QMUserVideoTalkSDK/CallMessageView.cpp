#include "src/CommonLib/QMUserVideoTalkSDK/CallMessageView.h"

#include "platform/core/RunLoop.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVCommonCreate.h"
#include "src/foundation/categories/UIColor+Hex.h"

#include <algorithm>

namespace {
constexpr double kBubbleHeight = 40, kTailWidth = 10, kTailHeight = 5, kTextInset = 15;
double messageScreenWidth() { return UIScreen::mainScreen()->bounds().size.width; }
}  // namespace

void CallMessageView::initSubView() {
    const double S = messageScreenWidth();
    space = (S - 225) / 5;
    maxWidth = S - 2 * space - 30;
    totalView = std::make_shared<UIView>(bounds());
    markView(*totalView, CallMessageViewIds::whole);
    totalView->setBackgroundColor(UIColor::clearColor());
    addSubview(totalView);
    messageContentView = std::make_shared<UIView>(CGRect{0, 0, 100, kBubbleHeight});
    markView(*messageContentView, CallMessageViewIds::bubble);
    messageContentView->setBackgroundColor(UIColor::whiteColor());
    messageContentView->layer().cornerRadius = 4;
    messageContentView->setClipsToBounds(true);
    totalView->addSubview(messageContentView);
    messageLabel = std::make_shared<UILabel>();
    markView(*messageLabel, CallMessageViewIds::text);
    messageLabel->setFont(UIFont::systemFontOfSize(14));
    messageLabel->setTextColor(UIColor_Hex::colorWithHexString("333333"));
    messageLabel->setBackgroundColor(UIColor::clearColor());
    messageLabel->setNumberOfLines(2);
    messageLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    messageContentView->addSubview(messageLabel);
    trangleImageView = std::make_shared<UIImageView>(UIImage::imageNamed("TrangleDown"));
    markView(*trangleImageView, CallMessageViewIds::pointer);
    totalView->addSubview(trangleImageView);
    NSLayoutConstraint::activateConstraints({
        leftAnchor(messageLabel).constraintEqualToAnchor(leftAnchor(messageContentView), kTextInset),
        bottomAnchor(messageLabel).constraintEqualToAnchor(bottomAnchor(messageContentView)),
        heightAnchor(messageLabel).constraintEqualToAnchor(heightAnchor(messageContentView)),
        rightAnchor(messageLabel).constraintEqualToAnchor(rightAnchor(messageContentView)),
        leftAnchor(trangleImageView).constraintEqualToAnchor(leftAnchor(messageContentView), 2 * kTextInset),   // 15 right of the text
        bottomAnchor(trangleImageView).constraintEqualToAnchor(bottomAnchor(totalView)),
        widthAnchor(trangleImageView).constraintEqualToConstant(kTailWidth),
        heightAnchor(trangleImageView).constraintEqualToConstant(kTailHeight),
    });
    totalView->setHidden(true);
    setHidden(true);
}

std::string CallMessageView::text() const { return messageLabel ? messageLabel->text() : std::string(); }
void CallMessageView::setText(const std::string& text) {
    if (messageLabel) messageLabel->setText(text);
}

void CallMessageView::hideLater() {
    // Each message arranges its own hide; an earlier one is not withdrawn.
    RunLoop::main().postAfter(3, guarded(this, [](CallMessageView& me) {
        me.timeEnd();
    }));
}

void CallMessageView::startTalkTimeSessTimer() {
    totalView->setHidden(false);
    setHidden(false);
    hideLater();
}

void CallMessageView::resetMessageWithTextWithStatus(bool controlsHidden) {
    if (!messageLabel) return;
    startTalkTimeSessTimer();
    const double S = messageScreenWidth();
    if (controlsHidden) {
        space = 30;
        maxWidth = S - 90;
    }
    const double W = BVCommonCreate::getRectWithText(messageLabel->text(), messageLabel->font(), maxWidth).size.width;
    if (W >= maxWidth) {
        messageLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
        if (auto d = contransitDelegate.lock()) d->changeContransit();
        messageContentView->setFrame(CGRect{0, 0, maxWidth + kTextInset, kBubbleHeight});
        totalView->setFrame(CGRect{0, 0, bounds().size.width, kBubbleHeight + kTailHeight});
    } else {
        const double w = std::max(W, 30.0);
        totalView->setFrame(CGRect{0, 0, w + 30, kBubbleHeight + kTailHeight});
        messageContentView->setFrame(CGRect{0, 0, w + 30, kBubbleHeight});
    }
    setNeedsLayout();
    layoutIfNeeded();
    totalView->layoutIfNeeded();
    messageContentView->layoutIfNeeded();
}

void CallMessageView::resetMessageViewStatus(long) {
    if (totalView) totalView->setHidden(true);
}

void CallMessageView::timeEnd() {
    if (messageLabel) messageLabel->setText("");
    if (totalView) totalView->setHidden(true);
    setHidden(true);
}
