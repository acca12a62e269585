#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/core/JsonText.h"

#include "platform/core/Json.h"
#include "platform/device/OtherApps.h"
#include "platform/sdk/common/VendorLink.h"

#include <deque>
#include <map>
#include <mutex>

namespace VendorAppTestHandle {

namespace {

struct Script {
    enum class Kind { Answer, Nothing, Silence };
    Kind kind = Kind::Answer;
    Json answer = Json::object();
    double delay = 0.5;
};

struct VendorAppState {
    std::mutex mutex;
    std::map<App, std::vector<Received>> received;
    std::map<App, std::deque<Script>> scripts;
    unsigned long counter = 0;
};

VendorAppState& vendorAppState() {
    static VendorAppState s;
    return s;
}

const char* sourceOf(App app) {
    switch (app) {
    case App::WeChat: return "com.tencent.xin";
    case App::QQ: return "com.tencent.mqq";
    case App::Weibo: return "com.sina.weibo";
    case App::Alipay: return "com.alipay.iphoneclient";
    }
    return "";
}

// What the vendor's application answers when the user completes the request.
std::pair<std::string, Json> defaultAnswer(App app, const std::string& path, const Json& req, unsigned long n) {
    switch (app) {
    case App::WeChat: {
        Json a = {{"kind", path}, {"errCode", 0}, {"errStr", ""}};
        if (path == "auth") {
            a["code"] = "wxcode-" + std::to_string(n);
            a["state"] = req.value("state", "");
        }
        if (path == "pay") a["returnKey"] = "";
        return {req.value("appId", "") + "://" + path, a};
    }
    case App::QQ: {
        Json a = {{"kind", path}, {"result", "0"}};
        if (path == "auth") {
            a["accessToken"] = "qqtoken-" + std::to_string(n);
            a["openId"] = "qqopenid-" + std::to_string(n);
            a["expiresIn"] = 7776000;
        }
        return {"tencent" + req.value("appId", "") + "://" + path, a};
    }
    case App::Weibo: {
        Json a = {{"kind", path}, {"statusCode", 0}, {"requestUserInfo", req.value("userInfo", Json::object())}};
        if (path == "auth") {
            a["userID"] = "wbuser-" + std::to_string(n);
            a["accessToken"] = "wbtoken-" + std::to_string(n);
            a["expiresIn"] = 86400;
        }
        return {"wb" + req.value("appKey", "") + "://response", a};
    }
    case App::Alipay: {
        Json a = {{"resultStatus", "9000"}, {"memo", ""}, {"result", "success=\"true\""}};
        return {req.value("fromScheme", "") + "://safepay", a};
    }
    }
    return {};
}

void receive(App app, const std::string& url) {
    auto parsed = VendorLink::parse(url, schemeOf(app));
    Script script;
    unsigned long n;
    {
        std::lock_guard lock(vendorAppState().mutex);
        n = ++vendorAppState().counter;
        vendorAppState().received[app].push_back(
            {url, parsed ? parsed->path : std::string(), parsed ? jsonText(*parsed->payload) : std::string()});
        auto& queue = vendorAppState().scripts[app];
        if (!queue.empty()) {
            script = std::move(queue.front());
            queue.pop_front();
        }
    }
    // A request the vendor's application cannot read is dropped there, as the real one does.
    if (!parsed || script.kind == Script::Kind::Silence) return;
    auto [base, answer] = defaultAnswer(app, parsed->path, *parsed->payload, n);
    if (script.kind == Script::Kind::Nothing) answer = Json::object();
    else
        for (auto& [k, v] : script.answer.items()) answer[k] = v;
    auto sep = base.find("://");
    std::string scheme = base.substr(0, sep), path = base.substr(sep + 3);
    OtherApps::returnToApplication(VendorLink::make(scheme, path, answer), sourceOf(app), script.delay);
}

}  // namespace

std::string schemeOf(App app) {
    switch (app) {
    case App::WeChat: return "weixin";
    case App::QQ: return "mqqapi";
    case App::Weibo: return "sinaweibo";
    case App::Alipay: return "alipay";
    }
    return {};
}

void install(App app) {
    OtherApps::install(schemeOf(app), [app](const std::string& url) { receive(app, url); });
}

void uninstall(App app) { OtherApps::uninstall(schemeOf(app)); }

std::vector<Received> requests(App app) {
    std::lock_guard lock(vendorAppState().mutex);
    return vendorAppState().received[app];
}

void answerNext(App app, const Json& answer, double delay) {
    std::lock_guard lock(vendorAppState().mutex);
    vendorAppState().scripts[app].push_back({Script::Kind::Answer, answer.is_object() ? answer : Json::object(), delay});
}

void answerNothingNext(App app, double delay) {
    std::lock_guard lock(vendorAppState().mutex);
    vendorAppState().scripts[app].push_back({Script::Kind::Nothing, Json::object(), delay});
}

void silenceNext(App app) {
    std::lock_guard lock(vendorAppState().mutex);
    vendorAppState().scripts[app].push_back({Script::Kind::Silence, Json::object(), 0});
}

void reset() {
    {
        std::lock_guard lock(vendorAppState().mutex);
        vendorAppState().received.clear();
        vendorAppState().scripts.clear();
        vendorAppState().counter = 0;
    }
    for (App a : {App::WeChat, App::QQ, App::Weibo, App::Alipay}) uninstall(a);
}

}  // namespace VendorAppTestHandle
