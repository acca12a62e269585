#pragma once
// How other folders open the ranks screens. The screens register these at launch
// (registerRanksOpeners, called by the application delegate); an opener nobody registered gives no screen.
#include <functional>
#include <memory>
#include <optional>
#include <string>

class UIViewController;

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

    static QMRanksOpeners& shared() { static QMRanksOpeners openers; return openers; }
};
