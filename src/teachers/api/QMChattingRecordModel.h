#pragma once
// A learner's paid calls with teachers as the server keeps them: one row per call with a
// Chinese voice teacher, one row per call with a foreign teacher, and their whole-reply forms.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>
#include <vector>

// One call with a voice teacher. Lengths are in seconds; times in seconds since 1970.
class QMChattingRecordModel : public QMBaseModel {
public:
    long cid = 0;              // "id": sent as "cid" to delete the record
    long teacherId = 0;        // "tch_id": equal to the viewer's user id when the viewer taught
    std::string roomId;        // "room_id"
    long uid = 0;              // "uid": the learner of the call
    long ucId = 0;             // "uc_id"
    std::string price;         // "price": decimal text, shown as received
    long fundType = 0;         // "fund_type": 1 income, 2 consumption
    long beginTime = 0;        // "begin_time"
    long endTime = 0;          // "end_time"
    long createTime = 0;       // "create_time"
    std::string nickname;      // "nickname"
    long minutes = 0;          // "minutes": the call's length in seconds
    std::string avatar;        // "avatar"
    std::string shareURL;      // "share_url"
    std::string fileAudio;     // "file_audio"
    long connectStatus = 0;    // "status": 0 or 1 not connected, 2 connected and billed
    QM_MODEL(QMChattingRecordModel)
};

// One call with a foreign teacher.
class QMForeignChatRecordModel : public QMBaseModel {
public:
    long cid = 0;                   // "id": sent as "cid" to delete the record
    long teacherId = 0;             // "tch_id"
    long teacherUcid = 0;           // "tch_ucid"
    std::string teacherNickName;    // "tch_nickname"
    std::string teacherAvatar;      // "tch_avatar"
    long uid = 0;                   // "uid"
    std::string userAvatar;         // "avatar"
    std::string content;            // "content"
    std::string teacherStar;        // "teach_star"
    long minutes = 0;               // "minutes": the call's length in seconds
    long creatTime = 0;             // "create_time"
    double amount = 0;              // "amount": yuan spent
    std::string teacherComment;     // "tch_comment"
    long status = 0;                // "status": negative when the call was not connected
    QM_MODEL(QMForeignChatRecordModel)
};

class QMChattingRecordRootModel : public QMBaseRootModel {
public:
    std::vector<std::shared_ptr<QMChattingRecordModel>> datas;   // "data"
    QM_MODEL(QMChattingRecordRootModel)
};

class QMForeignChatRecordRootModel : public QMBaseRootModel {
public:
    std::vector<std::shared_ptr<QMForeignChatRecordModel>> datas;   // "data"
    QM_MODEL(QMForeignChatRecordRootModel)
};
