#include "src/teachers/rating/QMCommentTeacherService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"

namespace {

std::string ratingApi(const char* api) { return QMAPIGenerate::sharedInstance()->API(api).value_or(""); }

void postRoot(const char* api, const Json& params, QMCommentTeacherService::RootSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(
        ratingApi(api), params.is_object() ? params : Json::object(), &QMBaseRootModel::table(),
        [success = std::move(success)](const QMResponseData& reply) {
            if (success) success(reply.modelAs<QMBaseRootModel>());
        },
        std::move(failure));
}

}  // namespace

void QMCommentTeacherService::queryCommentTeacher(const Json& params, RootSuccess success, QMNetFailure failure) {
    postRoot("voiceTeacher_add_comments", params, std::move(success), std::move(failure));
}

void QMCommentTeacherService::queryCommentForeignTeacher(const Json& params, RootSuccess success, QMNetFailure failure) {
    postRoot("brivo_add_coments", params, std::move(success), std::move(failure));
}

void QMCommentTeacherService::queryReportUrl(const Json& params, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(ratingApi("voiceTeacher_report"), false, params, nullptr, std::move(success),
                                             std::move(failure));
}

void QMCommentTeacherService::submitCourseComments(const Json& params, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(ratingApi("brivo_add_comments"), false, params, nullptr, std::move(success),
                                             std::move(failure));
}
