#include "src/activities/QMActivitiesScreens.h"

#include "src/activities/QMActivityListViewController.h"
#include "src/activities/QMDubMatchInfoViewController.h"
#include "src/activities/QMMemberActivitiesViewController.h"
#include "src/activities/QMPersonPageUserCompetitionViewController.h"
#include "src/activities/QMPopActivityViewController.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMActivitiesRoutes.h"
#include "src/activities/clockin/QMClockInViewController.h"
#include "src/activities/contests/QMDubCompetitionMainViewController.h"
#include "src/activities/talent/QMTalentSharedInstance.h"

namespace {

class ActivitiesRoutes final : public QMActivitiesRoutes {
public:
    std::shared_ptr<UIViewController> contest(const std::string& matchId) override {
        auto contest = std::make_shared<QMDubMatchInfoViewController>();
        contest->matchId = matchId;
        return contest;
    }
    std::shared_ptr<UIViewController> contests() override { return std::make_shared<QMDubCompetitionMainViewController>(); }
    std::shared_ptr<UIViewController> hostedContests(const std::string& userId) override {
        auto list = std::make_shared<QMPersonPageUserCompetitionViewController>();
        list->userID = userId;
        return list;
    }
    std::shared_ptr<UIViewController> activities() override { return std::make_shared<QMActivityListViewController>(); }
    std::shared_ptr<UIViewController> memberActivities() override { return std::make_shared<QMMemberActivitiesViewController>(); }
    std::shared_ptr<UIViewController> clockIn() override { return std::make_shared<QMClockInViewController>(); }
    std::shared_ptr<UIViewController> popActivity(const std::shared_ptr<UIViewController>& host, const std::shared_ptr<UIImage>& image, const std::shared_ptr<QMActivityModel>& activity) override {
        if (!host) return nullptr;
        auto popup = std::make_shared<QMPopActivityViewController>();
        popup->activityImage = image;
        if (activity)
        {
            popup->needBottomView = true;
            popup->delegate = std::dynamic_pointer_cast<QMPopActivityViewControllerDelegate>(host);
            popup->activityModel = activity;
        }
        popup->attachTo(host);
        return popup;
    }
    void talentCard(const std::shared_ptr<UIViewController>& screen) override {
        QMTalentSharedInstance::sharedInstance()->checkTalentWithViewControll(screen);
    }
};

}  // namespace

void registerActivitiesRoutes() { QMRouter::registerRoutes<QMActivitiesRoutes>(std::make_shared<ActivitiesRoutes>()); }
