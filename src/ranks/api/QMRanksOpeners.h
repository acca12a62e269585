#pragma once
// How other folders open the ranks screens. The screens register these at launch
// (registerRanksOpeners, called by the application delegate); an opener nobody registered gives no screen.
#include <functional>
#include <memory>
#include <optional>
#include <string>

class UIViewController;

// The following feed as a page of the home screen.
struct QMFollowingFeedPage {
    std::shared_ptr<UIViewController> screen;
    std::function<void()> refresh;   // loads the feed again
};

struct QMRanksOpeners {
    // The rankings (QMRankPageViewController), on its first tab or on the tab `tabType`
    // without locating the viewer (the clock-in rank).
    std::function<std::shared_ptr<UIViewController>(std::optional<long> tabType)> rankPage;
    // The best works (QMBestShowViewController) under the title `title`.
    std::function<std::shared_ptr<UIViewController>(const std::string& title)> bestShow;
    // The latest works (QMLatestFeedViewController) under the title `title`.
    std::function<std::shared_ptr<UIViewController>(const std::string& title)> latestFeed;
    // The rankings of the learning tab (QMMainRankViewController), a child screen.
    std::function<std::shared_ptr<UIViewController>()> mainRank;
    // The following feed (QMHomeConcernListViewController); `toLogin` runs where the feed
    // asks a guest to log in.
    std::function<QMFollowingFeedPage(std::function<void()> toLogin)> followingFeed;

    static QMRanksOpeners& shared() { static QMRanksOpeners openers; return openers; }
};
