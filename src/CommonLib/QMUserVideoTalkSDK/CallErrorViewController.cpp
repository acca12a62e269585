#include "src/CommonLib/QMUserVideoTalkSDK/CallErrorViewController.h"

#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIColor+Hex.h"

#include <algorithm>
#include <limits>

void CallErrorViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::clearColor());
    setNeedsStatusBarAppearanceUpdate();
}

std::shared_ptr<UIButton> CallErrorViewController::errorButton() {
    if (errorButton_) return errorButton_;
    auto root = view();
    errorButton_ = std::make_shared<UIButton>(CGRect{0, 0, root->bounds().size.width, 30});
    errorButton_->autoresizingMask = UIViewAutoresizingFlexibleWidth;
    errorButton_->setBackgroundColor(UIColor_Hex::colorWithHexString("439cf4"));
    errorButton_->setTitleColor(UIColor::whiteColor());
    errorButton_->titleLabel()->setTextAlignment(NSTextAlignment::Center);
    errorButton_->titleLabel()->setNumberOfLines(0);
    errorButton_->titleLabel()->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    errorButton_->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    errorButton_->setTitleEdgeInsets(UIEdgeInsets{5, 20, 5, 20});
    markView(*errorButton_, CallErrorIds::errorButton);
    root->addSubview(errorButton_);
    return errorButton_;
}

std::shared_ptr<UIButton> CallErrorViewController::cancelButton() {
    if (cancelButton_) return cancelButton_;
    auto bar = errorButton();
    const CGRect b = bar->frame();
    cancelButton_ = std::make_shared<UIButton>(CGRect{b.size.width - 40, 0, 40, b.size.height});
    cancelButton_->autoresizingMask = UIViewAutoresizingFlexibleLeftMargin;
    cancelButton_->setBackgroundColor(UIColor_Hex::colorWithHexString("439cf4"));
    cancelButton_->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    cancelButton_->setTitleColor(UIColor::whiteColor());
    markView(*cancelButton_, CallErrorIds::closeButton);
    cancelButton_->addTarget(self<CallErrorViewController>(), guarded(this, [](CallErrorViewController& me, const std::shared_ptr<Object>&) {
        if (me.cancelAction) me.cancelAction();
    }), UIControlEventTouchUpInside);
    view()->addSubview(cancelButton_);
    return cancelButton_;
}

void CallErrorViewController::setErrorText(const std::string& text) {
    auto bar = errorButton();
    bar->setTitle(text);
    // The bar is as high as the wrapped text (its insets not counted), at least 30 points.
    const CGRect f = bar->frame();
    const CGSize measured = NSStringDrawing::sizeWithFont(text, bar->titleLabel()->font(),
                                                          CGSize{f.size.width, std::numeric_limits<CGFloat>::max()},
                                                          bar->titleLabel()->lineBreakMode());
    bar->setFrame(CGRect{f.origin.x, f.origin.y, f.size.width, std::max<CGFloat>(30, measured.height)});
    // Made here the first time, so it takes the bar's height of that moment.
    cancelButton()->setTitle(std::string("✕"));
}
