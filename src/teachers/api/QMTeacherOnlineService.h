#pragma once
// The voice-teacher queries: whether a teacher is online, and whether the user is a teacher.
// The service holds no state; every outcome goes to the caller's callbacks.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "src/net/QMEndpoint.h"

#include <string>

class QMDubTeacherModel;
class QMTeacherStatueRootModel;

class QMTeacherOnlineService : public Object {
public:
    // POST "voiceTeacher_is_online" with "tch_id"; the whole reply ("data"."is_online" 2 = online).
    void queryIsOnlineTeacherID(const std::string& teacherID, QMSuccess<QMRawData> success, QMFailure failure);
    // POST "voiceTeacher_is_teacher" with the common parameters only; the whole reply as
    // QMTeacherStatueRootModel.
    void queryIsTeacherOrStudent(QMSuccess<QMTeacherStatueRootModel> success, QMFailure failure);
};
