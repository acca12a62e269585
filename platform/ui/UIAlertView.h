#pragma once
// Alerts, action sheets, alert controllers and the edit menu. Each shows as real views in
// an alert-level window above the app's windows, so the test driver finds their texts and
// taps their buttons like a user. An alert keeps itself alive while it is shown.
//
// Delegate operations whose first selector piece is the sender's name carry the next
// piece in their name (alertView:clickedButtonAtIndex: is alertViewClickedButtonAtIndex).
#include "platform/ui/UIViewController.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class UIButton;
class UILabel;
class UITextField;
class UIAlertView;
class UIActionSheet;

enum class UIAlertViewStyle { Default, SecureTextInput, PlainTextInput, LoginAndPasswordInput };

class UIAlertViewDelegate {
public:
    virtual ~UIAlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(UIAlertView& alertView, NSInteger buttonIndex) { (void)alertView; (void)buttonIndex; }
    virtual void alertViewCancel(UIAlertView& alertView) { (void)alertView; }
    virtual void willPresentAlertView(UIAlertView& alertView) { (void)alertView; }
    virtual void didPresentAlertView(UIAlertView& alertView) { (void)alertView; }
    virtual void alertViewWillDismissWithButtonIndex(UIAlertView& alertView, NSInteger buttonIndex) { (void)alertView; (void)buttonIndex; }
    virtual void alertViewDidDismissWithButtonIndex(UIAlertView& alertView, NSInteger buttonIndex) { (void)alertView; (void)buttonIndex; }
    // Whether the first other button is enabled while text fields are edited; nullopt: always.
    virtual std::optional<bool> alertViewShouldEnableFirstOtherButton(UIAlertView& alertView) { (void)alertView; return std::nullopt; }
};

class UIAlertView : public UIView {
public:
    UIAlertView(std::string title, std::string message, const std::shared_ptr<UIAlertViewDelegate>& delegate,
                std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles = {});

    std::string title;
    std::string message;
    std::weak_ptr<UIAlertViewDelegate> delegate;
    UIAlertViewStyle alertViewStyle = UIAlertViewStyle::Default;

    NSInteger addButtonWithTitle(const std::string& title);
    // A button with its own action (run after the delegate hears the click).
    NSInteger addButtonWithTitle(const std::string& title, std::function<void()> action);
    NSInteger numberOfButtons() const { return NSInteger(buttons_.size()); }
    std::string buttonTitleAtIndex(NSInteger index) const;
    NSInteger cancelButtonIndex = -1;
    NSInteger firstOtherButtonIndex() const;
    std::shared_ptr<UITextField> textFieldAtIndex(NSInteger index);

    void show();
    void dismissWithClickedButtonIndex(NSInteger index, bool animated);
    bool isVisible() const { return visible_; }
    // A tap on a button: the delegate's click, then dismissal.
    void buttonTapped(NSInteger index);

    // Every alert view shown now, oldest first.
    static std::vector<std::shared_ptr<UIAlertView>> visibleAlertViews();

private:
    struct Button {
        std::string title;
        std::function<void()> action;
    };
    void build();
    std::vector<Button> buttons_;
    std::vector<std::shared_ptr<UITextField>> fields_;
    bool visible_ = false;
};

class UIActionSheetDelegate {
public:
    virtual ~UIActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(UIActionSheet& sheet, NSInteger buttonIndex) { (void)sheet; (void)buttonIndex; }
    virtual void actionSheetCancel(UIActionSheet& sheet) { (void)sheet; }
    virtual void willPresentActionSheet(UIActionSheet& sheet) { (void)sheet; }
    virtual void didPresentActionSheet(UIActionSheet& sheet) { (void)sheet; }
    virtual void actionSheetWillDismissWithButtonIndex(UIActionSheet& sheet, NSInteger buttonIndex) { (void)sheet; (void)buttonIndex; }
    virtual void actionSheetDidDismissWithButtonIndex(UIActionSheet& sheet, NSInteger buttonIndex) { (void)sheet; (void)buttonIndex; }
};

class UIActionSheet : public UIView {
public:
    // Buttons are numbered: the destructive one first, then the others, the cancel one last.
    UIActionSheet(std::string title, const std::shared_ptr<UIActionSheetDelegate>& delegate, std::optional<std::string> cancelButtonTitle,
                  std::optional<std::string> destructiveButtonTitle, std::vector<std::string> otherButtonTitles = {});

    std::string title;
    std::weak_ptr<UIActionSheetDelegate> delegate;
    NSInteger cancelButtonIndex = -1;
    NSInteger destructiveButtonIndex = -1;
    NSInteger firstOtherButtonIndex() const;
    NSInteger addButtonWithTitle(const std::string& title);
    NSInteger numberOfButtons() const { return NSInteger(titles_.size()); }
    std::string buttonTitleAtIndex(NSInteger index) const;

