#pragma once
// Plain functions between the call kit's call notifications, the single call screen and the
// library's facade: the one call screen, the outgoing dial, the observers of the kit's call and
// logout notices, the cellular-call check, background-task slots, the incoming-call local
// notification and the language folder of tone files.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class CallingViewController;
class NSBundle;
class UILocalNotification;

inline constexpr const char* kReceiveStudentCallNotification = "kReceiveStudentCallNotification";
inline constexpr const char* CallIncomingNotificationSessionKey = "CallIncomingNotificationSessionKey";

// The live call screen, created when none is alive.
std::shared_ptr<CallingViewController> CallingViewControllerShared();
// The live call screen or nothing.
std::shared_ptr<CallingViewController> CallingViewControllerCurrent();
void CallNotificationsObserve();
void CallStartOutgoing(const std::string& number, const std::string& displayName, const std::string& peerDisplayName,
                       bool video);
void CallDidBecomeActive();
// The kit account was logged out (by the user or another device): the screen ends its call.
void CallLogouted(int statusCode);
bool CallHasCarrierCall();
void CallBeginBackgroundTask(int slot);
void CallEndBackgroundTask(int slot);
bool CallBackgroundTaskRunning(int slot);
std::shared_ptr<UILocalNotification> CallIncomingLocalNotification(std::uint32_t sessId);
std::optional<std::string> CallUserLanguage();
std::shared_ptr<NSBundle> CallLanguageBundle();
bool CallFeatureFlag(const std::string& name);
// A value of the kit's media configuration ("mmp.aec.mode" ...); empty when the kit keeps its own default.
std::string CallKitConfigValue(const std::string& name);
// Tests: forgets the observers' installation flag and the background-task slots.
void CallGlueResetForTests();
