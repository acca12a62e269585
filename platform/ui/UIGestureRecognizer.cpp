#include "platform/ui/UIGestureRecognizer.h"

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>
#include <cmath>

namespace {

using GR = UIGestureRecognizer;
using State = UIGestureRecognizerState;

bool isActiveRecognized(State s) { return s == State::Began || s == State::Changed || s == State::Ended; }

struct Arena {
    std::vector<std::shared_ptr<GR>> members;
    UITouchSet touchesDown;
    int delivering = 0;   // recognizers are reset only once a whole event has been handled

    void add(const std::shared_ptr<GR>& g) {
        if (std::find(members.begin(), members.end(), g) == members.end()) members.push_back(g);
    }
    std::shared_ptr<GR> find(const GR* g) const {
        for (auto& m : members) if (m.get() == g) return m;
        return nullptr;
    }
};

Arena& arena() {
    // Never destroyed, so nothing touches a dead arena while statics go at exit.
    static auto* a = new Arena;
    return *a;
}

bool shareTouches(const GR& a, const GR& b) {
    for (auto& t : a.trackedTouches())
        for (auto& u : b.trackedTouches())
            if (t == u) return true;
    // Recognizers waiting between taps hold no touches; treat members of one gesture as sharing.
    return a.trackedTouches().empty() || b.trackedTouches().empty();
}

bool simultaneousAllowed(GR& a, GR& b) {
    if (auto d = a.delegate.lock(); d && d->gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(a, b)) return true;
    if (auto d = b.delegate.lock(); d && d->gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(b, a)) return true;
    return false;
}

bool requiresFailure(GR& a, GR& b) {
    if (a.requiresFailureOf(b)) return true;
    if (auto d = a.delegate.lock(); d && d->gestureRecognizerShouldRequireFailureOfGestureRecognizer(a, b)) return true;
    if (auto d = b.delegate.lock(); d && d->gestureRecognizerShouldBeRequiredToFailByGestureRecognizer(b, a)) return true;
    return false;
}

// Whether `g` must still wait for a recognizer it depends on.
bool mustWait(GR& g) {
    for (auto& other : arena().members) {
        if (other.get() == &g) continue;
        if (!requiresFailure(g, *other)) continue;
        State s = other->state();
        if (s == State::Possible) return true;
    }
    for (auto& w : g.failureRequirements_) {
        auto o = w.lock();
        if (o && o->state() == State::Possible && o->view() && !arena().find(o.get())) continue;
    }
    return false;
}

bool dependencyRecognized(GR& g) {
    for (auto& other : arena().members) {
        if (other.get() == &g) continue;
        if (requiresFailure(g, *other) && isActiveRecognized(other->state()) && !other->isPendingRecognition()) return true;
    }
    return false;
}

void cancelTouchesInViews(GR& g, UIEvent* event) {
    for (auto& t : g.trackedTouches()) {
        if (t->cancelledForView) continue;
        t->cancelledForView = true;
        if (t->deliveredToView) {
            if (auto v = t->view()) v->touchesCancelled({t}, event);
        }
    }
}

void onRecognized(GR& g) {
    // Others on the same touches that cannot recognize together with `g` fail.
    auto members = arena().members;
    for (auto& other : members) {
        if (other.get() == &g) continue;
        if (!shareTouches(g, *other)) continue;
        if (simultaneousAllowed(g, *other)) continue;
        if (!g.canPreventGestureRecognizer(*other) || !other->canBePreventedByGestureRecognizer(g)) continue;
        if (requiresFailure(*other, g)) {
            if (other->state() == State::Possible) other->setState(State::Failed);
            continue;
        }
        if (other->state() == State::Possible) other->setState(State::Failed);
        else if (other->state() == State::Began || other->state() == State::Changed) other->setState(State::Cancelled);
    }
    if (g.cancelsTouchesInView) cancelTouchesInViews(g, nullptr);
}

void resolvePending() {
    bool changed = true;
    while (changed) {
        changed = false;
        auto members = arena().members;
        for (auto& g : members) {
            if (!g->pending_) continue;
            if (dependencyRecognized(*g)) {
                g->pending_.reset();
                g->applyState(State::Failed);
                changed = true;
            } else if (!mustWait(*g)) {
                State s = *g->pending_;
                g->pending_.reset();
                g->applyState(s);
                onRecognized(*g);
                g->sendActions();
                changed = true;
            }
        }
    }
}

void sweep() {
    auto& a = arena();
    if (!a.touchesDown.empty() || a.delivering > 0) return;
    bool anyPending = std::any_of(a.members.begin(), a.members.end(), [](auto& g) {
        return g->isPendingRecognition() || g->isWaitingWithoutTouches() ||
               (g->state() == State::Possible && !g->trackedTouches().empty());
    });
    if (anyPending) return;
    auto members = a.members;
    a.members.clear();
    for (auto& g : members) {
        if (g->state() != State::Possible || true) g->reset();
    }
}

}  // namespace

