#include "platform/core/Json.h"
#include "platform/store/NSBundle.h"
#include "StoreTestSupport.h"

using namespace storetest;

namespace {

class BundleTest : public SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        NSBundle::setPreferredScale(2);
        NSBundle::setPreferredLocalizations({"zh-Hans", "Base"});
    }
    void TearDown() override {
        NSBundle::setMainBundlePath({});
        SandboxTest::TearDown();
    }
    std::string make(const std::string& rel, std::string_view content = "x") {
        writeFile(bundle_.path() / rel, content);
        return (bundle_.path() / rel).string();
    }
    TempDir bundle_;
};

}  // namespace

TEST_F(BundleTest, TheAppsInfoDictionaryHasTheKeysTheAppReads) {
    auto main = NSBundle::mainBundle();
    EXPECT_EQ(main->bundleIdentifier(), "com.larkwell.app");
    for (const char* key : {"CFBundleShortVersionString", "CFBundleVersion", "CFBundleDisplayName", "QuDaoName", "versionCode"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(main->objectForInfoDictionaryKey(key).is_string());
    }
    EXPECT_TRUE(main->objectForInfoDictionaryKey("APITestMode").is_boolean());
    EXPECT_TRUE(main->objectForInfoDictionaryKey("APIPreReleaseMode").is_boolean());
    EXPECT_TRUE(main->objectForInfoDictionaryKey("ABTest")["isEnable"].is_boolean());
    EXPECT_TRUE(main->objectForInfoDictionaryKey("NoSuchKey").is_null());
}

TEST_F(BundleTest, TheMainBundleCanBePointedElsewhere) {
    make("Info.json", R"({"CFBundleIdentifier": "test.bundle", "versionCode": "173"})");
    NSBundle::setMainBundlePath(bundle_.path().string());
    EXPECT_EQ(NSBundle::mainBundle()->bundleIdentifier(), "test.bundle");
    EXPECT_EQ(NSBundle::mainBundle()->objectForInfoDictionaryKey("versionCode"), "173");

    TempDir viaEnv;
    writeFile(viaEnv.path() / "Info.json", R"({"CFBundleIdentifier": "env.bundle"})");
    NSBundle::setMainBundlePath({});
    setenv("LARKWELL_RESOURCES", viaEnv.path().c_str(), 1);
    EXPECT_EQ(NSBundle::mainBundle()->bundleIdentifier(), "env.bundle");
    unsetenv("LARKWELL_RESOURCES");
}

TEST_F(BundleTest, ABrokenOrMissingInfoFileGivesAnEmptyDictionary) {
    make("Info.json", "{\"CFBundleIdentifier\": ");
    NSBundle broken(bundle_.path().string());
    EXPECT_TRUE(broken.infoDictionary().is_object());
    EXPECT_TRUE(broken.infoDictionary().empty());
    EXPECT_FALSE(broken.bundleIdentifier().has_value());

    NSBundle missing((bundle_.path() / "none").string());
    EXPECT_TRUE(missing.infoDictionary().empty());
    EXPECT_FALSE(missing.pathForResource("anything", "png").has_value());
}

TEST_F(BundleTest, ImagesResolveToTheScreenScaleThenSharperThenCoarser) {
    const auto one = make("icon.png");
    const auto two = make("icon@2x.png");
    const auto three = make("icon@3x.png");
    const auto onlyThree = make("loading@3x.gif");
    const auto onlyOne = make("plain.png");
    const auto device = make("tab~iphone.png");
    const auto device2 = make("tab@2x~iphone.png");
    make("tab@2x.png");
    NSBundle b(bundle_.path().string());

    struct Case {
        int scale;
        std::string name, type, expected;
    } cases[] = {
        {2, "icon", "png", two},
        {3, "icon", "png", three},
        {1, "icon", "png", one},
        {2, "loading", "gif", onlyThree},
        {1, "loading", "gif", onlyThree},
        {3, "plain", "png", onlyOne},
        {2, "tab", "png", device2},
        {1, "tab", "png", device},
        {2, "icon.png", "", two},
        {2, "icon@3x", "png", three},
        {2, "loading@3x", "gif", onlyThree},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " at scale " + std::to_string(c.scale));
        NSBundle::setPreferredScale(c.scale);
        EXPECT_EQ(b.pathForResource(c.name, c.type), c.expected);
    }
    EXPECT_FALSE(b.pathForResource("icon", "jpg").has_value());
    EXPECT_FALSE(b.pathForResource("", "png").has_value());
}

TEST_F(BundleTest, LocalisedResourcesFallBackThroughTheLanguages) {
    const auto shared = make("Settings.json");
    make("zh-Hans.lproj/Settings.json");
    const auto zh = make("zh-Hans.lproj/Localizable.strings");
    const auto en = make("en.lproj/Localizable.strings");
    const auto enOnly = make("en.lproj/QMImagePicker.strings");
    const auto nested = make("Config/zh-Hans.lproj/level.json");
    const auto dir = make("Config/homefilterLevelConfig.json");
    NSBundle b(bundle_.path().string());

    EXPECT_EQ(b.pathForResource("Settings", "json"), shared);   // unlocalised first
    EXPECT_EQ(b.pathForResource("Localizable", "strings"), zh);
    EXPECT_EQ(b.pathForResource("QMImagePicker", "strings"), enOnly);   // development language
    NSBundle::setPreferredLocalizations({"en"});
    EXPECT_EQ(b.pathForResource("Localizable", "strings"), en);
    NSBundle::setPreferredLocalizations({"zh-Hans"});
    EXPECT_EQ(b.pathForResource("level", "json", "Config"), nested);
    EXPECT_EQ(b.pathForResource("homefilterLevelConfig", "json", "Config"), dir);
    EXPECT_FALSE(b.pathForResource("homefilterLevelConfig", "json").has_value());
    EXPECT_EQ(b.pathsForResourcesOfType("json", "Config"), std::vector<std::string>{dir});
}

TEST_F(BundleTest, NamesCannotReachOutsideTheBundle) {
    TempDir outside;
    writeFile(outside.path() / "secret.txt", "s");
    make("sub/inside.txt");
    NSBundle b((bundle_.path() / "sub").string());
    const std::string up = "../" + fs::relative(outside.path(), bundle_.path() / "sub").string() + "/secret";
    EXPECT_FALSE(b.pathForResource(up, "txt").has_value());
    EXPECT_FALSE(b.pathForResource("secret", "txt", "../..").has_value());
    EXPECT_FALSE(b.pathForResource((outside.path() / "secret").string(), "txt").has_value());
    EXPECT_TRUE(b.pathForResource("inside", "txt").has_value());
}
