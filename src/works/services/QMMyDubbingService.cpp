#include "src/works/services/QMMyDubbingService.h"

#include "platform/core/Json.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "src/works/models/QMHomeShowRecommendModel.h"

void QMMyDubbingService::uploadDubbingWithParams(const Json& parameters, QMSuccess<QMRawData> success,
                                                 QMFailure failure) {
    QMRequest::send(showAdd, parameters, std::move(success), std::move(failure));
}

void QMMyDubbingService::getMyTopDubbingListWithParameters(const Json& parameters, QMSuccess<Works> success,
                                                           QMFailure failure) {
    QMRequest::send(QMPeopleEndpoints::personTopWorks, parameters, std::move(success), std::move(failure));
}

void QMMyDubbingService::getMyNormalDubbingWithParameters(const Json& parameters, QMSuccess<Works> success,
                                                          QMFailure failure) {
    QMRequest::send(QMPeopleEndpoints::personWorks, parameters, std::move(success), std::move(failure));
}

void QMMyDubbingService::placeMyDubbingTopWithParams(const Json& parameters, QMSuccess<QMRawData> success,
                                                     QMFailure failure) {
    QMRequest::send(placeTop, parameters, std::move(success), std::move(failure));
}

void QMMyDubbingService::cancelMyDubbingTopWithParams(const Json& parameters, QMSuccess<QMRawData> success,
                                                      QMFailure failure) {
    QMRequest::send(cancelTop, parameters, std::move(success), std::move(failure));
}

void QMMyDubbingService::deleteMyDubbingWithParams(const Json& parameters, QMSuccess<QMRawData> success,
                                                   QMFailure failure) {
    QMRequest::send(showDelete, parameters, std::move(success), std::move(failure));
}

void QMMyDubbingService::getMemberDubbingWithParams(const Json& parameters, QMSuccess<Works> success,
                                                    QMFailure failure) {
    QMRequest::send(memberList, parameters, std::move(success), std::move(failure));
}

void QMMyDubbingService::getVersionWithParams(const Json& parameters, QMSuccess<QMRawData> success,
                                              QMFailure failure) {
    QMRequest::send(version, parameters, std::move(success), std::move(failure));
}