// ---------------------------------------------------------------- UIGestureRecognizer

UIGestureRecognizer::~UIGestureRecognizer() = default;

std::shared_ptr<UIView> UIGestureRecognizer::view() const {
    if (auto v = view_.lock()) return v;
    if (!viewRaw_) return nullptr;
    auto v = std::static_pointer_cast<UIView>(viewRaw_->weak_from_this().lock());
    view_ = v;
    return v;
}

void UIGestureRecognizer::setView(UIView* v) {
    viewRaw_ = v;
    view_.reset();
    if (v) view_ = std::static_pointer_cast<UIView>(v->weak_from_this().lock());
}

void UIGestureRecognizer::removeTarget(const Object* target) {
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [&](const TargetAction& t) { return !target || t.targetKey == target; }),
                   targets_.end());
}

void UIGestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<UIGestureRecognizer>& other) {
    if (other && other.get() != this) failureRequirements_.push_back(other);
}

bool UIGestureRecognizer::allTouchesLifted() const {
    return std::all_of(touches_.begin(), touches_.end(), [](auto& t) {
        return t->phase == UITouchPhase::Ended || t->phase == UITouchPhase::Cancelled;
    });
}

bool UIGestureRecognizer::requiresFailureOf(const UIGestureRecognizer& other) const {
    for (auto& w : failureRequirements_)
        if (w.lock().get() == &other) return true;
    return false;
}

void UIGestureRecognizer::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (!e) {
        if (state_ == State::Began || state_ == State::Changed) setState(State::Cancelled);
        else if (state_ == State::Possible && !touches_.empty()) setState(State::Failed);
    }
}

void UIGestureRecognizer::applyState(UIGestureRecognizerState s) { state_ = s; }

void UIGestureRecognizer::sendActions() {
    auto self = sharedAs<Object>();
    auto targets = targets_;
    for (auto& t : targets) t.invoke(self);
}

void UIGestureRecognizer::setState(UIGestureRecognizerState s) {
    auto self = std::static_pointer_cast<UIGestureRecognizer>(shared_from_this());
    if (pending_) {
        // Held back: a later wish replaces the held one (an end after a begin).
        if (s == State::Failed || s == State::Cancelled) {
            pending_.reset();
            state_ = State::Failed;
            resolvePending();
            sweep();
        } else {
            pending_ = s;
        }
        return;
    }
    bool beginning = state_ == State::Possible && (s == State::Began || s == State::Ended);
    if (beginning) {
        bool allowed = enabled_;
        if (allowed) if (auto d = delegate.lock()) allowed = d->gestureRecognizerShouldBegin(*this);
        if (allowed) {
            // The hit view (a control, say) may refuse recognizers of its ancestors.
            for (auto& t : touches_) {
                for (auto v = t->view(); v && allowed; v = v->superview()) {
                    allowed = v->gestureRecognizerShouldBegin(*this);
                    if (v == view()) break;
                }
            }
        }
        if (!allowed) {
            state_ = State::Failed;
            resolvePending();
            sweep();
            return;
        }
        arena().add(self);
        if (dependencyRecognized(*this)) {
            state_ = State::Failed;
            sweep();
            return;
        }
        if (mustWait(*this)) {
            pending_ = s;
            return;
        }
        state_ = s;
        onRecognized(*this);
        sendActions();
        resolvePending();
        sweep();
        return;
    }
    if (s == State::Changed && state_ != State::Began && state_ != State::Changed) return;
    if (s == State::Ended && state_ != State::Began && state_ != State::Changed) return;
    state_ = s;
    if (s == State::Changed || s == State::Ended || s == State::Cancelled) sendActions();
    if (s == State::Failed || s == State::Ended || s == State::Cancelled) resolvePending();
    sweep();
}

