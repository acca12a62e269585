#include "src/lessons/api/QMCoursewareDetailServer.h"

#include "platform/core/Json.h"
#include "src/lessons/api/QMCoursewareDetailModel.h"
#include "src/lessons/api/QMLessonEndpoints.h"

void QMCoursewareDetailServer::getCoursewareDetailWithID(const std::optional<std::string>& ID,
                                                         const std::optional<std::string>& lessonID,
                                                         QMSuccess<QMCoursewareDetailModel> success,
                                                         QMFailure failure) {
    QMLessonEndpoints::detail.send(QMLessonDetailParams{.lessonId = lessonID, .id = ID}, std::move(success), std::move(failure));
}

void QMCoursewareDetailServer::getLessionJoinListWithParamters(
    const QMLessonPageParams& parameters, QMSuccess<QMList<QMCoursewareDetailJoinMemberModel>> success,
    QMFailure failure) {
    QMLessonEndpoints::buyers.send(parameters, std::move(success), std::move(failure));
}

void QMCoursewareDetailServer::getCoursewareDetailCommentListWithParamters(
    const QMLessonPageParams& parameters, QMSuccess<QMList<QMCoursewareDetailCommentModel>> success,
    QMFailure failure) {
    QMLessonEndpoints::comments.send(parameters, std::move(success), std::move(failure));
}

void QMCoursewareDetailServer::buyCoursewareWithParamters(const QMLessonJoinParams& parameters,
                                                          QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMLessonEndpoints::join, parameters.json(), std::move(success), std::move(failure));
}
