#pragma once
// The teacher-call requests: the pre-checks that tell a screen whether a call may go ahead and
// how many seconds the learner can pay for, and the voice-teacher call notices. The service
// only sends and hands the reply over; every decision on it belongs to the calling screen.
//
// Whole-reply operations hand success the reply mapped to their model (raw where none);
// envelope operations hand success the reply's data mapped on status 1, raw otherwise.
#include "src/net/QMBaseService.h"

#include <functional>
#include <memory>

class QMForeignTeacherCheckModel;
class QMForeignTeacherEndInfoModel;
class QMStartCallTopModel;

class QMCallingServer : public QMBaseService {
public:

    // "voiceTeacher_check_call", "uc_id" set to the learner's common id ("0" without one).
    void postcallingCheckAll(Json parameters, QMSuccess<QMStartCallTopModel> successBlock, QMFailure failBlock);
    // "brivo_check_call" (data: QMForeignTeacherCheckModel), "uc_id" set as above.
    void postForeignTeachercallingCheckAll(Json parameters, QMSuccess<QMForeignTeacherCheckModel> success,
                                           QMFailure failure);
    // "brivo_call_info" (data: QMForeignTeacherEndInfoModel).
    void PostForeignTeacherEndInfo(const Json& parameters, QMSuccess<QMForeignTeacherEndInfoModel> success,
                                   QMFailure failure);
    // "voiceTeacher_call_begin".
    void postCallingStart(const Json& parameters, QMSuccess<QMStartCallTopModel> successBlock, QMFailure failBlock);
    // "voiceTeacher_call_cancel", raw.
    void postCallingCancel(const Json& parameters, QMSuccess<QMRawData> successBlock, QMFailure failBlock);
    // "voiceTeacher_answer_begin", raw.
    void postTalkingBegin(const Json& parameters, QMSuccess<QMRawData> successBlock, QMFailure failBlock);
    // "voiceTeacher_answer_end", raw.
    void postTalkingEnd(const Json& parameters, QMSuccess<QMRawData> successBlock, QMFailure failBlock);
    // "voiceTeacher_tch_come".
    void postIsTeacherComing(const Json& parameters, QMSuccess<QMStartCallTopModel> successBlock, QMFailure failBlock);
    // "voiceTeacher_if_send".
    void postIsVoiceTeacherIfSend(const Json& parameters, QMSuccess<QMStartCallTopModel> successBlock,
                                  QMFailure failBlock);

    // The learner's common id as the pre-checks send it under "uc_id".
    static std::string commonUserIdOrZero();
};
