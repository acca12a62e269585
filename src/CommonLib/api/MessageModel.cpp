#include "src/CommonLib/api/MessageModel.h"

#include "platform/store/Sandbox.h"
#include "src/CommonLib/api/BVJusTalkConfigHandler.h"

#include "platform/core/Clock.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

namespace {

std::mutex messageClockMutex;
std::int64_t lastMessageStamp = 0;

}  // namespace

std::optional<std::string> MessageModel::userID() const { return BVJusTalkConfigHandler::GetUidWithJustalkID(msgByIdentify); }
std::optional<std::string> MessageModel::userUCID() const { return BVJusTalkConfigHandler::GetUCIDWithJustalkID(msgByIdentify); }
std::optional<std::string> MessageModel::userTargetID() const {
    return BVJusTalkConfigHandler::GetUidWithJustalkID(msgTargetIdentify);
}
std::optional<std::string> MessageModel::userTargetUCID() const {
    return BVJusTalkConfigHandler::GetUCIDWithJustalkID(msgTargetIdentify);
}
std::optional<std::string> MessageModel::targetIDPrefix() const {
    return BVJusTalkConfigHandler::GetIDPrefixWithJustalkID(msgTargetIdentify);
}

std::optional<std::string> MessageModel::picFileName() const {
    const std::string& path = !thumbnailPicPath.empty() ? thumbnailPicPath : originPicPath;
    if (path.empty()) return std::nullopt;
    std::string name = std::filesystem::path(path).filename().string();
    const std::string home = NSHomeDirectory();
    auto underscore = name.find('_');
    if (path.size() > home.size() && path.compare(0, home.size(), home) == 0 && underscore != std::string::npos)
        return name.substr(underscore + 1);
    return name;
}

std::string MessageModel::pictureFolder() {
    const std::string folder = Sandbox::cachesPath() + "/.picmessage/";
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) std::filesystem::create_directory(folder, ec);
    return folder;
}

std::int64_t MessageModel::nextTimestamp() {
    std::lock_guard lock(messageClockMutex);
    const auto now = static_cast<std::int64_t>(Clock::now());
    lastMessageStamp = lastMessageStamp < now ? now : lastMessageStamp + 1;
    return lastMessageStamp;
}

void MessageModel::raiseTimestampAbove(std::int64_t stamp) {
    std::lock_guard lock(messageClockMutex);
    lastMessageStamp = std::max(lastMessageStamp, stamp);
}

void MessageModel::resetClockForTests() {
    std::lock_guard lock(messageClockMutex);
    lastMessageStamp = 0;
}
