#pragma once
// Navigation: bar button items, navigation items, the navigation bar and the navigation
// controller with its stack, transitions on the clock and the swipe-back gesture.
#include "platform/graphics/NSAttributedString.h"
#include "platform/ui/TargetAction.h"
#include "platform/ui/UIViewController.h"

#include <map>
#include <optional>

class UIImage;
class UIButton;
class UILabel;
class UINavigationBar;
class UIScreenEdgePanGestureRecognizer;
class UIGestureRecognizerDelegate;

enum class UIBarButtonItemStyle { Plain = 0, Bordered = 1, Done = 2 };
enum class UIBarButtonSystemItem { Done, Cancel, Edit, Save, Add, FlexibleSpace, FixedSpace, Compose, Reply, Action,
                                   Organize, Bookmarks, Search, Refresh, Stop, Camera, Trash, Play, Pause, Rewind, FastForward };
enum class UIBarStyle { Default = 0, Black = 1 };
enum class UIBarMetrics { Default = 0, Compact = 1 };
enum class UIBarPosition { Any = 0, Bottom = 1, Top = 2, TopAttached = 3 };

// The phone's margin between a bar's edge and its first or last item (navigation bars and
// toolbars): 16 points on the 320 and 375 point wide screens, 20 on the 414 point wide ones.
constexpr CGFloat UIBarItemEdgeMargin(CGFloat barWidth) { return barWidth >= 414 ? 20 : 16; }

class UIBarItem : public Object {
public:
    std::string title;
    std::shared_ptr<UIImage> image;
    std::shared_ptr<UIImage> landscapeImagePhone;
    // Whether a tap on the item acts. Change it through setEnabled so that the bar showing
    // the item draws it anew.
    bool enabled = true;
    void setEnabled(bool isEnabled);
    NSInteger tag = 0;
    UIEdgeInsets imageInsets{};
    // The bar re-lays out the item in the new colour and font.
    void setTitleTextAttributes(const NSStringAttributes& attributes, UIControlState state);
    std::optional<NSStringAttributes> titleTextAttributesForState(UIControlState state) const;

    // The bar (navigation bar or toolbar) showing the item now; set by the bar.
    std::weak_ptr<UIView> bar;

private:
    void changed();
    std::map<UIControlState, NSStringAttributes> titleAttributes_;
};

class UIBarButtonItem : public UIBarItem {
public:
    UIBarButtonItem() = default;
    UIBarButtonItem(const std::string& title, UIBarButtonItemStyle style, TargetAction action = {});
    UIBarButtonItem(std::shared_ptr<UIImage> image, UIBarButtonItemStyle style, TargetAction action = {});
    UIBarButtonItem(UIBarButtonSystemItem systemItem, TargetAction action = {});
    explicit UIBarButtonItem(std::shared_ptr<UIView> customView);
    static std::shared_ptr<UIBarButtonItem> fixedSpace(CGFloat width);
    static std::shared_ptr<UIBarButtonItem> flexibleSpace();

    // Values every bar button item takes from the appearance proxy: the back button's title
    // moved by this offset (a large vertical one moves back titles out of sight).
    struct Appearance {
        UIOffset backButtonTitlePositionAdjustment{};
        void setBackButtonTitlePositionAdjustment(UIOffset offset, UIBarMetrics metrics = UIBarMetrics::Default) {
            if (metrics == UIBarMetrics::Default) backButtonTitlePositionAdjustment = offset;
        }
    };
    static Appearance& appearance();

    UIBarButtonItemStyle style = UIBarButtonItemStyle::Plain;
    std::optional<UIBarButtonSystemItem> systemItem;
    CGFloat width = 0;
    std::shared_ptr<UIView> customView;
    std::optional<UIColor> tintColor;
    TargetAction action;
    void setTarget(TargetAction a) { action = std::move(a); }
    // What a tap on the item does: the action with the item as sender.
    void performAction();
    bool isSpace() const {
        return systemItem == UIBarButtonSystemItem::FixedSpace || systemItem == UIBarButtonSystemItem::FlexibleSpace;
    }
    void setBackgroundImage(std::shared_ptr<UIImage> image, UIControlState state, UIBarMetrics metrics);
    std::shared_ptr<UIImage> backgroundImage;
};

