#include "src/works/api/QMMyDubbingService.h"

#include "platform/core/Json.h"
#include "src/works/api/QMWorksEndpoints.h"
#include "src/model/QMHomeShowRecommendModel.h"

void QMMyDubbingService::uploadDubbingWithParams(const QMWorksEndpoints::DraftShowAddParams& parameters, QMSuccess<QMRawData> success,
                                                 QMFailure failure) {
    QMWorksEndpoints::draftShowAdd.send(parameters, std::move(success), std::move(failure));
}

void QMMyDubbingService::getMyTopDubbingListWithParameters(const QMWorksEndpoints::MyTopWorksParams& parameters, QMSuccess<Works> success,
                                                           QMFailure failure) {
    QMWorksEndpoints::personTopWorks.send(parameters, std::move(success), std::move(failure));
}

void QMMyDubbingService::getMyNormalDubbingWithParameters(const QMWorksEndpoints::MyWorksParams& parameters, QMSuccess<Works> success,
                                                          QMFailure failure) {
    QMWorksEndpoints::personWorks.send(parameters, std::move(success), std::move(failure));
}

void QMMyDubbingService::placeMyDubbingTopWithParams(const QMWorksEndpoints::ShowParams& parameters, QMSuccess<QMRawData> success,
                                                     QMFailure failure) {
    QMWorksEndpoints::placeTop.send(parameters, std::move(success), std::move(failure));
}

void QMMyDubbingService::cancelMyDubbingTopWithParams(const QMWorksEndpoints::ShowParams& parameters, QMSuccess<QMRawData> success,
                                                      QMFailure failure) {
    QMWorksEndpoints::cancelTop.send(parameters, std::move(success), std::move(failure));
}

void QMMyDubbingService::deleteMyDubbingWithParams(const QMWorksEndpoints::ShowParams& parameters, QMSuccess<QMRawData> success,
                                                   QMFailure failure) {
    QMWorksEndpoints::showDelete.send(parameters, std::move(success), std::move(failure));
}

void QMMyDubbingService::getMemberDubbingWithParams(const Json& parameters, QMSuccess<Works> success,
                                                    QMFailure failure) {
    QMWorksEndpoints::memberShows.send(parameters, std::move(success), std::move(failure));
}

void QMMyDubbingService::getVersionWithParams(const Json& parameters, QMSuccess<QMRawData> success,
                                              QMFailure failure) {
    QMWorksEndpoints::version.send(parameters, std::move(success), std::move(failure));
}
