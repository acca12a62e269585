#pragma once
// Turns a notification's payload into a change of tab or a pushed screen: pushes of the push
// service ({"type", "data"}), pushes relayed by the IM service ("appData": JSON text with
// "type" and the target's keys) and the IM service's local notifications (user info with
// "type"). The answer says whether the payload was consumed.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>

class UITabBarController;

class QMRemoteNotificationParser : public Object {
public:
    static std::shared_ptr<QMRemoteNotificationParser> sharedRemoteNotificationParser();

    bool handleRemoteNotification(const Json& payload, const std::shared_ptr<UITabBarController>& tabController);
    // NO when "appData" is missing, not JSON, or JSON that is not an object.
    bool handleRongYunRemoteNotification(const Json& payload, const std::shared_ptr<UITabBarController>& tabController);
    void handleRongYunLocalNotification(const Json& userInfo, const std::shared_ptr<UITabBarController>& tabController);
    // The update prompt for a "version" payload received while active.
    void handleRemoteNotificationApplicationStateActive(const Json& payload);
    bool parseNotificationWithType(const std::string& type, const Json& parameters,
                                   const std::shared_ptr<UITabBarController>& tabController);
    void pushOrPresentViewController(bool present, const Json& parameters, const std::string& classType,
                                     const std::shared_ptr<UITabBarController>& tabController);

    // Opens the application's page in the App Store.
    static void openAppStorePage();
};
