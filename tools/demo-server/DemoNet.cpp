// The accounts: log-in, text-message codes, registration, password reset, the token gate's
// refresh, and the pages of the web hosts ("basic_html5").
#include "tools/demo-server/DemoApi.h"
#include "tools/demo-server/DemoIm.h"
#include "tools/demo-server/DemoJson.h"

#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "tools/demo-server/DemoStore.h"
#include "platform/core/Crypto.h"
#include "src/net/api/QMNetEndpoints.h"

#include <cstdio>

#include <algorithm>

using namespace demo_reply;
using namespace demo_json;
namespace net = QMNetEndpoints;

namespace {

constexpr long long kDemoTokenLifetime = 30LL * 86400;
constexpr long long kDemoRefreshLifetime = 365LL * 86400;

// The app sends the MD5 of the password in hexadecimal; the store keeps it in lower case.
Json apiUserLogin(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<net::LoginParams>(r);
    const std::string& mobile = params.mobile;
    const std::string& password = params.password;
    if (mobile.empty() || password.empty()) return refused("请输入手机号和密码");
    auto user = c.store.row("SELECT * FROM users WHERE mobile = ?", {mobile});
    if (!user || apiText(*user, "password_md5") != apiLower(password)) return refused("手机号或密码不正确");
    c.log("log-in: " + mobile);
    return ok(demoLoginData(c, r, apiInt(*user, "id")), "登录成功");
}

Json apiMobileCode(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<net::MobileCodeParams>(r);
    const std::string& mobile = params.mobile;
    if (mobile.size() != 11 || !std::all_of(mobile.begin(), mobile.end(), ::isdigit)) return refused("请输入正确的手机号");
    // A request without a kind asks for a registration's code.
    const long long type = r.has("type") ? params.type : 1;
    const bool exists = c.store.row("SELECT id FROM users WHERE mobile = ?", {mobile}).has_value();
    if (type == 1 && exists) return refused("该手机号已注册");
    if ((type == 3) && !exists) return refused("该手机号尚未注册");
    const std::string code = demoNewCode();
    if (!c.store.update("INSERT OR REPLACE INTO sms_codes (mobile, code, created) VALUES (?, ?, ?)", {mobile, code, now()})) {
        return refused("验证码发送失败");
    }
    // No text message leaves the machine: the code is shown where the server reports.
    c.log("text-message code for " + mobile + ": " + code);
    return ok(nullptr, "验证码已发送");
}

bool apiCodeMatches(DemoContext& c, const std::string& mobile, const std::string& code) {
    auto found = c.store.row("SELECT code FROM sms_codes WHERE mobile = ? AND created > ?", {mobile, now() - 1800});
    return found && !code.empty() && apiText(*found, "code") == code;
}

Json apiRegister(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<net::RegisterParams>(r);
    const std::string& mobile = params.mobile;
    const std::string& password = params.password;
    if (mobile.size() != 11 || password.empty()) return refused("请输入手机号和密码");
    if (!apiCodeMatches(c, mobile, params.code)) return refused("验证码不正确");
    const std::string lower = apiLower(password);
    long long uid = 0;
    bool ok = c.store.transaction([&](FMDatabase& d) {
        auto taken = d.executeQuery("SELECT id FROM users WHERE mobile = ?", {mobile});
        if (!taken || !taken->empty()) return false;
        if (!d.executeUpdate("INSERT INTO users (mobile, password_md5, nickname, avatar_key, created) VALUES (?, ?, ?, ?, ?)",
                             {mobile, lower, "用户" + mobile.substr(7), kDemoDefaultAvatarKey, now()})) {
            return false;
        }
        uid = d.lastInsertRowId();
        return d.executeUpdate("DELETE FROM sms_codes WHERE mobile = ?", {mobile});
    });
    if (!ok) return refused("该手机号已注册");
    c.log("registered " + mobile + " as user " + std::to_string(uid));
    return demo_reply::ok(nullptr, "注册成功");
}

Json apiResetPassword(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<net::ResetPasswordParams>(r);
    const std::string& mobile = params.mobile;
    const std::string password = apiLower(params.newPassword);
    if (!apiCodeMatches(c, mobile, params.code)) return refused("验证码不正确");
    bool done = c.store.transaction([&](FMDatabase& d) {
        return d.executeUpdate("UPDATE users SET password_md5 = ? WHERE mobile = ?", {password, mobile}) && d.changes() == 1 &&
               d.executeUpdate("DELETE FROM sms_codes WHERE mobile = ?", {mobile});
    });
    return done ? ok(nullptr, "密码已重置") : refused("该手机号尚未注册");
}

// The token gate's refresh: a live refresh token of the user gives new tokens; any other is
// answered with status 0, which logs the app out.
Json apiRefreshToken(DemoContext& c, const DemoRequest& r) {
    const std::string refresh = r.text("refresh_token");
    long long owner = demoTokenOwner(c.store, refresh, "refresh");
    if (owner == 0 || (r.has("uid") && r.number("uid") != owner)) return refused("登录已过期，请重新登录");
    Json fresh = demoLoginData(c, r, owner);
    c.store.update("DELETE FROM tokens WHERE token = ?", {refresh});
    Json data = Json::object();
    for (const char* key : {"auth_token", "refresh_token", "endtime", "upload_token", "upload_msgtoken"}) data[key] = fresh[key];
    return ok(data);
}
Json apiBasicPages(DemoContext&, const DemoRequest& r) {
    Json data = Json::object();
    for (const char* name : {"help_url", "bestshow_url", "joinus_url", "talent_help_url", "about_url", "install_url",
                             "group_use_url", "match_apply", "match_agreement", "match_introduce", "ranking_url", "sign_url"}) {
        data[name] = r.baseURL + "/web/" + name;
    }
    return ok(data);
}

bool netIsMobile(const std::string& mobile) {
    return mobile.size() == 11 && mobile[0] == '1' && std::all_of(mobile.begin(), mobile.end(), ::isdigit);
}

// A new number for the account: the code sent to it, the old number the account's own.
Json netChangeMobile(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<net::ChangeMobileParams>(r);
    const std::string& fresh = params.newMobile;
    if (!netIsMobile(fresh)) return refused("请输入正确的手机号");
    auto user = c.store.row("SELECT mobile FROM users WHERE id = ?", {r.uid});
    if (!user || apiText(*user, "mobile") != params.oldMobile) return refused("原手机号不正确");
    if (!apiCodeMatches(c, fresh, params.code)) return refused("验证码不正确");
    bool done = c.store.transaction([&](FMDatabase& d) {
        auto taken = d.executeQuery("SELECT id FROM users WHERE mobile = ?", {fresh});
        if (!taken || !taken->empty()) return false;
        return d.executeUpdate("UPDATE users SET mobile = ? WHERE id = ?", {fresh, r.uid}) &&
               d.executeUpdate("DELETE FROM sms_codes WHERE mobile = ?", {fresh});
    });
    return done ? ok(nullptr, "绑定成功") : refused("该手机号已被其他账号使用");
}

// The old password (MD5) must match; the new one replaces it and the user's other sessions end.
Json netChangePassword(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<net::ChangePasswordParams>(r);
    const std::string old = apiLower(params.password), fresh = apiLower(params.newPassword);
    if (fresh.size() != 32) return refused("请输入新密码");
    auto user = c.store.row("SELECT password_md5 FROM users WHERE id = ?", {r.uid});
    if (!user || apiText(*user, "password_md5") != old) return refused("原密码不正确");
    bool done = c.store.transaction([&](FMDatabase& d) {
        return d.executeUpdate("UPDATE users SET password_md5 = ? WHERE id = ?", {fresh, r.uid}) &&
               d.executeUpdate("DELETE FROM tokens WHERE uid = ? AND kind = 'refresh'", {r.uid});
    });
    return done ? ok(nullptr, "密码修改成功，请重新登录") : refused("修改失败，请重试");
}

// Binding a number to an account made through a vendor's log-in: checked first, then bound.
std::optional<std::string> netBindingRefusal(DemoContext& c, const DemoRequest& r, const net::TieupParams& params) {
    const std::string& mobile = params.mobile;
    if (!netIsMobile(mobile)) return "请输入正确的手机号";
    if (apiLower(params.password).size() != 32) return "请输入密码";
    if (!apiCodeMatches(c, mobile, params.code)) return "验证码不正确";
    auto taken = c.store.row("SELECT id FROM users WHERE mobile = ?", {mobile});
    if (taken && apiInt(*taken, "id") != r.uid) return "该手机号已被其他账号使用";
    return std::nullopt;
}

Json netCheckBinding(DemoContext& c, const DemoRequest& r) {
    if (auto why = netBindingRefusal(c, r, demoParams<net::TieupParams>(r))) return refused(*why);
    return ok(nullptr, "绑定后可以使用手机号和密码登录");
}

Json netBind(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<net::TieupParams>(r);
    if (auto why = netBindingRefusal(c, r, params)) return refused(*why);
    const std::string& mobile = params.mobile;
    bool done = c.store.transaction([&](FMDatabase& d) {
        return d.executeUpdate("UPDATE users SET mobile = ?, password_md5 = ? WHERE id = ?", {mobile, apiLower(params.password), r.uid}) &&
               d.executeUpdate("DELETE FROM sms_codes WHERE mobile = ?", {mobile});
    });
    if (!done) return refused("绑定失败，请重试");
    return ok(demoLoginData(c, r, r.uid), "绑定成功");
}

// The picture upload token of the logged-in user.
Json netPictureToken(DemoContext& c, const DemoRequest& r) {
    const std::string token = demoNewToken();
    if (!c.store.update("INSERT INTO tokens (token, uid, kind, expires) VALUES (?, ?, 'upload', ?)", {token, r.uid, now() + kDemoTokenLifetime})) {
        return refused("获取上传凭证失败");
    }
    return ok(Json{{"upload_pictoken", token}});
}

// A vendor's log-in (1 QQ, 2 Weibo, 3 WeChat): the vendor's user id names the account, made on
// the first log-in with the vendor's nickname. Its mobile stays unbound until the user binds one.
Json netThirdLogin(DemoContext& c, const DemoRequest& r) {
    QMParams::UnreadKeys bad;
    const auto params = demoParams<net::ThirdLoginParams>(r, &bad);
    if (!bad.empty() || params.type < 1 || params.type > 3) return refused("不支持的登录方式");
    const std::string type = std::to_string(params.type);
    const std::string& token = params.token;
    if (token.empty() || token.size() > 128) return refused("登录信息不完整");
    const std::string account = "third:" + type + ":" + Crypto::md5Hex(token, false);
    long long uid = 0;
    bool done = c.store.transaction([&](FMDatabase& d) {
        auto found = d.executeQuery("SELECT id FROM users WHERE mobile = ?", {account});
        if (!found) return false;
        if (!found->empty()) {
            uid = apiInt(found->front(), "id");
            return true;
        }
        std::string nickname = params.nickname.substr(0, 48);
        if (nickname.empty()) nickname = "云雀用户";
        const long long sex = params.sex == "1" ? 1 : params.sex == "2" ? 2 : 0;
        if (!d.executeUpdate("INSERT INTO users (mobile, password_md5, nickname, avatar_key, sex, created) VALUES (?, '', ?, ?, ?, ?)",
                             {account, nickname, kDemoDefaultAvatarKey, sex, now()})) {
            return false;
        }
        uid = d.lastInsertRowId();
        return true;
    });
    if (!done || uid == 0) return refused("登录失败，请重试");
    c.log("vendor log-in of user " + std::to_string(uid));
    return ok(demoLoginData(c, r, uid), "登录成功");
}

Json netUserType(DemoContext& c, const DemoRequest& r) {
    auto user = c.store.row("SELECT mobile FROM users WHERE id = ?", {r.uid});
    return ok(Json{{"is_mobile", user && netIsMobile(apiText(*user, "mobile")) ? 1 : 0}});
}

}  // namespace

