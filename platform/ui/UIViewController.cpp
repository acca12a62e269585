#include "platform/ui/UIViewController.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>
#include <cmath>
#include <iostream>

UIViewController::UIViewController() = default;
UIViewController::~UIViewController() = default;

std::shared_ptr<UIView> UIViewController::view() {
    if (!view_ && !loadingView_) {
        loadingView_ = true;
        loadView();
        if (!view_) view_ = std::make_shared<UIView>(UIScreen::mainScreen()->bounds());
        view_->setViewDelegate(sharedAs<UIViewController>());
        loadingView_ = false;
        viewDidLoad();
    }
    return view_;
}

void UIViewController::setView(const std::shared_ptr<UIView>& v) {
    if (view_ && view_->viewDelegate().get() == this) view_->setViewDelegate(nullptr);
    view_ = v;
    if (view_ && !loadingView_) view_->setViewDelegate(sharedAs<UIViewController>());
}

void UIViewController::loadView() {
    auto v = std::make_shared<UIView>(UIScreen::mainScreen()->bounds());
    v->setBackgroundColor(std::nullopt);
    view_ = v;
}

void UIViewController::setContentOverlayInsets(UIEdgeInsets insets) {
    overlayInsets_ = insets;
    if (!view_) return;
    std::shared_ptr<UIScrollView> scrollView = std::dynamic_pointer_cast<UIScrollView>(view_);
    if (!scrollView && !view_->subviews().empty()) scrollView = std::dynamic_pointer_cast<UIScrollView>(view_->subviews().front());
    auto previous = std::dynamic_pointer_cast<UIScrollView>(adjustedScrollView_.lock());
    // Another scroll view took the place: the old one gives back what it was given.
    if (previous && previous != scrollView) {
        UIEdgeInsets in = previous->contentInset();
        in.top -= appliedOverlayInsets_.top;
        in.bottom -= appliedOverlayInsets_.bottom;
        previous->setContentInset(in);
        previous->scrollIndicatorInsets.top -= appliedOverlayInsets_.top;
        previous->scrollIndicatorInsets.bottom -= appliedOverlayInsets_.bottom;
    }
    if (previous != scrollView) appliedOverlayInsets_ = {};
    adjustedScrollView_ = scrollView;
    if (!scrollView) return;
    const UIEdgeInsets wanted = automaticallyAdjustsScrollViewInsets ? UIEdgeInsets{insets.top, 0, insets.bottom, 0} : UIEdgeInsets{};
    if (wanted == appliedOverlayInsets_) return;
    UIEdgeInsets in = scrollView->contentInset();
    const bool restingAtTop = std::abs(scrollView->contentOffset().y + in.top) < 0.5;
    in.top += wanted.top - appliedOverlayInsets_.top;
    in.bottom += wanted.bottom - appliedOverlayInsets_.bottom;
    scrollView->scrollIndicatorInsets.top += wanted.top - appliedOverlayInsets_.top;
    scrollView->scrollIndicatorInsets.bottom += wanted.bottom - appliedOverlayInsets_.bottom;
    appliedOverlayInsets_ = wanted;
    scrollView->setContentInset(in);
    if (restingAtTop) scrollView->setContentOffset({scrollView->contentOffset().x, -in.top});
}

void UIViewController::setTitle(const std::string& t) {
    title_ = t;
    if (navigationItem_) navigationItem_->setTitle(t);
    if (tabBarItem_ && tabBarItem_->title.empty()) tabBarItem_->title = t;
    if (auto nav = navigationController()) nav->updateNavigationBar();
}

std::shared_ptr<UINavigationItem> UIViewController::navigationItem() {
    if (!navigationItem_) {
        navigationItem_ = std::make_shared<UINavigationItem>(title_);
    }
    return navigationItem_;
}

std::shared_ptr<UITabBarItem> UIViewController::tabBarItem() {
    if (!tabBarItem_) {
        tabBarItem_ = std::make_shared<UITabBarItem>();
        tabBarItem_->title = title_;
    }
    return tabBarItem_;
}

void UIViewController::setNeedsStatusBarAppearanceUpdate() {}

std::vector<std::shared_ptr<UIViewController>> UIViewController::childrenForAppearance() const {
    std::vector<std::shared_ptr<UIViewController>> out;
    if (!view_) return out;
    for (auto& c : children_) {
        auto cv = c->viewIfLoaded();
        if (cv && cv->isDescendantOfView(view_)) out.push_back(c);
    }
    return out;
}

void UIViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
    if (isAppearing) {
        if (appearance_ == Appearance::Appeared || appearance_ == Appearance::Appearing) return;
        view();
        appearance_ = Appearance::Appearing;
        appearanceAnimated_ = animated;
        viewWillAppear(animated);
    } else {
        if (appearance_ == Appearance::Disappeared || appearance_ == Appearance::Disappearing) return;
        appearance_ = Appearance::Disappearing;
        appearanceAnimated_ = animated;
        viewWillDisappear(animated);
    }
    if (shouldAutomaticallyForwardAppearanceMethods())
        for (auto& c : childrenForAppearance()) c->beginAppearanceTransition(isAppearing, animated);
}

void UIViewController::endAppearanceTransition() {
    bool animated = appearanceAnimated_;
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Appeared;
        if (view_) view_->layoutIfNeeded();
        viewDidAppear(animated);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(animated);
    } else {
        return;
    }
    if (shouldAutomaticallyForwardAppearanceMethods())
        for (auto& c : childrenForAppearance()) c->endAppearanceTransition();
    // Children that were moved out during the transition still need their end.
    for (auto& c : children_) {
        if (c->appearance_ == Appearance::Appearing || c->appearance_ == Appearance::Disappearing) {
            bool appearing = c->appearance_ == Appearance::Appearing;
            if (appearing == (appearance_ == Appearance::Appeared)) c->endAppearanceTransition();
        }
    }
}

void UIViewController::addChildViewController(const std::shared_ptr<UIViewController>& child) {
    if (!child || child.get() == this) return;
    auto self = sharedAs<UIViewController>();
    if (child->parentViewController() == self) return;
    child->removeFromParentViewController();
    child->willMoveToParentViewController(self);
    children_.push_back(child);
    child->parent_ = self;
}

void UIViewController::removeFromParentViewController() {
    auto p = parentViewController();
    if (!p) return;
    auto self = sharedAs<UIViewController>();
    auto& v = p->children_;
    v.erase(std::remove(v.begin(), v.end(), self), v.end());
    parent_.reset();
    didMoveToParentViewController(nullptr);
}

std::shared_ptr<UINavigationController> UIViewController::navigationController() const {
    for (auto p = parentViewController(); p; p = p->parentViewController())
        if (auto nav = std::dynamic_pointer_cast<UINavigationController>(p)) return nav;
    return nullptr;
}

std::shared_ptr<UITabBarController> UIViewController::tabBarController() const {
    for (auto p = parentViewController(); p; p = p->parentViewController())
        if (auto tab = std::dynamic_pointer_cast<UITabBarController>(p)) return tab;
    return nullptr;
}

std::shared_ptr<UIViewController> UIViewController::presentingViewController() const {
    if (auto p = presenting_.lock()) return p;
    for (auto p = parentViewController(); p; p = p->parentViewController())
        if (auto pr = p->presenting_.lock()) return pr;
    return nullptr;
}

std::shared_ptr<UIResponder> UIViewController::nextResponder() const {
    if (view_) {
        if (auto sv = view_->superview()) {
            // A presented controller's view sits in the window: its next responder is the
            // presenting controller, as on the platform.
            if (auto pr = presenting_.lock(); pr && std::dynamic_pointer_cast<UIWindow>(sv)) return pr;
            return sv;
        }
    }
    if (auto pr = presenting_.lock()) return pr;
    return nullptr;
}

namespace {

bool coversPresenter(UIModalPresentationStyle s) {
    return s != UIModalPresentationStyle::OverFullScreen && s != UIModalPresentationStyle::OverCurrentContext &&
           s != UIModalPresentationStyle::Custom;
}

// Context handed to custom animators of modal transitions.
class ModalContext : public UIViewControllerContextTransitioning {
public:
    std::shared_ptr<UIView> container;
    std::shared_ptr<UIViewController> from, to;
    bool animated = true;
    std::function<void(bool)> done;
    bool completed = false;
    std::shared_ptr<UIView> containerView() const override { return container; }
    std::shared_ptr<UIViewController> fromViewController() const override { return from; }
    std::shared_ptr<UIViewController> toViewController() const override { return to; }
    CGRect finalFrameForViewController(const std::shared_ptr<UIViewController>&) const override {
        return container ? container->bounds() : CGRectZero;
    }
    bool isAnimated() const override { return animated; }
    void completeTransition(bool did) override {
        if (completed) return;
        completed = true;
        if (done) done(did);
    }
};

}  // namespace

