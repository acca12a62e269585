#include "platform/ui/UIVisualEffectView.h"

#include "platform/graphics/CGContext.h"

std::shared_ptr<UIVisualEffectView> UIVisualEffectView::create(const UIBlurEffect& effect) {
    auto view = std::make_shared<UIVisualEffectView>(effect);
    view->addSubview(view->contentView_);
    return view;
}

UIVisualEffectView::UIVisualEffectView(const UIBlurEffect& effect)
    : effect_(effect), contentView_(std::make_shared<UIView>()) {
    // The effect draws itself; a background of its own would hide what lies beneath.
    setBackgroundColor(std::nullopt);
}

UIColor UIVisualEffectView::veilColor() const {
    switch (effect_.style) {
    case UIBlurEffectStyle::ExtraLight: return UIColor::colorWithWhite(1, 0.85);
    case UIBlurEffectStyle::Light: return UIColor::colorWithWhite(1, 0.6);
    case UIBlurEffectStyle::Dark: return UIColor::colorWithWhite(0.1, 0.6);
    }
    return UIColor::colorWithWhite(1, 0.6);
}

void UIVisualEffectView::layoutSubviews() {
    UIView::layoutSubviews();
    contentView_->setFrame(bounds());
}

void UIVisualEffectView::drawContent(CGContext& context) {
    // Drawn straight onto what the views beneath left in the context (no backing store of its
    // own), so the veil whitens exactly the part of them that this view covers.
    context.setFillColor(veilColor());
    context.fillRect(bounds());
}
