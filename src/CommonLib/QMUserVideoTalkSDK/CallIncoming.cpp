#include "src/CommonLib/QMUserVideoTalkSDK/CallIncoming.h"


#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/device/UILocalNotification.h"
#include "platform/media/AVAudioPlayer.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/AudioServices.h"
#include "platform/sdk/callkit/Mtc.h"
#include "platform/ui/UIWindow.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallingViewController.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MtcCallGlue.h"
#include "src/CommonLib/api/QMVideoTalkSDKLocalization.h"
#include "src/foundation/utils/QMStringsTable.h"

#include <algorithm>

namespace {

constexpr int kIncomingSlot = 3;
constexpr SystemSoundID kVibrate = 4095;

struct Ring {
    std::string file;
    std::shared_ptr<AVAudioPlayer> player;
    bool ringing = false;
    std::shared_ptr<void> volumeWatch;
    NSNotificationToken interruptionWatch;   // keeps the audio session alive across interruptions
    std::uint64_t generation = 0;            // a vibration loop of an earlier ring stops itself
};

Ring& ring() {
    static Ring r;
    return r;
}

std::vector<std::shared_ptr<CallIncoming>>& pending() {
    static std::vector<std::shared_ptr<CallIncoming>> list;
    return list;
}

void removeEntry(const std::shared_ptr<CallIncoming>& entry) {
    auto& list = pending();
    list.erase(std::remove(list.begin(), list.end(), entry), list.end());
}

std::shared_ptr<CallIncoming> entryFor(std::uint32_t sess) {
    for (const auto& e : pending())
        if (e->sessId == sess) return e;
    return nullptr;
}

void vibrateAgainLater(std::uint64_t generation) {
    RunLoop::main().postAfter(1.0, [generation] {
        auto& r = ring();
        if (!r.ringing || !r.player || r.generation != generation) return;
        AudioServicesPlaySystemSound(kVibrate);
        vibrateAgainLater(generation);
    });
}

}  // namespace

// ---- ring -----------------------------------------------------------------------------------

void IncomingRingSetFile(const std::string& path) {
    auto& r = ring();
    if (path == r.file) return;
    if (!SystemVersionBelow(6) && !r.interruptionWatch)
        r.interruptionWatch = NSNotificationCenter::defaultCenter().addObserver(
            AVAudioSessionInterruptionNotification, [](const NSNotification& n) {
                if (integerValue(jsonAt(n.userInfo(), AVAudioSessionInterruptionTypeKey)) == 0)
                    AVAudioSession::sharedInstance()->setActive(true);
            });
    AVAudioSession::sharedInstance()->setCategory(AVAudioSessionCategoryAmbient);
    r.file = path;
    auto player = AVAudioPlayer::playerWithContentsOfURL(path);
    if (player) {
        player->numberOfLoops = -1;
        player->prepareToPlay();
    }
    if (r.file != path) return;   // replaced meanwhile
    r.player = player;
    if (r.ringing && r.player) {
        r.ringing = false;
        IncomingRingStart();
    }
}

void IncomingRingStart() {
    auto& r = ring();
    r.ringing = true;
    if (!r.player) return;
    auto session = AVAudioSession::sharedInstance();
    session->setActive(false);
    session->setCategory(AVAudioSessionCategorySoloAmbient);
    // A volume button press silences the ring, as on the platform's own calls.
    r.volumeWatch = session->observeOutputVolume([](float) { RunLoop::main().post([] { IncomingRingStop(); }); });
    session->setActive(true);
    const auto generation = ++r.generation;
    AudioServicesPlaySystemSound(kVibrate);
    vibrateAgainLater(generation);
    r.player->numberOfLoops = -1;
    r.player->setCurrentTime(0);
    r.player->play();
}

void IncomingRingStop() {
    auto& r = ring();
    if (!r.ringing) return;
    r.ringing = false;
    r.volumeWatch.reset();
    ++r.generation;
    if (r.player) r.player->stop();
}

void IncomingRingRestoreAudioSession() {
    auto session = AVAudioSession::sharedInstance();
    session->setActive(false, AVAudioSessionSetActiveOptionNotifyOthersOnDeactivation);
    session->setCategory(AVAudioSessionCategoryAmbient);
    session->setActive(true);
}

void CallIncoming::setRingFile(const std::string& path) { IncomingRingSetFile(path); }
std::string CallIncoming::ringFile() { return ring().file; }
bool CallIncoming::isRinging() { return ring().ringing; }

// ---- pending calls ---------------------------------------------------------------------------

