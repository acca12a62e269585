#include "platform/ui/UIDriver.h"

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewRenderer.h"

#include <algorithm>
#include <cmath>

UIDriver::UIDriver(std::shared_ptr<UIWindow> window) : window_(window) {}

std::shared_ptr<UIWindow> UIDriver::window() const {
    if (auto w = window_.lock()) return w;
    // The frontmost visible window: alerts and overlays sit above the key window.
    auto windows = frontToBack();
    return windows.empty() ? UIApplication::sharedApplication().keyWindow() : windows.front();
}

std::vector<std::shared_ptr<UIWindow>> UIDriver::frontToBack() const {
    if (auto w = window_.lock()) return {w};
    // The application orders its windows by level, the later one in front within a level.
    auto windows = UIApplication::sharedApplication().windows();
    std::vector<std::shared_ptr<UIWindow>> out;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if ((*it)->isVisibleWindow()) out.push_back(*it);
    return out;
}

std::shared_ptr<UIWindow> UIDriver::windowAt(CGPoint screenPoint) const {
    // A touch goes to the front-most window that takes it (one that lets touches through, as
    // a HUD that ignores them, passes it on to the windows behind).
    // A window away from the screen's origin (a small floating window) takes only the points
    // over it.
    for (auto& w : frontToBack()) {
        w->layoutIfNeeded();
        const CGPoint origin = w->frame().origin;
        if (w->hitTest(CGPoint{screenPoint.x - origin.x, screenPoint.y - origin.y}, nullptr)) return w;
    }
    return window();
}

namespace {
void collect(const std::shared_ptr<UIView>& v, const std::function<bool(const UIView&)>& pred, bool includeHidden,
             std::vector<std::shared_ptr<UIView>>& out) {
    if (!includeHidden && (v->isHidden() || v->alpha() < 0.01)) return;
    if (pred(*v)) out.push_back(v);
    for (auto& s : v->subviews()) collect(s, pred, includeHidden, out);
}
}  // namespace

std::vector<std::shared_ptr<UIView>> UIDriver::findAll(const std::function<bool(const UIView&)>& pred, bool includeHidden) const {
    std::vector<std::shared_ptr<UIView>> out;
    std::vector<std::shared_ptr<UIWindow>> windows;
    if (includeHidden && !window_.lock()) {
        auto all = UIApplication::sharedApplication().windows();
        windows.assign(all.rbegin(), all.rend());
    } else {
        windows = frontToBack();
    }
    for (auto& w : windows) collect(w, pred, includeHidden, out);
    return out;
}

std::shared_ptr<UIView> UIDriver::find(const std::function<bool(const UIView&)>& pred, bool includeHidden) const {
    auto all = findAll(pred, includeHidden);
    return all.empty() ? nullptr : all.front();
}

std::string UIDriver::textOf(const UIView& v) {
    if (auto l = dynamic_cast<const UILabel*>(&v)) return l->text();
    if (auto b = dynamic_cast<const UIButton*>(&v)) return b->currentTitle();
    if (auto f = dynamic_cast<const UITextField*>(&v)) return f->text().empty() ? f->placeholder : f->text();
    if (auto t = dynamic_cast<const UITextView*>(&v)) return t->text();
    return {};
}

std::shared_ptr<UIView> UIDriver::findText(const std::string& text) const {
    // Prefer controls over their own title labels, so taps go to the control.
    auto all = findAll([&](const UIView& v) { return textOf(v) == text; });
    for (auto& v : all)
        if (dynamic_cast<UIControl*>(v.get())) return v;
    return all.empty() ? nullptr : all.front();
}

std::shared_ptr<UIView> UIDriver::findTextContaining(const std::string& fragment) const {
    return find([&](const UIView& v) {
        auto t = textOf(v);
        return !t.empty() && t.find(fragment) != std::string::npos;
    });
}

std::shared_ptr<UIView> UIDriver::findTag(NSInteger tag) const {
    return find([&](const UIView& v) { return v.tag == tag; }, true);
}

std::shared_ptr<UIView> UIDriver::findIdentifier(const std::string& id) const {
    return find([&](const UIView& v) { return v.accessibilityIdentifier == id; }, true);
}

