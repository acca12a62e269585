#include <gtest/gtest.h>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"

namespace {

struct Captured {
    std::vector<std::pair<LogLevel, std::string>> lines;
};

TEST(LogTest, SinkReceivesMessagesAtOrAboveTheMinimumLevel) {
    Captured captured;
    Log::setSink([&](LogLevel l, const std::string& m) { captured.lines.emplace_back(l, m); });
    Log::setMinimumLevel(LogLevel::Info);
    Log::debug("hidden %d", 1);
    Log::info("user %@ opened %ld", "小明", 3L);
    Log::warn("slow: %.1f s", 2.25);
    Log::error("failed");
    Log::setSink(nullptr);
    Log::info("to the console");  // no crash without a sink
    ASSERT_EQ(captured.lines.size(), 3u);
    EXPECT_EQ(captured.lines[0], std::make_pair(LogLevel::Info, std::string("user 小明 opened 3")));
    EXPECT_EQ(captured.lines[1].second, "slow: 2.2 s");
    EXPECT_EQ(captured.lines[2].first, LogLevel::Error);
}

TEST(LogTest, SecretKeysAreRecognisedByWord) {
    for (const char* key : {"token", "auth_token", "accessToken", "X-Auth-Token", "password", "new_password", "pwd",
                            "secret", "appSecret", "key", "appKey", "api_key", "sign", "signature", "Authorization",
                            "Cookie", "ticket"}) {
        EXPECT_TRUE(Log::isSecretKey(key)) << key;
    }
    for (const char* key : {"keyword", "monkey", "design", "signup_time", "uid", "nickname", "tokenizer", "mobile"}) {
        EXPECT_FALSE(Log::isSecretKey(key)) << key;
    }
}

TEST(LogTest, RedactMasksSecretsAtAnyDepthAndKeepsTheRest) {
    const Json reply = Json::parse(R"({
        "status": 1,
        "data": {"uid": 7, "auth_token": "tok-123", "users": [{"name": "a", "password": "pw-456"}]},
        "sign": "abcdef",
        "list": [{"appKey": "k-789"}]
    })");
    const Json clean = Log::redact(reply);
    const std::string text = compactJSON(clean);
    for (const char* secret : {"tok-123", "pw-456", "abcdef", "k-789"}) EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    EXPECT_EQ(intValue(jsonAt(jsonAt(clean, "data"), "uid")), 7);
    EXPECT_EQ(stringValue(jsonAt(jsonAt(clean, "data"), "auth_token")), Log::kMask);
    EXPECT_EQ(stringValue(jsonAt(jsonAt(jsonAt(jsonAt(clean, "data"), "users"), 0), "name")), "a");
    EXPECT_EQ(reply["sign"], "abcdef");  // the original is untouched

    Captured captured;
    Log::setSink([&](LogLevel l, const std::string& m) { captured.lines.emplace_back(l, m); });
    Log::info("reply %@", Log::redact(reply));
    Log::setSink(nullptr);
    ASSERT_EQ(captured.lines.size(), 1u);
    EXPECT_EQ(captured.lines[0].second.find("tok-123"), std::string::npos);

    const auto params = Log::redact(std::map<std::string, std::string>{{"token", "t"}, {"rows", "20"}});
    EXPECT_EQ(params.at("token"), Log::kMask);
    EXPECT_EQ(params.at("rows"), "20");
    const auto ordered = Log::redact(std::vector<std::pair<std::string, std::string>>{{"password", "p"}, {"mobile", "138"}});
    EXPECT_EQ(ordered[0].second, Log::kMask);
    EXPECT_EQ(ordered[1].second, "138");
}

TEST(LogTest, RedactURLMasksSecretQueryValues) {
    const struct {
        const char* url;
        const char* expected;
    } cases[] = {
        {"http://h.cn/api?uid=1&token=abc&sign=xyz#frag", "http://h.cn/api?uid=1&token=******&sign=******#frag"},
        {"http://h.cn/api", "http://h.cn/api"},
        {"password=p&x=1", "password=******&x=1"},
        {"http://h.cn/?a&key=", "http://h.cn/?a&key=******"},
        {"http://h.cn/?auth_token=1&&keyword=k", "http://h.cn/?auth_token=******&&keyword=k"},
        {"a=1&my_token=2", "a=1&my_token=******"},
    };
    for (const auto& c : cases) EXPECT_EQ(Log::redactURL(c.url), c.expected) << c.url;
}

TEST(LogTest, LoggedArgumentsAreRedactedWithoutAsking) {
    Captured captured;
    Log::setSink([&](LogLevel l, const std::string& m) { captured.lines.emplace_back(l, m); });
    const Json params = Json::parse(R"({"uid":"7","auth_token":"tok-1","nested":{"password":"pw-2"}})");
    Log::info("params %@", params);
    Log::info("form %@", std::map<std::string, std::string>{{"sign", "sig-3"}, {"rows", "20"}});
    Log::info("url %@", std::string("http://h.cn/a?token=tok-4&x=1"));
    Log::info("body %@", R"({"uid": 7, "secret" : "sec-5", "key":12345})");
    Log::info("header %@", "Authorization=Bearer-6; path=/");
    Log::setSink(nullptr);
    std::string all;
    for (const auto& [level, line] : captured.lines) all += line + "\n";
    for (const char* secret : {"tok-1", "pw-2", "sig-3", "tok-4", "sec-5", "12345", "Bearer-6"})
        EXPECT_EQ(all.find(secret), std::string::npos) << secret << " in " << all;
    for (const char* kept : {"uid", "20", "x=1", "path=/"}) EXPECT_NE(all.find(kept), std::string::npos) << kept;
}

TEST(LogTest, ASinkThatLogsDoesNotDeadlock) {
    std::vector<std::string> lines;
    Log::setSink([&](LogLevel, const std::string& m) {
        lines.push_back(m);
        if (lines.size() == 1) Log::warn("nested");
    });
    Log::info("outer");
    Log::setSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"outer", "nested"}));
}

}  // namespace
