#include "src/activities/api/QMActivityService.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/kit/WebImage.h"
#include "platform/ui/UIWindow.h"
#include "src/activities/api/QMActivityEndpoints.h"
#include "src/foundation/utils/NSDate+Graph.h"
#include "src/foundation/routes/QMActivitiesRoutes.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMWalletRoutes.h"

namespace {

constexpr long kTeacherPosition = 10002, kForeignTeacherPosition = 10003;

}  // namespace

QMActivityService::QMActivityService()
    : isTest(boolValue(NSBundle::mainBundle()->objectForInfoDictionaryKey("APITestMode"))) {}

// --- APIs ---

void QMActivityService::queryActivitiesWithType(const std::string& type, QMSuccess<QMLenientList<QMActivityModel>> successBlock,
                                                QMFailure failBlock) {
    QMActivityEndpoints::activities.send(QMActivityEndpoints::ListParams{type}, std::move(successBlock), std::move(failBlock));
}

void QMActivityService::joinActivityWithActivityId(const std::string& activityId, QMSuccess<QMRawData> successBlock,
                                                   QMFailure failBlock) {
    QMActivityEndpoints::joinActivity.send(QMActivityEndpoints::JoinParams{activityId}, std::move(successBlock), std::move(failBlock));
}

void QMActivityService::queryPopActivitiesWithType(const std::string& position, QMSuccess<QMActivityModel> successBlock,
                                                   QMFailure failBlock) {
    QMActivityEndpoints::hotActivity.send(QMActivityEndpoints::PopParams{position}, std::move(successBlock), std::move(failBlock));
}

void QMActivityService::queryTeacherActivitiesFristSuccessBlock(QMSuccess<QMRawData> successBlock,
                                                                QMFailure failBlock) {
    QMActivityEndpoints::pointPic.send({}, std::move(successBlock), std::move(failBlock));
}

void QMActivityService::joinSinInActivitySuccessBlock(QMSuccess<QMRawData>, QMFailure) {}
void QMActivityService::queryisJoinedSinInActivitySuccessBlock(QMSuccess<QMRawData>, QMFailure) {}
void QMActivityService::querySinInActivitySuccessBlock(QMSuccess<QMActivitySinInModel>, QMFailure) {}

// --- target words ---

std::shared_ptr<UITabBarController> QMActivityService::applicationTabBarController() {
    auto delegate = UIApplication::sharedApplication().delegate();
    auto window = delegate ? delegate->window() : nullptr;
    return window ? std::dynamic_pointer_cast<UITabBarController>(window->rootViewController()) : nullptr;
}

void QMActivityService::selectTeachersTab(const std::shared_ptr<UINavigationController>& nav) {
    std::shared_ptr<UITabBarController> tabs = applicationTabBarController();
    if (!tabs && nav) tabs = nav->tabBarController();
    if (tabs) tabs->setSelectedIndex(1);
}

void QMActivityService::activityPushController(const std::shared_ptr<UINavigationController>& nav, const std::string& type) {
    if (type == "teacher") {
        selectTeachersTab(nav);
        NSNotificationCenter::defaultCenter().post(kQMJoinSinInActivitySuccessNotification);
    } else if (type == "deposit" && nav) {
        if (auto recharge = QMRouter::to<QMWalletRoutes>()->recharge({})) {
            recharge->hidesBottomBarWhenPushed = true;
            nav->pushViewController(recharge, true);
        }
    } else if (type == "activity" && nav) {
        if (auto list = QMRouter::to<QMActivitiesRoutes>()->activities()) {
            list->hidesBottomBarWhenPushed = true;
            nav->pushViewController(list, true);
        }
    }
}

// --- schedule ---

std::string QMActivityService::throttleKey(const UIViewController& host) { return std::string(host.className()) + "pop"; }

void QMActivityService::report(bool shown) {
    if (resultBlock) resultBlock(shown);
}