void UIGestureRecognizer::trackTouch(const std::shared_ptr<UITouch>& t) {
    if (std::find(touches_.begin(), touches_.end(), t) == touches_.end()) touches_.push_back(t);
    lastLocationInWindow_ = t->locationInWindow();
}

void UIGestureRecognizer::untrackTouch(const std::shared_ptr<UITouch>& t) {
    lastLocationInWindow_ = t->locationInWindow();
    touches_.erase(std::remove(touches_.begin(), touches_.end(), t), touches_.end());
}

CGPoint UIGestureRecognizer::locationInView(const std::shared_ptr<UIView>& v) const {
    CGPoint sum{};
    if (touches_.empty()) {
        sum = lastLocationInWindow_;
    } else {
        for (auto& t : touches_) {
            sum.x += t->locationInWindow().x;
            sum.y += t->locationInWindow().y;
        }
        sum.x /= double(touches_.size());
        sum.y /= double(touches_.size());
    }
    if (!v) return sum;
    return v->convertPointFrom(sum, nullptr);
}

CGPoint UIGestureRecognizer::locationOfTouch(std::size_t i, const std::shared_ptr<UIView>& v) const {
    if (i >= touches_.size()) return CGPointZero;
    return touches_[i]->locationInView(v);
}

void UIGestureRecognizer::touchesBegan(const UITouchSet&, UIEvent*) {}
void UIGestureRecognizer::touchesMoved(const UITouchSet&, UIEvent*) {}
void UIGestureRecognizer::touchesEnded(const UITouchSet&, UIEvent*) {}
void UIGestureRecognizer::touchesCancelled(const UITouchSet&, UIEvent*) {
    if (state_ == State::Began || state_ == State::Changed) setState(State::Cancelled);
    else if (state_ == State::Possible) setState(State::Failed);
}
void UIGestureRecognizer::reset() {
    state_ = State::Possible;
    pending_.reset();
    touches_.clear();
}

// ---------------------------------------------------------------- tap

namespace {
CGFloat distance(CGPoint a, CGPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }
}

void UITapGestureRecognizer::touchesBegan(const UITouchSet& touches, UIEvent*) {
    if (state() != State::Possible || isPendingRecognition()) return;
    if (timeout_) { RunLoop::main().cancel(timeout_); timeout_ = 0; }
    if (NSInteger(trackedTouches().size()) > numberOfTouchesRequired) { setState(State::Failed); return; }
    if (taps_ == 0 || distance(start_, touches.front()->locationInWindow()) > 45) start_ = touches.front()->locationInWindow();
}

void UITapGestureRecognizer::touchesMoved(const UITouchSet& touches, UIEvent*) {
    if (state() != State::Possible || isPendingRecognition()) return;
    if (distance(start_, touches.front()->locationInWindow()) > kAllowableMovement) setState(State::Failed);
}

void UITapGestureRecognizer::touchesEnded(const UITouchSet&, UIEvent*) {
    if (state() != State::Possible || isPendingRecognition()) return;
    if (!allTouchesLifted()) return;   // wait for every finger
    ++taps_;
    if (taps_ >= numberOfTapsRequired) {
        setState(State::Ended);
        return;
    }
    std::weak_ptr<UITapGestureRecognizer> weak = std::static_pointer_cast<UITapGestureRecognizer>(shared_from_this());
    timeout_ = RunLoop::main().postAfter(kMaximumTapInterval, [weak] {
        if (auto self = weak.lock()) {
            self->timeout_ = 0;
            if (self->state() == State::Possible && !self->isPendingRecognition()) self->setState(State::Failed);
        }
    });
}

