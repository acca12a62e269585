#include "src/teachers/api/QMDubTeacherService.h"

#include "platform/core/Json.h"
#include "src/teachers/api/QMDubTeacherModel.h"
#include "src/teachers/api/QMTeacherEndpoints.h"

void QMDubTeacherService::queryTeachersWithStart(long start, long rows, QMSuccess<QMList<QMDubTeacherModel>> success,
                                                 QMFailure failure) {
    QMTeacherEndpoints::voiceTeacherList.send({.start = start, .rows = rows}, std::move(success), std::move(failure));
}
