#include "src/profile/api/QMMyCollectService.h"

#include "platform/core/Json.h"
#include "src/profile/api/QMProfileEndpoints.h"

using namespace QMProfileEndpoints;

void QMMyCollectService::getCollectDataWithDictionary(const QMPageParams& parameters, QMSuccess<QMRawData> success,
                                                      QMFailure failure) {
    myCourses.send(parameters, std::move(success), std::move(failure));
}

void QMMyCollectService::deleteCollectDataWithDictionary(const DeleteCollectParams& parameters, QMSuccess<QMRawData> success,
                                                         QMFailure failure) {
    deleteCollect.send(parameters, std::move(success), std::move(failure));
}

void QMMyCollectService::queryCollectionActionWithSuccess(QMSuccess<QMRawData> success, QMFailure failure,
                                                          bool toCollect, const std::optional<std::string>& albumID,
                                                          const std::optional<std::string>& courseID) {
    (toCollect ? collect : cancelCollect).send(CollectParams{courseID, albumID}, std::move(success), std::move(failure));
}

void QMMyCollectService::queryCourseIsCollectionWithSuccess(QMSuccess<QMRawData> success, QMFailure failure,
                                                            const std::optional<std::string>& albumID,
                                                            const std::optional<std::string>& courseID) {
    checkCollect.send(CollectParams{courseID, albumID}, std::move(success), std::move(failure));
}
