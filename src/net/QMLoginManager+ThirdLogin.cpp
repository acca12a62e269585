// Logins through QQ, Weibo and WeChat accounts.
#include "src/net/QMLoginManager.h"

#include "platform/core/Crypto.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/URL.h"
#include "platform/core/Value.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/net/QMAppSettings.h"
#include "src/net/QMLoginScreen.h"
// The vendors' open APIs (the Weibo and WeChat user records, the WeChat access token) are
// outside servers with addresses of their own, not APIs of the bundle's dictionary, so they keep
// the request manager's outside-server road: no gate, parameters, signature, headers or pinning.
#include "src/net/QMNetWorkManager.h"
#include "src/net/api/QMNetEndpoints.h"

namespace {

const std::vector<std::string>& thirdLoginQQPermissions() {
    static const std::vector<std::string> permissions = {
        "get_user_info", "get_simple_userinfo", "add_album", "add_idol", "add_one_blog", "add_pic_t",
        "add_share", "add_topic", "check_page_fans", "del_idol", "del_t", "get_fanslist",
        "get_idollist", "get_info", "get_other_info", "get_repost_list", "list_album", "upload_pic",
        "get_vip_info", "get_vip_rich_info", "get_intimate_friends_weibo", "match_nick_tips_weibo"};
    return permissions;
}

// A query value: every byte but the unreserved ones escaped, so a token can never change
// the URL it is put into.
std::string thirdLoginQueryValue(const std::string& value) { return URLEncoding::addPercentEncoding(value, "-._~"); }

std::string thirdLoginCancelText() { return QMLocalization::stringForKey("login_thirdCancelLoginTip"); }

std::string thirdLoginText(const Json& record, const char* key) {
    const Json& value = jsonAt(record, key);
    return isNull(value) ? std::string() : stringValue(value);
}

std::string thirdLoginLastKind(long type) {
    switch (type) {
        case 1: return "QQ登录";
        case 2: return "微博登录";
        case 3: return "微信登录";
        default: return {};
    }
}

}  // namespace

// --- QQ ---

void QMLoginManager::onQQLogin() {
    TencentOAuth::setOpenApiHost(QMAppSettings::text("qqOpenApiHost"));
    tencentOAuth_ = std::make_shared<TencentOAuth>(QMAppSettings::text("qqAppId"), self<TencentSessionDelegate>());
    pendingThirdLogin_ = ThirdLoginVendor::QQ;
    tencentOAuth_->authorize(thirdLoginQQPermissions(), false);
}

void QMLoginManager::tencentDidLogin() {
    if (pendingThirdLogin_ != ThirdLoginVendor::QQ || !tencentOAuth_) return;
    pendingThirdLogin_ = ThirdLoginVendor::None;
    if (tencentOAuth_->getUserInfo()) {
        showLoadingView();
    } else {
        didLoginFailure(std::nullopt);
    }
}

void QMLoginManager::tencentDidNotLogin(bool cancelled) {
    if (pendingThirdLogin_ != ThirdLoginVendor::QQ) return;
    pendingThirdLogin_ = ThirdLoginVendor::None;
    didLoginFailure(cancelled ? std::optional<std::string>(thirdLoginCancelText()) : std::nullopt);
}

void QMLoginManager::tencentDidNotNetWork() {
    if (pendingThirdLogin_ != ThirdLoginVendor::QQ) return;
    pendingThirdLogin_ = ThirdLoginVendor::None;
    didLoginFailure(std::nullopt);
}

void QMLoginManager::getUserInfoResponse(const std::shared_ptr<APIResponse>& response) {
    if (!tencentOAuth_) return;
    if (!response || response->retCode != 0 || !response->jsonResponse) {
        didLoginFailure(std::nullopt);
        return;
    }
    const Json& record = *response->jsonResponse;
    const std::string gender = thirdLoginText(record, "gender");
    const auto& oauth = *tencentOAuth_;
    QMNetEndpoints::ThirdLoginParams params{
        .token = oauth.openId,
        .type = 1,
        .nickname = thirdLoginText(record, "nickname"),
        .avatar = thirdLoginText(record, "figureurl_qq_2"),
        .sex = gender == "男" ? "1" : gender == "女" ? "2" : "0",
        .authUrl = QMAppSettings::text("qqOpenApiHost") + "/user/get_user_info?oauth_consumer_key=" +
                   thirdLoginQueryValue(oauth.appId()) + "&access_token=" + thirdLoginQueryValue(oauth.accessToken) +
                   "&openid=" + thirdLoginQueryValue(oauth.openId) + "&format=json",
    };
    thirdLoginWithParams(std::move(params));
}

