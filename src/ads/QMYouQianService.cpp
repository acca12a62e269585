#include "src/ads/QMYouQianService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"

void QMYouQianService::postYouQianInfo(const Json& parameters, QMNetSuccess success, QMNetFailure failure) {
    auto url = QMAPIGenerate::sharedInstance()->API("youqian_callback");
    if (!url) {
        if (failure) failure(nullptr, std::nullopt);
        return;
    }
    QMNetWorkManager::sharedInstance()->POST(*url, false, parameters, nullptr, std::move(success), std::move(failure));
}
