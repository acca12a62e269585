#include "platform/device/UILocalNotification.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>
#include <map>

namespace {

struct Scheduled {
    std::shared_ptr<UILocalNotification> notification;
    RunLoop::TaskId task = 0;
};

struct NotificationsState {
    std::vector<Scheduled> scheduled;
    std::vector<std::shared_ptr<UILocalNotification>> delivered;
};

NotificationsState& notificationsState() {
    static NotificationsState s;
    return s;
}

double intervalOf(NSCalendarUnit unit) {
    switch (unit) {
    case NSCalendarUnitMinute: return 60;
    case NSCalendarUnitHour: return 3600;
    case NSCalendarUnitDay: return 86400;
    case NSCalendarUnitWeekOfYear: return 7 * 86400;
    default: return 0;   // months and years are not repeated here
    }
}

std::shared_ptr<LocalNotificationReceiver> receiver() {
    return std::dynamic_pointer_cast<LocalNotificationReceiver>(UIApplication::sharedApplication().delegate());
}

void fire(const std::shared_ptr<UILocalNotification>& n);

void arm(const std::shared_ptr<UILocalNotification>& n, Date at) {
    double delay = std::max(0.0, at - Clock::now());
    std::weak_ptr<UILocalNotification> weak = n;
    auto id = RunLoop::main().postAfter(delay, [weak] {
        if (auto self = weak.lock()) fire(self);
    });
    notificationsState().scheduled.push_back({n, id});
}

void fire(const std::shared_ptr<UILocalNotification>& n) {
    auto& s = notificationsState();
    s.scheduled.erase(std::remove_if(s.scheduled.begin(), s.scheduled.end(),
                                     [&](const Scheduled& x) { return x.notification == n; }),
                      s.scheduled.end());
    // A repeating notification stays scheduled for its next date.
    if (double step = intervalOf(n->repeatInterval); step > 0) arm(n, Clock::now() + step);
    auto& app = UIApplication::sharedApplication();
    if (n->applicationIconBadgeNumber > 0) app.applicationIconBadgeNumber = n->applicationIconBadgeNumber;
    if (app.applicationState() == UIApplicationState::Active) {
        if (auto r = receiver()) r->didReceiveLocalNotification(n);
    } else {
        s.delivered.push_back(n);
    }
}

}  // namespace

UILocalNotification::UILocalNotification() = default;
UILocalNotification::~UILocalNotification() = default;

const Json& UILocalNotification::info() const {
    static const Json null;
    return userInfo ? *userInfo : null;
}

namespace LocalNotifications {

void scheduleLocalNotification(const std::shared_ptr<UILocalNotification>& notification) {
    if (!notification) return;
    cancelLocalNotification(notification);   // scheduling again moves it
    arm(notification, notification->fireDate.value_or(Clock::now()));
}

void presentLocalNotificationNow(const std::shared_ptr<UILocalNotification>& notification) {
    if (!notification) return;
    RunLoop::main().post([notification] { fire(notification); });
}

void cancelLocalNotification(const std::shared_ptr<UILocalNotification>& notification) {
    // A shown notification is withdrawn as well.
    auto& d = notificationsState().delivered;
    d.erase(std::remove(d.begin(), d.end(), notification), d.end());
    auto& s = notificationsState().scheduled;
    for (auto it = s.begin(); it != s.end();) {
        if (it->notification == notification) {
            RunLoop::main().cancel(it->task);
            it = s.erase(it);
        } else {
            ++it;
        }
    }
}

void cancelAllLocalNotifications() {
    for (auto& x : notificationsState().scheduled) RunLoop::main().cancel(x.task);
    notificationsState().scheduled.clear();
}

std::vector<std::shared_ptr<UILocalNotification>> scheduledLocalNotifications() {
    std::vector<std::shared_ptr<UILocalNotification>> out;
    for (auto& x : notificationsState().scheduled) out.push_back(x.notification);
    return out;
}

}  // namespace LocalNotifications

namespace LocalNotificationTestHandle {

std::vector<std::shared_ptr<UILocalNotification>> delivered() { return notificationsState().delivered; }

void open(const std::shared_ptr<UILocalNotification>& notification, const std::string& actionIdentifier) {
    auto& d = notificationsState().delivered;
    d.erase(std::remove(d.begin(), d.end(), notification), d.end());
    auto& app = UIApplication::sharedApplication();
    if (actionIdentifier.empty()) app.setApplicationState(UIApplicationState::Active);
    if (auto r = receiver()) {
        if (actionIdentifier.empty()) r->didReceiveLocalNotification(notification);
        else r->handleActionWithIdentifier(actionIdentifier, notification);
    }
}

void reset() {
    LocalNotifications::cancelAllLocalNotifications();
    notificationsState().delivered.clear();
}

}  // namespace LocalNotificationTestHandle
