#include "src/teachers/api/QMCommentTeacherService.h"

#include "platform/core/Json.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/teachers/api/QMTeacherEndpoints.h"

void QMCommentTeacherService::queryCommentTeacher(const QMTeacherEndpoints::RatingParams& params,
                                                  QMSuccess<QMBaseRootModel> success, QMFailure failure) {
    QMTeacherEndpoints::voiceComments.send(params, std::move(success), std::move(failure));
}

void QMCommentTeacherService::queryCommentForeignTeacher(const QMTeacherEndpoints::RatingParams& params, QMSuccess<QMBaseRootModel> success,
                                                         QMFailure failure) {
    QMTeacherEndpoints::foreignComments.send(params, std::move(success), std::move(failure));
}

void QMCommentTeacherService::queryReportUrl(const QMTeacherEndpoints::ReportParams& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMTeacherEndpoints::report.send(params, std::move(success), std::move(failure));
}

void QMCommentTeacherService::submitCourseComments(const QMTeacherEndpoints::RatingParams& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMTeacherEndpoints::lessonComments.send(params, std::move(success), std::move(failure));
}