std::string demoNewToken() {
    auto bytes = Crypto::randomBytes(16);
    return bytes ? Crypto::hex(*bytes) : std::to_string(now()) + std::to_string(std::rand());
}

std::string demoNewCode() {
    auto bytes = Crypto::randomBytes(4);
    unsigned value = bytes ? (unsigned((*bytes)[0]) << 24 | unsigned((*bytes)[1]) << 16 | unsigned((*bytes)[2]) << 8 | (*bytes)[3]) : 123456u;
    char code[8];
    std::snprintf(code, sizeof code, "%06u", value % 1000000u);
    return code;
}

long long demoTokenOwner(DemoStore& store, const std::string& token, const std::string& kind) {
    if (token.empty()) return 0;
    auto found = store.row("SELECT uid FROM tokens WHERE token = ? AND kind = ? AND expires > ?", {token, kind, now()});
    return found ? longLongValue(jsonAt(*found, "uid")) : 0;
}

Json demoLoginData(DemoContext& c, const DemoRequest& r, long long uid) {
    auto user = apiUser(c.store, uid).value_or(Json::object());
    const std::string auth = demoNewToken(), refresh = demoNewToken(), upload = demoNewToken();
    const long long expires = now() + kDemoTokenLifetime;
    c.store.transaction([&](FMDatabase& d) {
        return d.executeUpdate("DELETE FROM tokens WHERE uid = ? AND expires <= ?", {uid, now()}) &&
               d.executeUpdate("INSERT INTO tokens (token, uid, kind, expires) VALUES (?, ?, 'auth', ?)", {auth, uid, expires}) &&
               d.executeUpdate("INSERT INTO tokens (token, uid, kind, expires) VALUES (?, ?, 'refresh', ?)",
                               {refresh, uid, now() + kDemoRefreshLifetime}) &&
               d.executeUpdate("INSERT INTO tokens (token, uid, kind, expires) VALUES (?, ?, 'upload', ?)", {upload, uid, expires});
    });
    // The logged-in user as the log-in manager stores it, read by hand, so its keys stay text.
    Json data = Json::object();
    data["uid"] = std::to_string(uid);
    data["uc_id"] = std::to_string(uid);
    data["nickname"] = apiText(user, "nickname");
    data["avatar"] = fileURL(r, apiText(user, "avatar_key"));
    data["email"] = "";
    data["type"] = "1";
    data["rank"] = "1";
    data["auth_token"] = auth;
    data["rong_token"] = demoImToken(c.store, uid);
    data["user_number"] = std::to_string(100000 + uid);
    data["refresh_token"] = refresh;
    data["endtime"] = std::to_string(expires);
    data["upload_token"] = upload;
    data["video_upload_token"] = upload;
    data["upload_msgtoken"] = upload;
    data["upload_pictoken"] = upload;
    // Chat voice and picture files are named relative to this address, the name appended as it is.
    data["msglog_url"] = r.baseURL + "/files/";
    // A user who chose no cover has none: the app shows its own background then.
    auto profile = c.store.row("SELECT cover_key FROM user_profile WHERE uid = ?", {uid}).value_or(Json::object());
    data["cover"] = fileURL(r, apiText(profile, "cover_key"));
    data["area"] = "0";
    // The bound number in the masked form the app shows (its first three digits, "****" and its
    // digits from the ninth on); none for a vendor's account without one.
    const std::string mobile = apiText(user, "mobile");
    data["mobile"] = netIsMobile(mobile) ? mobile.substr(0, 3) + "****" + mobile.substr(8) : std::string();
    data["school"] = "0";
    data["school_str"] = "";
    data["birthday"] = "2000-01-01";
    data["sex"] = std::to_string(apiInt(user, "sex"));
    data["signature"] = apiText(user, "signature");
    data["campus"] = "";
    data["tch_id"] = "0";
    data["img_url"] = "";
    data["station"] = "0";
    data["typeid"] = "0";
    data["identity"] = "0";
    return data;
}

