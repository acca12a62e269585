// Block animations: the model takes the end state at once; completions run on the clock.
#include "platform/core/RunLoop.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIView.h"

#include <algorithm>
#include <map>

namespace {

struct BlockAnimation {
    std::vector<UIView*> views;    // identity only; never dereferenced after the view dies
    UICompletionBlock completion;
    RunLoop::TaskId task = 0;
    bool repeats = false;
    bool done = false;
};

struct AnimationState {
    int depth = 0;                          // nesting of animation blocks
    int withoutAnimation = 0;
    bool enabled = true;
    std::vector<std::shared_ptr<BlockAnimation>> capturing;   // the block being run, innermost last
    std::vector<std::shared_ptr<BlockAnimation>> running;
};

AnimationState& animationState() {
    // Never destroyed: views dying during process exit still look themselves up here.
    static auto* s = new AnimationState;
    return *s;
}

void finish(const std::shared_ptr<BlockAnimation>& a, bool finished) {
    if (a->done) return;
    a->done = true;
    auto& r = animationState().running;
    r.erase(std::remove(r.begin(), r.end(), a), r.end());
    if (a->completion) a->completion(finished);
}

void run(double duration, double delay, UIViewAnimationOptions options, const UIAnimationBlock& animations,
         UICompletionBlock completion) {
    auto& s = animationState();
    auto a = std::make_shared<BlockAnimation>();
    a->completion = std::move(completion);
    a->repeats = (options & UIViewAnimationOptionRepeat) != 0;
    bool animating = s.enabled && s.withoutAnimation == 0;
    s.capturing.push_back(a);
    ++s.depth;
    if (animations) animations();
    --s.depth;
    s.capturing.pop_back();
    if (!animating) {
        // With animations off the change is instant; completion still comes on the next turn.
        a->repeats = false;
        duration = 0;
        delay = 0;
    }
    s.running.push_back(a);
    if (a->repeats) return;   // ends only when removed
    std::weak_ptr<BlockAnimation> weak = a;
    a->task = RunLoop::main().postAfter(std::max(0.0, duration) + std::max(0.0, delay), [weak] {
        if (auto x = weak.lock()) finish(x, true);
    });
}

}  // namespace

void UIView::noteAnimatableChange() {
    auto& s = animationState();
    if (s.capturing.empty() || s.withoutAnimation > 0) return;
    auto& views = s.capturing.back()->views;
    if (std::find(views.begin(), views.end(), this) == views.end()) views.push_back(this);
}

void UIView::animateWithDuration(double duration, UIAnimationBlock animations) {
    run(duration, 0, 0, animations, nullptr);
}
void UIView::animateWithDuration(double duration, UIAnimationBlock animations, UICompletionBlock completion) {
    run(duration, 0, 0, animations, std::move(completion));
}
void UIView::animateWithDuration(double duration, double delay, UIViewAnimationOptions options, UIAnimationBlock animations,
                                 UICompletionBlock completion) {
    run(duration, delay, options, animations, std::move(completion));
}
void UIView::animateWithDuration(double duration, double delay, double, double, UIViewAnimationOptions options,
                                 UIAnimationBlock animations, UICompletionBlock completion) {
    run(duration, delay, options, animations, std::move(completion));
}
void UIView::animateKeyframesWithDuration(double duration, double delay, UIViewKeyframeAnimationOptions options,
                                          UIAnimationBlock animations, UICompletionBlock completion) {
    run(duration, delay, options, animations, std::move(completion));
}
void UIView::addKeyframeWithRelativeStartTime(double, double, UIAnimationBlock animations) {
    if (animations) animations();
}

void UIView::transitionWithView(const std::shared_ptr<UIView>& view, double duration, UIViewAnimationOptions options,
                                UIAnimationBlock animations, UICompletionBlock completion) {
    run(duration, 0, options & ~UIViewAnimationOptionRepeat, [&] {
        if (view) view->noteAnimatableChange();
        if (animations) animations();
    }, std::move(completion));
}

void UIView::transitionFromView(const std::shared_ptr<UIView>& from, const std::shared_ptr<UIView>& to, double duration,
                                UIViewAnimationOptions options, UICompletionBlock completion) {
    run(duration, 0, options & ~UIViewAnimationOptionRepeat, [&] {
        if (!from || !to) return;
        from->noteAnimatableChange();
        to->noteAnimatableChange();
        if (options & UIViewAnimationOptionShowHideTransitionViews) {
            from->setHidden(true);
            to->setHidden(false);
        } else if (auto sv = from->superview()) {
            sv->insertSubviewAbove(to, from);
            from->removeFromSuperview();
        }
    }, std::move(completion));
}

void UIView::performWithoutAnimation(UIAnimationBlock actions) {
    auto& s = animationState();
    ++s.withoutAnimation;
    if (actions) actions();
    --s.withoutAnimation;
}

bool UIView::areAnimationsEnabled() { return animationState().enabled; }
void UIView::setAnimationsEnabled(bool enabled) { animationState().enabled = enabled; }
bool UIView::isInAnimationBlock() { return animationState().depth > 0 && animationState().withoutAnimation == 0; }

std::size_t UIView::runningAnimationCount() const {
    std::size_t n = 0;
    for (auto& a : animationState().running)
        if (std::find(a->views.begin(), a->views.end(), this) != a->views.end()) ++n;
    return n;
}

void UIView::removeAllViewAnimations() {
    auto running = animationState().running;
    for (auto& a : running) {
        if (std::find(a->views.begin(), a->views.end(), this) == a->views.end()) continue;
        if (a->task) RunLoop::main().cancel(a->task);
        // The platform reports the interrupted animation on the next turn of the run loop.
        a->done = true;
        auto& r = animationState().running;
        r.erase(std::remove(r.begin(), r.end(), a), r.end());
        if (a->completion) {
            auto c = a->completion;
            RunLoop::main().post([c] { c(false); });
        }
    }
}

void UIView::forgetAnimations(const UIView* view) {
    for (auto& a : animationState().running) {
        auto& v = a->views;
        v.erase(std::remove(v.begin(), v.end(), view), v.end());
    }
}
