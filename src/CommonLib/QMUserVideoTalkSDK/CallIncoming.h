#pragma once
// Incoming calls: straight onto the call screen while the application is active or in a call;
// in the background a local notification with the ring tone and vibration, kept pending until
// the application becomes active (then handed to the call screen in arrival order), the call
// ends, or the notification's answer or decline action comes. Process-wide state behind
// class operations; the ring functions are plain functions.
#include "platform/core/Object.h"
#include "platform/ui/UIAlertView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UILocalNotification;
struct NSNotification;

class CallIncoming {
public:
    std::uint32_t sessId = 0xFFFFFFFFu;
    std::string phone;   // the peer's URI as the kit gives it
    std::shared_ptr<UILocalNotification> incomingNotification;

    static void callIncoming(std::uint32_t sessId);
    static void callTermed(std::uint32_t sessId);
    static void becomeActive();
    static void callAnswer(std::uint32_t sessId);
    static void callDecline(std::uint32_t sessId);
    // The kit account was signed out: pending calls and their notifications are withdrawn.
    static void logouted();
    // Sessions waiting for the application to become active, in arrival order.
    static std::vector<std::uint32_t> pendingSessions();
    static void resetForTests();

    void setSessId(std::uint32_t sess);
    void present();
    void cancelNotification();

    // Ring functions.
    static void setRingFile(const std::string& path);   // IncomingRingSetFile
    static std::string ringFile();
    static bool isRinging();
};

// Keeps the audio session alive across interruptions: when one ends, the session is
// activated again.
class MtcRing : public Object {
public:
    static std::shared_ptr<MtcRing> create();
    ~MtcRing() override;
    void audioSessionInterruption(const NSNotification& notification);
};

// Offers a regular phone call instead: its "Regular Call" button dials `phone`.
class MtcCallCheckNetDelegate : public UIAlertViewDelegate {
public:
    std::string phone;
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, NSInteger buttonIndex) override;
};

void IncomingRingSetFile(const std::string& path);
void IncomingRingStart();
void IncomingRingStop();
void IncomingRingRestoreAudioSession();