// The buttons a bar made for its items (those without a custom view), by item. An entry
// whose item has gone is dropped, so a new item at the same address gets its own button.
using UIBarItemButtons = std::map<const UIBarButtonItem*, std::pair<std::weak_ptr<UIBarButtonItem>, std::shared_ptr<UIButton>>>;

class UINavigationItem : public Object {
public:
    UINavigationItem() = default;
    explicit UINavigationItem(std::string title) : title_(std::move(title)) {}

    const std::string& title() const { return title_; }
    void setTitle(const std::string& t) { title_ = t; changed(); }
    std::shared_ptr<UIView> titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<UIView> v) { titleView_ = std::move(v); changed(); }
    std::string prompt;
    std::shared_ptr<UIBarButtonItem> backBarButtonItem() const { return backItem_; }
    void setBackBarButtonItem(std::shared_ptr<UIBarButtonItem> item) { backItem_ = std::move(item); changed(); }
    bool hidesBackButton() const { return hidesBack_; }
    void setHidesBackButton(bool h, bool animated = false) { (void)animated; hidesBack_ = h; changed(); }
    bool leftItemsSupplementBackButton = false;

    const std::vector<std::shared_ptr<UIBarButtonItem>>& leftBarButtonItems() const { return left_; }
    const std::vector<std::shared_ptr<UIBarButtonItem>>& rightBarButtonItems() const { return right_; }
    std::shared_ptr<UIBarButtonItem> leftBarButtonItem() const { return left_.empty() ? nullptr : left_.front(); }
    std::shared_ptr<UIBarButtonItem> rightBarButtonItem() const { return right_.empty() ? nullptr : right_.front(); }
    void setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item, bool animated = false);
    void setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item, bool animated = false);
    void setLeftBarButtonItems(std::vector<std::shared_ptr<UIBarButtonItem>> items, bool animated = false);
    void setRightBarButtonItems(std::vector<std::shared_ptr<UIBarButtonItem>> items, bool animated = false);

    // The bar showing this item re-lays itself out when the item changes.
    std::weak_ptr<UINavigationBar> bar;

private:
    void changed();
    std::string title_;
    std::shared_ptr<UIView> titleView_;
    std::shared_ptr<UIBarButtonItem> backItem_;
    bool hidesBack_ = false;
    std::vector<std::shared_ptr<UIBarButtonItem>> left_, right_;
};

class UINavigationBarDelegate {
public:
    virtual ~UINavigationBarDelegate() = default;
    // navigationBar:shouldPopItem: — answering false keeps the item (the back button then
    // does nothing by itself).
    virtual bool navigationBarShouldPopItem(UINavigationBar& bar, UINavigationItem& item) { (void)bar; (void)item; return true; }
    // positionForBar: (UIBarPositioningDelegate). A bar at TopAttached extends its background
    // up under the status bar; a navigation controller answers so for its bar.
    virtual UIBarPosition positionForBar(UINavigationBar& bar) { (void)bar; return UIBarPosition::Any; }
};

class UINavigationBar : public UIView {
public:
    UINavigationBar();
    // Settings for every bar ([UINavigationBar appearance]): a bar that leaves a property
    // unset uses this one's (bar tint, title attributes, back indicator, shadow and
    // background images).
    static UINavigationBar& appearance();

