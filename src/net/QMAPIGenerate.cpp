#include "src/net/QMAPIGenerate.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "src/net/QMNetworkSettings.h"

#include <mutex>
#include <optional>

std::shared_ptr<QMAPIGenerate> QMAPIGenerate::sharedInstance() {
    static const std::shared_ptr<QMAPIGenerate> instance = std::make_shared<QMAPIGenerate>();
    return instance;
}

namespace {

// Every request asks for its URL and the table is large, so the table is kept with the bundle
// it was found in and the stamp of its file: it is looked up again in a new bundle, read
// again when its file changed, and parsed again only when its text changed (the same text in
// another bundle is the same table).
struct LoadedTable {
    std::weak_ptr<NSBundle> bundle;
    std::string path;
    std::optional<FileIO::FileStamp> stamp;
    std::string text;
    std::shared_ptr<const Json> parsed;
};

std::shared_ptr<const Json> loadApiDictionary() {
    static std::mutex mutex;
    static LoadedTable last;
    auto bundle = NSBundle::mainBundle();
    std::lock_guard lock(mutex);
    const bool sameBundle = last.bundle.lock() == bundle && !last.path.empty();
    if (sameBundle && last.parsed && last.stamp && FileIO::stampOf(last.path) == last.stamp) return last.parsed;
    std::string path = last.path;
    if (!sameBundle) {
        auto found = bundle->pathForResource("QMLarkwellConfig", "json");
        if (!found) return nullptr;
        path = *found;
    }
    const auto stamp = FileIO::stampOf(path);
    auto text = FileIO::readText(path);
    if (!text) {
        last.path.clear();   // gone: look it up again next time
        return nullptr;
    }
    last.bundle = bundle;
    last.path = path;
    if (last.parsed && last.text == *text) {
        last.stamp = stamp;
        return last.parsed;
    }
    auto parsed = parseJSON(*text);
    if (!parsed || !parsed->is_object()) return nullptr;
    last.stamp = stamp;
    last.text = std::move(*text);
    last.parsed = std::make_shared<const Json>(std::move(*parsed));
    return last.parsed;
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
