#include "src/ranks/QMRanksScreens.h"

#include "src/ranks/QMBestShowViewController.h"
#include "src/ranks/QMHomeConcernListViewController.h"
#include "src/ranks/QMLatestFeedViewController.h"
#include "src/ranks/QMMainRankViewController.h"
#include "src/ranks/QMRankPageViewController.h"
#include "src/ranks/api/QMRanksOpeners.h"

void registerRanksOpeners() {
    auto& openers = QMRanksOpeners::shared();
    openers.rankPage = [](std::optional<long> tabType) -> std::shared_ptr<UIViewController> {
        auto rank = std::make_shared<QMRankPageViewController>();
        if (tabType) {
            rank->tabType = *tabType;
            rank->setNoAutoLocate(true);
        }
        return rank;
    };
    openers.bestShow = [](const std::string& title) -> std::shared_ptr<UIViewController> {
        auto best = std::make_shared<QMBestShowViewController>();
        best->setTitle(title);
        return best;
    };
    openers.latestFeed = [](const std::string& title) -> std::shared_ptr<UIViewController> {
        auto latest = std::make_shared<QMLatestFeedViewController>();
        latest->setTitle(title);
        return latest;
    };
    openers.mainRank = []() -> std::shared_ptr<UIViewController> { return std::make_shared<QMMainRankViewController>(); };
    openers.followingFeed = [](std::function<void()> toLogin) {
        auto feed = std::make_shared<QMHomeConcernListViewController>();
        feed->parentToLogin = std::move(toLogin);
        std::weak_ptr<QMHomeConcernListViewController> weak = feed;
        QMFollowingFeedPage page;
        page.screen = feed;
        page.refresh = [weak] {
            if (auto again = weak.lock()) again->refrehData();
        };
        return page;
    };
}