std::vector<std::string> UIDriver::visibleTexts() const {
    std::vector<std::string> out;
    for (auto& v : findAll([](const UIView& v) { return !textOf(v).empty(); }))
        if (!dynamic_cast<UILabel*>(v.get()) || !dynamic_cast<UIButton*>(v->superview().get())) out.push_back(textOf(*v));
    return out;
}

bool UIDriver::isVisible(const std::shared_ptr<UIView>& view) const {
    if (!view) return false;
    auto w = view->window();
    if (!w || !w->isVisibleWindow()) return false;
    // What the user sees is laid out: a view added this turn has its frame only after layout.
    w->layoutIfNeeded();
    for (auto v = view; v; v = v->superview())
        if (v->isHidden() || v->alpha() < 0.01) return false;
    CGRect r = view->convertRect(view->bounds(), nullptr);
    return CGRectIntersectsRect(r, w->bounds());
}

CGPoint UIDriver::centreInWindow(const std::shared_ptr<UIView>& view) const {
    CGRect r = view->convertRect(view->bounds(), nullptr);
    // Only the part inside the window and inside clipping ancestors can be touched.
    for (auto a = view->superview(); a; a = a->superview())
        if (a->clipsToBounds() || std::dynamic_pointer_cast<UIWindow>(a)) r = CGRectIntersection(r, a->convertRect(a->bounds(), nullptr));
    if (CGRectIsNull(r) || CGRectIsEmpty(r)) r = view->convertRect(view->bounds(), nullptr);
    return {CGRectGetMidX(r), CGRectGetMidY(r)};
}

void UIDriver::send(const std::vector<std::shared_ptr<UITouch>>& touches) {
    // Every touch of a gesture goes to the window its first touch went to.
    auto w = touchWindow_.lock();
    if (!w && !touches.empty()) {
        w = windowAt(touches.front()->locationInWindow());
        touchWindow_ = w;
    }
    if (touches.empty() || touches.front()->phase == UITouchPhase::Ended || touches.front()->phase == UITouchPhase::Cancelled)
        touchWindow_.reset();
    if (!w) return;
    UIEvent e;
    e.timestamp = Clock::uptime();
    e.allTouches = touches;
    w->sendEvent(e);
}

std::shared_ptr<UITouch> UIDriver::beginTouch(CGPoint p, NSInteger tapCount) {
    auto t = std::make_shared<UITouch>();
    t->phase = UITouchPhase::Began;
    t->tapCount = tapCount;
    t->moveTo(p, Clock::uptime());
    t->moveTo(p, Clock::uptime());
    return t;
}

void UIDriver::moveTouch(const std::shared_ptr<UITouch>& t, CGPoint p) {
    t->phase = UITouchPhase::Moved;
    t->moveTo(p, Clock::uptime());
}

void UIDriver::endTouch(const std::shared_ptr<UITouch>& t) {
    t->phase = UITouchPhase::Ended;
    t->timestamp = Clock::uptime();
}

void UIDriver::cancelTouch(const std::shared_ptr<UITouch>& t) {
    t->phase = UITouchPhase::Cancelled;
    t->timestamp = Clock::uptime();
}

void UIDriver::tapAt(CGPoint p, int tapCount) {
    for (int i = 0; i < tapCount; ++i) {
        double now = Clock::uptime();
        NSInteger count = (now - lastTapTime_ < 0.35 && std::hypot(p.x - lastTapPoint_.x, p.y - lastTapPoint_.y) < 45) ? lastTapCount_ + 1 : 1;
        auto t = beginTouch(p, count);
        send({t});
        advance(0.05);
        endTouch(t);
        send({t});
        lastTapPoint_ = p;
        lastTapTime_ = Clock::uptime();
        lastTapCount_ = count;
        if (i + 1 < tapCount) advance(0.05);
    }
    RunLoop::main().runUntilIdle();
}

void UIDriver::settle() {
    // The user sees the screen after its pending layout pass (bar items placed, cells made).
    RunLoop::main().runUntilIdle();
    UIWindow::layoutAllWindows();
}

bool UIDriver::tap(const std::shared_ptr<UIView>& view) {
    settle();
    return tapSettled(view);
}

