#include "src/CommonLib/QMUserVideoTalkSDK/CallStatusView.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "src/foundation/controls/QMUILabel.h"

void CallStatusView::initSubView() {
    countTimeLabel = std::make_shared<QMUILabel>(CGRect{}, "00:01", UIColor::whiteColor(), 16, NSTextAlignment::Right);
    markView(*countTimeLabel, CallStatusViewIds::time);
    signal = std::make_shared<UIImageView>();
    markView(*signal, CallStatusViewIds::signal);
    setSignalImage("call-signal-0");
    addSubview(countTimeLabel);
    addSubview(signal);
    setNeedsLayout();
}

void CallStatusView::layoutSubviews() {
    UIView::layoutSubviews();
    if (!countTimeLabel) return;
    // The time ends just right of the centre and the bars stand right after it.
    const CGFloat centre = bounds().size.width / 2;
    countTimeLabel->setFrame(CGRect{centre + 5 - 150, 0, 150, 20});
    signal->setFrame(CGRect{centre + 10, 20 - 2 - 14, 20, 14});
}

void CallStatusView::setSignalImage(const std::string& name) {
    signalName_ = name;
    signal->setImage(name.empty() ? nullptr : UIImage::imageNamed(name));
}

void CallStatusView::changeStatusViewStatus(int state) {
    if (state == 1 || state == 3 || state == 9) {
        setHidden(true);
    } else if (state == 7) {
        setHidden(false);
        setSignalImage("call-signal-4");
        countTimeLabel->setTextAlignment(NSTextAlignment::Right);
        setNeedsLayout();
    }
}
