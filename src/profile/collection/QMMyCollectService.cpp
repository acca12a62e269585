#include "src/profile/collection/QMMyCollectService.h"

#include "platform/core/Json.h"

namespace {
Json courseAndAlbum(const std::optional<std::string>& albumID, const std::optional<std::string>& courseID) {
    Json parameters = Json::object();
    if (courseID) parameters["course_id"] = *courseID;
    if (albumID) parameters["album_id"] = *albumID;
    return parameters;
}
}   // namespace

void QMMyCollectService::getCollectDataWithDictionary(const Json& parameters, QMSuccess<QMRawData> success,
                                                      QMFailure failure) {
    QMRequest::send(myCourses, parameters, std::move(success), std::move(failure));
}

void QMMyCollectService::deleteCollectDataWithDictionary(const Json& parameters, QMSuccess<QMRawData> success,
                                                         QMFailure failure) {
    QMRequest::send(deleteCollect, parameters, std::move(success), std::move(failure));
}

void QMMyCollectService::queryCollectionActionWithSuccess(QMSuccess<QMRawData> success, QMFailure failure,
                                                          bool toCollect, const std::optional<std::string>& albumID,
                                                          const std::optional<std::string>& courseID) {
    QMRequest::send(toCollect ? collect : cancelCollect, courseAndAlbum(albumID, courseID), std::move(success),
                    std::move(failure));
}

void QMMyCollectService::queryCourseIsCollectionWithSuccess(QMSuccess<QMRawData> success, QMFailure failure,
                                                            const std::optional<std::string>& albumID,
                                                            const std::optional<std::string>& courseID) {
    QMRequest::send(checkCollect, courseAndAlbum(albumID, courseID), std::move(success), std::move(failure));
}