bool UIDriver::tapSettled(const std::shared_ptr<UIView>& view) {
    if (!view || !view->window()) return false;
    view->window()->layoutIfNeeded();
    CGPoint p = centreInWindow(view);
    auto w = windowAt(p);
    if (!w) return false;
    auto hit = w->hitTest(w->convertPointFrom(p, nullptr), nullptr);
    // The view itself or something inside it must receive the touch.
    if (!hit || !hit->isDescendantOfView(view)) {
        // A label inside a button: the button takes the touch, which is what a user gets.
        if (!hit || !view->isDescendantOfView(hit)) return false;
    }
    tapAt(p);
    return true;
}

bool UIDriver::tapText(const std::string& text) {
    // The text is looked for on the settled screen: a reply read while settling may have
    // reloaded the list and replaced the label found before.
    settle();
    return tapSettled(findText(text));
}

void UIDriver::longPressAt(CGPoint p, double seconds) {
    auto t = beginTouch(p, 1);
    send({t});
    advance(seconds);
    endTouch(t);
    send({t});
    RunLoop::main().runUntilIdle();
}

bool UIDriver::longPress(const std::shared_ptr<UIView>& view, double seconds) {
    if (!view || !window()) return false;
    longPressAt(centreInWindow(view), seconds);
    return true;
}

void UIDriver::dragFrom(CGPoint from, CGPoint to, double duration, int steps, bool hold) {
    steps = std::max(1, steps);
    auto t = beginTouch(from, 1);
    send({t});
    for (int i = 1; i <= steps; ++i) {
        advance(duration / steps);
        double f = double(i) / steps;
        moveTouch(t, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        send({t});
    }
    if (hold) {
        advance(0.1);
        moveTouch(t, to);
        send({t});
    }
    endTouch(t);
    send({t});
    RunLoop::main().runUntilIdle();
}

void UIDriver::dragAlong(const std::vector<CGPoint>& points, double stepDuration) {
    if (points.empty()) return;
    auto t = beginTouch(points.front(), 1);
    send({t});
    for (std::size_t i = 1; i < points.size(); ++i) {
        advance(stepDuration);
        moveTouch(t, points[i]);
        send({t});
    }
    endTouch(t);
    send({t});
    RunLoop::main().runUntilIdle();
}

void UIDriver::swipe(const std::shared_ptr<UIView>& view, unsigned direction) {
    if (!view) return;
    CGPoint c = centreInWindow(view);
    CGPoint d{0, 0};
    if (direction & UISwipeGestureRecognizerDirectionRight) d.x = 120;
    if (direction & UISwipeGestureRecognizerDirectionLeft) d.x = -120;
    if (direction & UISwipeGestureRecognizerDirectionUp) d.y = -120;
    if (direction & UISwipeGestureRecognizerDirectionDown) d.y = 120;
    dragFrom({c.x - d.x / 2, c.y - d.y / 2}, {c.x + d.x / 2, c.y + d.y / 2}, 0.15, 6);
}

void UIDriver::pinch(const std::shared_ptr<UIView>& view, CGFloat scale, double duration) {
    if (!view) return;
    CGPoint c = centreInWindow(view);
    CGFloat r0 = 40, r1 = 40 * scale;
    auto a = beginTouch({c.x - r0, c.y}, 1);
    auto b = beginTouch({c.x + r0, c.y}, 1);
    send({a, b});
    const int steps = 10;
    for (int i = 1; i <= steps; ++i) {
        advance(duration / steps);
        CGFloat r = r0 + (r1 - r0) * i / steps;
        moveTouch(a, {c.x - r, c.y});
        moveTouch(b, {c.x + r, c.y});
        send({a, b});
    }
    endTouch(a);
    endTouch(b);
    send({a, b});
    RunLoop::main().runUntilIdle();
}

void UIDriver::dragScrollView(const std::shared_ptr<UIScrollView>& sv, CGPoint delta, double duration, bool hold) {
    if (!sv) return;
    CGPoint c = centreInWindow(sv);
    // Start far enough from the edges for the whole move to stay on the scroll view.
    CGPoint from{c.x - delta.x / 2, c.y - delta.y / 2};
    dragFrom(from, {from.x + delta.x, from.y + delta.y}, duration, 12, hold);
    // Let it come to rest.
    for (int i = 0; i < 100 && (sv->isDecelerating() || sv->isDragging()); ++i) advance(0.1);
}

void UIDriver::dragToBottom(const std::shared_ptr<UIScrollView>& sv) {
    if (!sv) return;
    for (int i = 0; i < 200; ++i) {
        CGFloat remaining = sv->maximumContentOffset().y - sv->contentOffset().y;
        if (remaining <= 0.5) break;
        CGFloat step = std::min<CGFloat>(remaining, sv->bounds().size.height * 0.6);
        // A drag that rests before lifting: no fling, the content follows the finger.
        dragScrollView(sv, {0, -step}, 0.5, true);
    }
}

bool UIDriver::dragUpUntil(const std::shared_ptr<UIScrollView>& sv, const std::function<bool()>& done) {
    if (!sv) return done();
    for (int i = 0; i < 200 && !done(); ++i) {
        CGFloat remaining = sv->maximumContentOffset().y - sv->contentOffset().y;
        if (remaining <= 0.5) break;
        CGFloat step = std::min<CGFloat>(remaining, sv->bounds().size.height * 0.6);
        dragScrollView(sv, {0, -step}, 0.5, true);
    }
    return done();
}

void UIDriver::dragToTop(const std::shared_ptr<UIScrollView>& sv) {
    if (!sv) return;
    for (int i = 0; i < 200; ++i) {
        CGFloat remaining = sv->contentOffset().y - sv->minimumContentOffset().y;
        if (remaining <= 0.5) break;
        CGFloat step = std::min<CGFloat>(remaining, sv->bounds().size.height * 0.6);
        dragScrollView(sv, {0, step}, 0.5, true);
    }
}

void UIDriver::advance(double seconds) {
    if (Clock::isVirtual()) {
        RunLoop::main().advance(seconds);
        return;
    }
    // The real clock: serve the main run loop for that long.
    RunLoop::main().runUntil([] { return false; }, seconds);
}
void UIDriver::runUntilIdle() { RunLoop::main().runUntilIdle(); }

bool UIDriver::screenshot(const std::string& pngPath) {
    if (auto w = window_.lock()) return ViewRenderer::renderPNG(w, pngPath);
    return ViewRenderer::renderScreenPNG(pngPath);
}

namespace {
UIKeyInput* keyInput(const std::shared_ptr<UIView>& v) { return dynamic_cast<UIKeyInput*>(v.get()); }

// UTF-8 characters one code point at a time (a user types emoji sequences as one key, but
// every piece still goes through the delegate).
std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}
}  // namespace