std::map<std::string, DemoApiEntry> demoNetApis() {
    return {
        {QMNetEndpoints::userLogin.route.apiName, apiUnsigned(apiUserLogin)},
        {QMNetEndpoints::mobileCode.route.apiName, apiUnsigned(apiMobileCode)},
        {QMNetEndpoints::registerUser.route.apiName, apiUnsigned(apiRegister)},
        {QMNetEndpoints::resetPassword.route.apiName, apiUnsigned(apiResetPassword)},
        {QMNetEndpoints::tokenRefresh.route.apiName, apiUnsigned(apiRefreshToken)},
        {QMNetEndpoints::basicHtml5.route.apiName, apiOpen(apiBasicPages)},
        {QMNetEndpoints::changeMobile.route.apiName, apiLoggedIn(netChangeMobile)},
        {QMNetEndpoints::changePassword.route.apiName, apiLoggedIn(netChangePassword)},
        {QMNetEndpoints::checkTieupMobile.route.apiName, apiLoggedIn(netCheckBinding)},
        {QMNetEndpoints::tieupMobile.route.apiName, apiLoggedIn(netBind)},
        {QMNetEndpoints::memberData.route.apiName, apiLoggedIn(netPictureToken)},
        {QMNetEndpoints::thirdLogin.route.apiName, apiUnsigned(netThirdLogin)},
        {QMNetEndpoints::userType.route.apiName, apiLoggedIn(netUserType)},
    };
}
