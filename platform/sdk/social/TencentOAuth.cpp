#include "platform/sdk/social/TencentOAuth.h"

#include "platform/sdk/common/VendorStartLog.h"
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/device/OtherApps.h"
#include "platform/sdk/common/VendorLink.h"

#include <curl/curl.h>

#include <mutex>

namespace {

struct TencentState {
    std::mutex mutex;
    std::string host;
    std::weak_ptr<TencentOAuth> pending;   // the authorisation waiting for QQ's answer
    std::string appId;                     // of the last TencentOAuth made
};

TencentState& tencentState() {
    static TencentState s;
    return s;
}

std::string escape(const std::string& s) {
    char* e = curl_easy_escape(nullptr, s.c_str(), static_cast<int>(s.size()));
    std::string out = e ? e : "";
    curl_free(e);
    return out;
}

}  // namespace

TencentOAuth::TencentOAuth(const std::string& appId, std::weak_ptr<TencentSessionDelegate> delegate)
    : appId_(appId), delegate_(std::move(delegate)) {
    VendorStartLog::record("TencentOAuth", appId);
    std::lock_guard lock(tencentState().mutex);
    tencentState().appId = appId;
}

void TencentOAuth::setOpenApiHost(const std::string& url) {
    std::lock_guard lock(tencentState().mutex);
    tencentState().host = url;
}

bool TencentOAuth::authorize(const std::vector<std::string>& permissions, bool) {
    if (appId_.empty() || permissions.empty() || !QQApiInterface::isQQInstalled()) return false;
    {
        std::lock_guard lock(tencentState().mutex);
        tencentState().pending = std::static_pointer_cast<TencentOAuth>(shared_from_this());
        tencentState().appId = appId_;
    }
    return VendorLink::open(VendorLink::make("mqqapi", "auth", Json{{"appId", appId_}, {"permissions", permissions}}));
}

bool TencentOAuth::CanHandleOpenURL(const std::string& url) {
    std::string id;
    {
        std::lock_guard lock(tencentState().mutex);
        id = tencentState().appId;
    }
    return !id.empty() && VendorLink::parse(url, "tencent" + id).has_value();
}

bool TencentOAuth::HandleOpenURL(const std::string& url) {
    std::shared_ptr<TencentOAuth> oauth;
    {
        std::lock_guard lock(tencentState().mutex);
        oauth = tencentState().pending.lock();
    }
    if (!oauth) return false;
    auto parsed = VendorLink::parse(url, "tencent" + oauth->appId_);
    if (!parsed || parsed->payload->value("kind", "") != "auth") return false;
    const Json& a = *parsed->payload;
    auto delegate = oauth->delegate_.lock();
    if (a.value("result", "") == "0" && !a.value("accessToken", "").empty()) {
        oauth->accessToken = a.value("accessToken", "");
        oauth->openId = a.value("openId", "");
        oauth->expirationDate = Clock::now() + a.value("expiresIn", 0.0);
        if (delegate) delegate->tencentDidLogin();
    } else if (delegate) {
        delegate->tencentDidNotLogin(a.value("result", "") == "-4");
    }
    return true;
}

bool TencentOAuth::getUserInfo() {
    std::string host;
    {
        std::lock_guard lock(tencentState().mutex);
        host = tencentState().host;
    }
    if (accessToken.empty() || openId.empty() || host.empty()) return false;
    const std::string url = host + "/user/get_user_info?oauth_consumer_key=" + escape(appId_) +
                            "&access_token=" + escape(accessToken) + "&openid=" + escape(openId) + "&format=json";
    std::weak_ptr<TencentSessionDelegate> weak = delegate_;
    VendorLink::httpGet(url, [weak](long status, const std::string& body) {
        auto delegate = weak.lock();
        if (!delegate) return;
        if (status == 0) {
            delegate->tencentDidNotNetWork();
            return;
        }
        auto resp = std::make_shared<APIResponse>();
        Json json = Json::parse(body, nullptr, false);
        if (status == 200 && json.is_object()) {
            resp->retCode = 0;
            resp->jsonResponse = std::make_shared<const Json>(std::move(json));
        } else {
            resp->retCode = 1;
            resp->message = "HTTP status " + std::to_string(status);
        }
        delegate->getUserInfoResponse(resp);
    });
    return true;
}

