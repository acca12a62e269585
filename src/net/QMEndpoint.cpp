#include "src/net/QMEndpoint.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMNetWorkManager.h"

const Json& QMNetReply::json() const {
    static const Json null;
    return data ? *data : null;
}

void QMRequest::detail::send(const QMEndpointRoute& endpoint, const Json& parameters, const QMModelTable* cls,
                             Done done, const QMUploadPart* file) {
    // An API name the dictionary lacks gives no URL, which the manager refuses as a failure.
    const std::string url = QMAPIGenerate::sharedInstance()->API(endpoint.apiName).value_or("");
    QMNetWorkManager::sharedInstance()->sendEndpoint(endpoint, url, parameters, cls, std::move(done), file);
}
