#pragma once
// The requests of the request layer and the account screens: the login, the account's codes,
// registration and password, the user's record, the server's page addresses and a work's like,
// declared once. A caller that reads a reply otherwise (the whole reply, or the data as JSON)
// takes a view of the same declaration (QMEndpoint::whole(), raw()). Each request's parameters
// are a struct beside it, whose field table is what the request sends; passwords in them are MD5
// digests, never the typed text.
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>

class QMBasicURLModel;

namespace QMNetEndpoints {

// GET "user_member_data": the user's record, whose "upload_pictoken" is the picture token.
QM_ENDPOINT(memberData, QMEndpoint<QMNoParams, QMRawData>{"user_member_data", QMHTTPMethod::GET});
// POST "show_support" with the like state; a missing text leaves its key out. The whole reply:
// its status and message, and on a failed request the failed reply's body (or nothing) and the
// error.
struct ShowSupportParams {
    std::optional<std::string> deviceToken;
    std::optional<std::string> showId;
    std::optional<std::string> showUid;
    std::string type;
    QM_PARAMS(QMParam("devicetoken", &ShowSupportParams::deviceToken), QMParam("show_id", &ShowSupportParams::showId),
              QMParam("show_uid", &ShowSupportParams::showUid), QMParam("type", &ShowSupportParams::type))
};
QM_ENDPOINT(showSupport, QMEndpoint<ShowSupportParams, QMRawData>{"show_support", QMHTTPMethod::POST});
// The account's login with a phone number and the password's MD5 digest, and the device where
// known: the data is the user's record.
struct LoginParams {
    std::string mobile;
    std::string password;
    std::optional<std::string> deviceToken{};
    QM_PARAMS(QMParam("mobile", &LoginParams::mobile), QMParam("password", &LoginParams::password),
              QMParam("devicetoken", &LoginParams::deviceToken))
};
QM_ENDPOINT(userLogin, QMEndpoint<LoginParams, QMRawData>{"user_login", QMHTTPMethod::POST, QMRequestRoad::Account});
// The access token's renewal ("refresh_token", "uid"): the request manager's raw road, past the
// token gate and without the common parameters or the signature; the whole reply is read. The
// refresh service sends it itself, the user id as the defaults keep it.
QM_ENDPOINT(tokenRefresh, QMEndpoint<QMJsonParams, QMRawData>{QMEndpointRoute{"user_auth_login", QMHTTPMethod::GET, QMReplyCache::None,
                                                                              QMReplyForm::Whole, 0, QMRequestRoad::Account}});
// The server's page addresses: the talent help page's "talent_help_url", the join-us page's
// "joinus_url", the help page's "help_url", the best-show explanation's "bestshow_url", the group
// rules' "group_use_url".
QM_ENDPOINT(basicHtml5, QMEndpoint<QMNoParams, QMBasicURLModel>{"basic_html5", QMHTTPMethod::GET});
// The logged-in user's record, read as JSON by the login. The people's memberIndex sends the same
// request mapped to the person's model, which the request layer does not know.
struct MemberParams {
    std::string memberId;
    QM_PARAMS(QMParam("member_id", &MemberParams::memberId))
};
QM_ENDPOINT(memberIndex, QMEndpoint<MemberParams, QMRawData>{"member_index", QMHTTPMethod::GET});
// A login through QQ ("type" 1), Weibo (2) or WeChat (3): the account's id there, what the
// provider says of the user ("sex" "1" male, "2" female, "0" or empty unknown) and the address
// the server checks it with; then the device's token where it has one and its description (JSON
// text).
struct ThirdLoginParams {
    std::string token;
    long type = 0;
    std::string nickname;
    std::string avatar;
    std::string sex;
    std::string authUrl;
    std::optional<std::string> deviceToken{};
    std::string deviceInfo{};
    QM_PARAMS(QMParam("token", &ThirdLoginParams::token), QMParam("type", &ThirdLoginParams::type),
              QMParam("nickname", &ThirdLoginParams::nickname), QMParam("avatar", &ThirdLoginParams::avatar),
              QMParam("sex", &ThirdLoginParams::sex), QMParam("auth_url", &ThirdLoginParams::authUrl),
              QMParam("devicetoken", &ThirdLoginParams::deviceToken), QMParam("device_info", &ThirdLoginParams::deviceInfo))
};
QM_ENDPOINT(thirdLogin, QMEndpoint<ThirdLoginParams, QMRawData>{"user_third_login", QMHTTPMethod::POST, QMRequestRoad::Account});
// GET "user_mobile_code": a text-message code for a logged-in user's binding or change of
// number, read whole; asked for by phone call ("c_type" "1", the speech code's own parameters),
// in the envelope.
struct MobileCodeParams {
    std::string mobile;
    long isReset = 0;
    long type = 0;
    QM_PARAMS(QMParam("mobile", &MobileCodeParams::mobile), QMParam("isreset", &MobileCodeParams::isReset),
              QMParam("type", &MobileCodeParams::type))
};
QM_ENDPOINT(mobileCode, QMEndpoint<MobileCodeParams, QMRawData>{"user_mobile_code", QMHTTPMethod::GET});
// The same API before a login exists, on the account's road (no common parameters, no
// signature): registering or resetting the password.
QM_ENDPOINT(signUpCode, QMEndpoint<MobileCodeParams, QMRawData>{"user_mobile_code", QMHTTPMethod::GET, QMRequestRoad::Account});
// POST "user_register", the password's MD5 digest.
struct RegisterParams {
    std::string mobile;
    std::string password;
    std::string code;
    std::string deviceInfo{};
    std::optional<std::string> deviceToken{};
    QM_PARAMS(QMParam("mobile", &RegisterParams::mobile), QMParam("password", &RegisterParams::password),
              QMParam("code", &RegisterParams::code), QMParam("device_info", &RegisterParams::deviceInfo),
              QMParam("devicetoken", &RegisterParams::deviceToken))
};
QM_ENDPOINT(registerUser, QMEndpoint<RegisterParams, QMRawData>{"user_register", QMHTTPMethod::POST, QMRequestRoad::Account});
// POST "user_reset_password", the new password's MD5 digest.
struct ResetPasswordParams {
    std::string mobile;
    std::string newPassword;
    std::string code;
    QM_PARAMS(QMParam("mobile", &ResetPasswordParams::mobile), QMParam("newpassword", &ResetPasswordParams::newPassword),
              QMParam("code", &ResetPasswordParams::code))
};
QM_ENDPOINT(resetPassword, QMEndpoint<ResetPasswordParams, QMRawData>{"user_reset_password", QMHTTPMethod::POST,
                                                                      QMRequestRoad::Account});
// GET "user_usertype": the whole reply, whose data's "is_mobile" says a phone account.
QM_ENDPOINT(userType, QMEndpoint<QMNoParams, QMRawData>{"user_usertype", QMHTTPMethod::GET, QMReplyCache::None, QMReplyForm::Whole});
// POST "user_change_password", read whole: the old password's MD5 digest (empty if none) and the
// new one's.
struct ChangePasswordParams {
    std::string mobile;
    std::string password;
    std::string newPassword;
    QM_PARAMS(QMParam("mobile", &ChangePasswordParams::mobile), QMParam("password", &ChangePasswordParams::password),
              QMParam("newpassword", &ChangePasswordParams::newPassword))
};
QM_ENDPOINT(changePassword, QMEndpoint<ChangePasswordParams, QMRawData>{"user_change_password", QMHTTPMethod::POST,
                                                                        QMReplyCache::None, QMReplyForm::Whole});
// POST "user_change_mobile", read whole.
struct ChangeMobileParams {
    std::string code;
    std::string oldMobile;
    std::string newMobile;
    QM_PARAMS(QMParam("code", &ChangeMobileParams::code), QMParam("old_mobile", &ChangeMobileParams::oldMobile),
              QMParam("new_mobile", &ChangeMobileParams::newMobile))
};
QM_ENDPOINT(changeMobile, QMEndpoint<ChangeMobileParams, QMRawData>{"user_change_mobile", QMHTTPMethod::POST, QMReplyCache::None,
                                                                    QMReplyForm::Whole});
// POST "user_checkTieupMobile": whether the number may be bound, the message being the
// question put to the user; binding it names the user too. The password is its MD5 digest.
struct TieupParams {
    std::string mobile;
    std::string password;
    std::string code;
    std::optional<std::string> uid{};
    std::optional<std::string> authToken{};
    QM_PARAMS(QMParam("mobile", &TieupParams::mobile), QMParam("password", &TieupParams::password),
              QMParam("code", &TieupParams::code), QMParam("uid", &TieupParams::uid),
              QMParam("auth_token", &TieupParams::authToken))
};
QM_ENDPOINT(checkTieupMobile, QMEndpoint<TieupParams, QMRawData>{"user_checkTieupMobile", QMHTTPMethod::POST});
// POST "user_tieup_mobile": binds the number; the whole reply is the new login's.
QM_ENDPOINT(tieupMobile, QMEndpoint<TieupParams, QMRawData>{"user_tieup_mobile", QMHTTPMethod::POST, QMReplyCache::None,
                                                            QMReplyForm::Whole});

}  // namespace QMNetEndpoints
