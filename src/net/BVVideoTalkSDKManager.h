#pragma once
// The video-call library's facade, in the least form the account code needs until the call
// library itself is built: logging the app's account into the call kit and out of it.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

class BVVideoTalkSDKManager : public Object {
public:
    static constexpr int kProjectType = 2;   // this application in the call kit

    static std::shared_ptr<BVVideoTalkSDKManager> shareInstance();

    // Does nothing without a user id (missing or empty); a number becomes decimal text. Records
    // event 1000 in the remote event log and signs the kit account "tm_<uid>_<ucid>" in.
    void loadAVSDKConfigWithUid(const Json& uid, const std::string& ucid);
    // Logs the current account out and remembers its kit user id as the last one logged out.
    static void Logout();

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
};
