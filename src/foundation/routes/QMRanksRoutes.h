#pragma once
// The destinations of the ranks screens other folders open (QMRouter.h): the folder
// implements them and registers them once, registerRanksRoutes(); nobody registered, they open nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

class UIViewController;

// The following feed as a page of the home screen.
class QMFollowingFeedPage {
public:
    virtual ~QMFollowingFeedPage() = default;
    // The feed screen (QMHomeConcernListViewController).
    virtual std::shared_ptr<UIViewController> screen() const = 0;
    virtual void refresh() = 0;   // loads the feed again
};

class QMRanksRoutes {
public:
    virtual ~QMRanksRoutes() = default;

    // The rankings (QMRankPageViewController), on its first tab or on the tab `tabType`
    // without locating the viewer (the clock-in rank).
    virtual std::shared_ptr<UIViewController> rankPage(std::optional<long> tabType) { (void)tabType; return nullptr; }
    // The best works (QMBestShowViewController) under the title `title`.
    virtual std::shared_ptr<UIViewController> bestShow(const std::string& title) { (void)title; return nullptr; }
    // The latest works (QMLatestFeedViewController) under the title `title`.
    virtual std::shared_ptr<UIViewController> latestFeed(const std::string& title) { (void)title; return nullptr; }
    // The rankings of the learning tab (QMMainRankViewController), a child screen.
    virtual std::shared_ptr<UIViewController> mainRank() { return nullptr; }
    // The following feed (QMHomeConcernListViewController); `toLogin` runs where the feed
    // asks a guest to log in.
    virtual std::shared_ptr<QMFollowingFeedPage> followingFeed(std::function<void()> toLogin) { (void)toLogin; return nullptr; }
};
