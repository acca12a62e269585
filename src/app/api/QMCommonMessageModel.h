#pragma once
// One community message addressed to the user: a comment or reply (type 0), a like (1) or a
// new fan (2), as "messages_msglist" lists them, and the service that lists them.
#include "src/foundation/model/QMBaseModel.h"
#include "src/net/QMBaseService.h"
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>

class QMCommonMessageModel : public QMBaseModel {
public:
    std::string identifier;                 // "id"
    std::string userID;                     // "from_uid"
    std::optional<long long> status;        // "status": false shows the red dot
    std::string desc;                       // "content"
    std::optional<long long> messageType;   // "msg_type"
    unsigned long type = 0;                 // "type": "comments" 0, "supports" 1, "fans" 2
    std::string extendID;                   // "tyid": the work (0, 1) or the user (2)
    std::string commentID;                  // "comment_id"
    std::optional<long long> time;          // "create_time"
    std::string avatarURL;                  // "avatar"
    std::string name;                       // "nickname"
    std::optional<long long> isFollowing;   // "is_following"
    std::optional<long long> isFollowed;    // "is_follow"
    // Comment rows: the comment after the commenter's name, and the row's height.
    std::string commentContent;
    std::optional<double> heightNumber;

    // A comment row's split: the text before the first ":" becomes the name line with a
    // full-width colon, the rest the comment line; its height is measured within the screen
    // width − 100 in the H3 font.
    void splitComment();

    QM_MODEL(QMCommonMessageModel)
};

class QMSystemMessageService : public QMBaseService {
public:
    // The wire name of a kind: "comments", "supports", "fans", "" for any other.
    static std::string typeName(unsigned long type);
    // GET "messages_msglist" with "type", "start" and "rows", without the cache.
    static void getMessageWithType(unsigned long type, long start, long rows,
                                   QMSuccess<QMList<QMCommonMessageModel>> success, QMFailure failure);
};
