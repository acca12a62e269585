#include "src/teachers/api/QMCommentTeacherService.h"

#include "platform/core/Json.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/teachers/api/QMTeacherEndpoints.h"

void QMCommentTeacherService::queryCommentTeacher(const Json& params, QMSuccess<QMBaseRootModel> success,
                                                  QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::voiceComments, params, std::move(success), std::move(failure));
}

void QMCommentTeacherService::queryCommentForeignTeacher(const Json& params, QMSuccess<QMBaseRootModel> success,
                                                         QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::foreignComments, params, std::move(success), std::move(failure));
}

void QMCommentTeacherService::queryReportUrl(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::report, params, std::move(success), std::move(failure));
}

void QMCommentTeacherService::submitCourseComments(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::lessonComments, params, std::move(success), std::move(failure));
}
