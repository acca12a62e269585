#include "src/CommonLib/QMUserVideoTalkSDK/MessageModel.h"

#include "platform/store/Sandbox.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVJusTalkConfigHandler.h"

#include <filesystem>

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
