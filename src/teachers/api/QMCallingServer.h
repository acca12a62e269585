#pragma once
// The teacher-call requests: the pre-checks that tell a screen whether a call may go ahead and
// how many seconds the learner can pay for, the report of a foreign teacher's call, and the
// voice-teacher call road (begin, cancel, answer, end, the teacher coming, whether to send).
// The service only sends and hands the reply over; every decision on it belongs to the calling
// screen.
//
// Whole-reply operations hand success the reply mapped to their model (raw where none);
// envelope operations hand success the reply's data mapped on status 1, raw otherwise.
#include "src/net/QMBaseService.h"

#include <functional>
#include <memory>
#include <string>

class QMForeignTeacherCheckModel;
class QMForeignTeacherEndInfoModel;
class QMStartCallTopModel;

namespace QMTeacherEndpoints {
struct CallParams;
struct ForeignCheckCallParams;
struct VoiceCheckCallParams;
}

class QMCallingServer : public QMBaseService {
public:
    // "voiceTeacher_check_call" (whole reply: QMStartCallTopModel), "uc_id" set to the learner's
    // common id ("0" without one).
    void postcallingCheckAll(const QMTeacherEndpoints::VoiceCheckCallParams& parameters,
                             QMSuccess<QMStartCallTopModel> successBlock, QMFailure failBlock);
    // "brivo_check_call" (data: QMForeignTeacherCheckModel), "uc_id" set as above.
    void postForeignTeachercallingCheckAll(const QMTeacherEndpoints::ForeignCheckCallParams& parameters,
                                           QMSuccess<QMForeignTeacherCheckModel> success, QMFailure failure);
    // "brivo_call_info" (data: QMForeignTeacherEndInfoModel).
    void PostForeignTeacherEndInfo(const QMTeacherEndpoints::CallParams& parameters,
                                   QMSuccess<QMForeignTeacherEndInfoModel> success, QMFailure failure);
    // "voiceTeacher_call_begin" (whole reply: QMStartCallTopModel).
    void postCallingStart(const QMTeacherEndpoints::CallParams& parameters, QMSuccess<QMStartCallTopModel> successBlock,
                          QMFailure failBlock);
    // "voiceTeacher_call_cancel", the whole reply raw.
    void postCallingCancel(const QMTeacherEndpoints::CallParams& parameters, QMSuccess<QMRawData> successBlock,
                           QMFailure failBlock);
    // "voiceTeacher_answer_begin", the whole reply raw.
    void postTalkingBegin(const QMTeacherEndpoints::CallParams& parameters, QMSuccess<QMRawData> successBlock,
                          QMFailure failBlock);
    // "voiceTeacher_answer_end", the whole reply raw.
    void postTalkingEnd(const QMTeacherEndpoints::CallParams& parameters, QMSuccess<QMRawData> successBlock,
                        QMFailure failBlock);
    // "voiceTeacher_tch_come" (whole reply: QMStartCallTopModel).
    void postIsTeacherComing(const QMTeacherEndpoints::CallParams& parameters,
                             QMSuccess<QMStartCallTopModel> successBlock, QMFailure failBlock);
    // "voiceTeacher_if_send" (whole reply: QMStartCallTopModel).
    void postIsVoiceTeacherIfSend(const QMTeacherEndpoints::CallParams& parameters,
                                  QMSuccess<QMStartCallTopModel> successBlock, QMFailure failBlock);

    // The learner's common id as the pre-checks send it under "uc_id".
    static std::string commonUserIdOrZero();
};
