#pragma once
// The video-call library's facade, in the least form the account code needs until the call
// library itself is built: logging the app's account into the call kit and out of it.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class UIApplication;

// Writes one line to the real-time kit's log.
void QMVideoTalkLog(const std::string& line);
// The kit log's lines so far (newest last).
std::vector<std::string> QMVideoTalkLogLines();

class BVVideoTalkSDKManager : public Object {
public:
    static constexpr int kProjectType = 2;   // this application in the call kit

    static std::shared_ptr<BVVideoTalkSDKManager> shareInstance();

    // Does nothing without a user id (missing or empty); a number becomes decimal text. Records
    // event 1000 in the remote event log and signs the kit account "tm_<uid>_<ucid>" in.
    void loadAVSDKConfigWithUid(const Json& uid, const std::string& ucid);
    // Logs the current account out and remembers its kit user id as the last one logged out.
    static void Logout();

    // Starts the real-time kit, registers badge, sound and alert notification settings and
    // loads the library's texts for the project type.
    void InitTalkSDKWithApplication(UIApplication& application, int projectType, const Json& options);
    // The shell's events: 0 local notification (then every local notification is cancelled),
    // 1 entered background (the kit's own 600 s keep-alive handler replaces any other), 2 will
    // enter foreground (handler removed, connection refreshed), 3 became active (connection
    // refreshed), 5 device token (its hex text to the kit's push registration), 6 token
    // registration failed (logged).
    void application(UIApplication& application, int applicationType, const Json& msg);
    // Events the shell passed, in order (tests and the kit's own log read them).
    std::vector<int> applicationEvents() const;
    bool kitStarted() const;

    // The kit account logged in now ("tm_<uid>_<ucid>"), if any.
    std::optional<std::string> currentAccount() const;
    std::optional<std::string> currentUid() const;
    std::optional<std::string> currentUcid() const;
    std::optional<std::string> lastLoggedOutUid() const;

private:
    mutable std::mutex mutex_;
    std::optional<std::string> uid_;
    std::optional<std::string> ucid_;
    std::optional<std::string> lastLoggedOutUid_;
    std::vector<int> events_;
    bool kitStarted_ = false;
};