void QMActivityService::popActivityWithController(const std::shared_ptr<UIViewController>& host, long code,
                                                  std::function<void(bool)> block) {
    if (!host || isShowing) return;
    auto defaults = NSUserDefaults::standardUserDefaults();
    const std::string key = throttleKey(*host);
    const long long now = NSDate_Graph::getTimeIntervalSince1970(std::nullopt);
    const long long last = defaults->integerForKey(key);
    const long long limit = isTest ? 20 : 1800;
    if (last > 0 && now - last < limit) return;
    defaults->setObject(Json(now), key);
    defaults->synchronize();

    activityType = "Home_Adpage";
    std::string position = "home";
    if (code == kTeacherPosition) {
        activityType = "Teacher_Adpage";
        position = "teacher";
        if (isNull(defaults->objectForKey(kQMTeacherGuideShowed))) {
            popTeacherGuideActivityWithController(host, std::move(block));
            return;
        }
    } else if (code == kForeignTeacherPosition) {
        activityType = "foreignerteacher_adpage";
        position = "fortch";
    }
    resultBlock = std::move(block);
    popImageView = std::make_shared<UIImageView>(CGRect{0, 0, 1, 1});
    controller = host;
    queryPopActivitiesWithType(
        position,
        guarded(this, [](auto& service, const QMReply<QMActivityModel>& reply) {
            auto activity = reply.model;
            if (!reply.ok() || !activity) {
                service.report(false);
                return;
            }
            service.activityModel = activity;
            activity->activityType = service.activityType;
            if (activity->activityId < 1) return;
            const auto record = service.getActivityLocalModel(activity->activityId);
            if (!service.mayShow(record.get(), NSDate_Graph::getTimeIntervalSince1970(std::nullopt))) return;
            service.downloadAndShow(activity->pic, true);
        }),
        guarded(this, [](auto& service, const QMNetReply&) { service.report(false); }));
}

bool QMActivityService::mayShow(const QMActivityLocalModel* record, long long now) const {
    if (!record) return true;
    if (!record->needShow) return false;
    if (isTest) return now - record->lastShowTime >= 60;
    return NSDate_Graph::daysBetweenDate(static_cast<Date>(record->lastShowTime), static_cast<Date>(now)) >= 1;
}

void QMActivityService::popTeacherGuideActivityWithController(const std::shared_ptr<UIViewController>& host,
                                                              std::function<void(bool)> block) {
    resultBlock = std::move(block);
    popImageView = std::make_shared<UIImageView>(CGRect{0, 0, 1, 1});
    controller = host;
    queryTeacherActivitiesFristSuccessBlock(
        guarded(this, [](auto& service, const QMReply<QMRawData>& reply) {
            if (!reply.ok()) {
                service.report(false);
                return;
            }
            const Json& pic = jsonAt(reply.json(), "pic");
            // Without a picture the guide waits for a later attempt.
            if (isNull(pic)) return;
            service.downloadAndShow(stringValue(pic), false);
        }),
        guarded(this, [](auto& service, const QMNetReply&) { service.report(false); }));
}

void QMActivityService::downloadAndShow(const std::string& pic, bool asActivity) {
    UIImageView_WebCache::setImageWithURL(
        popImageView, pic, nullptr, 0, {},
        guarded(this, [asActivity](auto& service, const std::shared_ptr<UIImage>& image, const std::optional<NSError>& error,
                                   auto&&...) {
            auto host = service.controller.lock();
            if (error || !image || !host) {
                service.report(false);
                return;
            }
            auto popup = QMRouter::to<QMActivitiesRoutes>()->popActivity(host, image,
                                asActivity ? service.activityModel : nullptr);
            if (!popup) {
                service.report(false);
                return;
            }
            if (asActivity) service.isShowing = true;
            service.report(true);
            if (!asActivity) {
                auto defaults = NSUserDefaults::standardUserDefaults();
                defaults->setObject(Json("YES"), kQMTeacherGuideShowed);
                defaults->synchronize();
            }
        }));
}

// --- show records ---

std::map<std::string, std::shared_ptr<QMActivityLocalModel>>& QMActivityService::actvityLocalModels() {
    if (!localModels_) {
        localModels_.emplace();
        const Json stored = NSUserDefaults::standardUserDefaults()->objectForKey(kQMActivityLocalModelsName);
        if (stored.is_array()) {
            for (const auto& item : stored) {
                auto record = QMActivityLocalModel::initWithJSONDictionary(item);
                if (record) (*localModels_)[std::to_string(record->activityId)] = record;
            }
        }
    }
    return *localModels_;
}

std::shared_ptr<QMActivityLocalModel> QMActivityService::getActivityLocalModel(long long activityId) {
    auto& records = actvityLocalModels();
    auto found = records.find(std::to_string(activityId));
    return found == records.end() ? nullptr : found->second;
}

void QMActivityService::saveActivityLocalModel(const std::shared_ptr<QMActivityLocalModel>& record) {
    if (!record) return;
    auto& records = actvityLocalModels();
    records[std::to_string(record->activityId)] = record;
    Json all = Json::array();
    for (const auto& [id, each] : records) all.push_back(each->dictionaryValue());
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(all, kQMActivityLocalModelsName);
    defaults->synchronize();
}