// --- Weibo ---

void QMLoginManager::beginWeiboLogin() { pendingThirdLogin_ = ThirdLoginVendor::Weibo; }

void QMLoginManager::didReceiveWeiboResponse(const std::shared_ptr<WBBaseResponse>& response) {
    auto auth = std::dynamic_pointer_cast<WBAuthorizeResponse>(response);
    // Share answers come here too; they are no logins, and neither is an authorisation that
    // no login of ours asked for.
    if (!auth || pendingThirdLogin_ != ThirdLoginVendor::Weibo) return;
    pendingThirdLogin_ = ThirdLoginVendor::None;
    if (auth->statusCode == WeiboSDKResponseStatusCodeSuccess) {
        showLoadingView();
        querySinaWeiboUserInfoWithAccessToken(auth->accessToken, auth->userID);
    } else if (auth->statusCode == WeiboSDKResponseStatusCodeUserCancel) {
        didLoginFailure(thirdLoginCancelText());
    } else {
        didLoginFailure(std::nullopt);
    }
}

void QMLoginManager::querySinaWeiboUserInfoWithAccessToken(const std::string& accessToken, const std::string& openID) {
    std::string url = QMAppSettings::text("weiboOpenApiHost") + "/2/users/show.json?uid=" + thirdLoginQueryValue(openID) +
                      "&access_token=" + thirdLoginQueryValue(accessToken);
    QMNetWorkManager::sharedInstance()->GETFromThirdServerWithUrl(
        url, Json::object(), nullptr,
        guarded(this, [url, openID](QMLoginManager& self, const QMResponseData& reply) {
            const Json& record = reply.jsonValue();
            if (!record.is_object()) {
                self.didLoginFailure(std::nullopt);
                return;
            }
            const std::string gender = thirdLoginText(record, "gender");
            QMNetEndpoints::ThirdLoginParams params{
                .token = BVUtil::md5HexString(QMAppSettings::text("weiboProofText") + openID),
                .type = 2,
                .nickname = thirdLoginText(record, "name"),
                .avatar = thirdLoginText(record, "avatar_hd"),
                .sex = gender == "f" ? "2" : gender == "m" ? "1" : "0",
                .authUrl = url,
            };
            self.thirdLoginWithParams(std::move(params));
        }),
        guarded(this, [](QMLoginManager& self, std::shared_ptr<const Json>, const std::optional<NSError>&) {
            self.didLoginFailure(std::nullopt);
        }));
}

// --- WeChat ---

std::string QMLoginManager::beginWeChatLogin() {
    pendingThirdLogin_ = ThirdLoginVendor::WeChat;
    auto nonce = Crypto::randomBytes(16);
    weChatState_ = QMAppSettings::text("wechatLoginState") + "_" + (nonce ? Crypto::hex(*nonce) : std::string("0"));
    return weChatState_;
}

void QMLoginManager::onResp(const std::shared_ptr<BaseResp>& resp) {
    auto auth = std::dynamic_pointer_cast<SendAuthResp>(resp);
    if (!auth || pendingThirdLogin_ != ThirdLoginVendor::WeChat) return;
    // An answer that does not carry the state of our request was not made for it.
    if (weChatState_.empty() || auth->state != weChatState_) return;
    pendingThirdLogin_ = ThirdLoginVendor::None;
    weChatState_.clear();
    if (auth->errCode != 0) {
        didLoginFailure(thirdLoginCancelText());
        return;
    }
    showLoadingView();
    queryWeChatAccessTokenWithCode(auth->code);
}

void QMLoginManager::queryWeChatAccessTokenWithCode(const std::string& code) {
    std::string url = QMAppSettings::text("wechatOpenApiHost") + "/sns/oauth2/access_token?appid=" +
                      thirdLoginQueryValue(QMAppSettings::text("wechatAppId")) +
                      "&secret=" + thirdLoginQueryValue(QMAppSettings::text("wechatAppSecret")) +
                      "&code=" + thirdLoginQueryValue(code) + "&grant_type=authorization_code";
    QMNetWorkManager::sharedInstance()->GETFromThirdServerWithUrl(
        url, Json::object(), nullptr,
        guarded(this, [](QMLoginManager& self, const QMResponseData& reply) {
            const Json& answer = reply.jsonValue();
            if (integerValue(jsonAt(answer, "errcode")) > 0) {
                self.didLoginFailure(thirdLoginText(answer, "errmsg"));
                return;
            }
            self.queryWeChatUserInfoWithAccessToken(thirdLoginText(answer, "access_token"),
                                                     thirdLoginText(answer, "openid"));
        }),
        guarded(this, [](QMLoginManager& self, std::shared_ptr<const Json>, const std::optional<NSError>&) {
            self.didLoginFailure(std::nullopt);
        }));
}

