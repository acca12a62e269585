#pragma once
// The requests of the request layer and the account screens: the login, the account's codes,
// registration and password, the user's record, the server's page addresses and a work's like,
// declared once. A caller that reads a reply otherwise (the whole reply, or the data as JSON)
// takes a view of the same declaration (QMEndpoint::whole(), raw()). Each request's parameters
// are a struct beside it, whose json() is what the request sends; passwords in them are MD5
// digests, never the typed text.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>

class QMBasicURLModel;

namespace QMNetEndpoints {

// GET "user_member_data": the user's record, whose "upload_pictoken" is the picture token.
inline constexpr QMEndpoint<QMJsonParams, QMRawData> memberData{"user_member_data", QMHTTPMethod::GET};
// POST "show_support" with the like state; a missing text leaves its key out. The whole reply:
// its status and message, and on a failed request the failed reply's body (or nothing) and the
// error.
struct ShowSupportParams {
    std::optional<std::string> deviceToken;   // "devicetoken"
    std::optional<std::string> showId;        // "show_id"
    std::optional<std::string> showUid;       // "show_uid"
    std::string type;                         // "type"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> showSupport{"show_support", QMHTTPMethod::POST};
// The account's login with a phone number and the password's MD5, and the device where known:
// the data is the user's record.
struct LoginParams {
    std::string mobile;                       // "mobile"
    std::string password;                     // "password": the MD5 digest
    std::optional<std::string> deviceToken{};   // "devicetoken"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> userLogin{"user_login", QMHTTPMethod::POST, QMRequestRoad::Account};
// The access token's renewal ("refresh_token", "uid"): the request manager's raw road, past the
// token gate and without the common parameters or the signature; the whole reply is read.
inline constexpr QMEndpoint<QMJsonParams, QMRawData> tokenRefresh{QMEndpointRoute{
    "user_auth_login", QMHTTPMethod::GET, QMReplyCache::None, QMReplyForm::Whole, 0, QMRequestRoad::Account}};
// The server's page addresses: the talent help page's "talent_help_url", the join-us page's
// "joinus_url", the help page's "help_url", the best-show explanation's "bestshow_url", the group
// rules' "group_use_url".
inline constexpr QMEndpoint<QMJsonParams, QMBasicURLModel> basicHtml5{"basic_html5", QMHTTPMethod::GET};
// The logged-in user's record, read as JSON by the login. The people's memberIndex sends the same
// request mapped to the person's model, which the request layer does not know.
struct MemberParams {
    std::string memberId;   // "member_id"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> memberIndex{"member_index", QMHTTPMethod::GET};
// A login through QQ ("type" 1), Weibo (2) or WeChat (3): the account's id there, what the
// provider says of the user ("sex" "1" male, "2" female, "0" or empty unknown) and the address
// the server checks it with; then the device's token where it has one and its description.
struct ThirdLoginParams {
    std::string token;                       // "token"
    long type = 0;                           // "type"
    std::string nickname;                    // "nickname"
    std::string avatar;                      // "avatar"
    std::string sex;                         // "sex"
    std::string authUrl;                     // "auth_url"
    std::optional<std::string> deviceToken{};  // "devicetoken"
    std::string deviceInfo{};                  // "device_info": JSON text
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> thirdLogin{"user_third_login", QMHTTPMethod::POST, QMRequestRoad::Account};
// GET "user_mobile_code" ("mobile", "isreset", "type"): a text-message code for a logged-in
// user's binding or change of number, read whole; asked for by phone call ("c_type" "1"), in
// the envelope.
struct MobileCodeParams {
    std::string mobile;   // "mobile"
    long isReset = 0;     // "isreset"
    long type = 0;        // "type"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> mobileCode{"user_mobile_code", QMHTTPMethod::GET};
// The same API before a login exists, on the account's road (no common parameters, no
// signature): registering or resetting the password.
inline constexpr QMEndpoint<QMJsonParams, QMRawData> signUpCode{"user_mobile_code", QMHTTPMethod::GET, QMRequestRoad::Account};
// POST "user_register".
struct RegisterParams {
    std::string mobile;                       // "mobile"
    std::string password;                     // "password": the MD5 digest
    std::string code;                         // "code"
    std::string deviceInfo{};                   // "device_info"
    std::optional<std::string> deviceToken{};   // "devicetoken"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> registerUser{"user_register", QMHTTPMethod::POST, QMRequestRoad::Account};
// POST "user_reset_password".
struct ResetPasswordParams {
    std::string mobile;        // "mobile"
    std::string newPassword;   // "newpassword": the MD5 digest
    std::string code;          // "code"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> resetPassword{"user_reset_password", QMHTTPMethod::POST,
                                                     QMRequestRoad::Account};
// GET "user_usertype": the whole reply, whose data's "is_mobile" says a phone account.
inline constexpr QMEndpoint<QMJsonParams, QMRawData> userType{"user_usertype", QMHTTPMethod::GET,
                                                QMReplyCache::None, QMReplyForm::Whole};
// POST "user_change_password", read whole.
struct ChangePasswordParams {
    std::string mobile;        // "mobile"
    std::string password;      // "password": the old password's MD5 digest, empty if none
    std::string newPassword;   // "newpassword": the MD5 digest
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> changePassword{"user_change_password", QMHTTPMethod::POST,
                                                      QMReplyCache::None, QMReplyForm::Whole};
// POST "user_change_mobile", read whole.
struct ChangeMobileParams {
    std::string code;        // "code"
    std::string oldMobile;   // "old_mobile"
    std::string newMobile;   // "new_mobile"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> changeMobile{"user_change_mobile", QMHTTPMethod::POST,
                                                    QMReplyCache::None, QMReplyForm::Whole};
// POST "user_checkTieupMobile": whether the number may be bound, the message being the
// question put to the user; binding it names the user too.
struct TieupParams {
    std::string mobile;                     // "mobile"
    std::string password;                   // "password": the MD5 digest
    std::string code;                       // "code"
    std::optional<std::string> uid{};         // "uid"
    std::optional<std::string> authToken{};   // "auth_token"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> checkTieupMobile{"user_checkTieupMobile", QMHTTPMethod::POST};
// POST "user_tieup_mobile": binds the number; the whole reply is the new login's.
inline constexpr QMEndpoint<QMJsonParams, QMRawData> tieupMobile{"user_tieup_mobile", QMHTTPMethod::POST,
                                                   QMReplyCache::None, QMReplyForm::Whole};

// Every endpoint above, as rows of the table of the app's requests.
std::vector<QMEndpointRow> all();

}  // namespace QMNetEndpoints
