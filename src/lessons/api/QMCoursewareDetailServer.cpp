#include "src/lessons/api/QMCoursewareDetailServer.h"

#include "platform/core/Json.h"
#include "src/lessons/api/QMCoursewareDetailModel.h"

namespace {
Json dictionary(const Json& parameters) { return parameters.is_object() ? parameters : Json::object(); }
}   // namespace

void QMCoursewareDetailServer::getCoursewareDetailWithID(const std::optional<std::string>& ID,
                                                         const std::optional<std::string>& lessonID,
                                                         QMSuccess<QMCoursewareDetailModel> success,
                                                         QMFailure failure) {
    Json parameters = Json::object();
    if (lessonID) parameters["lesson_id"] = *lessonID;
    if (ID) parameters["id"] = *ID;
    QMRequest::send(lessonDetail, parameters, std::move(success), std::move(failure));
}

void QMCoursewareDetailServer::getLessionJoinListWithParamters(
    const Json& parameters, QMSuccess<QMList<QMCoursewareDetailJoinMemberModel>> success, QMFailure failure) {
    QMRequest::send(joinList, dictionary(parameters), std::move(success), std::move(failure));
}

void QMCoursewareDetailServer::getCoursewareDetailCommentListWithParamters(
    const Json& parameters, QMSuccess<QMList<QMCoursewareDetailCommentModel>> success, QMFailure failure) {
    QMRequest::send(comments, dictionary(parameters), std::move(success), std::move(failure));
}

Json QMCoursewareDetailServer::pageParameters(const std::string& lessonID, long start, long rows) {
    return Json{{"lesson_id", lessonID}, {"start", std::to_string(start)}, {"rows", std::to_string(rows)}};
}

void QMCoursewareDetailServer::buyCoursewareWithParamters(const Json& parameters, QMSuccess<QMRawData> success,
                                                          QMFailure failure) {
    QMRequest::send(join, dictionary(parameters), std::move(success), std::move(failure));
}
