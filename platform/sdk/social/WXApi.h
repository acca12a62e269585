#pragma once
// The WeChat client: registration, share and login requests, and (with PayReq) WeChat Pay.
// Requests go to the WeChat application through the open-URL hand-off; WeChat answers by
// opening this application with a URL of the registered app id, which the application
// delegate passes to handleOpenURL.
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <memory>
#include <string>

enum WXScene { WXSceneSession = 0, WXSceneTimeline = 1, WXSceneFavorite = 2 };

enum WXErrCode {
    WXSuccess = 0,
    WXErrCodeCommon = -1,
    WXErrCodeUserCancel = -2,
    WXErrCodeSentFail = -3,
    WXErrCodeAuthDeny = -4,
    WXErrCodeUnsupport = -5,
};

class BaseReq : public Object {
public:
    int type = 0;
    std::string openID;
};

class BaseResp : public Object {
public:
    int errCode = 0;
    std::string errStr;
    int type = 0;
};

class WXMediaObject : public Object {};

class WXImageObject : public WXMediaObject {
public:
    static std::shared_ptr<WXImageObject> object() { return std::make_shared<WXImageObject>(); }
    Bytes imageData;
};

class WXWebpageObject : public WXMediaObject {
public:
    static std::shared_ptr<WXWebpageObject> object() { return std::make_shared<WXWebpageObject>(); }
    std::string webpageUrl;
};

class WXMediaMessage : public Object {
public:
    static std::shared_ptr<WXMediaMessage> message() { return std::make_shared<WXMediaMessage>(); }
    std::string title;
    std::string description;
    Bytes thumbData;   // at most 32 KB
    std::shared_ptr<WXMediaObject> mediaObject;
    void setThumbData(const Bytes& data) { thumbData = data; }
};

class SendMessageToWXReq : public BaseReq {
public:
    bool bText = false;
    std::string text;
    std::shared_ptr<WXMediaMessage> message;
    int scene = WXSceneSession;
};

class SendMessageToWXResp : public BaseResp {
public:
    std::string lang;
    std::string country;
};

class SendAuthReq : public BaseReq {
public:
    std::string scope;   // e.g. "snsapi_userinfo"
    std::string state;
};

class SendAuthResp : public BaseResp {
public:
    std::string code;
    std::string state;
    std::string lang;
    std::string country;
};

class PayReq : public BaseReq {
public:
    std::string partnerId;
    std::string prepayId;
    std::string nonceStr;
    std::uint32_t timeStamp = 0;
    std::string package;
    std::string sign;
};

class PayResp : public BaseResp {
public:
    std::string returnKey;
};

class WXApiDelegate {
public:
    virtual ~WXApiDelegate() = default;
    virtual void onReq(const std::shared_ptr<BaseReq>& req) { (void)req; }
    virtual void onResp(const std::shared_ptr<BaseResp>& resp) { (void)resp; }
};

class WXApi {
public:
    // The app id comes from the deployment settings.
    static bool registerApp(const std::string& appid, const std::string& appdesc = {});
    static bool isWXAppInstalled();
    static bool isWXAppSupportApi();
    static std::string getApiVersion();
    // Hands the request to WeChat; false when WeChat is not installed, the app is not
    // registered or the request is incomplete (a share without content, a pay request
    // without partner, prepay id, nonce, time stamp, package or sign).
    static bool sendReq(const std::shared_ptr<BaseReq>& req);
    // Takes WeChat's answer (a URL of the registered app id) and calls the delegate's onResp
    // with the matching response. False for any other URL or an unreadable one.
    static bool handleOpenURL(const std::string& url, const std::shared_ptr<WXApiDelegate>& delegate);
    static void resetForTests();
};