void UITapGestureRecognizer::reset() {
    UIGestureRecognizer::reset();
    taps_ = 0;
    if (timeout_) { RunLoop::main().cancel(timeout_); timeout_ = 0; }
}

// ---------------------------------------------------------------- long press

void UILongPressGestureRecognizer::touchesBegan(const UITouchSet& touches, UIEvent*) {
    if (state() != State::Possible) return;
    start_ = touches.front()->locationInWindow();
    if (NSInteger(trackedTouches().size()) < numberOfTouchesRequired) return;
    std::weak_ptr<UILongPressGestureRecognizer> weak =
        std::static_pointer_cast<UILongPressGestureRecognizer>(shared_from_this());
    timer_ = RunLoop::main().postAfter(minimumPressDuration, [weak] {
        if (auto self = weak.lock()) {
            self->timer_ = 0;
            if (self->state() == State::Possible && !self->trackedTouches().empty()) self->setState(State::Began);
        }
    });
}

void UILongPressGestureRecognizer::touchesMoved(const UITouchSet& touches, UIEvent*) {
    if (state() == State::Possible) {
        if (distance(start_, touches.front()->locationInWindow()) > allowableMovement) setState(State::Failed);
    } else if (state() == State::Began || state() == State::Changed) {
        setState(State::Changed);
    }
}

void UILongPressGestureRecognizer::touchesEnded(const UITouchSet&, UIEvent*) {
    if (state() == State::Began || state() == State::Changed) setState(State::Ended);
    else if (isPendingRecognition()) setState(State::Ended);
    else if (state() == State::Possible) setState(State::Failed);
}

void UILongPressGestureRecognizer::touchesCancelled(const UITouchSet& t, UIEvent* e) {
    UIGestureRecognizer::touchesCancelled(t, e);
}

void UILongPressGestureRecognizer::reset() {
    UIGestureRecognizer::reset();
    if (timer_) { RunLoop::main().cancel(timer_); timer_ = 0; }
}

// ---------------------------------------------------------------- pan

bool UIPanGestureRecognizer::shouldBeginWithTranslation(CGPoint d) const {
    return std::hypot(d.x, d.y) >= kHysteresis;
}

void UIPanGestureRecognizer::touchesBegan(const UITouchSet&, UIEvent*) {
    if (state() == State::Possible) {
        // Measured at the centroid of the fingers, which a pinch leaves in place.
        start_ = locationInView(nullptr);
        origin_ = start_;
        last_ = start_;
        lastTime_ = Clock::uptime();
        velocity_ = {};
    }
}

void UIPanGestureRecognizer::touchesMoved(const UITouchSet&, UIEvent*) {
    CGPoint p = locationInView(nullptr);
    double now = Clock::uptime();
    double dt = now - lastTime_;
    if (dt > 0) velocity_ = {(p.x - last_.x) / dt, (p.y - last_.y) / dt};
    last_ = p;
    lastTime_ = now;
    if (state() == State::Possible && !isPendingRecognition()) {
        if (NSInteger(trackedTouches().size()) < minimumNumberOfTouches) return;
        if (shouldBeginWithTranslation({p.x - start_.x, p.y - start_.y})) setState(State::Began);
    } else if (state() == State::Began || state() == State::Changed) {
        setState(State::Changed);
    }
}

void UIPanGestureRecognizer::touchesEnded(const UITouchSet&, UIEvent*) {
    if (!allTouchesLifted()) return;
    if (state() == State::Began || state() == State::Changed) setState(State::Ended);
    else if (isPendingRecognition()) setState(State::Ended);
    else if (state() == State::Possible) setState(State::Failed);
}

void UIPanGestureRecognizer::touchesCancelled(const UITouchSet& t, UIEvent* e) { UIGestureRecognizer::touchesCancelled(t, e); }

