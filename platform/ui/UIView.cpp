#include "platform/ui/UIView.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------- UITouch

void UITouch::moveTo(CGPoint windowPoint, double time) {
    previous_ = location_;
    location_ = windowPoint;
    timestamp = time;
}

CGPoint UITouch::locationInView(const std::shared_ptr<UIView>& view) const {
    if (!view) return location_;
    auto w = window();
    return view->convertPointFrom(location_, w);
}

CGPoint UITouch::previousLocationInView(const std::shared_ptr<UIView>& view) const {
    if (!view) return previous_;
    auto w = window();
    return view->convertPointFrom(previous_, w);
}

// ---------------------------------------------------------------- UIResponder

namespace {
std::weak_ptr<UIResponder>& firstResponderSlot() {
    static auto* slot = new std::weak_ptr<UIResponder>;
    return *slot;
}
}  // namespace

std::shared_ptr<UIResponder> UIResponder::currentFirstResponder() { return firstResponderSlot().lock(); }

bool UIResponder::isFirstResponder() const { return firstResponderSlot().lock().get() == this; }

bool UIResponder::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    if (auto current = currentFirstResponder()) {
        if (!current->canResignFirstResponder()) return false;
        if (!current->resignFirstResponder()) return false;
    }
    firstResponderSlot() = sharedAs<UIResponder>();
    didBecomeFirstResponder();
    return true;
}

bool UIResponder::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    if (!canResignFirstResponder()) return false;
    firstResponderSlot().reset();
    didResignFirstResponder();
    return true;
}

void UIResponder::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    if (auto next = nextResponder()) next->touchesBegan(touches, event);
}
void UIResponder::touchesMoved(const UITouchSet& touches, UIEvent* event) {
    if (auto next = nextResponder()) next->touchesMoved(touches, event);
}
void UIResponder::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    if (auto next = nextResponder()) next->touchesEnded(touches, event);
}
void UIResponder::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
    if (auto next = nextResponder()) next->touchesCancelled(touches, event);
}
void UIResponder::motionEnded(UIEventSubtype motion, UIEvent* event) {
    if (auto next = nextResponder()) next->motionEnded(motion, event);
}
void UIResponder::remoteControlReceivedWithEvent(UIEvent* event) {
    if (auto next = nextResponder()) next->remoteControlReceivedWithEvent(event);
}
bool UIResponder::canPerformAction(const std::string& action, const std::shared_ptr<Object>& sender) const {
    if (auto next = nextResponder()) return next->canPerformAction(action, sender);
    return false;
}

// ---------------------------------------------------------------- UIView

UIView::UIView() : layer_(std::make_shared<CALayer>()) { layer_->setOwnerView(this); }

UIView::UIView(CGRect frame) : UIView() {
    bounds_ = {{0, 0}, frame.size};
    center_ = {frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2};
}

UIView::~UIView() {
    // Subviews outlive us only if someone else holds them: clear their back reference.
    for (auto& sub : subviews_) {
        sub->superview_.reset();
        sub->parent_ = nullptr;
    }
    for (auto& g : gestureRecognizers_) g->setView(nullptr);
    layer_->setOwnerView(nullptr);
    forgetAnimations(this);
}

CGRect UIView::frame() const {
    CGPoint anchor = layer_->anchorPoint();
    CGFloat w = bounds_.size.width, h = bounds_.size.height;
    if (CGAffineTransformIsIdentity(transform_)) {
        return {{center_.x - anchor.x * w, center_.y - anchor.y * h}, {w, h}};
    }
    CGRect local{{-anchor.x * w, -anchor.y * h}, {w, h}};
    CGRect r = CGRectApplyAffineTransform(local, transform_);
    return CGRectOffset(r, center_.x, center_.y);
}

void UIView::setFrame(CGRect f) {
    noteAnimatableChange();
    CGPoint anchor = layer_->anchorPoint();
    CGSize oldSize = bounds_.size;
    if (CGAffineTransformIsIdentity(transform_)) {
        bounds_.size = f.size;
        center_ = {f.origin.x + anchor.x * f.size.width, f.origin.y + anchor.y * f.size.height};
    } else {
        // With a transform the frame is the box around the transformed bounds: keep the
        // bounds and move the centre so the box lands where asked.
        CGRect current = frame();
        center_.x += f.origin.x - current.origin.x + (f.size.width - current.size.width) * anchor.x;
        center_.y += f.origin.y - current.origin.y + (f.size.height - current.size.height) * anchor.y;
    }
    if (!(oldSize == bounds_.size)) boundsSizeDidChange(oldSize);
}

