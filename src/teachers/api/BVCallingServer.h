#pragma once
// The learner-side call notices and call-time queries of the older teacher call road. Every
// operation sends its API with the caller's parameters and hands success the whole reply
// (raw, or a QMCallingTopTimeModle for the call-time queries).
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "src/net/QMEndpoint.h"

#include <functional>
#include <memory>
#include <string>

class QMCallingTopTimeModle;

class BVCallingServer : public Object {
public:

    using TimeSuccess = QMSuccess<QMCallingTopTimeModle>;
    void postCallingStart(const Json& parameters, QMSuccess<QMRawData> successBlock, QMFailure failBlock);      // "user_callingstart"
    void postCallingCancel(const Json& parameters, QMSuccess<QMRawData> successBlock, QMFailure failBlock);     // "user_callingcancel"
    void postForeignCallingChattime(const Json& parameters, TimeSuccess successBlock, QMFailure failBlock);     // "brivo_user_chattime"
    void postChineseCallingChattime(const Json& parameters, TimeSuccess successBlock, QMFailure failBlock);     // "voiceTeacher_user_chattime"
    void postChatingBegin(const Json& parameters, QMSuccess<QMRawData> successBlock, QMFailure failBlock);      // "user_chattingbegin"
    void postChatingEnd(const Json& parameters, QMSuccess<QMRawData> successBlock, QMFailure failBlock);        // "user_chattingend"
    void postSendMsgToTeacher(const Json& parameters, QMSuccess<QMRawData> successBlock, QMFailure failBlock);  // "user_sendmsg"
};

// The balance of a voice-teacher call: POST "voiceTeacher_balance" {"cid"}, whole reply raw.
class QMQueryChattingBalanceService : public Object {
public:
    void queryChattingBalanceWithCid(const std::string& cid, QMSuccess<QMRawData> success, QMFailure failure);
};