CGPoint UIPanGestureRecognizer::translationInView(const std::shared_ptr<UIView>& v) const {
    CGPoint now = trackedTouches().empty() ? last_ : locationInView(nullptr);
    CGPoint d{now.x - origin_.x, now.y - origin_.y};
    if (!v) return d;
    // Translation is a vector: convert two points and subtract.
    CGPoint a = v->convertPointFrom(origin_, nullptr), b = v->convertPointFrom(now, nullptr);
    return {b.x - a.x, b.y - a.y};
}

void UIPanGestureRecognizer::setTranslation(CGPoint t, const std::shared_ptr<UIView>& v) {
    CGPoint now = trackedTouches().empty() ? last_ : locationInView(nullptr);
    CGPoint tw = t;
    if (v) {
        CGPoint a = v->convertPoint({0, 0}, nullptr), b = v->convertPoint(t, nullptr);
        tw = {b.x - a.x, b.y - a.y};
    }
    origin_ = {now.x - tw.x, now.y - tw.y};
}

CGPoint UIPanGestureRecognizer::velocityInView(const std::shared_ptr<UIView>&) const { return velocity_; }

void UIPanGestureRecognizer::reset() {
    UIGestureRecognizer::reset();
    velocity_ = {};
}

void UIScreenEdgePanGestureRecognizer::touchesBegan(const UITouchSet& touches, UIEvent* e) {
    UIPanGestureRecognizer::touchesBegan(touches, e);
    if (state() != State::Possible) return;
    CGPoint p = touches.front()->locationInWindow();
    auto v = view();
    CGRect b = v ? v->convertRect(v->bounds(), nullptr) : CGRectZero;
    bool nearEdge = ((edges & UIRectEdgeLeft) && p.x - b.origin.x <= kEdgeWidth) ||
                    ((edges & UIRectEdgeRight) && CGRectGetMaxX(b) - p.x <= kEdgeWidth) ||
                    ((edges & UIRectEdgeTop) && p.y - b.origin.y <= kEdgeWidth) ||
                    ((edges & UIRectEdgeBottom) && CGRectGetMaxY(b) - p.y <= kEdgeWidth);
    if (!nearEdge) setState(State::Failed);
}

bool UIScreenEdgePanGestureRecognizer::shouldBeginWithTranslation(CGPoint d) const {
    if (!UIPanGestureRecognizer::shouldBeginWithTranslation(d)) return false;
    if (ownerAllowsBegin && !ownerAllowsBegin()) {
        const_cast<UIScreenEdgePanGestureRecognizer*>(this)->setState(UIGestureRecognizerState::Failed);
        return false;
    }
    if (edges & (UIRectEdgeLeft | UIRectEdgeRight)) return std::fabs(d.x) > std::fabs(d.y);
    return std::fabs(d.y) > std::fabs(d.x);
}

// ---------------------------------------------------------------- swipe

void UISwipeGestureRecognizer::touchesBegan(const UITouchSet& touches, UIEvent*) {
    if (state() != State::Possible || trackedTouches().size() != touches.size()) return;
    start_ = touches.front()->locationInWindow();
    startTime_ = Clock::uptime();
}

bool UISwipeGestureRecognizer::check(bool ending) {
    CGPoint p = locationInView(nullptr);
    CGFloat dx = p.x - start_.x, dy = p.y - start_.y;
    if (Clock::uptime() - startTime_ > kMaximumDuration) { setState(State::Failed); return false; }
    bool horizontal = std::fabs(dx) >= std::fabs(dy);
    UISwipeGestureRecognizerDirection d = horizontal ? (dx > 0 ? UISwipeGestureRecognizerDirectionRight : UISwipeGestureRecognizerDirectionLeft)
                                                     : (dy > 0 ? UISwipeGestureRecognizerDirectionDown : UISwipeGestureRecognizerDirectionUp);
    CGFloat along = horizontal ? std::fabs(dx) : std::fabs(dy);
    if (along >= kMinimumDistance) {
        if (direction & d) { setState(State::Ended); return true; }
        setState(State::Failed);
        return false;
    }
    if (ending) setState(State::Failed);
    return false;
}

