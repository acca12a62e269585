#include "platform/sdk/social/WXApi.h"

#include "platform/sdk/common/VendorStartLog.h"
#include "platform/core/Base64.h"
#include "platform/core/Json.h"
#include "platform/device/OtherApps.h"
#include "platform/sdk/common/VendorLink.h"

#include <mutex>

namespace {

std::mutex& weChatMutex() {
    static std::mutex m;
    return m;
}
std::string& registeredAppId() {
    static std::string id;
    return id;
}

std::string appId() {
    std::lock_guard lock(weChatMutex());
    return registeredAppId();
}

}  // namespace

bool WXApi::registerApp(const std::string& appid, const std::string&) {
    if (appid.empty()) return false;
    VendorStartLog::record("WXApi", appid);
    std::lock_guard lock(weChatMutex());
    registeredAppId() = appid;
    return true;
}

bool WXApi::isWXAppInstalled() { return OtherApps::isInstalled("weixin"); }
bool WXApi::isWXAppSupportApi() { return isWXAppInstalled(); }
std::string WXApi::getApiVersion() { return "1.8.7"; }

bool WXApi::sendReq(const std::shared_ptr<BaseReq>& req) {
    const std::string id = appId();
    if (!req || id.empty() || !isWXAppInstalled()) return false;
    Json payload = {{"appId", id}};
    std::string path;
    if (auto share = std::dynamic_pointer_cast<SendMessageToWXReq>(req)) {
        path = "message";
        payload["scene"] = share->scene;
        payload["bText"] = share->bText;
        if (share->bText) {
            if (share->text.empty()) return false;
            payload["text"] = share->text;
        } else {
            if (!share->message || !share->message->mediaObject) return false;
            const auto& m = *share->message;
            payload["title"] = m.title;
            payload["description"] = m.description;
            payload["thumbSize"] = m.thumbData.size();
            if (m.thumbData.size() > 32 * 1024) return false;   // WeChat refuses thumbnails over 32 KB
            if (auto image = std::dynamic_pointer_cast<WXImageObject>(m.mediaObject)) {
                if (image->imageData.empty()) return false;
                payload["mediaType"] = "image";
                payload["imageSize"] = image->imageData.size();
            } else if (auto page = std::dynamic_pointer_cast<WXWebpageObject>(m.mediaObject)) {
                if (page->webpageUrl.empty()) return false;
                payload["mediaType"] = "webpage";
                payload["webpageUrl"] = page->webpageUrl;
            } else {
                return false;
            }
        }
    } else if (auto auth = std::dynamic_pointer_cast<SendAuthReq>(req)) {
        if (auth->scope.empty()) return false;
        path = "auth";
        payload["scope"] = auth->scope;
        payload["state"] = auth->state;
    } else if (auto pay = std::dynamic_pointer_cast<PayReq>(req)) {
        if (pay->partnerId.empty() || pay->prepayId.empty() || pay->nonceStr.empty() || pay->timeStamp == 0 ||
            pay->package.empty() || pay->sign.empty())
            return false;
        path = "pay";
        payload["partnerId"] = pay->partnerId;
        payload["prepayId"] = pay->prepayId;
        payload["nonceStr"] = pay->nonceStr;
        payload["timeStamp"] = pay->timeStamp;
        payload["package"] = pay->package;
        payload["sign"] = pay->sign;
    } else {
        return false;
    }
    return VendorLink::open(VendorLink::make("weixin", path, payload));
}

bool WXApi::handleOpenURL(const std::string& url, const std::shared_ptr<WXApiDelegate>& delegate) {
    const std::string id = appId();
    if (id.empty()) return false;
    auto parsed = VendorLink::parse(url, id);
    if (!parsed) return false;
    const Json& a = *parsed->payload;
    const std::string kind = a.value("kind", parsed->path);
    std::shared_ptr<BaseResp> resp;
    if (kind == "auth") {
        auto r = std::make_shared<SendAuthResp>();
        r->code = a.value("code", "");
        r->state = a.value("state", "");
        resp = r;
    } else if (kind == "pay") {
        auto r = std::make_shared<PayResp>();
        r->returnKey = a.value("returnKey", "");
        resp = r;
    } else if (kind == "message") {
        resp = std::make_shared<SendMessageToWXResp>();
    } else {
        return false;
    }
    resp->errCode = a.contains("errCode") && a["errCode"].is_number_integer() ? a["errCode"].get<int>() : WXErrCodeCommon;
    resp->errStr = a.value("errStr", "");
    if (delegate) delegate->onResp(resp);
    return true;
}

void WXApi::resetForTests() {
    std::lock_guard lock(weChatMutex());
    registeredAppId().clear();
}
