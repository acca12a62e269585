#pragma once
// The voice-teacher requests: the teacher list, the online switch and its queries, the online
// notice and the teacher's price. The services hold no state; every outcome goes to the
// caller's callbacks.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "src/net/QMNetWorkManager.h"

#include <string>

class QMDubTeacherService : public Object {
public:
    // GET "voiceTeacher_teacher_list" with "start" and "rows"; data mapped to QMDubTeacherModel.
    void queryTeachersWithStart(long start, long rows, QMNetSuccess success, QMNetFailure failure);
};

class QMTeacherOnlineService : public Object {
public:
    // POST "voiceTeacher_tch_online" with "type" 1 (online) or 2 (offline); the reply's JSON.
    void setTeacherOnline(bool online, QMNetReplySuccess success, QMNetFailure failure);
    // The same request sent fire-and-forget and blocking; the callbacks are never called.
    void setSycTeacherOnline(bool online, QMNetReplySuccess success, QMNetFailure failure);
    // POST "voiceTeacher_is_online" with "tch_id"; the reply's JSON ("data"."is_online" 2 = online).
    void queryIsOnlineTeacherID(const std::string& teacherID, QMNetReplySuccess success, QMNetFailure failure);
    // POST "voiceTeacher_is_teacher" with the given parameters (null for none); QMTeacherStatueRootModel.
    void queryIsTeacherOrStudent(const Json& parameters, QMNetReplySuccess success, QMNetFailure failure);
};

class QMTeacherOnlineNoticeService : public Object {
public:
    // POST "voiceTeacher_onlineNotice" with the given parameters; the reply's JSON.
    void setTeacherOnlineNotice(const Json& parameters, QMNetReplySuccess success, QMNetFailure failure);
};

class QMTeacherChangePriceServer : public Object {
public:
    // POST "voiceTeacher_up_price" with the given parameters; the reply's JSON.
    void postTeacherChangePrice(const Json& parameters, QMNetReplySuccess successBlock, QMNetFailure failBlock);
    // GET "voiceTeacher_priceList" with the given parameters; the reply's JSON.
    void queryTeacherPriceList(const Json& parameters, QMNetReplySuccess successBlock, QMNetFailure failBlock);
};
