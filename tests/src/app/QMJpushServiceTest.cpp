#include "src/app/QMJpushService.h"

#include "platform/core/Json.h"
#include "platform/sdk/push/JPUSHService.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMAppSettings.h"
#include "tests/support/app/ApiTest.h"

namespace {

class PushSetUpTest : public ApiTest {};

TEST_F(PushSetUpTest, TheClientGetsKeyChannelEnvironmentTagAndAlias) {
    struct Case { bool testMode; bool production; };
    for (auto c : {Case{false, true}, Case{true, false}}) {
        JPushTestHandle::reset();
        setInfo("CFBundleShortVersionString", "5.40");
        setInfo("QuDaoName", "TestChannel");
        QMAPIGenerate::sharedInstance()->setIsTestMode(c.testMode);
        QMJpushService::sharedInstance()->setup(Json::object());
        EXPECT_TRUE(JPushTestHandle::isSetUp());
        EXPECT_EQ(JPushTestHandle::appKey(), QMAppSettings::text("pushAppKey"));
        EXPECT_EQ(JPushTestHandle::channel(), "TestChannel");
        EXPECT_EQ(JPushTestHandle::isProduction(), c.production);
        EXPECT_EQ(JPushTestHandle::notificationTypes(), 7u);
        EXPECT_EQ(JPushTestHandle::tags(), (std::set<std::string>{"540"}));
        EXPECT_EQ(JPushTestHandle::alias(), "ios");
    }
}

TEST(PushTagTest, TheTagIsTheLeadingNumberTimesAHundredInSinglePrecision) {
    struct Case { const char* version; const char* tag; };
    for (auto c : {Case{"5.40", "540"}, Case{"5.4.1", "540"}, Case{"5.3.0", "530"}, Case{"4.99", "498"},
                   Case{"2.3", "230"}, Case{"abc", "0"}})
        EXPECT_EQ(QMJpushService::tagForVersion(c.version), c.tag) << c.version;
}

}  // namespace