void UIView::setBounds(CGRect b) {
    noteAnimatableChange();
    CGSize oldSize = bounds_.size;
    bounds_ = b;
    if (!(oldSize == b.size)) boundsSizeDidChange(oldSize);
}

void UIView::boundsSizeDidChange(CGSize oldSize) {
    resizeSubviews(oldSize);
    setNeedsLayout();
    setNeedsDisplay();
    if (auto sv = superview()) sv->setNeedsLayout();
}

void UIView::setCenter(CGPoint c) {
    noteAnimatableChange();
    center_ = c;
}

void UIView::setTransform(const CGAffineTransform& t) {
    noteAnimatableChange();
    transform_ = t;
}

namespace {
// Distributes `delta` over the flexible parts of one axis, in proportion to their sizes
// (evenly when they are all zero), as the platform's autoresizing does.
void autoresizeAxis(CGFloat& origin, CGFloat& size, CGFloat oldParent, CGFloat newParent, bool flexLead,
                    bool flexSize, bool flexTrail) {
    CGFloat delta = newParent - oldParent;
    if (delta == 0) return;
    CGFloat lead = origin, trail = oldParent - origin - size;
    CGFloat parts[3] = {flexLead ? lead : 0, flexSize ? size : 0, flexTrail ? trail : 0};
    int count = int(flexLead) + int(flexSize) + int(flexTrail);
    if (count == 0) return;
    CGFloat total = 0;
    for (CGFloat p : parts) total += std::max<CGFloat>(p, 0);
    auto share = [&](int i, bool flexible) -> CGFloat {
        if (!flexible) return 0;
        if (total <= 0) return delta / count;
        return delta * std::max<CGFloat>(parts[i], 0) / total;
    };
    origin += share(0, flexLead);
    size += share(1, flexSize);
}
}  // namespace

void UIView::resizeSubviews(CGSize oldSize) {
    if (!autoresizesSubviews) return;
    for (auto& sub : subviews_) {
        UIViewAutoresizing m = sub->autoresizingMask;
        if (m == UIViewAutoresizingNone) continue;
        CGRect f = sub->frame();
        autoresizeAxis(f.origin.x, f.size.width, oldSize.width, bounds_.size.width,
                       m & UIViewAutoresizingFlexibleLeftMargin, m & UIViewAutoresizingFlexibleWidth,
                       m & UIViewAutoresizingFlexibleRightMargin);
        autoresizeAxis(f.origin.y, f.size.height, oldSize.height, bounds_.size.height,
                       m & UIViewAutoresizingFlexibleTopMargin, m & UIViewAutoresizingFlexibleHeight,
                       m & UIViewAutoresizingFlexibleBottomMargin);
        sub->setFrame(f);
    }
}

CGPoint UIView::pointToSuperview(CGPoint p) const {
    CGPoint anchor = layer_->anchorPoint();
    CGPoint q{p.x - bounds_.origin.x - anchor.x * bounds_.size.width,
              p.y - bounds_.origin.y - anchor.y * bounds_.size.height};
    if (!CGAffineTransformIsIdentity(transform_)) q = CGPointApplyAffineTransform(q, transform_);
    return {q.x + center_.x, q.y + center_.y};
}

CGPoint UIView::pointFromSuperview(CGPoint p) const {
    CGPoint anchor = layer_->anchorPoint();
    CGPoint q{p.x - center_.x, p.y - center_.y};
    if (!CGAffineTransformIsIdentity(transform_)) q = CGPointApplyAffineTransform(q, CGAffineTransformInvert(transform_));
    return {q.x + bounds_.origin.x + anchor.x * bounds_.size.width,
            q.y + bounds_.origin.y + anchor.y * bounds_.size.height};
}

