#include "src/ads/api/QMYouQianService.h"

#include "platform/core/Json.h"
#include "src/ads/api/QMAdsEndpoints.h"

void QMYouQianService::postYouQianInfo(const QMAdsEndpoints::YouQianParams& parameters, QMSuccess<QMRawData> success, QMFailure failure) {
    QMAdsEndpoints::youqianCallback.send(parameters, std::move(success), std::move(failure));
}
