#pragma once
// The QQ client: authorisation (TencentOAuth) and sharing (QQApiInterface) through the QQ
// application, answered by the open-URL round trip ("tencent" followed by the app id). The
// user's record comes from QQ's open API over HTTP, at the host of the deployment settings.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <memory>
#include <string>
#include <vector>

class APIResponse : public Object {
public:
    int retCode = 0;                 // 0 (URLREQUEST_SUCCEED) or 1 (URLREQUEST_FAILED)
    std::shared_ptr<const Json> jsonResponse;
    std::string message;
};

class TencentSessionDelegate {
public:
    virtual ~TencentSessionDelegate() = default;
    virtual void tencentDidLogin() {}
    virtual void tencentDidNotLogin(bool cancelled) { (void)cancelled; }
    virtual void tencentDidNotNetWork() {}
    virtual void tencentDidLogout() {}
    virtual void getUserInfoResponse(const std::shared_ptr<APIResponse>& response) { (void)response; }
    virtual void isOnlineResponse(const Json& response) { (void)response; }
};

class TencentOAuth : public Object {
public:
    TencentOAuth(const std::string& appId, std::weak_ptr<TencentSessionDelegate> delegate);

    // The open API's base URL (deployment setting), e.g. "https://graph.example.com".
    static void setOpenApiHost(const std::string& url);

    // Opens QQ for the user's consent; false when QQ is not installed or nothing is asked.
    bool authorize(const std::vector<std::string>& permissions, bool inSafari);
    // Asks the open API for the user's record; false without a login.
    bool getUserInfo();
    // Takes QQ's answer; false for any other URL.
    static bool HandleOpenURL(const std::string& url);
    static bool CanHandleOpenURL(const std::string& url);

    const std::string& appId() const { return appId_; }
    std::string accessToken;
    std::string openId;
    Date expirationDate = 0;

private:
    std::string appId_;
    std::weak_ptr<TencentSessionDelegate> delegate_;
};

// Sharing.
enum QQApiSendResultCode {
    EQQAPISENDSUCESS = 0,
    EQQAPIQQNOTINSTALLED = 1,
    EQQAPIQQNOTSUPPORTAPI = 2,
    EQQAPIMESSAGETYPEINVALID = 3,
    EQQAPIMESSAGECONTENTNULL = 4,
    EQQAPIMESSAGECONTENTINVALID = 5,
    EQQAPIAPPNOTREGISTED = 6,
    EQQAPISENDFAILD = -1,
};

class QQApiObject : public Object {
public:
    std::string title;
    std::string description;
};

class QQApiTextObject : public QQApiObject {
public:
    static std::shared_ptr<QQApiTextObject> objectWithText(const std::string& text);
    std::string text;
};

class QQApiImageObject : public QQApiObject {
public:
    static std::shared_ptr<QQApiImageObject> objectWithData(const Bytes& data, const Bytes& previewImageData,
                                                            const std::string& title, const std::string& description);
    Bytes data;
    Bytes previewImageData;
};

class QQApiNewsObject : public QQApiObject {
public:
    static std::shared_ptr<QQApiNewsObject> objectWithURL(const std::string& url, const std::string& title,
                                                          const std::string& description, const Bytes& previewImageData,
                                                          int targetContentType);
    std::string url;
    Bytes previewImageData;
    int targetContentType = 0;
};

class QQBaseReq : public Object {};

class SendMessageToQQReq : public QQBaseReq {
public:
    static std::shared_ptr<SendMessageToQQReq> reqWithContent(std::shared_ptr<QQApiObject> content);
    std::shared_ptr<QQApiObject> message;
};

class QQBaseResp : public Object {
public:
    std::string result;   // "0" done, "-4" cancelled by the user, other codes failed
    std::string errorDescription;
    int type = 0;
};

class QQApiInterfaceDelegate {
public:
    virtual ~QQApiInterfaceDelegate() = default;
    virtual void onReq(const std::shared_ptr<QQBaseReq>& req) { (void)req; }
    virtual void onResp(const std::shared_ptr<QQBaseResp>& resp) { (void)resp; }
    virtual void isOnlineResponse(const Json& response) { (void)response; }
};

class QQApiInterface {
public:
    static bool isQQInstalled();
    static QQApiSendResultCode sendReq(const std::shared_ptr<SendMessageToQQReq>& req);
    static QQApiSendResultCode SendReqToQZone(const std::shared_ptr<SendMessageToQQReq>& req);
    static bool handleOpenURL(const std::string& url, const std::shared_ptr<QQApiInterfaceDelegate>& delegate);
    static void resetForTests();
};
