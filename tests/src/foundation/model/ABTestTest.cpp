#include "src/foundation/model/QMABTest.h"

#include "platform/core/Json.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSUserDefaults.h"
#include "tests/support/AppTest.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A bundle like the app's, with the A/B switch set as the test needs.
class ABTestTest : public AppTest {
protected:
    void useBundle(const Json& abTest) {
        bundle = fs::path(home()) / "bundle";
        fs::create_directories(bundle);
        Json info{{"CFBundleIdentifier", "com.larkwell.app"}, {"versionCode", "1073"}};
        if (!abTest.is_null()) info["ABTest"] = abTest;
        ASSERT_TRUE(FileIO::writeFileAtomically((bundle / "Info.json").string(), info.dump()));
        NSBundle::setMainBundlePath(bundle.string());
        NSUserDefaults::resetStandardUserDefaults();
    }
    void TearDown() override {
        NSBundle::setMainBundlePath("");
        AppTest::TearDown();
    }
    NSUserDefaults& defaults() { return *NSUserDefaults::standardUserDefaults(); }
    fs::path bundle;
};

const Json kStored = {{"1073", {{"data", {{"homeStyle", 2}, {"isfinal", true}}}}}, {"1000", {{"data", {{"x", 1}}}}}};

}  // namespace

TEST_F(ABTestTest, SwitchedOffReadsNothingAndTouchesNothing) {
    for (const Json& ab : {Json(), Json{{"isEnable", false}}, Json::object()}) {
        useBundle(ab);
        defaults().setObject(kStored, kAliABTestKeyInNSUserDefaults);
        QMABTest::start();
        EXPECT_EQ(QMABTest::versionByKey("homeStyle"), 0);
        EXPECT_FALSE(QMABTest::isReady());
        EXPECT_EQ(defaults().objectForKey(kAliABTestKeyInNSUserDefaults), kStored);
    }
}

TEST_F(ABTestTest, FinalFlagsOfThisVersionAreLoadedAndReady) {
    useBundle(Json{{"isEnable", true}});
    defaults().setObject(kStored, kAliABTestKeyInNSUserDefaults);
    QMABTest::start();
    EXPECT_EQ(QMABTest::versionByKey("homeStyle"), 2);
    EXPECT_EQ(QMABTest::versionByKey("other"), 0);
    EXPECT_TRUE(QMABTest::isReady());
    EXPECT_EQ(defaults().objectForKey(kAliABTestKeyInNSUserDefaults), kStored);
}

TEST_F(ABTestTest, FlagsThatAreNotFinalWaitForSetReady) {
    useBundle(Json{{"isEnable", true}});
    defaults().setObject(Json{{"1073", {{"data", {{"homeStyle", 3}, {"isfinal", false}}}}}}, kAliABTestKeyInNSUserDefaults);
    QMABTest::start();
    EXPECT_EQ(QMABTest::versionByKey("homeStyle"), 3);
    EXPECT_FALSE(QMABTest::isReady());
    QMABTest::setReady();
    EXPECT_TRUE(QMABTest::isReady());
}

TEST_F(ABTestTest, EntriesOfOtherVersionsOnlyAreDropped) {
    useBundle(Json{{"isEnable", true}});
    defaults().setObject(Json{{"1000", {{"data", {{"homeStyle", 2}}}}}}, kAliABTestKeyInNSUserDefaults);
    QMABTest::start();
    EXPECT_EQ(defaults().objectForKey(kAliABTestKeyInNSUserDefaults), Json::object());
    EXPECT_EQ(QMABTest::versionByKey("homeStyle"), 0);
    EXPECT_FALSE(QMABTest::isReady());
}

TEST_F(ABTestTest, StoredEntryWithoutUsableFlagsReadsAsNoFlags) {
    useBundle(Json{{"isEnable", true}});
    struct Case {
        const char* entry;
        long homeStyle;
    } cases[] = {{R"({})", 0}, {R"({"data":null})", 0}, {R"({"data":[1,2]})", 0}, {R"({"data":"homeStyle"})", 0},
                 {R"({"data":{"homeStyle":"2x"}})", 2}};
    for (const auto& c : cases) {
        defaults().setObject(Json{{"1073", Json::parse(c.entry)}}, kAliABTestKeyInNSUserDefaults);
        QMABTest::start();
        EXPECT_EQ(QMABTest::versionByKey("homeStyle"), c.homeStyle) << c.entry;
        EXPECT_EQ(QMABTest::versionByKey("isfinal"), 0) << c.entry;
        EXPECT_FALSE(QMABTest::isReady()) << c.entry;
    }
}