    const std::vector<std::shared_ptr<UINavigationItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<UINavigationItem>> items, bool animated = false);
    std::shared_ptr<UINavigationItem> topItem() const { return items_.empty() ? nullptr : items_.back(); }
    std::shared_ptr<UINavigationItem> backItem() const { return items_.size() < 2 ? nullptr : items_[items_.size() - 2]; }

    UIBarStyle barStyle = UIBarStyle::Default;
    std::optional<UIColor> barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<UIColor> c) { barTintColor_ = std::move(c); setNeedsDisplay(); }
    bool translucent = true;
    std::optional<NSStringAttributes> titleTextAttributes() const { return titleAttributes_; }
    void setTitleTextAttributes(std::optional<NSStringAttributes> a) { titleAttributes_ = std::move(a); setNeedsLayout(); }
    std::shared_ptr<UIImage> backIndicatorImage;
    std::shared_ptr<UIImage> backIndicatorTransitionMaskImage;
    std::shared_ptr<UIImage> shadowImage;
    void setBackgroundImage(std::shared_ptr<UIImage> image, UIBarMetrics metrics = UIBarMetrics::Default);
    std::shared_ptr<UIImage> backgroundImageForBarMetrics(UIBarMetrics metrics = UIBarMetrics::Default) const;
    // A colour laid over the bar's background (any alpha), for bars that fade in.
    std::optional<UIColor> backgroundOverlayColor;
    std::weak_ptr<UINavigationBarDelegate> delegate;
    // Where the bar sits, as its delegate tells (Any without one).
    UIBarPosition barPosition() const;
    // The rectangle the background fills, in the bar's coordinates: its bounds, grown upwards
    // under the status bar when the bar is attached to the top of the screen.
    CGRect backgroundRect() const;
    // Whether the bar paints a background behind its items (a tint, a background image, an
    // overlay or its own colour that can be seen); a bar that paints none lets the screen
    // under it show through.
    bool drawsBackground() const;

    // The views the bar shows now (laid out in layoutSubviews).
    std::shared_ptr<UILabel> titleLabel() const { return titleLabel_; }
    std::shared_ptr<UIButton> backButton() const { return backButton_; }
    std::vector<std::shared_ptr<UIView>> itemViews() const;

    // What the back button does when tapped: asks the delegate and pops.
    void backButtonTapped();
    void layoutSubviews() override;
    CGSize sizeThatFits(CGSize size) const override { return {size.width, UINavigationBarHeight}; }
    void drawContent(CGContext& context) override;

private:
    std::shared_ptr<UIView> viewForItem(const std::shared_ptr<UIBarButtonItem>& item);
    std::vector<std::shared_ptr<UINavigationItem>> items_;
    std::optional<UIColor> barTintColor_;
    std::optional<NSStringAttributes> titleAttributes_;
    std::shared_ptr<UIImage> backgroundImage_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UIButton> backButton_;
    std::vector<std::shared_ptr<UIView>> shown_;
    UIBarItemButtons itemButtons_;
};

// A bar of items along the bottom of a screen: item views keep the phone's edge margin at
// both ends and 8 points between them; flexible spaces share what is left. The background
// follows the bar style (light grey, or black for UIBarStyle::Black, seen through a little
// when translucent) unless a bar tint colour is set.
class UIToolbar : public UIView {
public:
    UIToolbar();
    explicit UIToolbar(CGRect frame);
    const std::vector<std::shared_ptr<UIBarButtonItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<UIBarButtonItem>> items, bool animated = false);
    UIBarStyle barStyle = UIBarStyle::Default;
    bool translucent = true;
    std::optional<UIColor> barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<UIColor> colour) { barTintColor_ = std::move(colour); setNeedsDisplay(); }
    // The colour the background is filled with.
    UIColor barBackgroundColor() const;
    // The views the bar shows now (laid out in layoutSubviews).
    const std::vector<std::shared_ptr<UIView>>& itemViews() const { return shown_; }
    void layoutSubviews() override;
    CGSize sizeThatFits(CGSize size) const override { return {size.width > 0 ? size.width : 320, UIToolbarHeight}; }
    void drawContent(CGContext& context) override;

private:
    std::vector<std::shared_ptr<UIBarButtonItem>> items_;
    std::vector<std::shared_ptr<UIView>> shown_;
    UIBarItemButtons itemButtons_;
    std::optional<UIColor> barTintColor_;
};

enum class UINavigationControllerOperation { None = 0, Push = 1, Pop = 2 };

class UINavigationControllerDelegate {
public:
    virtual ~UINavigationControllerDelegate() = default;
    virtual void navigationControllerWillShowViewController(UINavigationController& nav, const std::shared_ptr<UIViewController>& vc,
                                                            bool animated) { (void)nav; (void)vc; (void)animated; }
    virtual void navigationControllerDidShowViewController(UINavigationController& nav, const std::shared_ptr<UIViewController>& vc,
                                                           bool animated) { (void)nav; (void)vc; (void)animated; }
    // A custom animator for the push or pop, or none for the standard one.
    virtual std::shared_ptr<UIViewControllerAnimatedTransitioning> navigationControllerAnimationControllerForOperation(
        UINavigationController& nav, UINavigationControllerOperation operation, const std::shared_ptr<UIViewController>& from,
        const std::shared_ptr<UIViewController>& to) { (void)nav; (void)operation; (void)from; (void)to; return nullptr; }
};

