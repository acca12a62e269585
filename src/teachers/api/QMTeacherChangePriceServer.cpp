#include "src/teachers/api/QMTeacherChangePriceServer.h"

#include "platform/core/Json.h"
#include "src/teachers/api/QMTeacherEndpoints.h"

void QMTeacherChangePriceServer::postTeacherChangePrice(const QMTeacherEndpoints::UpPriceParams& parameters,
                                                        QMSuccess<QMRawData> successBlock, QMFailure failBlock) {
    QMRequest::send(QMTeacherEndpoints::upPrice.whole(), parameters.json(), std::move(successBlock), std::move(failBlock));
}

void QMTeacherChangePriceServer::queryTeacherPriceList(QMSuccess<QMRawData> successBlock, QMFailure failBlock) {
    QMRequest::send(QMTeacherEndpoints::priceList.whole(), nullptr, std::move(successBlock), std::move(failBlock));
}
