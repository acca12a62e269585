#include "src/foundation/style/QMLocalization.h"

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/store/NSBundle.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// A bundle folder of the test's own, holding a small "ch.json".
class QMLocalizationTest : public ::testing::Test {
protected:
    void SetUp() override { NSBundle::setMainBundlePath(dir_.str()); }
    void TearDown() override { NSBundle::setMainBundlePath(""); }
    void writeTable(const std::string& text) { std::ofstream(dir_.file("ch.json")) << text; }
    TempDir dir_{"larkwell-l10n"};
};

}  // namespace

TEST_F(QMLocalizationTest, LooksUpKeysAndFillsPlaceholders) {
    writeTable(R"({"network_error":"网络异常","myForeign_price":"[[number]]元/分钟，原价[[number]]元"})");
    QMLocalization::loadLanguageFiles();
    EXPECT_EQ(QMLocalization::getCurrentLanguage(), "ch");
    EXPECT_EQ(QMLocalization::stringForKey("network_error"), "网络异常");
    EXPECT_EQ(QMLocalization::stringForKey("no_such_key"), "no string for key no_such_key in language ch");

    const std::string expected = "30元/分钟，原价30元";
    EXPECT_EQ(QMLocalization::stringForKey("myForeign_price", Json{{"[[number]]", "30"}}), expected);
    EXPECT_EQ(QMLocalization::stringForKey("myForeign_price", Json{{"[[number]]", 30}}), expected);
    EXPECT_EQ(QMLocalization::stringForKey("network_error", Json{{"[[absent]]", "x"}}), "网络异常");
    EXPECT_EQ(QMLocalization::stringForKey("network_error", Json::object()), "网络异常");
}

TEST_F(QMLocalizationTest, MissingOrBrokenTableAnswersTheMissingKeyText) {
    QMLocalization::loadLanguageFiles();
    EXPECT_EQ(QMLocalization::stringForKey("network_error"), "no string for key network_error in language ch");
    writeTable("{broken");
    QMLocalization::loadLanguageFiles();
    EXPECT_EQ(QMLocalization::stringForKey("network_error"), "no string for key network_error in language ch");
}

TEST_F(QMLocalizationTest, KeysWithoutTextAreListedOnceInTheOrderAskedUntilCleared) {
    writeTable(R"({"network_error":"网络异常"})");
    QMLocalization::loadLanguageFiles();
    QMLocalization::clearMissingKeys();
    QMLocalization::stringForKey("network_error");
    QMLocalization::stringForKey("update_title");
    QMLocalization::stringForKey("share_qq", Json{{"[[n]]", 1}});
    QMLocalization::stringForKey("update_title");
    // An English text that is its own key is no missing text.
    EXPECT_EQ(QMLocalization::textOrKey("Cancel"), "Cancel");
    EXPECT_EQ(QMLocalization::missingKeys(), (std::vector<std::string>{"update_title", "share_qq"}));
    QMLocalization::clearMissingKeys();
    EXPECT_TRUE(QMLocalization::missingKeys().empty());
}

TEST_F(QMLocalizationTest, LanguageCodesAndSwitching) {
    EXPECT_EQ(QMLocalization::getFileNameWithLanguage(0), "ch");
    EXPECT_EQ(QMLocalization::getFileNameWithLanguage(1), "");
    EXPECT_EQ(QMLocalization::getFileNameWithLanguage(2), "es");
    EXPECT_EQ(QMLocalization::getCurrentLanguageAbbreviationForServer(), "EN");
    EXPECT_EQ(QMLocalization::getCurrentLanguageForBops(), "EN");

    int posts = 0;
    auto token = NSNotificationCenter::defaultCenter().addObserver(
        LocalizationLanguageDidSwitchNotification, [&](const NSNotification&) { ++posts; });
    QMLocalization::switchToLanguage("es");
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(QMLocalization::getCurrentLanguageAbbreviationForServer(), "ES");
    EXPECT_EQ(QMLocalization::getCurrentLanguageForBops(), "spanish");
}