class UINavigationController : public UIViewController, public UINavigationBarDelegate {
public:
    UINavigationController();
    explicit UINavigationController(const std::shared_ptr<UIViewController>& root);
    // Sets the root after construction (a constructor cannot make weak references to itself).
    static std::shared_ptr<UINavigationController> create(const std::shared_ptr<UIViewController>& root);

    // A stack in a tab bar shows its root screen's item until it is given one of its own, so
    // tabs made of stacks are dressed through their roots.
    std::shared_ptr<UITabBarItem> tabBarItem() override;
    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return stack_; }
    void setViewControllers(std::vector<std::shared_ptr<UIViewController>> vcs, bool animated = false);
    std::shared_ptr<UIViewController> topViewController() const { return stack_.empty() ? nullptr : stack_.back(); }
    std::shared_ptr<UIViewController> visibleViewController() const;

    virtual void pushViewController(const std::shared_ptr<UIViewController>& vc, bool animated);
    virtual std::shared_ptr<UIViewController> popViewControllerAnimated(bool animated);
    std::vector<std::shared_ptr<UIViewController>> popToViewController(const std::shared_ptr<UIViewController>& vc, bool animated);
    std::vector<std::shared_ptr<UIViewController>> popToRootViewControllerAnimated(bool animated);
    // Whether a push or pop transition is running now.
    bool isTransitioning() const { return transitioning_; }

    std::shared_ptr<UINavigationBar> navigationBar();
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    // The toolbar along the bottom (above a visible tab bar), showing the top controller's
    // toolbarItems while it is not hidden. Hidden at first.
    std::shared_ptr<UIToolbar> toolbar();
    bool isToolbarHidden() const { return toolbarHidden_; }
    void setToolbarHidden(bool hidden, bool animated = false);
    std::shared_ptr<UIScreenEdgePanGestureRecognizer> interactivePopGestureRecognizer();

    std::weak_ptr<UINavigationControllerDelegate> delegate;

    void loadView() override;
    void viewDidLoad() override;
    std::vector<std::shared_ptr<UIViewController>> childrenForAppearance() const override;
    void layoutChildren() override;
    // The frame the top controller's view gets (below the bar unless it extends under it).
    CGRect contentFrameFor(const std::shared_ptr<UIViewController>& vc);
    // The bar's back button: pops (through navigationBarShouldPopItem).
    bool navigationBarShouldPopItem(UINavigationBar& bar, UINavigationItem& item) override;
    // The bar is attached to the top of the screen: its background covers the status bar.
    UIBarPosition positionForBar(UINavigationBar& bar) override { (void)bar; return UIBarPosition::TopAttached; }
    // Re-reads the items of the stack into the bar, and the top controller's toolbar items
    // into the toolbar.
    void updateNavigationBar();
    // What the bars cover of the controller's view (its frame as contentFrameFor gives it):
    // a shown navigation bar at the top, a shown toolbar and a visible tab bar at the bottom.
    UIEdgeInsets overlayInsetsFor(const std::shared_ptr<UIViewController>& vc);

    UIStatusBarStyle preferredStatusBarStyle() const override;
    bool shouldAutorotate() const override;
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override;

private:
    void transition(const std::shared_ptr<UIViewController>& from, const std::shared_ptr<UIViewController>& to,
                    UINavigationControllerOperation op, bool animated, std::vector<std::shared_ptr<UIViewController>> removed);
    void handleEdgePan();
    void updateTabBarVisibility();
    // Places the toolbar and tells the top controller what the bars cover of its view.
    void updateBarsOverContent();
    CGFloat visibleTabBarHeight() const;
    std::vector<std::shared_ptr<UIViewController>> stack_;
    std::shared_ptr<UINavigationBar> bar_;
    std::shared_ptr<UIToolbar> toolbar_;
    std::shared_ptr<UIView> container_;
    std::shared_ptr<UIScreenEdgePanGestureRecognizer> popGesture_;
    std::shared_ptr<UIViewController> pendingRoot_;
    bool barHidden_ = false, toolbarHidden_ = true;
    bool transitioning_ = false;
};
