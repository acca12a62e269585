#include "src/activities/QMActivityService.h"

#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "src/activities/QMActivityListViewController.h"
#include "platform/core/Json.h"
#include "src/foundation/screens/QMAppRoutes.h"
#include "src/net/QMAPIGenerate.h"

void QMActivityService::popActivityWithController(const std::shared_ptr<UIViewController>&, long, std::function<void()>) {
    ++popRequests;
}

void QMActivityService::saveActivityLocalModel(const std::shared_ptr<QMActivityLocalModel>&) {}

void QMActivityService::activityPushController(const std::shared_ptr<UINavigationController>& nav, const std::string& type) {
    if (type == "teacher") {
        auto tabs = nav ? nav->tabBarController() : nullptr;
        if (tabs) tabs->setSelectedIndex(1);
        NSNotificationCenter::defaultCenter().post(kQMJoinSinInActivitySuccessNotification);
    } else if (type == "deposit" && nav) {
        auto& make = QMAppRoutes::shared().rechargeScreen;
        if (auto recharge = make ? make() : nullptr) {
            recharge->hidesBottomBarWhenPushed = true;
            nav->pushViewController(recharge, true);
        }
    } else if (type == "activity" && nav) {
        auto list = std::make_shared<QMActivityListViewController>();
        list->hidesBottomBarWhenPushed = true;
        nav->pushViewController(list, true);
    }
}

void QMActivityService::queryActivitiesWithType(const std::string& type, QMNetSuccess successBlock, QMNetFailure failBlock) {
    QMNetWorkManager::sharedInstance()->POST(QMAPIGenerate::sharedInstance()->API("funds_activity").value_or(""), false,
                                             Json{{"type", type}}, nullptr, std::move(successBlock), std::move(failBlock));
}
