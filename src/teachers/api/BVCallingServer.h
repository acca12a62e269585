#pragma once
// The learner-side call notices and call-time queries of the older teacher call road, each of a
// teacher ("tch_id"). Every operation hands success the whole reply (raw, or a
// QMCallingTopTimeModle for the call-time queries).
#include "platform/core/Object.h"
#include "src/net/QMEndpoint.h"

#include <string>

class QMCallingTopTimeModle;

namespace QMTeacherEndpoints {
struct TeacherParams;
}

class BVCallingServer : public Object {
public:
    using TimeSuccess = QMSuccess<QMCallingTopTimeModle>;
    using Params = QMTeacherEndpoints::TeacherParams;
    void postCallingStart(const Params& parameters, QMSuccess<QMRawData> successBlock, QMFailure failBlock);      // "user_callingstart"
    void postCallingCancel(const Params& parameters, QMSuccess<QMRawData> successBlock, QMFailure failBlock);     // "user_callingcancel"
    void postForeignCallingChattime(const Params& parameters, TimeSuccess successBlock, QMFailure failBlock);     // "brivo_user_chattime"
    void postChineseCallingChattime(const Params& parameters, TimeSuccess successBlock, QMFailure failBlock);     // "voiceTeacher_user_chattime"
    void postChatingBegin(const Params& parameters, QMSuccess<QMRawData> successBlock, QMFailure failBlock);      // "user_chattingbegin"
    void postChatingEnd(const Params& parameters, QMSuccess<QMRawData> successBlock, QMFailure failBlock);        // "user_chattingend"
    void postSendMsgToTeacher(const Params& parameters, QMSuccess<QMRawData> successBlock, QMFailure failBlock);  // "user_sendmsg"
};
