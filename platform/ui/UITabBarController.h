#pragma once
// Tab bars: items with images, selected images and per-state title attributes; the tab bar
// controller with selection, the delegate's veto and the appearance hand-over.
#include "platform/ui/UINavigationController.h"

class UIImage;
class UITabBar;
class UITabBarController;
class UIControl;

class UITabBarItem : public UIBarItem {
public:
    UITabBarItem() = default;
    UITabBarItem(const std::string& t, std::shared_ptr<UIImage> img, std::shared_ptr<UIImage> selected)
        : selectedImage(std::move(selected)) { title = t; image = std::move(img); }
    std::shared_ptr<UIImage> selectedImage;
    std::optional<std::string> badgeValue;
    UIOffset titlePositionAdjustment{};
};

class UITabBarDelegate {
public:
    virtual ~UITabBarDelegate() = default;
    virtual void tabBarDidSelectItem(UITabBar& bar, UITabBarItem& item) { (void)bar; (void)item; }
};

enum class UITabBarItemPositioning { Automatic = 0, Fill = 1, Centered = 2 };

class UITabBar : public UIView {
public:
    UITabBar();
    // How items share the bar: Fill spreads them over the whole width; with an item width
    // (above 0) the items take that width, `itemSpacing` apart, centred as a group.
    UITabBarItemPositioning itemPositioning = UITabBarItemPositioning::Automatic;
    CGFloat itemWidth = 0;
    CGFloat itemSpacing = 0;
    const std::vector<std::shared_ptr<UITabBarItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<UITabBarItem>> items, bool animated = false);
    std::shared_ptr<UITabBarItem> selectedItem() const { return selected_.lock(); }
    void setSelectedItem(const std::shared_ptr<UITabBarItem>& item) { selected_ = item; setNeedsLayout(); }
    std::optional<UIColor> barTintColor;
    std::optional<UIColor> selectedImageTintColor;
    std::shared_ptr<UIImage> backgroundImage;
    std::shared_ptr<UIImage> shadowImage;
    std::shared_ptr<UIImage> selectionIndicatorImage;
    bool translucent = true;
    std::weak_ptr<UITabBarDelegate> delegate;
    // The button of each item (laid out in layoutSubviews).
    const std::vector<std::shared_ptr<UIControl>>& itemButtons() const { return buttons_; }
    void layoutSubviews() override;
    CGSize sizeThatFits(CGSize size) const override { return {size.width, UITabBarHeight}; }

private:
    void tapped(std::size_t index);
    std::vector<std::shared_ptr<UITabBarItem>> items_;
    std::weak_ptr<UITabBarItem> selected_;
    std::vector<std::shared_ptr<UIControl>> buttons_;
};

class UITabBarControllerDelegate {
public:
    virtual ~UITabBarControllerDelegate() = default;
    virtual bool tabBarControllerShouldSelectViewController(UITabBarController& tbc, const std::shared_ptr<UIViewController>& vc) {
        (void)tbc; (void)vc; return true;
    }
    virtual void tabBarControllerDidSelectViewController(UITabBarController& tbc, const std::shared_ptr<UIViewController>& vc) {
        (void)tbc; (void)vc;
    }
};

class UITabBarController : public UIViewController, public UITabBarDelegate {
public:
    UITabBarController() = default;

    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return controllers_; }
    void setViewControllers(std::vector<std::shared_ptr<UIViewController>> vcs, bool animated = false);
    NSUInteger selectedIndex() const { return selectedIndex_; }
    // Switches tabs in code (the delegate is not asked, as on the platform).
    void setSelectedIndex(NSUInteger index);
    std::shared_ptr<UIViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<UIViewController>& vc);
    std::shared_ptr<UITabBar> tabBar();
    std::weak_ptr<UITabBarControllerDelegate> delegate;

    // A tap on a tab: asks the delegate, switches, tells the delegate.
    void tabBarDidSelectItem(UITabBar& bar, UITabBarItem& item) override;

    void loadView() override;
    std::vector<std::shared_ptr<UIViewController>> childrenForAppearance() const override;
    void layoutChildren() override;
    // The view under the tab bar that holds the selected controller's view.
    std::shared_ptr<UIView> transitionView() const { return content_; }

    UIStatusBarStyle preferredStatusBarStyle() const override;
    bool shouldAutorotate() const override;
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override;

private:
    void show(NSUInteger index);
    std::vector<std::shared_ptr<UIViewController>> controllers_;
    NSUInteger selectedIndex_ = 0;
    std::shared_ptr<UITabBar> tabBar_;
    std::shared_ptr<UIView> content_;
    bool switching_ = false;
};