std::vector<std::uint32_t> CallIncoming::pendingSessions() {
    std::vector<std::uint32_t> out;
    for (const auto& e : pending()) out.push_back(e->sessId);
    return out;
}

void CallIncoming::callIncoming(std::uint32_t sess) {
    auto entry = std::make_shared<CallIncoming>();
    pending().push_back(entry);
    entry->setSessId(sess);
}

void CallIncoming::setSessId(std::uint32_t sess) {
    sessId = sess;
    CallBeginBackgroundTask(kIncomingSlot);
    std::string name, uri;
    SessGetPeerUri(sess, name, uri);
    if (uri.empty()) return;
    phone = uri;
    if (uri.rfind("tel:", 0) == 0) return;   // a phone number: the call screen takes it later
    present();
}

void CallIncoming::present() {
    auto screen = CallingViewControllerShared();
    auto self = entryFor(sessId);
    if (screen->isCalling()) {
        screen->incoming(sessId, true);
        if (self) removeEntry(self);
        Mtc_CallAlert(sessId, 0, EN_MTC_CALL_ALERT_ANSWER, false);
        CallEndBackgroundTask(kIncomingSlot);
        return;
    }
    if (UIApplication::sharedApplication().applicationState() != UIApplicationState::Active) {
        incomingNotification = CallIncomingLocalNotification(sessId);
        LocalNotifications::presentLocalNotificationNow(incomingNotification);
        Mtc_CallAlert(sessId, 0, EN_MTC_CALL_ALERT_RING, false);
        IncomingRingStart();
        CallEndBackgroundTask(kIncomingSlot);
        return;
    }
    screen->incoming(sessId, true);
    if (self) removeEntry(self);
    Mtc_CallAlert(sessId, 0, EN_MTC_CALL_ALERT_RING, false);
    CallEndBackgroundTask(kIncomingSlot);
}

void CallIncoming::cancelNotification() {
    if (!incomingNotification) return;
    LocalNotifications::cancelLocalNotification(incomingNotification);
    incomingNotification.reset();
    IncomingRingStop();
    IncomingRingRestoreAudioSession();
}

void CallIncoming::becomeActive() {
    auto copy = pending();
    for (const auto& e : copy) {
        e->cancelNotification();
        CallingViewControllerShared()->incoming(e->sessId, false);
        removeEntry(e);
    }
}

void CallIncoming::callTermed(std::uint32_t sess) {
    auto e = entryFor(sess);
    if (!e) return;
    e->cancelNotification();
    removeEntry(e);
}

void CallIncoming::callAnswer(std::uint32_t sess) {
    auto e = entryFor(sess);
    if (!e) return;
    e->cancelNotification();
    CallingViewControllerShared()->callIncomingAnswer(sess);
    removeEntry(e);
}

void CallIncoming::callDecline(std::uint32_t sess) {
    auto e = entryFor(sess);
    if (!e) return;
    e->cancelNotification();
    CallingViewControllerShared()->callIncomingDecline(sess);
    removeEntry(e);
}

void CallIncoming::logouted() {
    auto copy = pending();
    for (const auto& e : copy) e->cancelNotification();
    pending().clear();
    IncomingRingStop();
}

void CallIncoming::resetForTests() {
    pending().clear();
    auto& r = ring();
    r.volumeWatch.reset();
    r.interruptionWatch.reset();
    r.player.reset();
    r.file.clear();
    r.ringing = false;
    ++r.generation;
}

// ---- audio session keeper and the regular-call offer ------------------------------------------

std::shared_ptr<MtcRing> MtcRing::create() {
    auto ring = std::make_shared<MtcRing>();
    std::weak_ptr<MtcRing> weak = ring;
    NSNotificationCenter::defaultCenter().addObserver(ring, AVAudioSessionInterruptionNotification, [weak](const NSNotification& n) {
        if (auto r = weak.lock()) r->audioSessionInterruption(n);
    });
    return ring;
}

MtcRing::~MtcRing() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void MtcRing::audioSessionInterruption(const NSNotification& notification) {
    const auto type = static_cast<unsigned long>(longLongValue(jsonAt(notification.userInfo(), AVAudioSessionInterruptionTypeKey)));
    if (type == static_cast<unsigned long>(AVAudioSessionInterruptionType::Ended)) AVAudioSession::sharedInstance()->setActive(true);
}

void MtcCallCheckNetDelegate::alertViewClickedButtonAtIndex(UIAlertView& alertView, NSInteger buttonIndex) {
    if (alertView.buttonTitleAtIndex(buttonIndex) == QMLocalizedStringFromTable("Regular Call", "Justalk")) DialPhoneNumber(phone);
}
