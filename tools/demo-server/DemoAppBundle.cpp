#include "tools/demo-server/DemoAppBundle.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/FileIO.h"
#include "tools/demo-server/DemoApi.h"
#include "tools/demo-server/DemoOutside.h"

#include <httplib.h>

#include <filesystem>
#include <functional>
#include <map>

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
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it) {
        if (it.value().is_object()) it.value()["protocol"] = "http";
    }
    // The settings files written rather than linked, by name.
    std::map<std::string, Json> written = {{"QMNetworkSettings.json", settings}, {"QMLarkwellConfig.json", dictionary}};
    // A settings file of the resources changed by `change`; a file the resources lack is left out.
    auto rewrite = [&](const std::string& name, const std::function<void(Json&)>& change) {
        Json file;
        if (!readObject(name, file)) return;
        change(file);
        written[name] = std::move(file);
    };
    const std::string page = baseURL + "/web/";
    rewrite("QMAppSettings.json", [&](Json& s) {
        s["wechatOpenApiHost"] = baseURL + demo_outside::kWeChatOpenApi;
        s["weiboOpenApiHost"] = baseURL + demo_outside::kWeiboOpenApi;
        s["weiboRedirectURI"] = page + "weibo-authorised";
        s["qqOpenApiHost"] = baseURL + demo_outside::kQQOpenApi;
        s["trackingEndpoint"] = baseURL + demo_outside::kTracking;
        s["inmobiAdsHost"] = baseURL + demo_outside::kInmobi;
        s["harmightAdsHost"] = baseURL + demo_outside::kHarmight;
        // The app's universal links are the demo server's pages.
        s["openAppWebHost"] = "127.0.0.1";
        s["videoPlatformHost"] = host;
        s["videoPlatformURL"] = page + "video-platform";
        s["alipayShowUrl"] = page + "alipay";
        // The run's pay stand-ins announce payments here, as the vendors' servers do.
        s["payNoticeURL"] = baseURL + kDemoPayNoticePath;
        s["appStoreURL"] = page + "app-store";
        s["pelmoWebSite"] = page + "pelmo";
    });
    rewrite("FoundationSettings.json", [&](Json& s) {
        s["logServerURL"] = baseURL + demo_outside::kLogServer;
        s["publicIPServiceURL"] = baseURL + demo_outside::kPublicAddress;
        // The demo server's pages are the app's own.
        s["pageBridgeHosts"] = Json::array({"127.0.0.1"});
    });
    std::string certificateName = "rsapublic_key.der";
    rewrite("QMPeopleSettings.json", [&](Json& s) {
        s["inviteDownloadLink"] = page + "download";
        const Json& named = jsonAt(s, "addressBookCertificate");
        if (named.is_string()) certificateName = named.get<std::string>();
    });
    if (certificateName.empty() || certificateName.find('/') != std::string::npos || certificateName.front() == '.')
        return say("the people settings name no plain file for the address book's certificate");
    // The address book is read with the server's own key, made on its first start: the bundle
    // carries the certificate of it, fetched from the running server's file store.
    httplib::Client server(baseURL);
    server.set_connection_timeout(5);
    server.set_read_timeout(10);
    auto certificate = server.Get(std::string("/files/") + kDemoContactsCertificateKey);
    if (!certificate || certificate->status != 200 || certificate->body.empty())
        return say("the demo server at " + baseURL + " did not hand out its address book certificate");
    // Word look-ups (the translation service and the outside dictionary) are answered from the
    // demo server's word list, and its words are spoken there.
    rewrite("QMSearchSettings.json", [&](Json& s) {
        s["translationBaseURL"] = baseURL;
        s["outsideTranslationBaseURL"] = baseURL;
        s["dictionaryVoiceBaseURL"] = baseURL + demo_outside::kDictionaryVoice;
    });
    // The speech engine scores on the phone and the call kit's service is the demo server:
    // their cloud and router hosts are left nowhere outside either.
    rewrite("QMSpeechEvaluation.json", [&](Json& s) { s["server"] = "ws://" + host; });
    rewrite("QMVideoTalkSettings.json", [&](Json& s) { s["routerHost"] = "127.0.0.1"; });

    // Everything else is linked, so the bundle follows the resources it came from.
    for (const auto& entry : fs::directory_iterator(resourcesFolder, ec)) {
        const std::string name = entry.path().filename().string();
        if (written.count(name) || name == certificateName) continue;
        fs::path link = fs::path(bundleFolder) / name;
        fs::remove_all(link, ec);
        fs::create_symlink(fs::absolute(entry.path()), link, ec);
        if (ec) return say("the resource " + link.string() + " cannot be linked: " + ec.message());
    }
    for (const auto& [name, file] : written) {
        fs::remove_all(fs::path(bundleFolder) / name, ec);
        if (!FileIO::writeFileAtomically(bundleFolder + "/" + name, file.dump(2)))
            return say("the settings file " + bundleFolder + "/" + name + " cannot be written");
    }
    fs::remove_all(fs::path(bundleFolder) / certificateName, ec);
    if (!FileIO::writeFileAtomically(bundleFolder + "/" + certificateName, certificate->body))
        return say("the address book's certificate " + bundleFolder + "/" + certificateName + " cannot be written");
    return true;
}

}  // namespace demo_app_bundle
