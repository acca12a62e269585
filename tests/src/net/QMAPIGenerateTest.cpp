#include "platform/store/NSBundle.h"
#include "src/net/QMAPIGenerate.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

namespace {

class APIGenerateTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        setHost("production", "api.example.com");
        setHost("productionHTTP", "plain.example.com");
        setHost("test", "test.example.com");
        setHost("preRelease", "pre.example.com");
        writeApiDictionary(R"({
            "user_login": {"control": "user", "action": "login"},
            "basic_cates": {"control": "basic", "action": null},
            "plain_api": {"protocol": "http", "control": "plain", "action": "get"},
            "no_path": {},
            " ": {"control": "blank"}
        })");
    }
    std::optional<std::string> api(const std::string& name) { return QMAPIGenerate::sharedInstance()->API(name); }
};

TEST_F(APIGenerateTest, BuildsTheUrlOfEachModeFromTheDictionary) {
    struct Case {
        bool preRelease;
        bool testMode;
        std::string name;
        std::string url;
    } cases[] = {
        {false, false, "user_login", "https://api.example.com/user/login?"},
        {false, false, "basic_cates", "https://api.example.com/basic?"},
        {false, false, "plain_api", "http://plain.example.com/plain/get?"},
        {false, false, "no_path", "https://api.example.com?"},
        {false, false, "missing_api", "https://api.example.com?"},
        {false, false, " ", "https://api.example.com/blank?"},
        // Test mode always speaks HTTPS to the test host, whatever the entry's protocol.
        {false, true, "plain_api", "https://test.example.com/plain/get?"},
        {false, true, "user_login", "https://test.example.com/user/login?"},
        // Pre-release wins over the test flag.
        {true, true, "user_login", "https://pre.example.com/user/login?"},
        {true, false, "plain_api", "https://pre.example.com/plain/get?"},
    };
    for (const auto& c : cases) {
        setInfo("APIPreReleaseMode", c.preRelease);
        QMAPIGenerate::sharedInstance()->setIsTestMode(c.testMode);
        EXPECT_EQ(api(c.name), c.url) << c.name << " pre=" << c.preRelease << " test=" << c.testMode;
    }
}

TEST_F(APIGenerateTest, AnEmptyNameGivesNothing) { EXPECT_EQ(api(""), std::nullopt); }

TEST_F(APIGenerateTest, AMissingOrBrokenDictionaryGivesTheBareHost) {
    QMAPIGenerate::sharedInstance()->setIsTestMode(false);
    writeApiDictionary("{ not json");
    EXPECT_EQ(QMAPIGenerate::apiDictionary(), std::nullopt);
    EXPECT_EQ(api("user_login"), "https://api.example.com?");
    writeApiDictionary("[1, 2]");
    EXPECT_EQ(QMAPIGenerate::apiDictionary(), std::nullopt);
}

TEST_F(APIGenerateTest, TheDictionaryIsReadAfreshOnEveryCall) {
    QMAPIGenerate::sharedInstance()->setIsTestMode(false);
    EXPECT_EQ(api("user_login"), "https://api.example.com/user/login?");
    writeApiDictionary(R"({"user_login": {"control": "account", "action": "signin"}})");
    EXPECT_EQ(api("user_login"), "https://api.example.com/account/signin?");
}

TEST(APIDictionaryResource, NamesEveryApiTheAccountCodeUses) {
    // The shipped dictionary is the app's deployment: every name resolves to a path.
    NSBundle::setMainBundlePath(NSBundle::builtInResourcesPath());
    auto dictionary = QMAPIGenerate::apiDictionary();
    ASSERT_TRUE(dictionary);
    for (const char* name : {"user_login", "user_auth_login", "show_support", "basic_html5", "user_member_data",
                             "user_third_login", "show_getVersion", "messages_send_system"}) {
        EXPECT_TRUE(dictionary->contains(name)) << name;
    }
}

}  // namespace
