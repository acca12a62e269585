#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/core/JsonText.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/device/OtherApps.h"
#include "platform/net/HTTPClient.h"
#include "platform/sdk/common/VendorLink.h"
#include "platform/sdk/pay/PayNotice.h"

#include <deque>
#include <map>
#include <mutex>
#include <optional>

namespace VendorAppTestHandle {

namespace {

struct Script {
    enum class Kind { Answer, Nothing, Silence };
    Kind kind = Kind::Answer;
    Json answer = Json::object();
    double delay = 0.5;
};

struct Merchant {
    std::string noticeURL;
    std::string key;
};

struct VendorAppState {
    std::mutex mutex;
    std::map<App, std::vector<Received>> received;
    std::map<App, std::deque<Script>> scripts;
    std::map<App, Merchant> merchants;
    std::map<App, std::vector<Notice>> notices;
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

// The fields of an Alipay order string: name="value" pairs joined by "&".
std::map<std::string, std::string> alipayOrderFields(const std::string& order) {
    std::map<std::string, std::string> out;
    std::size_t i = 0;
    while (i < order.size()) {
        const auto eq = order.find('=', i);
        if (eq == std::string::npos) break;
        const std::string name = order.substr(i, eq - i);
        std::size_t end;
        std::string value;
        if (eq + 1 < order.size() && order[eq + 1] == '"') {
            const auto close = order.find('"', eq + 2);
            if (close == std::string::npos) break;
            value = order.substr(eq + 2, close - eq - 2);
            end = close + 1;
        } else {
            end = order.find('&', eq + 1);
            if (end == std::string::npos) end = order.size();
            value = order.substr(eq + 1, end - eq - 1);
        }
        out[name] = value;
        i = end < order.size() && order[end] == '&' ? end + 1 : end;
    }
    return out;
}

// The notice of a payment the user completed (WeChat's errCode 0, Alipay's "9000"), when
// the pay service knows the merchant: where it goes and its signed fields.
std::optional<Notice> paymentNotice(App app, const std::string& path, const Json& request, const Json& answer,
                                    unsigned long n) {
    Merchant merchant;
    {
        std::lock_guard lock(vendorAppState().mutex);
        auto found = vendorAppState().merchants.find(app);
        if (found == vendorAppState().merchants.end()) return std::nullopt;
        merchant = found->second;
    }
    std::map<std::string, std::string> fields;
    std::string url = merchant.noticeURL;
    if (app == App::WeChat) {
        if (path != "pay" || integerValue(answer.value("errCode", Json(-1))) != 0) return std::nullopt;
        fields = {{"return_code", "SUCCESS"},
                  {"result_code", "SUCCESS"},
                  {"appid", stringValue(request.value("appId", Json("")))},
                  {"mch_id", stringValue(request.value("partnerId", Json("")))},
                  {"prepay_id", stringValue(request.value("prepayId", Json("")))},
                  {"nonce_str", stringValue(request.value("nonceStr", Json("")))},
                  {"transaction_id", "4200" + std::to_string(n)}};
    } else if (app == App::Alipay) {
        if (stringValue(answer.value("resultStatus", Json(""))) != "9000") return std::nullopt;
        auto order = alipayOrderFields(stringValue(request.value("order", Json(""))));
        if (!order["notify_url"].empty()) url = order["notify_url"];
        fields = {{"notify_type", "trade_status_sync"},
                  {"trade_status", "TRADE_SUCCESS"},
                  {"partner", order["partner"]},
                  {"out_trade_no", order["out_trade_no"]},
                  {"total_fee", order["total_fee"]},
                  {"trade_no", "2026" + std::to_string(n)}};
    } else {
        return std::nullopt;
    }
    if (url.empty()) return std::nullopt;
    fields["sign"] = PayNotice::sign(fields, merchant.key);
    return Notice{url, fields, 0};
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
    const std::string back = VendorLink::make(scheme, path, answer);
    auto notice = script.kind == Script::Kind::Answer ? paymentNotice(app, parsed->path, *parsed->payload, answer, n) : std::nullopt;
    if (!notice) {
        OtherApps::returnToApplication(back, sourceOf(app), script.delay);
        return;
    }
    // The pay service's server tells the merchant's server first; the user comes back once
    // that notice has been answered (or has failed: the merchant then learns of it later).
    std::size_t index;
    {
        std::lock_guard lock(vendorAppState().mutex);
        auto& sent = vendorAppState().notices[app];
        index = sent.size();
        sent.push_back(*notice);
    }
    Json form = Json::object();
    for (const auto& [name, value] : notice->fields) form[name] = value;
    HTTPRequest request = HTTPRequest::withParameters("POST", notice->url, form);
    request.timeout = 15;
    const double delay = script.delay;
    HTTPClient::shared().dataTask(std::move(request), [app, index, back, delay](const HTTPResponse& response, const std::optional<NSError>& error) {
        {
            std::lock_guard lock(vendorAppState().mutex);
            auto& sent = vendorAppState().notices[app];
            if (index < sent.size()) sent[index].status = error ? 0 : static_cast<int>(response.statusCode);
        }
        OtherApps::returnToApplication(back, sourceOf(app), delay);
    });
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

void setMerchant(App app, const std::string& noticeURL, const std::string& key) {
    std::lock_guard lock(vendorAppState().mutex);
    vendorAppState().merchants[app] = Merchant{noticeURL, key};
}

std::vector<Notice> notices(App app) {
    std::lock_guard lock(vendorAppState().mutex);
    return vendorAppState().notices[app];
}

void reset() {
    {
        std::lock_guard lock(vendorAppState().mutex);
        vendorAppState().received.clear();
        vendorAppState().scripts.clear();
        vendorAppState().merchants.clear();
        vendorAppState().notices.clear();
        vendorAppState().counter = 0;
    }
    for (App a : {App::WeChat, App::QQ, App::Weibo, App::Alipay}) uninstall(a);
}

}  // namespace VendorAppTestHandle
