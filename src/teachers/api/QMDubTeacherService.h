#pragma once
// The voice-teacher list by pages. The service holds no state.
#include "src/net/QMBaseService.h"
#include "src/net/QMEndpoint.h"

class QMDubTeacherModel;

class QMDubTeacherService : public QMBaseService {
public:
    // GET "voiceTeacher_teacher_list" with "start" and "rows"; a list of QMDubTeacherModel.
    void queryTeachersWithStart(long start, long rows, QMSuccess<QMList<QMDubTeacherModel>> success,
                                QMFailure failure);
};