void UISwipeGestureRecognizer::touchesMoved(const UITouchSet&, UIEvent*) {
    if (state() == State::Possible && !isPendingRecognition()) check(false);
}

void UISwipeGestureRecognizer::touchesEnded(const UITouchSet&, UIEvent*) {
    if (state() == State::Possible && !isPendingRecognition()) check(true);
}

// ---------------------------------------------------------------- pinch, rotation

CGFloat UIPinchGestureRecognizer::spread() const {
    auto& t = trackedTouches();
    if (t.size() < 2) return 0;
    return distance(t[0]->locationInWindow(), t[1]->locationInWindow());
}

void UIPinchGestureRecognizer::touchesBegan(const UITouchSet&, UIEvent*) {
    if (trackedTouches().size() >= 2 && state() == State::Possible) {
        initial_ = spread();
        lastTime_ = Clock::uptime();
    }
}

void UIPinchGestureRecognizer::touchesMoved(const UITouchSet&, UIEvent*) {
    if (trackedTouches().size() < 2 || initial_ <= 0) return;
    CGFloat s = spread() / initial_;
    double now = Clock::uptime();
    if (now > lastTime_) velocity_ = (s - scale) / (now - lastTime_);
    lastTime_ = now;
    scale = s;
    if (state() == State::Possible) {
        if (std::fabs(spread() - initial_) >= 5) setState(State::Began);
    } else if (state() == State::Began || state() == State::Changed) {
        setState(State::Changed);
    }
}

void UIPinchGestureRecognizer::touchesEnded(const UITouchSet&, UIEvent*) {
    if (state() == State::Began || state() == State::Changed) setState(State::Ended);
    else if (state() == State::Possible && allTouchesLifted()) setState(State::Failed);
}

void UIPinchGestureRecognizer::reset() {
    UIGestureRecognizer::reset();
    scale = 1;
    initial_ = 0;
    velocity_ = 0;
}

CGFloat UIRotationGestureRecognizer::angle() const {
    auto& t = trackedTouches();
    if (t.size() < 2) return 0;
    CGPoint a = t[0]->locationInWindow(), b = t[1]->locationInWindow();
    return std::atan2(b.y - a.y, b.x - a.x);
}

void UIRotationGestureRecognizer::touchesBegan(const UITouchSet&, UIEvent*) {
    if (trackedTouches().size() >= 2 && state() == State::Possible) initial_ = angle();
}

void UIRotationGestureRecognizer::touchesMoved(const UITouchSet&, UIEvent*) {
    if (trackedTouches().size() < 2) return;
    rotation = angle() - initial_;
    if (state() == State::Possible) {
        if (std::fabs(rotation) > 0.05) setState(State::Began);
    } else if (state() == State::Began || state() == State::Changed) {
        setState(State::Changed);
    }
}

void UIRotationGestureRecognizer::touchesEnded(const UITouchSet&, UIEvent*) {
    if (state() == State::Began || state() == State::Changed) setState(State::Ended);
    else if (state() == State::Possible && allTouchesLifted()) setState(State::Failed);
}

void UIRotationGestureRecognizer::reset() {
    UIGestureRecognizer::reset();
    rotation = 0;
}

// ---------------------------------------------------------------- delivery

