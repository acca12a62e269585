#pragma once
// The reply of the foreign-teacher pre-check and the two plain call-room models.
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
