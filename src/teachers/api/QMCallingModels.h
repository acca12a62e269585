#pragma once
// Replies of the teacher-call requests and the two plain call-room models.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>

// The data of the foreign-teacher pre-check ("brivo_check_call").
class QMForeignTeacherCheckModel : public QMBaseRootModel {
public:
    long seconds = 0;        // "seconds": what the learner can pay for with this teacher
    long callStatus = 0;     // "call_status": 1 lets the call go ahead
    long limit = 0;          // "limit"
    long isFree = 0;         // "is_free"
    long isOnline = 0;       // "is_online"
    long isAttend = 0;       // "is_attend": passed on as the call's free flag
    std::string price;       // "price"
    std::string star;        // "star"
    std::string is_collect;  // "is_collect"
    std::string level_name;  // "level_name"
    QM_MODEL(QMForeignTeacherCheckModel)
};

class QMStartCallModel : public QMBaseModel {
public:
    long cid = 0;                // "cid"
    long tch_id = 0;             // "tch_id"
    long available_time = 0;     // "available_time"
    long limit_time = 0;         // "limit_time"
    long userid = 0;             // "uid"
    std::string moneyLimit;      // "enough_money"
    std::string avaterMoney;     // "total_money"
    std::string nickName;        // "nickname"
    std::string avatarImageUrl;  // "avatar"
    QM_MODEL(QMStartCallModel)
};

// The whole reply of the voice-teacher pre-check and its neighbours.
class QMStartCallTopModel : public QMBaseRootModel {
public:
    std::shared_ptr<QMStartCallModel> startCallModel;   // "data"
    QM_MODEL(QMStartCallTopModel)
};

class QMCalllingTimeModel : public QMBaseModel {
public:
    long seconds = 0;        // "seconds"
    long limit = 0;          // "limit"
    long isFree = 0;         // "is_free"
    long isOnline = 0;       // "is_online"
    std::string price;
    std::string star;
    std::string is_collect;
    std::string level_name;
    QM_MODEL(QMCalllingTimeModel)
};

class QMCallingTopTimeModle : public QMBaseRootModel {
public:
    std::shared_ptr<QMCalllingTimeModel> callingTimeModel;   // "data"
    QM_MODEL(QMCallingTopTimeModle)
};

// The data of the end-of-call report "brivo_call_info". Its table leaves out the root's keys,
// so "status" and "message" are read under their own names.
class QMForeignTeacherEndInfoModel : public QMBaseRootModel {
public:
    std::string userID;          // "userID"
    long cid = 0;                // "cid"
    long totalOnline = 0;        // "total_online"
    std::string star;            // "star"
    std::string minutes;         // "minutes"
    std::string amount;          // "amount"
    double price = 0;            // "price"
    double prize = 0;            // "prize"
    std::string avatarUrl;       // "stu_avatar"
    std::string nickName;        // "stu_nickname"
    std::string shareUrl;        // "share_url"
    std::string shareTitle;      // "share_title"
    std::string shareContent;    // "share_content"
    std::string sharePicUrl;     // "share_pic"
    long callId = 0;             // "callId"
    QM_MODEL(QMForeignTeacherEndInfoModel)
};

// A call room seen from the learner's side (not mapped from JSON).
class QMChatRoomModel : public Object {
public:
    std::string toUserId;        // the called teacher's user id
    std::string toUserUcid;
    std::string chatId;
    std::string nickName;
    std::string headImageURL;
    unsigned long availableTime = 0;
    unsigned long limitTime = 0;
    unsigned long intTalkingTime = 0;
    std::string wavFilenamePath;
};

// A call room of a teacher (not mapped from JSON); builders set `type` "1".
class BVChatRoomModel : public Object {
public:
    std::string avatarUrl;
    std::string nickname;
    std::string tch_id;
    std::string tch_ucid;
    std::string uc_id;
    unsigned long restTime = 0;
    unsigned long limitTime = 0;
    std::string type;
    std::string cid;
    unsigned long intCallingTime = 0;
    long tradeNum = 0;
    double consumeAmount = 0;
    unsigned long packageTime = 0;
    int dimissType = 0;
    unsigned long miniCourseID = 0;
};
