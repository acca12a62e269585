#pragma once
// Pop-up activities of the pages and the routing of activity links.
// Least form: the routing of "teacher" and "activity" links and the pop-up's bookkeeping; the
// pop-up request itself and the recharge route are completed by the feature that owns it.
#include "platform/core/Object.h"
#include "src/net/QMNetWorkManager.h"

#include <functional>
#include <memory>
#include <string>

class UINavigationController;
class UIViewController;

inline constexpr const char* kQMJoinSinInActivitySuccessNotification = "QMJoinSinInActivitySuccessNotification";

// The local show record of one pop-up activity.
class QMActivityLocalModel : public Object {
public:
    std::string identifier;
};

class QMPopActivityViewControllerDelegate {
public:
    virtual ~QMPopActivityViewControllerDelegate() = default;
    virtual void popActivityViewControllerClosed(const std::shared_ptr<QMActivityLocalModel>& record) = 0;
};

class QMActivityService : public Object {
public:
    // Asks for the pop-up activity of a page (10001: the home page) and shows it over `controller`
    // when one is due. Least form: nothing is due yet.
    void popActivityWithController(const std::shared_ptr<UIViewController>& controller, long activityType,
                                   std::function<void()> resultBlock);
    void saveActivityLocalModel(const std::shared_ptr<QMActivityLocalModel>& record);
    void setIsShowing(bool showing) { isShowing = showing; }
    bool isShowing = false;
    // Number of pop-up requests made (what the owner's throttle counts).
    long popRequests = 0;

    // "teacher": selects the second tab and posts the join notification; "deposit": pushes the
    // recharge screen; "activity": pushes the activity list; anything else does nothing.
    // POST "funds_activity" {"type"} ("1": recharge activities) without cache or model class:
    // success gets the raw list of activity dictionaries.
    static void queryActivitiesWithType(const std::string& type, QMNetSuccess successBlock, QMNetFailure failBlock);

    static void activityPushController(const std::shared_ptr<UINavigationController>& navigationController,
                                       const std::string& type);
};
