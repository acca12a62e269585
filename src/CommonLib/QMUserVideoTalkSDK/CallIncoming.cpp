#include "src/CommonLib/QMUserVideoTalkSDK/CallIncoming.h"

#include "platform/device/UILocalNotification.h"
#include "platform/ui/UIWindow.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallingViewController.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MtcCallGlue.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {
struct State {
    std::string ringFile;
    bool ringing = false;
    // Sessions waiting for the application to become active, with their notifications.
    std::vector<std::pair<std::uint32_t, std::shared_ptr<UILocalNotification>>> pending;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void CallIncoming::setRingFile(const std::string& path) { state().ringFile = path; }
std::string CallIncoming::ringFile() { return state().ringFile; }
bool CallIncoming::isRinging() { return state().ringing; }
void CallIncoming::IncomingRingStart() { state().ringing = true; }
void CallIncoming::IncomingRingStop() { state().ringing = false; }

std::vector<std::uint32_t> CallIncoming::pendingSessions() {
    std::vector<std::uint32_t> out;
    for (const auto& p : state().pending) out.push_back(p.first);
    return out;
}

void CallIncoming::callIncoming(std::uint32_t sessId) {
    auto& app = UIApplication::sharedApplication();
    if (app.applicationState() == UIApplicationState::Active) {
        CallingViewControllerShared()->incoming(sessId, true);
        return;
    }
    auto note = CallIncomingLocalNotification(sessId);
    LocalNotifications::presentLocalNotificationNow(note);
    state().pending.emplace_back(sessId, note);
    IncomingRingStart();
}

void CallIncoming::callTermed(std::uint32_t sessId) {
    auto& pending = state().pending;
    auto it = std::find_if(pending.begin(), pending.end(), [&](const auto& p) { return p.first == sessId; });
    if (it == pending.end()) return;
    LocalNotifications::cancelLocalNotification(it->second);
    pending.erase(it);
    if (pending.empty()) IncomingRingStop();
}

void CallIncoming::becomeActive() {
    auto pending = state().pending;
    for (const auto& [sess, note] : pending) {
        LocalNotifications::cancelLocalNotification(note);
        CallingViewControllerShared()->incoming(sess, false);
        auto& list = state().pending;
        list.erase(std::remove_if(list.begin(), list.end(), [s = sess](const auto& p) { return p.first == s; }), list.end());
    }
}

void CallIncoming::logouted() {
    for (const auto& p : state().pending) LocalNotifications::cancelLocalNotification(p.second);
    state().pending.clear();
    IncomingRingStop();
}

void CallIncoming::resetForTests() { state() = State(); }