void QMLoginManager::queryWeChatUserInfoWithAccessToken(const std::string& accessToken, const std::string& openID) {
    const std::string host = QMAppSettings::text("wechatOpenApiHost");
    std::string url = host + "/sns/userinfo?access_token=" + thirdLoginQueryValue(accessToken) +
                      "&openid=" + thirdLoginQueryValue(openID);
    std::string authURL = host + "/sns/userinfo?tovimo=1&access_token=" + thirdLoginQueryValue(accessToken) +
                          "&openid=" + thirdLoginQueryValue(openID);
    QMNetWorkManager::sharedInstance()->GETFromThirdServerWithUrl(
        url, Json::object(), nullptr,
        guarded(this, [authURL](QMLoginManager& self, const QMResponseData& reply) {
            const Json& record = reply.jsonValue();
            if (integerValue(jsonAt(record, "errcode")) > 0) {
                self.didLoginFailure(thirdLoginText(record, "errmsg"));
                return;
            }
            const Json& sex = jsonAt(record, "sex");
            QMNetEndpoints::ThirdLoginParams params{
                .token = thirdLoginText(record, "openid"),
                .type = 3,
                .nickname = thirdLoginText(record, "nickname"),
                .avatar = thirdLoginText(record, "headimgurl"),
                .sex = isNull(sex) ? std::string() : stringValue(sex),
                .authUrl = authURL,
            };
            self.thirdLoginWithParams(std::move(params));
        }),
        guarded(this, [](QMLoginManager& self, std::shared_ptr<const Json>, const std::optional<NSError>&) {
            self.didLoginFailure(std::nullopt);
        }));
}

// --- The server login ---

void QMLoginManager::thirdLoginWithParams(QMNetEndpoints::ThirdLoginParams params) {
    const std::string device = uniqID();
    if (!device.empty()) params.deviceToken = device;
    params.deviceInfo = BVUtil::getDeviceInfoJsonString();
    const long type = params.type;
    QMNetEndpoints::thirdLogin.send(
        params,
        guarded(this, [type](QMLoginManager& self, const QMReply<QMRawData>& reply) {
            if (!reply.ok()) {
                self.didLoginFailure(reply.msg);
                return;
            }
            const std::string kind = thirdLoginLastKind(type);
            if (!kind.empty()) self.saveLoginSuccessType(kind);
            self.updateUserInfo(reply.json());
            dispatch_after(0.5, dispatch_get_main_queue(), guarded(&self, [](QMLoginManager& manager) {
                if (manager.tempLoginVC_) {
                    if (manager.applicationLoginSuccess_) manager.applicationLoginSuccess_();
                    auto vc = manager.tempLoginVC_->loginViewController();
                    if (auto nav = vc ? vc->navigationController() : nullptr) nav->popViewControllerAnimated(false);
                }
                if (manager.loginViewController_) {
                    auto vc = manager.loginViewController_->loginViewController();
                    if (auto nav = vc ? vc->navigationController() : nullptr) nav->popViewControllerAnimated(false);
                }
            }));
            self.didLoginSuccess();
        }),
        guarded(this, [](QMLoginManager& self, const QMNetReply&) { self.didLoginFailure(std::nullopt); }));
}

bool QMLoginManager::handelOpenURL(const std::string& url) {
    auto manager = sharedInstancePtr();
    if (TencentOAuth::HandleOpenURL(url)) return true;
    if (WXApi::handleOpenURL(url, manager)) return true;
    if (QQApiInterface::handleOpenURL(url, manager)) return true;
    return WeiboSDK::handleOpenURL(url, manager);
}

void QMLoginManager::resetThirdLoginForTests() {
    pendingThirdLogin_ = ThirdLoginVendor::None;
    weChatState_.clear();
    tencentOAuth_.reset();
}
