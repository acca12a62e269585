#include "src/works/api/QMMyDubbingService.h"

#include "platform/core/Json.h"
#include "src/works/api/QMWorksEndpoints.h"
#include "src/model/QMHomeShowRecommendModel.h"

void QMMyDubbingService::uploadDubbingWithParams(const QMWorksEndpoints::DraftShowAddParams& parameters, QMSuccess<QMRawData> success,
                                                 QMFailure failure) {
    QMRequest::send(QMWorksEndpoints::showAdd.raw(), parameters.json(), std::move(success), std::move(failure));
}

void QMMyDubbingService::getMyTopDubbingListWithParameters(const QMWorksEndpoints::MyTopWorksParams& parameters, QMSuccess<Works> success,
                                                           QMFailure failure) {
    QMRequest::send(QMWorksEndpoints::personTopWorks, parameters.json(), std::move(success), std::move(failure));
}

void QMMyDubbingService::getMyNormalDubbingWithParameters(const QMWorksEndpoints::MyWorksParams& parameters, QMSuccess<Works> success,
                                                          QMFailure failure) {
    QMRequest::send(QMWorksEndpoints::personWorks, parameters.json(), std::move(success), std::move(failure));
}

void QMMyDubbingService::placeMyDubbingTopWithParams(const QMWorksEndpoints::ShowParams& parameters, QMSuccess<QMRawData> success,
                                                     QMFailure failure) {
    QMRequest::send(QMWorksEndpoints::placeTop, parameters.json(), std::move(success), std::move(failure));
}

void QMMyDubbingService::cancelMyDubbingTopWithParams(const QMWorksEndpoints::ShowParams& parameters, QMSuccess<QMRawData> success,
                                                      QMFailure failure) {
    QMRequest::send(QMWorksEndpoints::cancelTop, parameters.json(), std::move(success), std::move(failure));
}

void QMMyDubbingService::deleteMyDubbingWithParams(const QMWorksEndpoints::ShowParams& parameters, QMSuccess<QMRawData> success,
                                                   QMFailure failure) {
    QMRequest::send(QMWorksEndpoints::showDelete, parameters.json(), std::move(success), std::move(failure));
}

void QMMyDubbingService::getMemberDubbingWithParams(const Json& parameters, QMSuccess<Works> success,
                                                    QMFailure failure) {
    QMRequest::send(QMWorksEndpoints::memberShows, parameters, std::move(success), std::move(failure));
}

void QMMyDubbingService::getVersionWithParams(const Json& parameters, QMSuccess<QMRawData> success,
                                              QMFailure failure) {
    QMRequest::send(QMWorksEndpoints::version, parameters, std::move(success), std::move(failure));
}
