#pragma once
// The voice-teacher online switch and its queries: whether a teacher is online, and whether the
// user is a teacher. The service holds no state; every outcome goes to the caller's callbacks.
#include "platform/core/JsonFwd.h"
#include "src/net/QMBaseService.h"
#include "src/net/QMEndpoint.h"

#include <string>

class QMTeacherStatueRootModel;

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
