#include "src/teachers/rating/QMCommentTeacherService.h"

#include "platform/core/Json.h"
#include "src/teachers/calls/QMTeacherRequests.h"

void QMCommentTeacherService::queryCommentTeacher(const Json& params, RootSuccess success, QMNetFailure failure) {
    QMTeacherRequests::postModel<QMBaseRootModel>("voiceTeacher_add_comments", params, std::move(success), std::move(failure));
}

void QMCommentTeacherService::queryCommentForeignTeacher(const Json& params, RootSuccess success, QMNetFailure failure) {
    QMTeacherRequests::postModel<QMBaseRootModel>("brivo_add_coments", params, std::move(success), std::move(failure));
}

void QMCommentTeacherService::queryReportUrl(const Json& params, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(QMTeacherRequests::url("voiceTeacher_report"), false, params, nullptr, std::move(success),
                                             std::move(failure));
}

void QMCommentTeacherService::submitCourseComments(const Json& params, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(QMTeacherRequests::url("brivo_add_comments"), false, params, nullptr, std::move(success),
                                             std::move(failure));
}
