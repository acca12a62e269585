#include "src/teachers/voice/QMApplyForTeacherService.h"

#include "platform/core/Json.h"

void QMApplyForTeacherService::queryQualificationWithSuccess(QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(applyPrivilege, Json::object(), std::move(success), std::move(failure));
}

void QMApplyForTeacherService::queryToApplyForTeacherWithSuccessBlock(QMSuccess<QMRawData> successBlock,
                                                                      QMFailure failBlock) {
    QMRequest::send(applyAdd, Json::object(), std::move(successBlock), std::move(failBlock));
}

void QMApplyForTeacherService::queryQualificationWithSuccessBlock(QMSuccess<QMRawData> successBlock,
                                                                  QMFailure failBlock) {
    QMRequest::send(applyPrivilegeWhole, Json::object(), std::move(successBlock), std::move(failBlock));
}
