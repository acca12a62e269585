#include "src/ranks/QMRanksScreens.h"

#include "src/ranks/QMBestShowViewController.h"
#include "src/ranks/QMHomeConcernListViewController.h"
#include "src/ranks/QMLatestFeedViewController.h"
#include "src/ranks/QMMainRankViewController.h"
#include "src/ranks/QMRankPageViewController.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMRanksRoutes.h"

namespace {

// The following feed as a page of the home screen.
class FollowingFeedPage final : public QMFollowingFeedPage {
public:
    explicit FollowingFeedPage(std::shared_ptr<QMHomeConcernListViewController> feed) : feed_(std::move(feed)) {}
    std::shared_ptr<UIViewController> screen() const override { return feed_; }
    void refresh() override { feed_->refrehData(); }

private:
    std::shared_ptr<QMHomeConcernListViewController> feed_;
};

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
    std::shared_ptr<QMFollowingFeedPage> followingFeed(std::function<void()> toLogin) override {
        auto feed = std::make_shared<QMHomeConcernListViewController>();
        feed->parentToLogin = std::move(toLogin);
        return std::make_shared<FollowingFeedPage>(std::move(feed));
    }
};

}  // namespace

void registerRanksRoutes() { QMRouter::registerRoutes<QMRanksRoutes>(std::make_shared<RanksRoutes>()); }
