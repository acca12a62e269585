#include "src/profile/api/QMMyCollectService.h"

#include "platform/core/Json.h"
#include "src/profile/api/QMProfileEndpoints.h"

using namespace QMProfileEndpoints;

void QMMyCollectService::getCollectDataWithDictionary(const QMPageParams& parameters, QMSuccess<QMRawData> success,
                                                      QMFailure failure) {
    QMRequest::send(myCourses, parameters.json(), std::move(success), std::move(failure));
}

void QMMyCollectService::deleteCollectDataWithDictionary(const DeleteCollectParams& parameters, QMSuccess<QMRawData> success,
                                                         QMFailure failure) {
    QMRequest::send(deleteCollect, parameters.json(), std::move(success), std::move(failure));
}

void QMMyCollectService::queryCollectionActionWithSuccess(QMSuccess<QMRawData> success, QMFailure failure,
                                                          bool toCollect, const std::optional<std::string>& albumID,
                                                          const std::optional<std::string>& courseID) {
    QMRequest::send(toCollect ? collect : cancelCollect, CollectParams{courseID, albumID}.json(), std::move(success),
                    std::move(failure));
}

void QMMyCollectService::queryCourseIsCollectionWithSuccess(QMSuccess<QMRawData> success, QMFailure failure,
                                                            const std::optional<std::string>& albumID,
                                                            const std::optional<std::string>& courseID) {
    QMRequest::send(checkCollect, CollectParams{courseID, albumID}.json(), std::move(success), std::move(failure));
}