std::size_t UIDriver::type(const std::shared_ptr<UIView>& input, const std::string& text) {
    auto k = keyInput(input);
    if (!k) return 0;
    if (!input->isFirstResponder() && !input->becomeFirstResponder()) return 0;
    std::size_t accepted = 0;
    for (auto& ch : characters(text)) {
        if (ch == "\n") {
            k->returnKeyPressed();
            continue;
        }
        if (k->insertText(ch)) ++accepted;
    }
    RunLoop::main().runUntilIdle();
    return accepted;
}

std::size_t UIDriver::deleteBackward(const std::shared_ptr<UIView>& input, std::size_t count) {
    auto k = keyInput(input);
    if (!k) return 0;
    if (!input->isFirstResponder() && !input->becomeFirstResponder()) return 0;
    std::size_t done = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (k->deleteBackward()) ++done;
    RunLoop::main().runUntilIdle();
    return done;
}

void UIDriver::pressReturn(const std::shared_ptr<UIView>& input) {
    if (auto k = keyInput(input)) k->returnKeyPressed();
    RunLoop::main().runUntilIdle();
}

void UIDriver::compose(const std::shared_ptr<UIView>& input, const std::string& marked, const std::string& committed) {
    auto k = keyInput(input);
    if (!k) return;
    if (!input->isFirstResponder() && !input->becomeFirstResponder()) return;
    std::string so_far;
    for (auto& ch : characters(marked)) {
        so_far += ch;
        k->setMarkedText(so_far, {0, 0});
    }
    k->insertText(committed);
    RunLoop::main().runUntilIdle();
}

void UIDriver::showKeyboard(CGFloat height, double duration) { UIKeyboard::show(height, duration); }
void UIDriver::hideKeyboard(double duration) { UIKeyboard::hide(duration); }

