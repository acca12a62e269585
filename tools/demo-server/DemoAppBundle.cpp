#include "tools/demo-server/DemoAppBundle.h"

#include "platform/core/Json.h"
#include "platform/store/FileIO.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace demo_app_bundle {

bool prepare(const std::string& resourcesFolder, const std::string& bundleFolder, const std::string& baseURL,
             std::string* error) {
    auto say = [error](const std::string& text) {
        if (error) *error = text;
        return false;
    };
    const std::string scheme = "http://";
    if (baseURL.rfind(scheme, 0) != 0) return say("the server address " + baseURL + " is not an http:// address");
    const std::string host = baseURL.substr(scheme.size());
    std::error_code ec;
    fs::create_directories(bundleFolder, ec);
    if (ec) return say("the bundle folder " + bundleFolder + " cannot be made: " + ec.message());

    auto readObject = [&](const std::string& name, Json& out) {
        auto text = FileIO::readText(resourcesFolder + "/" + name);
        auto parsed = text ? parseJSON(*text) : std::nullopt;
        if (!parsed || !parsed->is_object()) return false;
        out = *parsed;
        return true;
    };
    Json settings, dictionary;
    if (!readObject("QMNetworkSettings.json", settings)) return say("the network settings in " + resourcesFolder + " cannot be read");
    if (!readObject("QMLarkwellConfig.json", dictionary)) return say("the API dictionary in " + resourcesFolder + " cannot be read");
    for (const char* mode : {"production", "productionHTTP", "test", "testHTTP", "preRelease"}) settings["apiHosts"][mode] = host;
    settings["fileStoreUploadHost"] = baseURL + "/upload";
    // The IM service's other side is hosted by the demo server too: the app connects to it
    // over the loopback connection instead of its in-process stand-in.
    settings["imServiceHost"] = baseURL;
    // So are the call kit's service, with its sample teachers, and the push service's.
    settings["callServiceHost"] = baseURL;
    settings["pushServiceHost"] = baseURL;
    // Word look-ups (the translation service and the outside dictionary) are answered from the
    // demo server's word list.
    Json search = Json::object();
    const bool hasSearch = readObject("QMSearchSettings.json", search);
    if (hasSearch) {
        search["translationBaseURL"] = baseURL;
        search["outsideTranslationBaseURL"] = baseURL;
    }
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it) {
        if (it.value().is_object()) it.value()["protocol"] = "http";
    }

    // Everything else is linked, so the bundle follows the resources it came from.
    for (const auto& entry : fs::directory_iterator(resourcesFolder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name == "QMNetworkSettings.json" || name == "QMLarkwellConfig.json" || (hasSearch && name == "QMSearchSettings.json")) continue;
        fs::path link = fs::path(bundleFolder) / name;
        fs::remove_all(link, ec);
        fs::create_symlink(fs::absolute(entry.path()), link, ec);
        if (ec) return say("the resource " + link.string() + " cannot be linked: " + ec.message());
    }
    if (!FileIO::writeFileAtomically(bundleFolder + "/QMNetworkSettings.json", settings.dump(2)) ||
        !FileIO::writeFileAtomically(bundleFolder + "/QMLarkwellConfig.json", dictionary.dump(2))) {
        return say("the settings in " + bundleFolder + " cannot be written");
    }
    if (hasSearch && !FileIO::writeFileAtomically(bundleFolder + "/QMSearchSettings.json", search.dump(2))) {
        return say("the search settings in " + bundleFolder + " cannot be written");
    }
    return true;
}

}  // namespace demo_app_bundle
