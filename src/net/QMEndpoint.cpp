#include "src/net/QMEndpoint.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/URL.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMNetWorkManager.h"

const Json& QMNetReply::json() const {
    static const Json null;
    return data ? *data : null;
}

Json QMPageParams::json() const { return QMParams::json(*this); }

void QMPutIfGiven(Json& parameters, const char* key, const std::optional<std::string>& value) {
    if (value) parameters[key] = *value;
}

namespace {

std::vector<QMEndpointRow>& declaredRows() {
    static std::vector<QMEndpointRow> rows;
    return rows;
}

}  // namespace

bool QMEndpointRegistry::add(const QMEndpointRow& row) {
    declaredRows().push_back(row);
    return true;
}

const std::vector<QMEndpointRow>& QMEndpointRegistry::rows() { return declaredRows(); }

const QMModelTable* QMModelNames::tableNamed(std::string_view className) {
    return QMModelRegistry::tableForClassName(std::string(className));
}

namespace {

// The URL a request goes to; empty (which the manager refuses as a failure) for an API name the
// dictionary lacks or an API-road address off the API host.
std::string urlOf(const QMEndpointRoute& endpoint, const QMRequestAddress& address) {
    if (address.url.empty()) {
        auto api = QMAPIGenerate::sharedInstance()->API(endpoint.apiName);
        return api ? *api + address.suffix : std::string();
    }
    if (endpoint.road != QMRequestRoad::API) return address.url;
    const auto url = NSURL::URLWithString(address.url);
    std::string host = url ? url->host() : "";
    if (url && url->port()) host += ":" + std::to_string(*url->port());
    if (!url || host.empty() || host != QMAPIGenerate::sharedInstance()->currentHost()) {
        Log::info("request refused for an address off the API server: %@", address.url);
        return {};
    }
    return address.url;
}

}  // namespace

void QMRequest::detail::send(const QMEndpointRoute& endpoint, const QMRequestAddress& address, const Json& parameters,
                             const QMModelTable* cls, Done done, const QMUploadPart* file) {
    QMNetWorkManager::sharedInstance()->sendEndpoint(endpoint, urlOf(endpoint, address), parameters, cls,
                                                     std::move(done), file);
}

std::optional<std::vector<std::shared_ptr<QMBaseModel>>> QMRequest::detail::fittingEntries(const QMModelTable& cls,
                                                                                             const Json& list) {
    if (!list.is_array()) return std::nullopt;
    std::vector<std::shared_ptr<QMBaseModel>> entries;
    for (const auto& entry : list) {
        if (auto model = QMModelAdapter::modelOfClass(cls, entry)) entries.push_back(std::move(model));
    }
    return entries;
}