void UIDriver::dismissKeyboard() {
    if (auto fr = UIResponder::currentFirstResponder()) fr->resignFirstResponder();
    RunLoop::main().runUntilIdle();
}

bool UIDriver::tapStatusBar() {
    auto candidates = findAll([](const UIView& v) {
        auto sv = dynamic_cast<const UIScrollView*>(&v);
        return sv && sv->scrollsToTop;
    });
    std::vector<std::shared_ptr<UIScrollView>> visible;
    for (auto& v : candidates)
        if (isVisible(v)) visible.push_back(std::static_pointer_cast<UIScrollView>(v));
    if (visible.size() != 1) return false;
    bool moved = visible.front()->scrollToTopFromStatusBar();
    RunLoop::main().runUntilIdle();
    return moved;
}

bool UIDriver::scrollAt(CGPoint screenPoint, CGPoint delta) {
    RunLoop::main().runUntilIdle();
    auto w = windowAt(screenPoint);
    if (!w) return false;
    auto hit = w->hitTest(w->convertPointFrom(screenPoint, nullptr), nullptr);
    for (auto v = hit; v; v = v->superview()) {
        auto sv = std::dynamic_pointer_cast<UIScrollView>(v);
        if (!sv || !sv->scrollEnabled()) continue;
        CGPoint lo = sv->minimumContentOffset(), hi = sv->maximumContentOffset();
        CGPoint from = sv->contentOffset();
        CGPoint to{std::clamp(from.x + delta.x, lo.x, std::max(lo.x, hi.x)),
                   std::clamp(from.y + delta.y, lo.y, std::max(lo.y, hi.y))};
        if (std::abs(to.x - from.x) < 0.01 && std::abs(to.y - from.y) < 0.01) continue;
        sv->setContentOffset(to);
        RunLoop::main().runUntilIdle();
        return true;
    }
    return false;
}

namespace {
UIKeyInput* focusedInput() {
    auto fr = UIResponder::currentFirstResponder();
    return dynamic_cast<UIKeyInput*>(fr.get());
}
}  // namespace

std::size_t UIDriver::typeIntoFocused(const std::string& text) {
    auto k = focusedInput();
    if (!k) return 0;
    std::size_t accepted = 0;
    for (auto& ch : characters(text))
        if (k->insertText(ch)) ++accepted;
    RunLoop::main().runUntilIdle();
    return accepted;
}

bool UIDriver::deleteBackwardInFocused() {
    auto k = focusedInput();
    bool done = k && k->deleteBackward();
    RunLoop::main().runUntilIdle();
    return done;
}

bool UIDriver::pressReturnInFocused() {
    auto k = focusedInput();
    if (k) k->returnKeyPressed();
    RunLoop::main().runUntilIdle();
    return k != nullptr;
}

bool UIDriver::setMarkedTextInFocused(const std::string& marked) {
    auto k = focusedInput();
    if (!k) return false;
    if (marked.empty()) {
        if (k->markedTextRange()) {
            k->setMarkedText("", {0, 0});
            k->unmarkText();
        }
    } else {
        k->setMarkedText(marked, {0, 0});
    }
    RunLoop::main().runUntilIdle();
    return true;
}

bool UIDriver::goBack() {
    RunLoop::main().runUntilIdle();
    bool went = false;
    auto alerts = UIAlertView::visibleAlertViews();
    if (!alerts.empty()) {
        auto alert = alerts.back();
        if (alert->cancelButtonIndex >= 0) {
            alert->buttonTapped(alert->cancelButtonIndex);
            went = true;
        }
    } else if (auto key = UIApplication::sharedApplication().keyWindow()) {
        auto top = key->topmostViewController();
        std::shared_ptr<UIViewController> shown = top;
        if (auto tabs = std::dynamic_pointer_cast<UITabBarController>(shown)) shown = tabs->selectedViewController();
        auto nav = std::dynamic_pointer_cast<UINavigationController>(shown);
        if (!nav && shown) nav = shown->navigationController();
        if (nav && nav->viewControllers().size() > 1) {
            nav->popViewControllerAnimated(true);
            went = true;
        } else if (top && top != key->rootViewController()) {
            top->dismissViewControllerAnimated(true);
            went = true;
        }
    }
    RunLoop::main().runUntilIdle();
    return went;
}