std::shared_ptr<QQApiTextObject> QQApiTextObject::objectWithText(const std::string& text) {
    auto o = std::make_shared<QQApiTextObject>();
    o->text = text;
    return o;
}

std::shared_ptr<QQApiImageObject> QQApiImageObject::objectWithData(const Bytes& data, const Bytes& preview,
                                                                   const std::string& title, const std::string& desc) {
    auto o = std::make_shared<QQApiImageObject>();
    o->data = data;
    o->previewImageData = preview;
    o->title = title;
    o->description = desc;
    return o;
}

std::shared_ptr<QQApiNewsObject> QQApiNewsObject::objectWithURL(const std::string& url, const std::string& title,
                                                                const std::string& desc, const Bytes& preview,
                                                                int targetContentType) {
    auto o = std::make_shared<QQApiNewsObject>();
    o->url = url;
    o->title = title;
    o->description = desc;
    o->previewImageData = preview;
    o->targetContentType = targetContentType;
    return o;
}

std::shared_ptr<SendMessageToQQReq> SendMessageToQQReq::reqWithContent(std::shared_ptr<QQApiObject> content) {
    auto r = std::make_shared<SendMessageToQQReq>();
    r->message = std::move(content);
    return r;
}

bool QQApiInterface::isQQInstalled() { return OtherApps::isInstalled("mqqapi"); }

namespace {

QQApiSendResultCode sendTo(const std::shared_ptr<SendMessageToQQReq>& req, const char* target) {
    std::string appId;
    {
        std::lock_guard lock(tencentState().mutex);
        appId = tencentState().appId;
    }
    if (appId.empty()) return EQQAPIAPPNOTREGISTED;
    if (!QQApiInterface::isQQInstalled()) return EQQAPIQQNOTINSTALLED;
    if (!req || !req->message) return EQQAPIMESSAGECONTENTNULL;
    Json payload = {{"appId", appId}, {"target", target}, {"title", req->message->title},
                    {"description", req->message->description}};
    if (auto t = std::dynamic_pointer_cast<QQApiTextObject>(req->message)) {
        if (t->text.empty()) return EQQAPIMESSAGECONTENTNULL;
        payload["type"] = "text";
        payload["text"] = t->text;
    } else if (auto i = std::dynamic_pointer_cast<QQApiImageObject>(req->message)) {
        if (i->data.empty()) return EQQAPIMESSAGECONTENTNULL;
        payload["type"] = "image";
        payload["imageSize"] = i->data.size();
    } else if (auto n = std::dynamic_pointer_cast<QQApiNewsObject>(req->message)) {
        if (n->url.empty()) return EQQAPIMESSAGECONTENTINVALID;
        payload["type"] = "news";
        payload["url"] = n->url;
    } else {
        return EQQAPIMESSAGETYPEINVALID;
    }
    return VendorLink::open(VendorLink::make("mqqapi", "share", payload)) ? EQQAPISENDSUCESS : EQQAPISENDFAILD;
}

}  // namespace

QQApiSendResultCode QQApiInterface::sendReq(const std::shared_ptr<SendMessageToQQReq>& req) { return sendTo(req, "qq"); }

QQApiSendResultCode QQApiInterface::SendReqToQZone(const std::shared_ptr<SendMessageToQQReq>& req) {
    return sendTo(req, "qzone");
}

bool QQApiInterface::handleOpenURL(const std::string& url, const std::shared_ptr<QQApiInterfaceDelegate>& delegate) {
    std::string appId;
    {
        std::lock_guard lock(tencentState().mutex);
        appId = tencentState().appId;
    }
    if (appId.empty()) return false;
    auto parsed = VendorLink::parse(url, "tencent" + appId);
    if (!parsed || parsed->payload->value("kind", "") != "share") return false;
    auto resp = std::make_shared<QQBaseResp>();
    resp->result = parsed->payload->value("result", "-1");
    resp->errorDescription = parsed->payload->value("errorDescription", "");
    if (delegate) delegate->onResp(resp);
    return true;
}

void QQApiInterface::resetForTests() {
    std::lock_guard lock(tencentState().mutex);
    tencentState().appId.clear();
    tencentState().pending.reset();
}