CGPoint UIView::pointToAncestorRoot(CGPoint p, const UIView** root) const {
    const UIView* v = this;
    while (true) {
        auto sv = v->superview();
        if (!sv) break;
        p = v->pointToSuperview(p);
        v = sv.get();
    }
    *root = v;
    // A window's bounds space is the screen's: windows at other origins add their offset.
    if (dynamic_cast<const UIWindow*>(v)) p = v->pointToSuperview(p);
    return p;
}

CGPoint UIView::pointFromRoot(CGPoint p) const {
    std::vector<const UIView*> chain;
    for (const UIView* v = this; v; ) {
        chain.push_back(v);
        auto sv = v->superview();
        v = sv.get();
    }
    const UIView* root = chain.back();
    if (dynamic_cast<const UIWindow*>(root)) p = root->pointFromSuperview(p);
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) p = (*it)->pointFromSuperview(p);
    return p;
}

CGPoint UIView::convertPoint(CGPoint point, const std::shared_ptr<const UIView>& toView) const {
    if (toView.get() == this) return point;
    const UIView* root = nullptr;
    CGPoint p = pointToAncestorRoot(point, &root);
    if (!toView) {
        // To the window's coordinates (its bounds space).
        if (dynamic_cast<const UIWindow*>(root)) p = root->pointFromSuperview(p);
        return p;
    }
    return toView->pointFromRoot(p);
}

CGPoint UIView::convertPointFrom(CGPoint point, const std::shared_ptr<const UIView>& fromView) const {
    if (fromView.get() == this) return point;
    if (!fromView) {
        // From this view's window coordinates.
        auto w = window();
        if (!w) return pointFromRoot(point);
        return w->convertPoint(point, std::static_pointer_cast<const UIView>(shared_from_this()));
    }
    return fromView->convertPoint(point, std::static_pointer_cast<const UIView>(shared_from_this()));
}

