#include "src/net/QMAPIGenerate.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "src/net/QMNetworkSettings.h"

std::shared_ptr<QMAPIGenerate> QMAPIGenerate::sharedInstance() {
    static const std::shared_ptr<QMAPIGenerate> instance = std::make_shared<QMAPIGenerate>();
    return instance;
}

std::optional<Json> QMAPIGenerate::apiDictionary() {
    auto path = NSBundle::mainBundle()->pathForResource("QMLarkwellConfig", "json");
    if (!path) return std::nullopt;
    auto text = FileIO::readText(*path);
    if (!text) return std::nullopt;
    auto parsed = parseJSON(*text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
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
    auto dictionary = apiDictionary();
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
