#pragma once
// What the application itself gives every folder (QMRouter.h): its shell (the root tab bar and
// the stacks of its tabs, the window's HUD, the bars' shared look, the share panel of a web
// page) and its own message screens. The application implements them and registers them once,
// registerAppRoutes(), at launch before any screen; nobody registered, they open and do nothing.
#include "platform/core/Types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class UINavigationController;
class UITabBarController;
class UIViewController;

// A web page to share, as the web screen fills it.
struct QMWebShareContent {
    std::string title;
    std::string desc;
    std::optional<Bytes> thumbnailData;   // PNG
    std::string webpageUrl;
};

// How a share ended: 1 shared, 2 failed, 3 cancelled, 4 the channel's app is not installed.
enum class QMWebShareResult : long { Shared = 1, Failed = 2, Cancelled = 3, NotInstalled = 4 };

class QMAppRoutes {
public:
    virtual ~QMAppRoutes() = default;

    // The navigation stack of the root tab bar's selected tab.
    virtual std::shared_ptr<UINavigationController> selectedTabNavigationController() { return nullptr; }
    // The root tab bar (QMTabBarController), or none before it exists. Its first tab is home's.
    virtual std::shared_ptr<UITabBarController> rootTabBarController() { return nullptr; }
    // A navigation stack of the application's own look (QMNavigationController) on a root
    // screen, for a screen presented with bars of its own.
    virtual std::shared_ptr<UINavigationController> navigationStack(const std::shared_ptr<UIViewController>& root) {
        (void)root;
        return nullptr;
    }
    // Selects the first tab and pops every tab's stack to its root, without animation.
    virtual void returnToFirstTab() {}
    // Pops every tab's stack to its root, selects the home tab and shows its page of the
    // index (0 the module page, 2 the following feed); nothing before the tab bar exists.
    virtual void backToHomeToIndex(long pageIndex) { (void)pageIndex; }
    // Makes the root tab bar the window's root (the splash advert's end).
    virtual void showRootTabBar() {}

    // A 2 s text HUD on the main window (the application delegate's showHUDMessage).
    virtual void showWindowHUD(const std::string& text) { (void)text; }
    // Sets the navigation bars' shared look again (the application delegate's initNavigation),
    // after a screen that changed it for itself.
    virtual void initNavigation() {}
    // Opens the share panel over the screen for a web page; the completion gets the result.
    virtual void shareWebPage(const std::shared_ptr<UIViewController>& presenter, const QMWebShareContent& content,
                              std::function<void(QMWebShareResult result)> completion) {
        (void)presenter, (void)content, (void)completion;
    }

    // The application's message screens: the chat with the assistant Mr Mipo
    // (QMMipoChatViewController), the message centre (QMMessageCenterViewController), and a
    // list of the community messages to the user (QMCommonMessageViewController) of a type
    // (0 comments and replies, 1 likes, 2 fans) under a title.
    virtual std::shared_ptr<UIViewController> assistantChat() { return nullptr; }
    virtual std::shared_ptr<UIViewController> messageCenter() { return nullptr; }
    virtual std::shared_ptr<UIViewController> communityMessages(unsigned long type, const std::string& title) {
        (void)type, (void)title;
        return nullptr;
    }
};
