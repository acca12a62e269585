#include "src/teachers/api/QMApplyForTeacherService.h"

#include "platform/core/Json.h"
#include "src/teachers/api/QMTeacherEndpoints.h"

void QMApplyForTeacherService::queryQualificationWithSuccess(QMSuccess<QMRawData> success, QMFailure failure) {
    QMTeacherEndpoints::applyPrivilege.send(QMNoParams{}, std::move(success), std::move(failure));
}

void QMApplyForTeacherService::queryToApplyForTeacherWithSuccessBlock(QMSuccess<QMRawData> successBlock,
                                                                      QMFailure failBlock) {
    QMTeacherEndpoints::applyAdd.send(QMNoParams{}, std::move(successBlock), std::move(failBlock));
}

void QMApplyForTeacherService::queryQualificationWithSuccessBlock(QMSuccess<QMRawData> successBlock,
                                                                  QMFailure failBlock) {
    QMTeacherEndpoints::applyPrivilegeWhole.send(QMNoParams{}, std::move(successBlock), std::move(failBlock));
}
