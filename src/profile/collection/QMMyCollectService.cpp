#include "src/profile/collection/QMMyCollectService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"

namespace {
std::string collectApi(const char* name) { return QMAPIGenerate::sharedInstance()->API(name).value_or(""); }

Json courseAndAlbum(const std::optional<std::string>& albumID, const std::optional<std::string>& courseID) {
    Json parameters = Json::object();
    if (courseID) parameters["course_id"] = *courseID;
    if (albumID) parameters["album_id"] = *albumID;
    return parameters;
}
}  // namespace

void QMMyCollectService::getCollectDataWithDictionary(const Json& parameters, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(collectApi("course_my_courses"), false, parameters, nullptr, std::move(success),
                                            std::move(failure));
}

void QMMyCollectService::deleteCollectDataWithDictionary(const Json& parameters, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(collectApi("course_delete_collect"), false, parameters, nullptr, std::move(success),
                                             std::move(failure));
}

void QMMyCollectService::queryCollectionActionWithSuccess(QMNetSuccess success, QMNetFailure failure, bool toCollect,
                                                          const std::optional<std::string>& albumID,
                                                          const std::optional<std::string>& courseID) {
    QMNetWorkManager::sharedInstance()->POST(collectApi(toCollect ? "course_collect" : "course_cancel_collect"), false,
                                             courseAndAlbum(albumID, courseID), nullptr, std::move(success), std::move(failure));
}

void QMMyCollectService::queryCourseIsCollectionWithSuccess(QMNetSuccess success, QMNetFailure failure,
                                                            const std::optional<std::string>& albumID,
                                                            const std::optional<std::string>& courseID) {
    QMNetWorkManager::sharedInstance()->GET(collectApi("course_check_collect"), false, courseAndAlbum(albumID, courseID), nullptr,
                                            std::move(success), std::move(failure));
}