namespace UITouchDelivery {

std::size_t activeRecognizerCount() { return arena().members.size(); }

void resetForTests() {
    arena().members.clear();
    arena().touchesDown.clear();
}

namespace {

std::vector<std::shared_ptr<GR>> recognizersFor(const std::shared_ptr<UIView>& hit, UITouch& touch) {
    std::vector<std::shared_ptr<GR>> out;
    for (auto v = hit; v; v = v->superview()) {
        for (auto& g : v->gestureRecognizers()) {
            if (!g->isEnabled()) continue;
            if (auto d = g->delegate.lock(); d && !d->gestureRecognizerShouldReceiveTouch(*g, touch)) continue;
            out.push_back(g);
        }
    }
    return out;
}

using Phase = UITouchPhase;

void sendToRecognizers(Phase phase, const UITouchSet& touches, UIEvent& event) {
    // Group touches by recognizer, keeping the recognizers' order.
    std::vector<std::pair<std::shared_ptr<GR>, UITouchSet>> groups;
    for (auto& t : touches) {
        for (auto& w : t->recognizers_) {
            auto g = w.lock();
            if (!g) continue;
            auto it = std::find_if(groups.begin(), groups.end(), [&](auto& p) { return p.first == g; });
            if (it == groups.end()) groups.push_back({g, {t}});
            else it->second.push_back(t);
        }
    }
    for (auto& [g, set] : groups) {
        State s = g->state();
        if (s == State::Failed || s == State::Cancelled || (s == State::Ended && phase != Phase::Began)) {
            if (phase == Phase::Ended || phase == Phase::Cancelled) for (auto& t : set) g->untrackTouch(t);
            continue;
        }
        switch (phase) {
        case Phase::Began:
            for (auto& t : set) g->trackTouch(t);
            g->touchesBegan(set, &event);
            break;
        case Phase::Moved:
        case Phase::Stationary:
            g->touchesMoved(set, &event);
            break;
        case Phase::Ended:
            g->touchesEnded(set, &event);
            for (auto& t : set) g->untrackTouch(t);
            break;
        case Phase::Cancelled:
            g->touchesCancelled(set, &event);
            for (auto& t : set) g->untrackTouch(t);
            break;
        }
    }
}

void sendToViews(Phase phase, const UITouchSet& touches, UIEvent& event) {
    std::vector<std::pair<std::shared_ptr<UIView>, UITouchSet>> groups;
    for (auto& t : touches) {
        if (t->cancelledForView) continue;
        if (phase != Phase::Began && !t->deliveredToView) continue;
        auto v = t->view();
        if (!v) continue;
        auto it = std::find_if(groups.begin(), groups.end(), [&](auto& p) { return p.first == v; });
        if (it == groups.end()) groups.push_back({v, {t}});
        else it->second.push_back(t);
    }
    for (auto& [v, set] : groups) {
        switch (phase) {
        case Phase::Began:
            for (auto& t : set) t->deliveredToView = true;
            v->touchesBegan(set, &event);
            break;
        case Phase::Moved:
        case Phase::Stationary: v->touchesMoved(set, &event); break;
        case Phase::Ended: v->touchesEnded(set, &event); break;
        case Phase::Cancelled: v->touchesCancelled(set, &event); break;
        }
    }
}

}  // namespace

void deliver(UIWindow& window, UIEvent& event) {
    auto& a = arena();
    ++a.delivering;
    auto win = std::static_pointer_cast<UIWindow>(window.shared_from_this());
    for (Phase phase : {Phase::Began, Phase::Moved, Phase::Stationary, Phase::Ended, Phase::Cancelled}) {
        UITouchSet set;
        for (auto& t : event.allTouches) if (t->phase == phase) set.push_back(t);
        if (set.empty()) continue;
        if (phase == Phase::Began) {
            for (auto& t : set) {
                t->setWindow(win);
                CGPoint p = window.convertPointFrom(t->locationInWindow(), nullptr);
                auto hit = window.hitTest(p, &event);
                t->setView(hit);
                auto list = recognizersFor(hit, *t);
                t->recognizers_.clear();
                for (auto& g : list) {
                    t->recognizers_.push_back(g);
                    a.add(g);
                }
                a.touchesDown.push_back(t);
            }
        }
        if (phase == Phase::Ended || phase == Phase::Cancelled) {
            for (auto& t : set) a.touchesDown.erase(std::remove(a.touchesDown.begin(), a.touchesDown.end(), t), a.touchesDown.end());
        }
        sendToRecognizers(phase, set, event);
        sendToViews(phase, set, event);
    }
    --a.delivering;
    sweep();
}

}  // namespace UITouchDelivery
