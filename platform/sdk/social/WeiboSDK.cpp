#include "platform/sdk/social/WeiboSDK.h"

#include "platform/sdk/common/VendorStartLog.h"
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/device/OtherApps.h"
#include "platform/sdk/common/VendorLink.h"

#include <mutex>

namespace {

std::mutex& weiboMutex() {
    static std::mutex m;
    return m;
}
std::string& key() {
    static std::string k;
    return k;
}
std::string appKey() {
    std::lock_guard lock(weiboMutex());
    return key();
}

}  // namespace

std::shared_ptr<WBSendMessageToWeiboRequest> WBSendMessageToWeiboRequest::requestWithMessage(
    std::shared_ptr<WBMessageObject> message) {
    auto r = std::make_shared<WBSendMessageToWeiboRequest>();
    r->message = std::move(message);
    return r;
}

bool WeiboSDK::registerApp(const std::string& k) {
    if (k.empty()) return false;
    VendorStartLog::record("WeiboSDK", k);
    std::lock_guard lock(weiboMutex());
    key() = k;
    return true;
}

bool WeiboSDK::isWeiboAppInstalled() { return OtherApps::isInstalled("sinaweibo"); }

bool WeiboSDK::sendRequest(const std::shared_ptr<WBBaseRequest>& request) {
    const std::string k = appKey();
    if (!request || k.empty() || !isWeiboAppInstalled()) return false;
    Json payload = {{"appKey", k}, {"userInfo", request->userInfo}};
    std::string path;
    if (auto share = std::dynamic_pointer_cast<WBSendMessageToWeiboRequest>(request)) {
        if (!share->message) return false;
        const auto& m = *share->message;
        if (m.text.empty() && !m.imageObject && !m.mediaObject) return false;
        path = "message";
        payload["text"] = m.text;
        if (m.imageObject) payload["imageSize"] = m.imageObject->imageData.size();
        if (m.mediaObject) {
            if (m.mediaObject->webpageUrl.empty()) return false;
            payload["objectID"] = m.mediaObject->objectID;
            payload["title"] = m.mediaObject->title;
            payload["description"] = m.mediaObject->description;
            payload["webpageUrl"] = m.mediaObject->webpageUrl;
        }
    } else if (auto auth = std::dynamic_pointer_cast<WBAuthorizeRequest>(request)) {
        path = "auth";
        payload["redirectURI"] = auth->redirectURI;
        payload["scope"] = auth->scope;
    } else {
        return false;
    }
    return VendorLink::open(VendorLink::make("sinaweibo", path, payload));
}

bool WeiboSDK::handleOpenURL(const std::string& url, const std::shared_ptr<WeiboSDKDelegate>& delegate) {
    const std::string k = appKey();
    if (k.empty()) return false;
    auto parsed = VendorLink::parse(url, "wb" + k);
    if (!parsed) return false;
    const Json& a = *parsed->payload;
    std::shared_ptr<WBBaseResponse> resp;
    if (a.value("kind", "") == "auth") {
        auto r = std::make_shared<WBAuthorizeResponse>();
        r->userID = a.value("userID", "");
        r->accessToken = a.value("accessToken", "");
        r->expirationDate = Clock::now() + a.value("expiresIn", 0.0);
        resp = r;
    } else {
        resp = std::make_shared<WBSendMessageToWeiboResponse>();
    }
    resp->statusCode = a.contains("statusCode") && a["statusCode"].is_number_integer()
                           ? static_cast<WeiboSDKResponseStatusCode>(a["statusCode"].get<int>())
                           : WeiboSDKResponseStatusCodeUnknown;
    if (a.contains("requestUserInfo") && a["requestUserInfo"].is_object())
        for (auto& [kk, v] : a["requestUserInfo"].items())
            if (v.is_string()) resp->requestUserInfo[kk] = v.get<std::string>();
    if (delegate) delegate->didReceiveWeiboResponse(resp);
    return true;
}

void WeiboSDK::resetForTests() {
    std::lock_guard lock(weiboMutex());
    key().clear();
}
