#pragma once
// What the teacher-chat screen tests share: the conversation of the student "Lin" (1001) with
// the teacher "Ms Wu", and messages as the store keeps them.
#include "src/teacherchat/api/BVChatCache.h"
#include "src/teacherchat/api/BVChatListModel.h"

#include <memory>
#include <string>

inline std::shared_ptr<BVChatListModel> chatRoomWith(const std::string& peer) {
    auto m = std::make_shared<BVChatListModel>();
    m->targetUId = peer;
    m->targetUcid = "3";
    m->targetNickname = "Ms Wu";
    m->myUId = "1001";
    m->myUCID = "77";
    m->myNickname = "Lin";
    return m;
}

// A message with the teacher "88"; the sending status follows `failed` unless one is given.
inline BVChatMessageModel chatMessage(long long stamp, int type, bool mine, const std::string& content, bool failed = false,
                                      const std::string& picture = "", int status = -1) {
    BVChatMessageModel m;
    m.userID = "88";
    m.timestamp = stamp;
    m.messageType = type;
    m.isMy = mine;
    m.content = content;
    m.isFailed = failed;
    m.messageStutus = status >= 0 ? status : failed ? 2 : 1;
    m.messagePicFileName = picture;
    return m;
}
