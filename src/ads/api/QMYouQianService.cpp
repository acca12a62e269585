#include "src/ads/api/QMYouQianService.h"

#include "platform/core/Json.h"
#include "src/ads/api/QMAdsEndpoints.h"

void QMYouQianService::postYouQianInfo(const QMAdsEndpoints::YouQianParams& parameters, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMAdsEndpoints::youqianCallback, parameters.json(), std::move(success), std::move(failure));
}
