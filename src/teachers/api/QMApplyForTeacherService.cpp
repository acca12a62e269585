#include "src/teachers/api/QMApplyForTeacherService.h"

#include "platform/core/Json.h"
#include "src/teachers/api/QMTeacherEndpoints.h"

void QMApplyForTeacherService::queryQualificationWithSuccess(QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::applyPrivilege, Json::object(), std::move(success), std::move(failure));
}

void QMApplyForTeacherService::queryToApplyForTeacherWithSuccessBlock(QMSuccess<QMRawData> successBlock,
                                                                      QMFailure failBlock) {
    QMRequest::send(QMTeacherEndpoints::applyAdd, Json::object(), std::move(successBlock), std::move(failBlock));
}

void QMApplyForTeacherService::queryQualificationWithSuccessBlock(QMSuccess<QMRawData> successBlock,
                                                                  QMFailure failBlock) {
    QMRequest::send(QMTeacherEndpoints::applyPrivilegeWhole, Json::object(), std::move(successBlock), std::move(failBlock));
}
