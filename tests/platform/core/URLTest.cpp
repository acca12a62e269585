#include <gtest/gtest.h>

#include "platform/core/Json.h"
#include "platform/core/URL.h"

namespace {

TEST(URLTest, ParsesTheParts) {
    auto url = NSURL::URLWithString("HTTPS://user:p%40ss@api.example.com:8443/v1/show/%E4%B8%AD.mp4?id=12&name=a%20b&flag#top");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), "https");
    EXPECT_EQ(url->user(), "user");
    EXPECT_EQ(url->password(), "p@ss");
    EXPECT_EQ(url->host(), "api.example.com");
    EXPECT_EQ(url->port(), 8443);
    EXPECT_EQ(url->path(), "/v1/show/中.mp4");
    EXPECT_EQ(url->percentEncodedPath(), "/v1/show/%E4%B8%AD.mp4");
    EXPECT_EQ(url->lastPathComponent(), "中.mp4");
    EXPECT_EQ(url->pathExtension(), "mp4");
    EXPECT_EQ(url->pathComponents(), (std::vector<std::string>{"/", "v1", "show", "中.mp4"}));
    EXPECT_EQ(url->query(), "id=12&name=a%20b&flag");
    EXPECT_EQ(url->fragment(), "top");
    EXPECT_EQ(url->queryItems(), (std::vector<NSURLQueryItem>{{"id", "12"}, {"name", "a b"}, {"flag", std::nullopt}}));
    EXPECT_EQ(url->valueForQueryItem("name"), "a b");
    EXPECT_EQ(url->valueForQueryItem("flag"), "");
    EXPECT_FALSE(url->valueForQueryItem("missing"));
    EXPECT_EQ(url->absoluteString(),
              "HTTPS://user:p%40ss@api.example.com:8443/v1/show/%E4%B8%AD.mp4?id=12&name=a%20b&flag#top");

    const struct {
        const char* text;
        const char* host;
        const char* path;
        const char* last;
        const char* ext;
    } cases[] = {
        {"http://a.cn", "a.cn", "", "", ""},
        {"http://a.cn/", "a.cn", "/", "/", ""},
        {"http://a.cn/dir/", "a.cn", "/dir", "dir", ""},
        {"http://[::1]:8080/x.tar.gz", "::1", "/x.tar.gz", "x.tar.gz", "gz"},
        {"file:///tmp/a/.hidden", "", "/tmp/a/.hidden", ".hidden", ""},
        {"relative/path.txt", "", "relative/path.txt", "path.txt", "txt"},
        {"mailto:someone@example.com", "", "someone@example.com", "someone@example.com", "com"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto u = NSURL::URLWithString(c.text);
        ASSERT_TRUE(u);
        EXPECT_EQ(u->host(), c.host);
        EXPECT_EQ(u->path(), c.path);
        EXPECT_EQ(u->lastPathComponent(), c.last);
        EXPECT_EQ(u->pathExtension(), c.ext);
    }
}

TEST(URLTest, TextThatIsNotAURLGivesNothing) {
    for (const char* bad : {"", "http://a.cn/a b", "http://a.cn/中文", "http://a.cn/%zz", "http://a.cn/%4",
                            "http://a.cn:99999/", "http://a.cn:80x/", "http://[::1/", "http://a.cn/\"q\"",
                            "http://a.cn/<b>", "http://a.cn/#a#b", "http://a[b].cn/"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(NSURL::URLWithString(bad).has_value());
    }
    // Escaping first makes them URLs.
    auto fixed = NSURL::URLWithString(URLEncoding::addPercentEscapes("http://a.cn/中 文.mp4?x=1#t"));
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->absoluteString(), "http://a.cn/%E4%B8%AD%20%E6%96%87.mp4?x=1#t");
    EXPECT_EQ(fixed->lastPathComponent(), "中 文.mp4");
}

