#include "src/teachers/api/QMTeacherChangePriceServer.h"

#include "platform/core/Json.h"
#include "src/teachers/api/QMTeacherEndpoints.h"

void QMTeacherChangePriceServer::postTeacherChangePrice(const QMTeacherEndpoints::UpPriceParams& parameters,
                                                        QMSuccess<QMRawData> successBlock, QMFailure failBlock) {
    QMTeacherEndpoints::upPrice.whole().send(parameters, std::move(successBlock), std::move(failBlock));
}

void QMTeacherChangePriceServer::queryTeacherPriceList(QMSuccess<QMRawData> successBlock, QMFailure failBlock) {
    QMTeacherEndpoints::priceList.whole().send(QMNoParams{}, std::move(successBlock), std::move(failBlock));
}
