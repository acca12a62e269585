#include "src/ranks/QMRanksScreens.h"

#include "src/ranks/QMBestShowViewController.h"
#include "src/ranks/QMHomeConcernListViewController.h"
#include "src/ranks/QMLatestFeedViewController.h"
#include "src/ranks/QMMainRankViewController.h"
#include "src/ranks/QMRankPageViewController.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMRanksRoutes.h"

namespace {

class RanksRoutes final : public QMRanksRoutes {
public:
    std::shared_ptr<UIViewController> rankPage(std::optional<long> tabType) override {
        auto rank = std::make_shared<QMRankPageViewController>();
        if (tabType)
        {
            rank->tabType = *tabType;
            rank->setNoAutoLocate(true);
        }
        return rank;
    }
    std::shared_ptr<UIViewController> bestShow(const std::string& title) override {
        auto best = std::make_shared<QMBestShowViewController>();
        best->setTitle(title);
        return best;
    }
    std::shared_ptr<UIViewController> latestFeed(const std::string& title) override {
        auto latest = std::make_shared<QMLatestFeedViewController>();
        latest->setTitle(title);
        return latest;
    }
    std::shared_ptr<UIViewController> mainRank() override { return std::make_shared<QMMainRankViewController>(); }
    QMFollowingFeedPage followingFeed(std::function<void()> toLogin) override {
        auto feed = std::make_shared<QMHomeConcernListViewController>();
        feed->parentToLogin = std::move(toLogin);
        std::weak_ptr<QMHomeConcernListViewController> weak = feed;
        QMFollowingFeedPage page;
        page.screen = feed;
        page.refresh = [weak] {
            if (auto again = weak.lock()) again->refrehData();
        };
        return page;
    }
};

}  // namespace

void registerRanksRoutes() { QMRouter::registerRoutes<QMRanksRoutes>(std::make_shared<RanksRoutes>()); }
