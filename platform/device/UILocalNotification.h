#pragma once
// Local notifications: scheduled with a fire date, repeat interval, body, sound, badge, user
// information and category, and delivered on the clock. At its fire date a notification is
// shown (kept in the delivered list) and its badge number becomes the application's icon
// badge; an active application's delegate receives it at once, a background one when the user
// opens it (LocalNotificationTestHandle::open).
#include "platform/core/CalendarUnit.h"
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class UILocalNotification : public Object {
public:
    UILocalNotification();
    ~UILocalNotification() override;
    std::optional<Date> fireDate;           // none: delivered at once when scheduled
    std::string timeZone;                   // empty: absolute time
    NSCalendarUnit repeatInterval = NSCalendarUnitNone;
    std::string alertBody;
    std::string alertAction;
    std::string alertTitle;
    std::string soundName;                  // "UILocalNotificationDefaultSoundName" or a bundle file
    long applicationIconBadgeNumber = 0;
    std::shared_ptr<const Json> userInfo;
    std::string category;
    const Json& info() const;               // userInfo or Json null
};

inline constexpr const char* UILocalNotificationDefaultSoundName = "UILocalNotificationDefaultSoundName";

// Implemented by the application delegate.
class LocalNotificationReceiver {
public:
    virtual ~LocalNotificationReceiver() = default;
    virtual void didReceiveLocalNotification(const std::shared_ptr<UILocalNotification>& notification) = 0;
    // An action of the notification's category was chosen ("CallIncomingNotificationActionAnswer").
    virtual void handleActionWithIdentifier(const std::string& identifier,
                                            const std::shared_ptr<UILocalNotification>& notification) {
        (void)identifier; (void)notification;
    }
};

// What UIApplication offers for local notifications.
namespace LocalNotifications {
void scheduleLocalNotification(const std::shared_ptr<UILocalNotification>& notification);
void presentLocalNotificationNow(const std::shared_ptr<UILocalNotification>& notification);
// Removes a scheduled notification, and withdraws it when it was shown already.
void cancelLocalNotification(const std::shared_ptr<UILocalNotification>& notification);
void cancelAllLocalNotifications();
std::vector<std::shared_ptr<UILocalNotification>> scheduledLocalNotifications();
}  // namespace LocalNotifications

namespace LocalNotificationTestHandle {
// Notifications shown so far (newest last) that the user has not opened.
std::vector<std::shared_ptr<UILocalNotification>> delivered();
// The user taps a shown notification (or one of its actions): the application becomes active
// and its delegate receives it.
void open(const std::shared_ptr<UILocalNotification>& notification, const std::string& actionIdentifier = {});
void reset();
}  // namespace LocalNotificationTestHandle
