#include "platform/ui/kit/ModalContainerView.h"

#include "platform/ui/UIWindow.h"

#include <cmath>

namespace {
std::shared_ptr<UIView> hostOrKeyWindow(const std::shared_ptr<UIView>& host) {
    if (host) return host;
    return UIApplication::sharedApplication().keyWindow();
}
}  // namespace

ModalContainerView::ModalContainerView(std::shared_ptr<UIView> content) : content_(std::move(content)) {
    autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
}

std::shared_ptr<ModalContainerView> ModalContainerView::showView(const std::shared_ptr<UIView>& content,
                                                                 const std::shared_ptr<UIView>& host, bool animated) {
    auto target = hostOrKeyWindow(host);
    if (!content || !target) return nullptr;
    auto modal = std::make_shared<ModalContainerView>(content);
    modal->show(target, animated);
    return modal;
}

void ModalContainerView::dismissAll(const std::shared_ptr<UIView>& host, bool animated) {
    auto target = hostOrKeyWindow(host);
    if (!target) return;
    auto subs = target->subviews();
    for (auto& v : subs)
        if (auto modal = std::dynamic_pointer_cast<ModalContainerView>(v)) modal->dismiss(animated);
}

void ModalContainerView::setDimAlpha(CGFloat alpha) {
    if (std::isfinite(alpha)) setBackgroundColor(UIColor::colorWithWhite(0, std::clamp<CGFloat>(alpha, 0, 1)));
}

void ModalContainerView::show(const std::shared_ptr<UIView>& host, bool animated) {
    if (!host) return;
    ++generation_;
    showing_ = true;
    if (content_ && content_->superview().get() != this) addSubview(content_);
    if (superview() != host) host->addSubview(sharedAs<UIView>());
    else host->bringSubviewToFront(sharedAs<UIView>());
    setFrame(host->bounds());
    layoutSubviews();
    if (animated) {
        setAlpha(0);
        UIView::animateWithDuration(kFadeDuration, [this] { setAlpha(1); });
    } else {
        setAlpha(1);
    }
}

void ModalContainerView::dismiss(bool animated) {
    if (!showing_) return;
    showing_ = false;
    auto gen = ++generation_;
    if (!animated) {
        finish();
        return;
    }
    std::weak_ptr<ModalContainerView> weak = sharedAs<ModalContainerView>();
    UIView::animateWithDuration(kFadeDuration, [this] { setAlpha(0); }, [weak, gen](bool) {
        auto self = weak.lock();
        if (self && self->generation_ == gen) self->finish();
    });
}

void ModalContainerView::finish() {
    auto self = sharedAs<ModalContainerView>();
    removeFromSuperview();
    setAlpha(1);
    if (didDismissBlock) {
        auto block = didDismissBlock;
        block();
    }
}

void ModalContainerView::layoutSubviews() {
    UIView::layoutSubviews();
    if (!content_) return;
    CGRect b = bounds();
    content_->setCenter({CGRectGetMidX(b) + contentOffset.x, CGRectGetMidY(b) + contentOffset.y});
}

void ModalContainerView::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    // Touches reach us only where the content is not: that is the backdrop.
    (void)touches;
    (void)event;
    if (dismissOnBackgroundTouch && showing_) dismiss(true);
}
