#pragma once
// The chat room model of one conversation or call with a teacher: who talks to whom, the
// latest message and unread count of a conversation row, the seconds the learner can pay for,
// and the lesson of a lesson call. A plain object whose fields its users fill.
#include "platform/core/Object.h"

#include <optional>
#include <string>
#include <vector>

struct BVChatMessageModel;

class BVChatListModel : public Object {
public:
    std::optional<std::string> myUId;
    std::optional<std::string> myUCID;
    std::optional<std::string> myAvatarUrl;
    std::optional<std::string> myNickname;
    std::vector<BVChatMessageModel> messageList;   // the messages the chat screen shows
    std::optional<std::string> targetUId;          // the teacher's uid: the conversation key
    std::optional<std::string> targetUcid;
    std::optional<std::string> targetIDPrefix;     // the teacher's call-kit account prefix
    std::optional<std::string> targetAvatarUrl;
    std::optional<std::string> targetAvatarImageName;   // a resource image shown instead of a URL
    std::optional<std::string> targetNickname;
    std::optional<std::string> subContent;         // preview of the latest message
    long long time = 0;                            // seconds since 1970 of the latest message
    std::optional<std::string> messageCount;       // unread count as decimal text
    long long restTime = 0;          // paid call seconds left
    long long restPackageTime = 0;   // package seconds left
    long long isFreeChat = 0;        // the free-minutes mark
    std::optional<std::string> courseName;
    std::optional<std::string> courseID;
    std::optional<std::string> courseDownloadUrl;
    std::vector<std::string> cardImagePaths;   // local paths of the lesson cards
    std::optional<std::string> openID;

    BVChatListModel();
    ~BVChatListModel() override;
    // The teacher's call-kit account id "prefix_uid_ucid" ("bv" when no prefix is set, which
    // it then keeps); empty without uid or ucid.
    std::string unitePlatformID();
};
