#pragma once
// The Weibo client: registration, authorisation and share requests through the Weibo
// application, answered by the open-URL round trip ("wb" followed by the app key).
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <map>
#include <memory>
#include <string>

enum WeiboSDKResponseStatusCode {
    WeiboSDKResponseStatusCodeSuccess = 0,
    WeiboSDKResponseStatusCodeUserCancel = -1,
    WeiboSDKResponseStatusCodeSentFail = -2,
    WeiboSDKResponseStatusCodeAuthDeny = -3,
    WeiboSDKResponseStatusCodeUserCancelInstall = -4,
    WeiboSDKResponseStatusCodeUnsupport = -99,
    WeiboSDKResponseStatusCodeUnknown = -100,
};

class WBImageObject : public Object {
public:
    static std::shared_ptr<WBImageObject> object() { return std::make_shared<WBImageObject>(); }
    Bytes imageData;
};

class WBWebpageObject : public Object {
public:
    static std::shared_ptr<WBWebpageObject> object() { return std::make_shared<WBWebpageObject>(); }
    std::string objectID;
    std::string title;
    std::string description;
    Bytes thumbnailData;
    std::string webpageUrl;
};

class WBMessageObject : public Object {
public:
    static std::shared_ptr<WBMessageObject> message() { return std::make_shared<WBMessageObject>(); }
    std::string text;
    std::shared_ptr<WBImageObject> imageObject;
    std::shared_ptr<WBWebpageObject> mediaObject;
};

class WBBaseRequest : public Object {
public:
    std::map<std::string, std::string> userInfo;
    bool shouldOpenWeiboAppInstallPageIfNotInstalled = true;
};

class WBSendMessageToWeiboRequest : public WBBaseRequest {
public:
    static std::shared_ptr<WBSendMessageToWeiboRequest> requestWithMessage(std::shared_ptr<WBMessageObject> message);
    std::shared_ptr<WBMessageObject> message;
};

class WBAuthorizeRequest : public WBBaseRequest {
public:
    static std::shared_ptr<WBAuthorizeRequest> request() { return std::make_shared<WBAuthorizeRequest>(); }
    std::string redirectURI;
    std::string scope;
};

class WBBaseResponse : public Object {
public:
    WeiboSDKResponseStatusCode statusCode = WeiboSDKResponseStatusCodeUnknown;
    std::map<std::string, std::string> userInfo;
    std::map<std::string, std::string> requestUserInfo;
};

class WBSendMessageToWeiboResponse : public WBBaseResponse {};

class WBAuthorizeResponse : public WBBaseResponse {
public:
    std::string userID;
    std::string accessToken;
    Date expirationDate = 0;
};

class WeiboSDKDelegate {
public:
    virtual ~WeiboSDKDelegate() = default;
    virtual void didReceiveWeiboRequest(const std::shared_ptr<WBBaseRequest>& request) { (void)request; }
    virtual void didReceiveWeiboResponse(const std::shared_ptr<WBBaseResponse>& response) = 0;
};

class WeiboSDK {
public:
    static bool registerApp(const std::string& appKey);
    static bool isWeiboAppInstalled();
    // False when Weibo is not installed (the install page is never opened here), the app is
    // not registered, or the request carries nothing to send.
    static bool sendRequest(const std::shared_ptr<WBBaseRequest>& request);
    static bool handleOpenURL(const std::string& url, const std::shared_ptr<WeiboSDKDelegate>& delegate);
    static void resetForTests();
};
