#pragma once
// Controllers and their appearance life cycle.
//
// Order of the callbacks, as the platform gives them (each exactly once per transition):
//   push B over A:      B viewDidLoad, A willDisappear, B willAppear, A didDisappear, B didAppear
//   pop B back to A:    B willDisappear, A willAppear, B didDisappear, A didAppear
//   present B over A:   B viewDidLoad, A willDisappear, B willAppear, B didAppear, A didDisappear
//   dismiss B:          B willDisappear, A willAppear, A didAppear, B didDisappear
//   tab switch A -> B:  B viewDidLoad, A willDisappear, B willAppear, A didDisappear, B didAppear
// (presenting "over full screen" leaves A on screen: A gets no callbacks.) Animated
// transitions run the will-callbacks at once and the did-callbacks when the transition
// ends on the clock; containers forward the callbacks to the children they show.
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class UINavigationController;
class UINavigationItem;
class UITabBarController;
class UITabBarItem;
class UIBarButtonItem;

enum class UIModalPresentationStyle { FullScreen = 0, PageSheet, FormSheet, CurrentContext, Custom, OverFullScreen, OverCurrentContext, Popover, None = -1 };
enum class UIModalTransitionStyle { CoverVertical = 0, FlipHorizontal, CrossDissolve, PartialCurl };

// A custom transition's animator (UIViewControllerAnimatedTransitioning). The context gives
// the container view and both controllers; the animator calls completeTransition.
class UIViewControllerContextTransitioning {
public:
    virtual ~UIViewControllerContextTransitioning() = default;
    virtual std::shared_ptr<UIView> containerView() const = 0;
    virtual std::shared_ptr<UIViewController> fromViewController() const = 0;
    virtual std::shared_ptr<UIViewController> toViewController() const = 0;
    virtual CGRect finalFrameForViewController(const std::shared_ptr<UIViewController>& vc) const = 0;
    virtual bool isAnimated() const = 0;
    virtual bool transitionWasCancelled() const { return false; }
    virtual void completeTransition(bool didComplete) = 0;
};

class UIViewControllerAnimatedTransitioning {
public:
    virtual ~UIViewControllerAnimatedTransitioning() = default;
    virtual double transitionDuration(UIViewControllerContextTransitioning* context) = 0;
    virtual void animateTransition(UIViewControllerContextTransitioning& context) = 0;
};

class UIViewControllerTransitioningDelegate {
public:
    virtual ~UIViewControllerTransitioningDelegate() = default;
    virtual std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForPresentedController(
        const std::shared_ptr<UIViewController>& presented, const std::shared_ptr<UIViewController>& presenting) {
        (void)presented; (void)presenting; return nullptr;
    }
    virtual std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForDismissedController(
        const std::shared_ptr<UIViewController>& dismissed) {
        (void)dismissed; return nullptr;
    }
};

class UIViewController : public UIResponder {
public:
    UIViewController();
    ~UIViewController() override;
    // The class name as the platform shows it (logs, page analytics): the dynamic type's own
    // name. Override only where the name must differ (a page the analytics know by another name).
    virtual const char* className() const { return classNameOfType(typeid(*this)); }

    // --- the view ---
    // Loads the view on first access (loadView, then viewDidLoad).
    std::shared_ptr<UIView> view();
    void setView(const std::shared_ptr<UIView>& view);
    bool isViewLoaded() const { return bool(view_); }
    std::shared_ptr<UIView> viewIfLoaded() const { return view_; }
    void loadViewIfNeeded() { view(); }
    // Makes the view: a plain view of the screen's size. Override to make your own.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { (void)animated; }
    virtual void viewDidAppear(bool animated) { (void)animated; }
    virtual void viewWillDisappear(bool animated) { (void)animated; }
    virtual void viewDidDisappear(bool animated) { (void)animated; }
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    virtual void didReceiveMemoryWarning() {}

