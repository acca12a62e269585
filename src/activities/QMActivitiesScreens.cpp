#include "src/activities/QMActivitiesScreens.h"

#include "src/activities/QMActivityListViewController.h"
#include "src/activities/QMDubMatchInfoViewController.h"
#include "src/activities/QMMemberActivitiesViewController.h"
#include "src/activities/QMPersonPageUserCompetitionViewController.h"
#include "src/activities/QMPopActivityViewController.h"
#include "src/activities/api/QMActivitiesOpeners.h"
#include "src/activities/clockin/QMClockInViewController.h"
#include "src/activities/contests/QMDubCompetitionMainViewController.h"
#include "src/activities/talent/QMTalentSharedInstance.h"

void registerActivitiesOpeners() {
    auto& openers = QMActivitiesOpeners::shared();
    openers.contest = [](const std::string& matchId) -> std::shared_ptr<UIViewController> {
        auto contest = std::make_shared<QMDubMatchInfoViewController>();
        contest->matchId = matchId;
        return contest;
    };
    openers.contests = []() -> std::shared_ptr<UIViewController> { return std::make_shared<QMDubCompetitionMainViewController>(); };
    openers.hostedContests = [](const std::string& userId) -> std::shared_ptr<UIViewController> {
        auto list = std::make_shared<QMPersonPageUserCompetitionViewController>();
        list->userID = userId;
        return list;
    };
    openers.activities = []() -> std::shared_ptr<UIViewController> { return std::make_shared<QMActivityListViewController>(); };
    openers.memberActivities = []() -> std::shared_ptr<UIViewController> { return std::make_shared<QMMemberActivitiesViewController>(); };
    openers.clockIn = []() -> std::shared_ptr<UIViewController> { return std::make_shared<QMClockInViewController>(); };
    openers.popActivity = [](const std::shared_ptr<UIViewController>& host, const std::shared_ptr<UIImage>& image,
                             const std::shared_ptr<QMActivityModel>& activity) -> std::shared_ptr<UIViewController> {
        if (!host) return nullptr;
        auto popup = std::make_shared<QMPopActivityViewController>();
        popup->activityImage = image;
        if (activity) {
            popup->needBottomView = true;
            popup->delegate = std::dynamic_pointer_cast<QMPopActivityViewControllerDelegate>(host);
            popup->activityModel = activity;
        }
        popup->attachTo(host);
        return popup;
    };
    openers.talentCard = [](const std::shared_ptr<UIViewController>& screen) {
        QMTalentSharedInstance::sharedInstance()->checkTalentWithViewControll(screen);
    };
}