TEST(URLTest, AppendingAndResolving) {
    auto base = NSURL::URLWithString("http://h.cn/api?v=1");
    ASSERT_TRUE(base);
    EXPECT_EQ(base->URLByAppendingPathComponent("user list").absoluteString(), "http://h.cn/api/user%20list?v=1");
    EXPECT_EQ(base->URLByAppendingPathComponent("a").URLByAppendingPathComponent("b.json").absoluteString(),
              "http://h.cn/api/a/b.json?v=1");
    EXPECT_EQ(NSURL::URLWithString("http://h.cn")->URLByAppendingPathComponent("x").absoluteString(), "http://h.cn/x");
    EXPECT_EQ(NSURL::URLWithString("http://h.cn/a/b.mp4")->URLByDeletingLastPathComponent().absoluteString(), "http://h.cn/a/");
    EXPECT_EQ(NSURL::fileURLWithPath("/tmp/中 文.caf").absoluteString(), "file:///tmp/%E4%B8%AD%20%E6%96%87.caf");
    EXPECT_EQ(NSURL::fileURLWithPath("/tmp/中 文.caf").path(), "/tmp/中 文.caf");
    EXPECT_TRUE(NSURL::fileURLWithPath("/tmp/x").isFileURL());

    const NSURL page = *NSURL::URLWithString("http://h.cn/a/b/c?q=1");
    const struct {
        const char* ref;
        const char* expected;
    } cases[] = {
        {"d", "http://h.cn/a/b/d"},
        {"../d", "http://h.cn/a/d"},
        {"../../../d", "http://h.cn/d"},
        {"/x/./y", "http://h.cn/x/y"},
        {"?p=2", "http://h.cn/a/b/c?p=2"},
        {"#f", "http://h.cn/a/b/c?q=1#f"},
        {"//cdn.cn/img.png", "http://cdn.cn/img.png"},
        {"https://o.cn/", "https://o.cn/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ref);
        auto r = NSURL::URLWithString(c.ref, page);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->absoluteString(), c.expected);
    }
    EXPECT_FALSE(NSURL::URLWithString("a b", page));
}

TEST(URLTest, QueryEncodingAsTheNetworkingLayerDidIt) {
    EXPECT_EQ(URLEncoding::escapeQueryValue("a-._~/?b"), "a-._~/?b");
    EXPECT_EQ(URLEncoding::escapeQueryValue(":#[]@!$&'()*+,;= %"), "%3A%23%5B%5D%40%21%24%26%27%28%29%2A%2B%2C%3B%3D%20%25");
    EXPECT_EQ(URLEncoding::escapeQueryValue("中😀"), "%E4%B8%AD%F0%9F%98%80");
    EXPECT_EQ(URLEncoding::queryString({{"uid", "7"}, {"text", "a&b=c"}, {"empty", ""}}), "uid=7&text=a%26b%3Dc&empty=");

    const Json params = Json::parse(R"({"rows":20,"start":0,"b":true,"name":"张 三","tags":["x","y"],"o":{"k":1.5},"n":null})");
    EXPECT_EQ(URLEncoding::queryStringFromParameters(params),
              "b=1&n&name=%E5%BC%A0%20%E4%B8%89&o%5Bk%5D=1.5&rows=20&start=0&tags%5B%5D=x&tags%5B%5D=y");
    EXPECT_EQ(URLEncoding::queryStringFromParameters(Json::array({1})), "");

    auto withQuery = NSURL::URLWithString("http://h.cn/api")->URLByReplacingQuery({{"q", "a b"}, {"page", "2"}});
    EXPECT_EQ(withQuery.absoluteString(), "http://h.cn/api?q=a%20b&page=2");
    EXPECT_EQ(withQuery.valueForQueryItem("q"), "a b");

    EXPECT_EQ(URLEncoding::addPercentEncoding("a b/c?d", URLEncoding::kURLQueryAllowed), "a%20b/c?d");
    EXPECT_EQ(URLEncoding::addPercentEncoding("a b/c?d", URLEncoding::kURLPathAllowed), "a%20b/c%3Fd");
}

TEST(URLTest, RemovingPercentEncoding) {
    EXPECT_EQ(URLEncoding::removePercentEncoding("a%20b%E4%B8%AD+c"), "a b中+c");
    EXPECT_EQ(URLEncoding::removePercentEncoding("plain"), "plain");
    for (const char* bad : {"%", "%2", "%zz", "a%E4%B8", "%FF"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(URLEncoding::removePercentEncoding(bad).has_value());
    }
    EXPECT_EQ(URLEncoding::decodeFormComponent("a+b%21%zz%"), "a b!%zz%");
    EXPECT_EQ(URLEncoding::decodeFormComponent("%FF"), "\xEF\xBF\xBD");
    // Round trip of every byte value through the query escaping.
    std::string all;
    for (int c = 1; c < 128; ++c) all += static_cast<char>(c);
    all += "中文😀";
    EXPECT_EQ(URLEncoding::removePercentEncoding(URLEncoding::escapeQueryValue(all)), all);
}

}  // namespace
