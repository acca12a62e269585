#pragma once
// The voice-teacher requests: the teacher list, the online switch and its queries, the online
// notice and the teacher's price. The services hold no state; every outcome goes to the
// caller's callbacks.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "src/net/QMEndpoint.h"

#include <string>

class QMDubTeacherModel;
class QMTeacherStatueRootModel;

class QMDubTeacherService : public Object {
public:
    // GET "voiceTeacher_teacher_list" with "start" and "rows"; a list of QMDubTeacherModel.
    void queryTeachersWithStart(long start, long rows, QMSuccess<QMList<QMDubTeacherModel>> success,
                                QMFailure failure);
};

class QMTeacherOnlineService : public Object {
public:
    // POST "voiceTeacher_tch_online" with "type" 1 (online) or 2 (offline); the whole reply.
    void setTeacherOnline(bool online, QMSuccess<QMRawData> success, QMFailure failure);
    // The same request sent fire-and-forget and blocking; the callbacks are never called.
    void setSycTeacherOnline(bool online, QMSuccess<QMRawData> success, QMFailure failure);
    // POST "voiceTeacher_is_online" with "tch_id"; the whole reply ("data"."is_online" 2 = online).
    void queryIsOnlineTeacherID(const std::string& teacherID, QMSuccess<QMRawData> success, QMFailure failure);
    // POST "voiceTeacher_is_teacher" with the given parameters (null for none); the whole reply
    // as QMTeacherStatueRootModel.
    void queryIsTeacherOrStudent(const Json& parameters, QMSuccess<QMTeacherStatueRootModel> success,
                                 QMFailure failure);
};

class QMTeacherOnlineNoticeService : public Object {
public:
    // POST "voiceTeacher_onlineNotice" with the given parameters; the whole reply.
    void setTeacherOnlineNotice(const Json& parameters, QMSuccess<QMRawData> success, QMFailure failure);
};

class QMTeacherChangePriceServer : public Object {
public:
    // POST "voiceTeacher_up_price" with the given parameters; the whole reply.
    void postTeacherChangePrice(const Json& parameters, QMSuccess<QMRawData> successBlock, QMFailure failBlock);
    // GET "voiceTeacher_priceList" with the given parameters; the whole reply.
    void queryTeacherPriceList(const Json& parameters, QMSuccess<QMRawData> successBlock, QMFailure failBlock);
};