void UIViewController::presentViewController(const std::shared_ptr<UIViewController>& vc, bool animated,
                                             std::function<void()> completion) {
    if (!vc) return;
    auto presenter = sharedAs<UIViewController>();
    if (!vc->definesPresentationContext)
        while (auto p = presenter->parentViewController()) presenter = p;
    auto presenterView = presenter->viewIfLoaded();
    auto window = presenterView ? presenterView->window() : nullptr;
    if (presenter->presented_ || !window) {
        std::cerr << "Warning: attempt to present " << vc->className() << " on " << presenter->className()
                  << (window ? " which is already presenting" : " whose view is not in the window hierarchy") << "\n";
        return;
    }
    if (vc->presenting_.lock()) {
        std::cerr << "Warning: " << vc->className() << " is already presented\n";
        return;
    }
    presenter->presented_ = vc;
    vc->presenting_ = presenter;
    vc->beingPresented_ = true;
    auto vcView = vc->view();
    bool covers = coversPresenter(vc->modalPresentationStyle);
    if (covers) presenter->beginAppearanceTransition(false, animated);
    vcView->setFrame(window->bounds());
    vcView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    window->addSubview(vcView);
    vc->beginAppearanceTransition(true, animated);

    auto finish = [presenter, vc, covers, completion](bool) {
        vc->beingPresented_ = false;
        vc->endAppearanceTransition();
        if (covers) {
            if (auto pv = presenter->viewIfLoaded(); pv && pv->superview() && presenter->presented_ == vc)
                pv->removeFromSuperview();
            presenter->endAppearanceTransition();
        }
        if (completion) completion();
    };
    if (!animated) {
        finish(true);
        return;
    }
    std::shared_ptr<UIViewControllerAnimatedTransitioning> animator;
    if (auto td = vc->transitioningDelegate.lock()) animator = td->animationControllerForPresentedController(vc, presenter);
    if (animator) {
        auto ctx = std::make_shared<ModalContext>();
        ctx->container = window;
        ctx->from = presenter;
        ctx->to = vc;
        ctx->done = [finish, ctx](bool did) { finish(did); ctx->done = nullptr; };
        animator->animateTransition(*ctx);
        return;
    }
    RunLoop::main().postAfter(kTransitionDuration, [finish] { finish(true); });
}

void UIViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
    std::shared_ptr<UIViewController> presenter, vc;
    auto self = sharedAs<UIViewController>();
    if (presented_) {
        presenter = self;
        vc = presented_;
    } else if (auto p = presentingViewController()) {
        presenter = p;
        vc = p->presented_;
    }
    if (!presenter || !vc) return;
    if (vc->beingDismissed_) return;
    // Everything presented above `vc` goes with it; only the top one animates.
    std::vector<std::shared_ptr<UIViewController>> chain{vc};
    while (chain.back()->presented_) chain.push_back(chain.back()->presented_);
    auto top = chain.back();
    auto window = vc->viewIfLoaded() ? vc->viewIfLoaded()->window() : nullptr;
    bool covers = coversPresenter(vc->modalPresentationStyle);
    for (auto& c : chain) c->beingDismissed_ = true;
    top->beginAppearanceTransition(false, animated);
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) (*it)->beginAppearanceTransition(false, false);
    if (covers) {
        auto pv = presenter->view();
        if (window && !pv->superview()) {
            pv->setFrame(window->bounds());
            window->insertSubviewBelow(pv, vc->viewIfLoaded());
        }
        presenter->beginAppearanceTransition(true, animated);
    }
    auto finish = [presenter, chain, top, covers, completion](bool) {
        if (covers) presenter->endAppearanceTransition();
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            auto& c = *it;
            c->endAppearanceTransition();
            if (auto v = c->viewIfLoaded()) v->removeFromSuperview();
            c->beingDismissed_ = false;
            if (auto p = c->presenting_.lock()) p->presented_.reset();
            c->presenting_.reset();
        }
        if (completion) completion();
    };
    if (!animated) {
        finish(true);
        return;
    }
    std::shared_ptr<UIViewControllerAnimatedTransitioning> animator;
    if (auto td = vc->transitioningDelegate.lock()) animator = td->animationControllerForDismissedController(vc);
    if (animator && window) {
        auto ctx = std::make_shared<ModalContext>();
        ctx->container = window;
        ctx->from = vc;
        ctx->to = presenter;
        ctx->done = [finish, ctx](bool did) { finish(did); ctx->done = nullptr; };
        animator->animateTransition(*ctx);
        return;
    }
    RunLoop::main().postAfter(kTransitionDuration, [finish] { finish(true); });
}
