#include "src/CommonLib/QMUserVideoTalkSDK/CallActionView.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/UILabel.h"

CallActionView::CallActionView(CGRect frame) : UIView(frame) {
    button = std::make_shared<UIButton>(CGRect{});
    addSubview(button);
    setNeedsLayout();
}

void CallActionView::layoutSubviews() {
    UIView::layoutSubviews();
    button->setFrame(bounds());   // pinned to all four edges
}

void CallActionView::customButtonWithImage(const std::string& image, const std::shared_ptr<Object>& target, UIActionFn action) {
    auto picture = UIImage::imageNamed(image);
    button->setImage(picture, UIControlStateNormal);
    button->setImage(picture, UIControlStateHighlighted);
    button->addTarget(target, std::move(action), UIControlEventTouchUpInside);
}

void CallActionView::setImage(const std::string& name) { button->setImage(UIImage::imageNamed(name), UIControlStateNormal); }

void CallActionView::setText(const std::string& text) {
    if (label) label->setText(text);
}
