// The accounts: log-in, text-message codes, registration, password reset, the token gate's
// refresh, and the pages of the web hosts ("basic_html5").
#include "tools/demo-server/DemoIm.h"
#include "tools/demo-server/DemoJson.h"

#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "tools/demo-server/DemoStore.h"
#include "platform/core/Crypto.h"

#include <cstdio>

#include <algorithm>

using namespace demo_reply;
using namespace demo_json;

namespace {

constexpr long long kDemoTokenLifetime = 30LL * 86400;
constexpr long long kDemoRefreshLifetime = 365LL * 86400;

// The app sends the MD5 of the password in hexadecimal; the store keeps it in lower case.
Json apiUserLogin(DemoContext& c, const DemoRequest& r) {
    const std::string mobile = r.text("mobile");
    const std::string password = r.text("password");
    if (mobile.empty() || password.empty()) return refused("请输入手机号和密码");
    auto user = c.store.row("SELECT * FROM users WHERE mobile = ?", {mobile});
    if (!user || apiText(*user, "password_md5") != apiLower(password)) return refused("手机号或密码不正确");
    c.log("log-in: " + mobile);
    return ok(demoLoginData(c, r, apiInt(*user, "id")), "登录成功");
}

Json apiMobileCode(DemoContext& c, const DemoRequest& r) {
    const std::string mobile = r.text("mobile");
    if (mobile.size() != 11 || !std::all_of(mobile.begin(), mobile.end(), ::isdigit)) return refused("请输入正确的手机号");
    const long long type = r.number("type", 1);
    const bool exists = c.store.row("SELECT id FROM users WHERE mobile = ?", {mobile}).has_value();
    if (type == 1 && exists) return refused("该手机号已注册");
    if ((type == 3) && !exists) return refused("该手机号尚未注册");
    auto bytes = Crypto::randomBytes(4);
    unsigned value = bytes ? (unsigned((*bytes)[0]) << 24 | unsigned((*bytes)[1]) << 16 | unsigned((*bytes)[2]) << 8 | (*bytes)[3]) : 123456u;
    char code[8];
    std::snprintf(code, sizeof code, "%06u", value % 1000000u);
    if (!c.store.update("INSERT OR REPLACE INTO sms_codes (mobile, code, created) VALUES (?, ?, ?)", {mobile, std::string(code), now()})) {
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
    const std::string mobile = r.text("mobile");
    const std::string password = r.text("password");
    if (mobile.size() != 11 || password.empty()) return refused("请输入手机号和密码");
    if (!apiCodeMatches(c, mobile, r.text("code"))) return refused("验证码不正确");
    const std::string lower = apiLower(password);
    long long uid = 0;
    bool ok = c.store.transaction([&](FMDatabase& d) {
        auto taken = d.executeQuery("SELECT id FROM users WHERE mobile = ?", {mobile});
        if (!taken || !taken->empty()) return false;
        if (!d.executeUpdate("INSERT INTO users (mobile, password_md5, nickname, avatar_key, created) VALUES (?, ?, ?, ?, ?)",
                             {mobile, lower, "用户" + mobile.substr(7), "avatars/default.png", now()})) {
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
    const std::string mobile = r.text("mobile");
    const std::string password = apiLower(r.text("newpassword"));
    if (!apiCodeMatches(c, mobile, r.text("code"))) return refused("验证码不正确");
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

}  // namespace

std::string demoNewToken() {
    auto bytes = Crypto::randomBytes(16);
    return bytes ? Crypto::hex(*bytes) : std::to_string(now()) + std::to_string(std::rand());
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
    data["msglog_url"] = "";
    data["cover"] = fileURL(r, apiText(user, "avatar_key"));
    data["area"] = "0";
    data["mobile"] = apiText(user, "mobile");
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
        {"user_login", apiUnsigned(apiUserLogin)},
        {"user_mobile_code", apiUnsigned(apiMobileCode)},
        {"user_register", apiUnsigned(apiRegister)},
        {"user_reset_password", apiUnsigned(apiResetPassword)},
        {"user_auth_login", apiUnsigned(apiRefreshToken)},
        {"basic_html5", apiOpen(apiBasicPages)},
    };
}
