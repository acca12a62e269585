#pragma once
// The voice-teacher requests: the teacher list, the online switch and its queries, the online
// notice and the teacher's price. The services hold no state; every outcome goes to the
// caller's callbacks.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "src/net/QMBaseService.h"
#include "src/net/QMEndpoint.h"

#include <string>

class QMDubTeacherModel;
class QMTeacherStatueRootModel;

namespace QMTeacherEndpoints {
struct OnlineNoticeParams;
struct UpPriceParams;
}

class QMDubTeacherService : public QMBaseService {
public:
    // GET "voiceTeacher_teacher_list" with "start" and "rows"; a list of QMDubTeacherModel.
    void queryTeachersWithStart(long start, long rows, QMSuccess<QMList<QMDubTeacherModel>> success,
                                QMFailure failure);
};

class QMTeacherOnlineService : public QMBaseService {
public:
    // POST "voiceTeacher_tch_online" with "type" 1 (online) or 2 (offline); the whole reply.
    void setTeacherOnline(bool online, QMSuccess<QMRawData> success, QMFailure failure);
    // The same request sent fire-and-forget: only the common parameters are added (no signature,
    // no token gate), the call returns once the request has finished, and the callbacks are
    // never called.
    void setSycTeacherOnline(bool online, QMSuccess<QMRawData> success, QMFailure failure);
    // POST "voiceTeacher_is_online" with "tch_id"; the whole reply ("data"."is_online" 2 = online).
    void queryIsOnlineTeacherID(const std::string& teacherID, QMSuccess<QMRawData> success, QMFailure failure);
    // POST "voiceTeacher_is_teacher" with the common parameters only; the whole reply as
    // QMTeacherStatueRootModel.
    void queryIsTeacherOrStudent(QMSuccess<QMTeacherStatueRootModel> success, QMFailure failure);
};

class QMTeacherOnlineNoticeService : public QMBaseService {
public:
    // POST "voiceTeacher_onlineNotice" ("is_notice" "1" or "0"); the whole reply.
    void setTeacherOnlineNotice(const QMTeacherEndpoints::OnlineNoticeParams& parameters, QMSuccess<QMRawData> success,
                                QMFailure failure);
};

class QMTeacherChangePriceServer : public Object {
public:
    // POST "voiceTeacher_up_price" ("amount", yuan); the whole reply.
    void postTeacherChangePrice(const QMTeacherEndpoints::UpPriceParams& parameters, QMSuccess<QMRawData> successBlock,
                                QMFailure failBlock);
    // GET "voiceTeacher_priceList" with the common parameters; the whole reply.
    void queryTeacherPriceList(QMSuccess<QMRawData> successBlock, QMFailure failBlock);
};
