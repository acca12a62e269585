#include "src/net/QMAPIGenerate.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "src/net/QMNetworkSettings.h"

#include <mutex>

std::shared_ptr<QMAPIGenerate> QMAPIGenerate::sharedInstance() {
    static const std::shared_ptr<QMAPIGenerate> instance = std::make_shared<QMAPIGenerate>();
    return instance;
}

namespace {
// The resource is read on every call; it is parsed again only when its text changed, since
// every request asks for its URL and the table is large (the same text in another bundle is
// the same table).
std::shared_ptr<const Json> loadApiDictionary() {
    auto path = NSBundle::mainBundle()->pathForResource("QMLarkwellConfig", "json");
    if (!path) return nullptr;
    auto text = FileIO::readText(*path);
    if (!text) return nullptr;
    static std::mutex mutex;
    static std::string lastText;
    static std::shared_ptr<const Json> lastParsed;
    std::lock_guard lock(mutex);
    if (lastParsed && lastText == *text) return lastParsed;
    auto parsed = parseJSON(*text);
    if (!parsed || !parsed->is_object()) return nullptr;
    lastText = std::move(*text);
    lastParsed = std::make_shared<const Json>(std::move(*parsed));
    return lastParsed;
}
}  // namespace

std::optional<Json> QMAPIGenerate::apiDictionary() {
    auto dictionary = loadApiDictionary();
    if (!dictionary) return std::nullopt;
    return *dictionary;
}

QMAPIGenerate::ServerMode QMAPIGenerate::serverMode() const {
    if (boolValue(NSBundle::mainBundle()->objectForInfoDictionaryKey("APIPreReleaseMode"))) {
        return ServerMode::PreRelease;
    }
    return isTestMode() ? ServerMode::Test : ServerMode::Production;
}

std::string QMAPIGenerate::currentHost() const {
    switch (serverMode()) {
        case ServerMode::PreRelease: return QMNetworkSettings::preReleaseHost();
        case ServerMode::Test: return QMNetworkSettings::testHost();
        case ServerMode::Production: break;
    }
    return QMNetworkSettings::productionHost();
}

std::optional<std::string> QMAPIGenerate::API(const std::string& name) const {
    if (name.empty()) return std::nullopt;
    auto dictionary = loadApiDictionary();
    static const Json none;
    const Json& entry = dictionary ? jsonAt(*dictionary, name) : none;

    std::string scheme = "https";
    std::string host;
    switch (serverMode()) {
        case ServerMode::PreRelease:
            host = QMNetworkSettings::preReleaseHost();
            break;
        case ServerMode::Test:
            host = QMNetworkSettings::testHost();
            break;
        case ServerMode::Production: {
            const Json& protocol = jsonAt(entry, "protocol");
            if (!isNull(protocol)) scheme = stringValue(protocol);
            host = scheme == "http" ? QMNetworkSettings::productionHTTPHost() : QMNetworkSettings::productionHost();
            break;
        }
    }

    std::string url = scheme + "://" + host;
    for (const char* segment : {"control", "action"}) {
        const Json& value = jsonAt(entry, segment);
        if (!isNull(value)) url += "/" + stringValue(value);
    }
    url += "?";
    return url;
}