CGRect UIView::convertRect(CGRect rect, const std::shared_ptr<const UIView>& toView) const {
    CGPoint corners[4] = {rect.origin,
                          {rect.origin.x + rect.size.width, rect.origin.y},
                          {rect.origin.x, rect.origin.y + rect.size.height},
                          {rect.origin.x + rect.size.width, rect.origin.y + rect.size.height}};
    CGFloat minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (auto c : corners) {
        CGPoint p = convertPoint(c, toView);
        minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
    }
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

CGRect UIView::convertRectFrom(CGRect rect, const std::shared_ptr<const UIView>& fromView) const {
    if (fromView) return fromView->convertRect(rect, std::static_pointer_cast<const UIView>(shared_from_this()));
    CGPoint corners[4] = {rect.origin,
                          {rect.origin.x + rect.size.width, rect.origin.y},
                          {rect.origin.x, rect.origin.y + rect.size.height},
                          {rect.origin.x + rect.size.width, rect.origin.y + rect.size.height}};
    CGFloat minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (auto c : corners) {
        CGPoint p = convertPointFrom(c, nullptr);
        minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
    }
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

void UIView::setAlpha(CGFloat a) {
    noteAnimatableChange();
    alpha_ = std::clamp<CGFloat>(a, 0, 1);
}

void UIView::setHidden(bool h) {
    if (hidden_ == h) return;
    hidden_ = h;
    if (h) {
        // A hidden view cannot keep the keyboard. (A view still being made, hidden by its
        // constructor, has no subviews and owns no shared reference yet.)
        auto me = std::dynamic_pointer_cast<const UIView>(weak_from_this().lock());
        if (auto fr = me ? currentFirstResponder() : nullptr) {
            if (auto v = std::dynamic_pointer_cast<UIView>(fr); v && v->isDescendantOfView(me))
                fr->resignFirstResponder();
        }
    }
    hiddenDidChange();
}

void UIView::setBackgroundColor(std::optional<UIColor> color) {
    noteAnimatableChange();
    backgroundColor_ = std::move(color);
    setNeedsDisplay();
}

bool UIView::clipsToBounds() const { return layer_->masksToBounds(); }
void UIView::setClipsToBounds(bool clips) { layer_->setMasksToBounds(clips); }

std::optional<UIColor> UIView::tintColor() const {
    for (const UIView* v = this; v; ) {
        if (v->tintColor_) return v->tintColor_;
        auto sv = v->superview();
        if (!sv) break;
        v = sv.get();
    }
    return UIColor::colorWithRed(0, 122.0 / 255, 1, 1);
}

std::shared_ptr<UIWindow> UIView::window() const {
    const UIView* v = this;
    std::shared_ptr<UIView> holder;
    while (true) {
        if (auto w = dynamic_cast<const UIWindow*>(v))
            return std::const_pointer_cast<UIWindow>(std::static_pointer_cast<const UIWindow>(w->weak_from_this().lock()));
        holder = v->superview();
        if (!holder) return nullptr;
        v = holder.get();
    }
}

void UIView::setSuperviewInternal(const std::shared_ptr<UIView>& superview) { superview_ = superview; }

std::shared_ptr<UIView> UIView::superview() const {
    if (auto s = superview_.lock()) return s;
    if (!parent_) return nullptr;
    auto s = std::static_pointer_cast<UIView>(parent_->weak_from_this().lock());
    if (s) const_cast<UIView*>(this)->superview_ = s;
    return s;
}

void UIView::moveToWindow(const std::shared_ptr<UIWindow>& oldWindow, const std::shared_ptr<UIWindow>& newWindow) {
    if (oldWindow == newWindow) return;
    willMoveToWindow(newWindow);
    auto subs = subviews_;
    for (auto& s : subs) s->moveToWindow(oldWindow, newWindow);
    if (!newWindow) {
        if (auto fr = currentFirstResponder(); fr.get() == this) fr->resignFirstResponder();
    }
    didMoveToWindow();
    if (newWindow) setNeedsLayout();
}

void UIView::insertSubviewAt(const std::shared_ptr<UIView>& view, std::size_t index) {
    if (!view || view.get() == this) return;
    // Empty while this view is still being constructed; the raw parent link covers that.
    auto self = std::static_pointer_cast<UIView>(weak_from_this().lock());
    if (view->parent_ == this) {
        // Reordering among siblings: no move hooks.
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        std::size_t old = std::size_t(it - subviews_.begin());
        subviews_.erase(it);
        if (index > old) --index;
        index = std::min(index, subviews_.size());
        subviews_.insert(subviews_.begin() + long(index), view);
        return;
    }
    auto oldWindow = view->window();
    auto newWindow = window();
    view->willMoveToSuperview(self);
    if (UIView* old = view->parent_) {
        old->willRemoveSubview(view);
        auto& v = old->subviews_;
        v.erase(std::remove(v.begin(), v.end(), view), v.end());
    }
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + long(index), view);
    view->setSuperviewInternal(self);
    view->parent_ = this;
    view->moveToWindow(oldWindow, newWindow);
    view->didMoveToSuperview();
    didAddSubview(view);
    view->setNeedsLayout();
}

void UIView::addSubview(const std::shared_ptr<UIView>& view) { insertSubviewAt(view, subviews_.size()); }

void UIView::insertSubview(const std::shared_ptr<UIView>& view, NSInteger index) {
    insertSubviewAt(view, std::size_t(std::max<NSInteger>(0, index)));
}

void UIView::insertSubviewAbove(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    if (it == subviews_.end()) { addSubview(view); return; }
    insertSubviewAt(view, std::size_t(it - subviews_.begin()) + 1);
}

void UIView::insertSubviewBelow(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    if (it == subviews_.end()) { insertSubviewAt(view, 0); return; }
    insertSubviewAt(view, std::size_t(it - subviews_.begin()));
}

void UIView::bringSubviewToFront(const std::shared_ptr<UIView>& view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    subviews_.erase(it);
    subviews_.push_back(view);
}

void UIView::sendSubviewToBack(const std::shared_ptr<UIView>& view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    subviews_.erase(it);
    subviews_.insert(subviews_.begin(), view);
}

void UIView::exchangeSubviewAtIndex(NSInteger i1, NSInteger i2) {
    if (i1 < 0 || i2 < 0 || std::size_t(i1) >= subviews_.size() || std::size_t(i2) >= subviews_.size()) return;
    std::swap(subviews_[std::size_t(i1)], subviews_[std::size_t(i2)]);
}

void UIView::removeFromSuperview() {
    auto sv = superview();
    if (!sv) return;
    auto self = sharedAs<UIView>();   // keeps us alive through the hooks
    auto oldWindow = window();
    willMoveToSuperview(nullptr);
    sv->willRemoveSubview(self);
    auto& v = sv->subviews_;
    v.erase(std::remove(v.begin(), v.end(), self), v.end());
    superview_.reset();
    parent_ = nullptr;
    moveToWindow(oldWindow, nullptr);
    didMoveToSuperview();
}

bool UIView::isDescendantOfView(const std::shared_ptr<const UIView>& view) const {
    if (!view) return false;
    const UIView* v = this;
    std::shared_ptr<UIView> holder;
    while (v) {
        if (v == view.get()) return true;
        holder = v->superview();
        v = holder.get();
    }
    return false;
}

std::shared_ptr<UIView> UIView::viewWithTag(NSInteger t) {
    if (tag == t) return sharedAs<UIView>();
    for (auto& s : subviews_)
        if (auto found = s->viewWithTag(t)) return found;
    return nullptr;
}

void UIView::setNeedsLayout() {
    needsLayout_ = true;
    if (auto w = window()) UIWindow::scheduleLayoutPass();
}

void UIView::layoutIfNeeded() {
    if (needsLayout_) {
        // A controller's root view tells its controller around its own layout.
        auto vc = viewDelegate_.lock();
        if (vc) vc->viewWillLayoutSubviews();
        layoutSubviews();
        // Frames set by our own layout do not ask for another pass of it.
        needsLayout_ = false;
        if (vc) vc->viewDidLayoutSubviews();
    }
    auto subs = subviews_;
    for (auto& s : subs) s->layoutIfNeeded();
}

void UIView::layoutSubviews() {
    if (!constraints_.empty()) NSLayoutConstraint::resolve(*this);
}

CGSize UIView::sizeThatFits(CGSize) const { return bounds_.size; }

void UIView::sizeToFit() {
    CGSize s = sizeThatFits(bounds_.size);
    CGRect f = frame();
    f.size = s;
    setFrame(f);
}

bool UIView::endEditing(bool force) {
    auto fr = currentFirstResponder();
    auto v = std::dynamic_pointer_cast<UIView>(fr);
    if (!v || !v->isDescendantOfView(sharedAs<const UIView>())) return true;
    if (force) {
        fr->resignFirstResponder();
        return !fr->isFirstResponder();
    }
    return fr->resignFirstResponder();
}

void UIView::addConstraint(const std::shared_ptr<NSLayoutConstraint>& c) {
    if (!c) return;
    constraints_.push_back(c);
    setNeedsLayout();
}

void UIView::removeConstraint(const std::shared_ptr<NSLayoutConstraint>& c) {
    constraints_.erase(std::remove(constraints_.begin(), constraints_.end(), c), constraints_.end());
    setNeedsLayout();
}

void UIView::drawRect(CGContext&, CGRect) {}

void UIView::setNeedsDisplay() { needsDisplay_ = true; }

std::shared_ptr<UIView> UIView::hitTest(CGPoint point, UIEvent* event) {
    if (hidden_ || !userInteractionEnabled || alpha_ < 0.01) return nullptr;
    if (!pointInside(point, event)) return nullptr;
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        auto& sub = *it;
        CGPoint p = sub->pointFromSuperview(point);
        if (auto hit = sub->hitTest(p, event)) return hit;
    }
    return sharedAs<UIView>();
}

bool UIView::pointInside(CGPoint point, UIEvent*) const { return CGRectContainsPoint(bounds_, point); }

std::shared_ptr<UIResponder> UIView::nextResponder() const {
    if (auto vc = viewDelegate_.lock()) return vc;
    return superview();
}

void UIView::addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
    if (!recognizer) return;
    if (auto old = recognizer->view(); old && old.get() != this) old->removeGestureRecognizer(recognizer);
    if (std::find(gestureRecognizers_.begin(), gestureRecognizers_.end(), recognizer) != gestureRecognizers_.end()) return;
    gestureRecognizers_.push_back(recognizer);
    recognizer->setView(this);
}

void UIView::removeGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
    auto it = std::find(gestureRecognizers_.begin(), gestureRecognizers_.end(), recognizer);
    if (it == gestureRecognizers_.end()) return;
    (*it)->setView(nullptr);
    gestureRecognizers_.erase(it);
}
