#include "src/ads/QMYouQianService.h"

#include "platform/core/Json.h"

void QMYouQianService::postYouQianInfo(const Json& parameters, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(callback, parameters, std::move(success), std::move(failure));
}