    // Appearance as seen from outside: whether the controller's view is on screen.
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    Appearance appearance() const { return appearance_; }
    bool isAppeared() const { return appearance_ == Appearance::Appeared; }
    // Containers and windows call these around a transition; repeated calls that would not
    // change the state do nothing, so each callback arrives exactly once.
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();
    bool isMovingToParentViewController() const { return movingToParent_; }
    bool isMovingFromParentViewController() const { return movingFromParent_; }
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }

    // --- identity and bars ---
    std::string title() const { return title_; }
    virtual void setTitle(const std::string& title);
    std::shared_ptr<UINavigationItem> navigationItem();
    virtual std::shared_ptr<UITabBarItem> tabBarItem();
    void setTabBarItem(const std::shared_ptr<UITabBarItem>& item) { tabBarItem_ = item; }
    // Whether the controller holds an item of its own yet (made on first use or set).
    bool hasOwnTabBarItem() const { return tabBarItem_ != nullptr; }
    bool hidesBottomBarWhenPushed = false;
    UIRectEdge edgesForExtendedLayout = UIRectEdgeAll;
    bool extendedLayoutIncludesOpaqueBars = false;
    bool automaticallyAdjustsScrollViewInsets = true;
    // The parts of the view that a container's translucent bars cover: at the top the status
    // bar and the navigation bar, at the bottom a navigation toolbar or a tab bar. Containers
    // set it whenever their bars or the view's frame change. With
    // automaticallyAdjustsScrollViewInsets, the scroll view that is the view (or else the
    // view's first subview) gets them added to its content and indicator insets, in place of
    // what an earlier call added; one resting at its top stays there, so its first row shows
    // just below the bar.
    void setContentOverlayInsets(UIEdgeInsets insets);
    UIEdgeInsets contentOverlayInsets() const { return overlayInsets_; }
    bool definesPresentationContext = false;
    bool modalPresentationCapturesStatusBarAppearance = false;
    CGSize preferredContentSize{};
    // Toolbar items shown by a navigation controller with a visible toolbar.
    std::vector<std::shared_ptr<UIBarButtonItem>> toolbarItems;

    virtual UIStatusBarStyle preferredStatusBarStyle() const { return UIStatusBarStyle::Default; }
    virtual bool prefersStatusBarHidden() const { return false; }
    // How the status bar shows or hides after setNeedsStatusBarAppearanceUpdate.
    virtual UIStatusBarAnimation preferredStatusBarUpdateAnimation() const { return UIStatusBarAnimation::Fade; }
    void setNeedsStatusBarAppearanceUpdate();
    virtual bool shouldAutorotate() const { return true; }
    virtual UIInterfaceOrientationMask supportedInterfaceOrientations() const { return UIInterfaceOrientationMaskPortrait; }
    virtual UIInterfaceOrientation preferredInterfaceOrientationForPresentation() const { return UIInterfaceOrientation::Portrait; }
    // Runs before the interface turns (UIDevice), while the screen bounds are still those of
    // the old orientation.
    virtual void willRotateToInterfaceOrientation(UIInterfaceOrientation toOrientation, double duration) {
        (void)toOrientation; (void)duration;
    }

    // --- containment ---
    std::shared_ptr<UIViewController> parentViewController() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<UIViewController>>& childViewControllers() const { return children_; }
    void addChildViewController(const std::shared_ptr<UIViewController>& child);
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(const std::shared_ptr<UIViewController>& parent) { (void)parent; }
    virtual void didMoveToParentViewController(const std::shared_ptr<UIViewController>& parent) { (void)parent; }
    // Containers name the children whose views they show, which receive the forwarded
    // appearance callbacks. The default: every child whose view lies in this view's tree.
    virtual std::vector<std::shared_ptr<UIViewController>> childrenForAppearance() const;
    virtual bool shouldAutomaticallyForwardAppearanceMethods() const { return true; }

    // The nearest navigation / tab bar controller above (or this one's parent chain).
    std::shared_ptr<UINavigationController> navigationController() const;
    std::shared_ptr<UITabBarController> tabBarController() const;

    // --- modal presentation ---
    UIModalPresentationStyle modalPresentationStyle = UIModalPresentationStyle::FullScreen;
    UIModalTransitionStyle modalTransitionStyle = UIModalTransitionStyle::CoverVertical;
    std::weak_ptr<UIViewControllerTransitioningDelegate> transitioningDelegate;
    std::shared_ptr<UIViewController> presentedViewController() const { return presented_; }
    std::shared_ptr<UIViewController> presentingViewController() const;
    // Presents over this controller (the platform uses the root of this controller's
    // containers for full-screen styles). A controller that already presents something, or
    // that is not in a window, presents nothing (logged, completion not called), as on the
    // platform.
    void presentViewController(const std::shared_ptr<UIViewController>& vc, bool animated,
                               std::function<void()> completion = {});
    // Dismisses what this controller presents, or (when it presents nothing) itself.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});

    // Duration of the platform's standard transitions.
    static constexpr double kTransitionDuration = 0.35;

    // The next responder: the view's superview, or the presenting controller.
    std::shared_ptr<UIResponder> nextResponder() const override;

    // Frame a child gets inside this controller (containers lay out their children).
    virtual void layoutChildren() {}

protected:
    friend class UINavigationController;
    friend class UITabBarController;
    friend class UIWindow;
    friend class UIPresentationRunner;
    void setParentInternal(const std::shared_ptr<UIViewController>& parent) { parent_ = parent; }
    void setMovingToParent(bool v) { movingToParent_ = v; }
    void setMovingFromParent(bool v) { movingFromParent_ = v; }

private:
    std::shared_ptr<UIView> view_;
    std::string title_;
    std::shared_ptr<UINavigationItem> navigationItem_;
    std::shared_ptr<UITabBarItem> tabBarItem_;
    std::weak_ptr<UIViewController> parent_;
    std::vector<std::shared_ptr<UIViewController>> children_;
    std::shared_ptr<UIViewController> presented_;
    std::weak_ptr<UIViewController> presenting_;
    Appearance appearance_ = Appearance::Disappeared;
    bool appearanceAnimated_ = false;
    bool movingToParent_ = false, movingFromParent_ = false;
    bool beingPresented_ = false, beingDismissed_ = false;
    bool loadingView_ = false;
    UIEdgeInsets overlayInsets_{};
    // What the last call added to which scroll view's insets.
    UIEdgeInsets appliedOverlayInsets_{};
    std::weak_ptr<UIView> adjustedScrollView_;
};
