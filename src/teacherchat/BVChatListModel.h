#pragma once
// The context of a chat or a call with a teacher: who talks to whom, the seconds the learner
// can pay for, and the lesson of a lesson call. A plain object whose fields its users fill.
//
// Least form: the fields the teachers' screens and call driver fill and read; completed by the
// teacher text chat feature (its conversation list).
#include "platform/core/Object.h"

#include <optional>
#include <string>
#include <vector>

class BVChatListModel : public Object {
public:
    std::optional<std::string> myUId;
    std::optional<std::string> myUCID;
    std::optional<std::string> myNickname;
    std::optional<std::string> myAvatarUrl;
    std::optional<std::string> targetUId;
    std::optional<std::string> targetUcid;
    std::optional<std::string> targetNickname;
    std::optional<std::string> targetAvatarUrl;
    long long time = 0;
    long long restTime = 0;          // paid call seconds left
    long long restPackageTime = 0;   // package seconds left
    long long isFreeChat = 0;        // the free-minutes mark
    std::optional<std::string> courseName;
    std::optional<std::string> courseID;
    std::optional<std::string> courseDownloadUrl;
    std::vector<std::string> cardImagePaths;   // local paths of the lesson cards
    std::optional<std::string> openID;
    // Left empty by the teachers' screens.
    std::optional<std::string> targetIDPrefix;
    std::optional<std::string> targetAvatarImageName;
    std::optional<std::string> subContent;
    long messageCount = 0;
};
