#include "src/teachers/api/QMTeacherOnlineService.h"

#include "platform/core/Json.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/teachers/api/QMDubTeacherModel.h"


void QMTeacherOnlineService::queryIsOnlineTeacherID(const std::string& teacherID, QMSuccess<QMRawData> success,
                                                    QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::onlineState, QMTeacherEndpoints::TeacherParams{teacherID}.json(), std::move(success), std::move(failure));
}

void QMTeacherOnlineService::queryIsTeacherOrStudent(QMSuccess<QMTeacherStatueRootModel> success, QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::teacherState, nullptr, std::move(success), std::move(failure));
}
