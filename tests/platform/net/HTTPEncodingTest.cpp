#include "platform/core/Json.h"
#include "platform/net/HTTPClient.h"

#include <gtest/gtest.h>

TEST(HTTPEncoding, QueryStringFollowsTheSerializerRules) {
    struct Case { const char* name; Json params; std::string expected; };
    const std::vector<Case> cases = {
        {"keys sorted by code unit", {{"b", 1}, {"a", 2}, {"B", 3}}, "B=3&a=2&b=1"},
        {"space is %20, plus and delimiters escaped", {{"q", "a b+c&d=e#f?g/h"}}, "q=a%20b%2Bc%26d%3De%23f?g/h"},
        {"unreserved kept", {{"k", "AZaz09-._~"}}, "k=AZaz09-._~"},
        {"UTF-8 escaped byte by byte", {{"city", "上海"}}, "city=%E4%B8%8A%E6%B5%B7"},
        {"numbers and booleans as their description", {{"i", -5}, {"f", 1.5}, {"w", 2.0}, {"t", true}, {"n", false}},
         "f=1.5&i=-5&n=0&t=1&w=2"},
        {"null is the bare key", {{"empty", nullptr}, {"x", ""}}, "empty&x="},
        {"arrays as key[]", {{"ids", {3, 1, 2}}}, "ids%5B%5D=3&ids%5B%5D=1&ids%5B%5D=2"},
        {"nested objects as key[sub], sorted", {{"user", {{"name", "li"}, {"age", 9}}}}, "user%5Bage%5D=9&user%5Bname%5D=li"},
        {"escaped keys", {{"a&b", "1"}}, "a%26b=1"},
        {"no parameters", Json::object(), ""},
        {"null parameters", nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HTTPEncoding::queryString(c.params), c.expected);
    }
}

TEST(HTTPEncoding, SuggestedFilenameStaysAPlainNameInsideItsFolder) {
    struct Case { std::string disposition; std::string url; std::string expected; };
    const std::vector<Case> cases = {
        {R"(attachment; filename="video 1.mp4")", "http://h/x/y", "video 1.mp4"},
        {"attachment; filename=plain.txt; size=3", "http://h/x", "plain.txt"},
        {R"(attachment; filename="fallback.txt"; filename*=UTF-8''%E9%85%8D%E9%9F%B3.mp3)", "http://h/x", "配音.mp3"},
        {R"(attachment; filename="../../etc/passwd")", "http://h/x", "passwd"},
        {R"(attachment; filename=..\..\boot.ini)", "http://h/x", "boot.ini"},
        {R"(attachment; filename="a\"b.txt")", "http://h/x", "a\"b.txt"},
        {R"(attachment; filename="..")", "http://h/dir/real.bin", "real.bin"},
        {"", "http://h/media/clip%20one.mp4?token=abc#frag", "clip one.mp4"},
        {"", "http://h/media/folder/", "folder"},
        {"", "http://h/a/%2E%2E", "Unknown"},
        {"", "http://h/a/..%2F..%2Fescape", "escape"},
        {"", "http://h", "Unknown"},
        {"inline", "http://h/", "Unknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.disposition + " | " + c.url);
        EXPECT_EQ(HTTPEncoding::suggestedFilename(c.disposition, c.url), c.expected);
    }
}

TEST(HTTPRequestBuilders, ParametersGoToTheQueryOrTheBodyByMethod) {
    auto get = HTTPRequest::withParameters("GET", "http://h/p", {{"a", 1}});
    EXPECT_EQ(get.url, "http://h/p?a=1");
    EXPECT_TRUE(get.body.empty());

    auto del = HTTPRequest::withParameters("DELETE", "http://h/p?x=1", {{"a", 1}});
    EXPECT_EQ(del.url, "http://h/p?x=1&a=1");

    auto put = HTTPRequest::withParameters("PUT", "http://h/p", {{"a", 1}, {"b", "c d"}});
    EXPECT_EQ(put.url, "http://h/p");
    EXPECT_EQ(std::string(put.body.begin(), put.body.end()), "a=1&b=c%20d");
    EXPECT_EQ(put.headers.get("content-type"), "application/x-www-form-urlencoded");

    auto multipart = HTTPRequest::POSTMultipart("http://h/u", {{"z", 1}, {"a", {{"k", "v"}}}}, {});
    ASSERT_EQ(multipart.multipart.size(), 2u);
    EXPECT_EQ(multipart.multipart[0].name, "a[k]");
    EXPECT_EQ(multipart.multipart[1].name, "z");

    HTTPRequest ranged;
    ranged.setRange(0, 99);
    EXPECT_EQ(ranged.headers.get("Range"), "bytes=0-99");
    ranged.setRange(100);
    EXPECT_EQ(ranged.headers.get("Range"), "bytes=100-");
    EXPECT_EQ(ranged.headers.fields().size(), 1u);
}
