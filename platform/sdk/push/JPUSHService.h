#pragma once
// The push client: set-up with its app key, channel and push environment, the device token,
// the registration id, tags and alias, and remote notifications. Its network notices go to
// the default notification centre on the main queue.
#include "platform/core/JsonFwd.h"
#include "platform/core/Types.h"
#include "platform/ui/UIWindow.h"

#include <functional>
#include <set>
#include <string>

inline constexpr const char* kJPFNetworkDidSetupNotification = "kJPFNetworkDidSetupNotification";
inline constexpr const char* kJPFNetworkDidCloseNotification = "kJPFNetworkDidCloseNotification";
inline constexpr const char* kJPFNetworkDidRegisterNotification = "kJPFNetworkDidRegisterNotification";
inline constexpr const char* kJPFNetworkFailedRegisterNotification = "kJPFNetworkFailedRegisterNotification";
inline constexpr const char* kJPFNetworkDidLoginNotification = "kJPFNetworkDidLoginNotification";
inline constexpr const char* kJPFNetworkDidReceiveMessageNotification = "kJPFNetworkDidReceiveMessageNotification";

// Result codes of tags and alias.
enum {
    JPushTagsOK = 0,
    JPushTagsNotSetUp = 6001,
    JPushTagsTimeout = 6002,
    JPushAliasInvalid = 6003,
    JPushTagsInvalid = 6005,
};

// Implemented by the application delegate to receive what the system hands it.
class RemoteNotificationReceiver {
public:
    virtual ~RemoteNotificationReceiver() = default;
    virtual void didRegisterForRemoteNotificationsWithDeviceToken(const Bytes& deviceToken) { (void)deviceToken; }
    virtual void didReceiveRemoteNotification(const Json& userInfo) = 0;
    // The form with a background-fetch completion (result 0: new data); by default it hands
    // the payload to didReceiveRemoteNotification and completes with 0.
    virtual void didReceiveRemoteNotificationFetch(const Json& userInfo, std::function<void(int result)> completion) {
        didReceiveRemoteNotification(userInfo);
        if (completion) completion(0);
    }
    virtual void didFailToRegisterForRemoteNotificationsWithError(const NSError& error) { (void)error; }
};

class JPUSHService {
public:
    using TagsAliasCallback = std::function<void(int iResCode, const std::set<std::string>& tags, const std::string& alias)>;

    static void registerForRemoteNotificationTypes(unsigned long types);
    // The app key is 24 lower-case hexadecimal digits; another key sets nothing up.
    static void setupWithOption(const Json& launchingOption, const std::string& appKey, const std::string& channel,
                                bool apsForProduction, const std::string& advertisingIdentifier = {});
    static void registerDeviceToken(const Bytes& deviceToken);
    // Empty until the device has registered with the push service.
    static std::string registrationID();
    static void setTags(const std::set<std::string>& tags, const std::string& alias, TagsAliasCallback callback);
    static void handleRemoteNotification(const Json& remoteInfo);
    static void setBadge(long value);
    static void resetBadge();
    // A host of the push service on 127.0.0.1 (the demo server; JPushLoopback.h): once the device
    // has its token, the pushes for it come from there. A device the system gives no token makes
    // one of its own, kept for the installation. "" (the default): no host.
    static void setServiceHost(const std::string& baseURL);
};

// The push service's side in tests.
namespace JPushTestHandle {
void reset();
bool isSetUp();
std::string appKey();
std::string channel();
bool isProduction();
unsigned long notificationTypes();
std::set<std::string> tags();
std::string alias();
Json lastHandledNotification();
long badge();
void setNetworkAvailable(bool available);
// The system hands a remote notification to the application delegate (main queue), through
// the form with a fetch completion; the result the application reports is kept.
void deliverRemoteNotification(const Json& payload);
// The same with the application in `state` first (Inactive: the user opened the notification).
void deliverRemoteNotification(const Json& payload, UIApplicationState state);
// The fetch result the application reported for the last delivered notification (-1: none).
int lastFetchResult();
// The system could not register for remote notifications.
void failRegistration(const NSError& error);
// The system hands the device token to the application delegate (main queue).
void deliverDeviceToken(const Bytes& token);
void postNetworkNotice(const std::string& name);
}  // namespace JPushTestHandle
