#pragma once
// The screens and services of feature subsystems that foundation code opens. The features sit
// above the foundation, so the application registers how to reach each of them at launch
// (AppDelegate::registerServices); tests register what they need. A route nobody registered
// does nothing (a screen factory gives no screen).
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

struct QMAppRoutes {
    // The album screen (QMSpecialViewController) of an album opened from a Voxcast page.
    std::function<std::shared_ptr<UIViewController>(const std::string& albumId)> voxcastAlbum;
    // The work detail screen (QMDubbingCommentViewController) of a dubbing work.
    std::function<std::shared_ptr<UIViewController>(long dubbingId)> dubbingWork;
    // The material page (QMDubbingPublicViewController) of a course.
    std::function<std::shared_ptr<UIViewController>(const std::string& courseId)> courseMaterial;
    // The phone-binding screen (CellPhoneViewController) laid out under the bar of the stack it
    // is pushed on; `success` runs after a number was bound.
    std::function<std::shared_ptr<UIViewController>(std::function<void()> success)> phoneBinding;
    // The recharge screen (QMRechargeViewController), opened by in-app advert targets.
    std::function<std::shared_ptr<UIViewController>()> rechargeScreen;
    // The navigation stack of the root tab bar's selected tab.
    std::function<std::shared_ptr<UINavigationController>()> selectedTabNavigationController;
    // The root tab bar (QMTabBarController), or none before it exists. Its first tab is home's.
    std::function<std::shared_ptr<UITabBarController>()> rootTabBarController;
    // A navigation stack of the application's own look (QMNavigationController) on a root
    // screen, for a screen presented with bars of its own.
    std::function<std::shared_ptr<UINavigationController>(const std::shared_ptr<UIViewController>& root)>
        navigationStack;
    // Selects the first tab and pops every tab's stack to its root, without animation.
    std::function<void()> returnToFirstTab;
    // Pops every tab's stack to its root, selects the home tab and shows its page of the
    // index (0 the module page, 2 the following feed); nothing before the tab bar exists.
    std::function<void(long pageIndex)> backToHomeToIndex;
    // Opens the share panel over the screen for a web page; the completion gets the result.
    std::function<void(const std::shared_ptr<UIViewController>& presenter, const QMWebShareContent& content,
                       std::function<void(QMWebShareResult result)> completion)>
        shareWebPage;
    // The text of a key of the video-call library's text table (the picker's "UnAuthorizedTip"
    // and "fullImage").
    std::function<std::string(const std::string& key)> videoTalkText;

    // A 2 s text HUD on the main window (the application delegate's showHUDMessage).
    std::function<void(const std::string& text)> showWindowHUD;
    // Makes the root tab bar the window's root (the splash advert's end).
    std::function<void()> showRootTabBar;
    // Sets the navigation bars' shared look again (the application delegate's initNavigation),
    // after a screen that changed it for itself.
    std::function<void()> initNavigation;

    // The application's message screens: the chat with the assistant Mr Mipo
    // (QMMipoChatViewController), the message centre (QMMessageCenterViewController), and a
    // list of the community messages to the user (QMCommonMessageViewController) of a type
    // (0 comments and replies, 1 likes, 2 fans) under a title.
    std::function<std::shared_ptr<UIViewController>()> assistantChat;
    std::function<std::shared_ptr<UIViewController>()> messageCenter;
    std::function<std::shared_ptr<UIViewController>(unsigned long type, const std::string& title)> communityMessages;

    // The process-wide routes. Registered on the main thread at launch, before any screen.
    static QMAppRoutes& shared();
};
