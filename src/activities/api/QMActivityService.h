#pragma once
// The one entry to activities: the four activity APIs, the routing of target words ("teacher",
// "deposit", "activity") and, per host screen, the pop-up schedule.
//
// A host (the home page 10001, the voice-teacher page 10002, the foreign-teacher page 10003)
// keeps one service and asks it for a pop-up each time it appears. The schedule lets a host
// class ask once per 1800 s (20 s in test mode), fetches the position's activity, shows it
// unless the device's show record says otherwise (never after "不再显示", else once a day, or
// after 60 s in test mode), downloads its picture and lays the pop-up activity over the host
// (QMActivitiesRoutes::popActivity). On the voice-teacher page a one-time guide picture takes the first pop-up's place.
// Attempts stopped by the throttle, a showing pop-up, an id below 1 or the show record call no
// result block; a failed query or picture calls it with NO.
#include "platform/core/Object.h"
#include "src/foundation/routes/QMActivitiesRoutes.h"
#include "src/activities/api/QMActivityModel.h"
#include "src/net/QMEndpoint.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class UIImageView;
class UINavigationController;
class UITabBarController;
class UIViewController;

inline constexpr const char* kQMJoinSinInActivitySuccessNotification = "QMJoinSinInActivitySuccessNotification";
inline constexpr const char* kQMActivityLocalModelsName = "kQMActivityLocalModelsName";
inline constexpr const char* kQMTeacherGuideShowed = "kQMTeacherGuideShowed";

class QMActivityModel;
class QMActivitySinInModel;

class QMActivityService : public Object {
public:
    QMActivityService();

    // --- APIs ---
    // POST "funds_activity" {"type"} ("1" recharge activities, "2" all): the activities, in the
    // server's order, without the rows that do not read as one.
    static void queryActivitiesWithType(const std::string& type, QMSuccess<QMLenientList<QMActivityModel>> successBlock,
                                        QMFailure failBlock);
    // POST "funds_joinActivity" {"act_id"}.
    static void joinActivityWithActivityId(const std::string& activityId, QMSuccess<QMRawData> successBlock,
                                           QMFailure failBlock);
    // GET "funds_hot_activity" {"position": "home", "teacher" or "fortch"}: one QMActivityModel.
    static void queryPopActivitiesWithType(const std::string& position, QMSuccess<QMActivityModel> successBlock,
                                           QMFailure failBlock);
    // GET "funds_point_pic": {"pic": the guide picture}.
    static void queryTeacherActivitiesFristSuccessBlock(QMSuccess<QMRawData> successBlock, QMFailure failBlock);
    // No server request stands behind the sign-in activity: these take their callbacks and
    // never call them.
    static void joinSinInActivitySuccessBlock(QMSuccess<QMRawData> successBlock, QMFailure failBlock);
    static void queryisJoinedSinInActivitySuccessBlock(QMSuccess<QMRawData> successBlock, QMFailure failBlock);
    static void querySinInActivitySuccessBlock(QMSuccess<QMActivitySinInModel> successBlock, QMFailure failBlock);

    // "teacher": the teachers tab and the join notification; "deposit": the recharge screen;
    // "activity": the activity list; anything else: nothing.
    static void activityPushController(const std::shared_ptr<UINavigationController>& navigationController,
                                       const std::string& type);
    // The application's tab bar (or the stack's own) shows the teachers tab (index 1).
    static void selectTeachersTab(const std::shared_ptr<UINavigationController>& navigationController);
    // The root tab bar of the application delegate's window, when there is one.
    static std::shared_ptr<UITabBarController> applicationTabBarController();

    // --- pop-up schedule ---
    void popActivityWithController(const std::shared_ptr<UIViewController>& controller, long activityType,
                                   std::function<void(bool shown)> resultBlock);
    // The same for hosts that only want to hear that an attempt was answered.
    void popActivityWithController(const std::shared_ptr<UIViewController>& controller, long activityType,
                                   std::function<void()> resultBlock) {
        popActivityWithController(controller, activityType, std::function<void(bool)>([block = std::move(resultBlock)](bool) {
                                      if (block) block();
                                  }));
    }
    void popTeacherGuideActivityWithController(const std::shared_ptr<UIViewController>& controller,
                                               std::function<void(bool shown)> resultBlock);
    std::shared_ptr<QMActivityLocalModel> getActivityLocalModel(long long activityId);
    void saveActivityLocalModel(const std::shared_ptr<QMActivityLocalModel>& record);
    void setIsShowing(bool showing) { isShowing = showing; }

    std::weak_ptr<UIViewController> controller;
    bool isShowing = false;
    bool isTest = false;
    std::shared_ptr<UIImageView> popImageView;
    std::function<void(bool)> resultBlock;
    std::shared_ptr<QMActivityModel> activityModel;
    std::string activityType;

    // The throttle key of a host class ("%@pop").
    static std::string throttleKey(const UIViewController& host);

private:
    std::map<std::string, std::shared_ptr<QMActivityLocalModel>>& actvityLocalModels();
    bool mayShow(const QMActivityLocalModel* record, long long now) const;
    void downloadAndShow(const std::string& pic, bool asActivity);
    void report(bool shown);

    std::optional<std::map<std::string, std::shared_ptr<QMActivityLocalModel>>> localModels_;
};