    void showInView(const std::shared_ptr<UIView>& view);
    void showFromTabBar(const std::shared_ptr<UIView>& tabBar) { showInView(tabBar); }
    void showFromToolbar(const std::shared_ptr<UIView>& toolbar) { showInView(toolbar); }
    void dismissWithClickedButtonIndex(NSInteger index, bool animated);
    bool isVisible() const { return visible_; }
    void buttonTapped(NSInteger index);

private:
    void build();
    std::vector<std::string> titles_;
    bool visible_ = false;
};

enum class UIAlertControllerStyle { ActionSheet = 0, Alert = 1 };
enum class UIAlertActionStyle { Default = 0, Cancel = 1, Destructive = 2 };

class UIAlertAction : public Object {
public:
    using Handler = std::function<void(const std::shared_ptr<UIAlertAction>&)>;
    static std::shared_ptr<UIAlertAction> actionWithTitle(const std::string& title, UIAlertActionStyle style, Handler handler);
    std::string title;
    UIAlertActionStyle style = UIAlertActionStyle::Default;
    bool enabled = true;
    Handler handler;
};

class UIAlertController : public UIViewController {
public:
    static std::shared_ptr<UIAlertController> alertControllerWithTitle(std::optional<std::string> title, std::optional<std::string> message,
                                                                       UIAlertControllerStyle style);
    UIAlertController();

    std::optional<std::string> message;
    UIAlertControllerStyle preferredStyle() const { return style_; }
    void addAction(const std::shared_ptr<UIAlertAction>& action);
    const std::vector<std::shared_ptr<UIAlertAction>>& actions() const { return actions_; }
    std::shared_ptr<UIAlertAction> preferredAction;
    void addTextFieldWithConfigurationHandler(std::function<void(const std::shared_ptr<UITextField>&)> configure);
    const std::vector<std::shared_ptr<UITextField>>& textFields() const { return textFields_; }
    // A tap on an action's button: the alert goes away, then the handler runs.
    void actionTapped(const std::shared_ptr<UIAlertAction>& action);

    void loadView() override;
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskPortrait; }

protected:
    // For subclasses made by their own factory: the style the controller is drawn in.
    void setPreferredStyle(UIAlertControllerStyle style) { style_ = style; }

private:
    UIAlertControllerStyle style_ = UIAlertControllerStyle::Alert;
    std::vector<std::shared_ptr<UIAlertAction>> actions_;
    std::vector<std::shared_ptr<UITextField>> textFields_;
};

class UIMenuItem : public Object {
public:
    UIMenuItem(std::string t, std::string actionName, std::function<void()> run = {})
        : title(std::move(t)), action(std::move(actionName)), perform(std::move(run)) {}
    std::string title;
    std::string action;                 // the selector name the first responder answers
    std::function<void()> perform;      // what choosing it does
};

inline const std::string UIMenuControllerWillShowMenuNotification = "UIMenuControllerWillShowMenuNotification";
inline const std::string UIMenuControllerDidShowMenuNotification = "UIMenuControllerDidShowMenuNotification";
inline const std::string UIMenuControllerWillHideMenuNotification = "UIMenuControllerWillHideMenuNotification";
inline const std::string UIMenuControllerDidHideMenuNotification = "UIMenuControllerDidHideMenuNotification";

// The edit menu: custom items shown above a target rect, offered only when the first
// responder can perform their action (canPerformAction).
class UIMenuController : public Object {
public:
    static std::shared_ptr<UIMenuController> sharedMenuController();
    std::vector<std::shared_ptr<UIMenuItem>> menuItems;
    void setTargetRect(CGRect rect, const std::shared_ptr<UIView>& inView);
    bool isMenuVisible() const { return visible_; }
    void setMenuVisible(bool visible, bool animated = false);
    void update() {}
    // The items shown now.
    std::vector<std::shared_ptr<UIMenuItem>> visibleItems() const { return shown_; }
    void itemTapped(const std::shared_ptr<UIMenuItem>& item);
    static void resetForTests();

private:
    CGRect target_{};
    std::weak_ptr<UIView> targetView_;
    bool visible_ = false;
    std::vector<std::shared_ptr<UIMenuItem>> shown_;
    std::shared_ptr<UIView> bar_;
};

// The window alerts and menus show in (made on first use, hidden while empty).
namespace UIAlertPresentation {
std::shared_ptr<UIWindow> alertWindow();
void showOverlay(const std::shared_ptr<UIView>& view);
void removeOverlay(const std::shared_ptr<UIView>& view);
void resetForTests();
}  // namespace UIAlertPresentation
