#include "src/lessons/QMCoursewareDetailServer.h"

#include "platform/core/Json.h"
#include "src/lessons/QMCoursewareDetailModel.h"
#include "src/net/QMAPIGenerate.h"

namespace {
std::string lessonApi(const char* name) { return QMAPIGenerate::sharedInstance()->API(name).value_or(""); }
Json dictionary(const Json& parameters) { return parameters.is_object() ? parameters : Json::object(); }
}  // namespace

void QMCoursewareDetailServer::getCoursewareDetailWithID(const std::optional<std::string>& ID,
                                                         const std::optional<std::string>& lessonID,
                                                         QMNetSuccess success, QMNetFailure failure) {
    Json parameters = Json::object();
    if (lessonID) parameters["lesson_id"] = *lessonID;
    if (ID) parameters["id"] = *ID;
    QMNetWorkManager::sharedInstance()->GET(
        lessonApi("brivo_lesson_detail"), false, parameters, &QMCoursewareDetailModel::table(),
        [success](long status, const QMNetMessage& msg, const QMResponseData& data) {
            if (success) success(status, msg, data);
        },
        [failure](std::shared_ptr<const Json> object, const std::optional<NSError>& error) {
            if (failure) failure(std::move(object), error);
        });
}

void QMCoursewareDetailServer::getLessionJoinListWithParamters(const Json& parameters, QMNetSuccess success,
                                                               QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(lessonApi("brivo_lesson_join_list"), false, dictionary(parameters),
                                            &QMCoursewareDetailJoinMemberModel::table(), std::move(success),
                                            std::move(failure));
}

void QMCoursewareDetailServer::getCoursewareDetailCommentListWithParamters(const Json& parameters, QMNetSuccess success,
                                                                           QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(lessonApi("brivo_lesson_comments"), false, dictionary(parameters),
                                            &QMCoursewareDetailCommentModel::table(), std::move(success),
                                            std::move(failure));
}

Json QMCoursewareDetailServer::pageParameters(const std::string& lessonID, long start, long rows) {
    return Json{{"lesson_id", lessonID}, {"start", std::to_string(start)}, {"rows", std::to_string(rows)}};
}

void QMCoursewareDetailServer::buyCoursewareWithParamters(const Json& parameters, QMNetSuccess success,
                                                          QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(lessonApi("brivo_lesson_join"), false, dictionary(parameters), nullptr,
                                             std::move(success), std::move(failure));
}
