// The settings screen and the push switches, driven through the UI against the fake API
// server: the guest's rows, the version row, the autoplay preference, the cache size and its
// clearing, the logout road, and the switches' reading, changes, refusals and failures.
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/WebImage.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/profile/settings/QMPushNotificationSwitchViewController.h"
#include "src/profile/settings/QMUserHelpViewController.h"
#include "src/profile/settings/QMUserSettingViewController.h"
#include "src/profile/api/QMProfileEndpoints.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

namespace {

class SettingsScreenTest : public ScreenTest {
protected:
    static std::vector<std::string> rowIds(const QMUserSettingViewController& screen) {
        std::vector<std::string> out;
        for (const auto& s : screen.items)
            for (const auto& r : s->cellModels) out.push_back(r->identifier);
        return out;
    }
    static bool has(const std::vector<std::string>& list, const std::string& id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    }
    std::shared_ptr<QMUserSettingTableViewCell> cellOf(QMUserSettingViewController& screen, const std::string& id) {
        for (NSInteger s = 0; s < NSInteger(screen.items.size()); ++s)
            for (NSInteger r = 0; r < NSInteger(screen.items[s]->cellModels.size()); ++r)
                if (screen.items[s]->cellModels[r]->identifier == id) {
                    auto path = NSIndexPath::indexPathForRow(r, s);
                    auto table = driver().find(QMSettingsIds::list, screen.view());
                    table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, false);
                    table->layoutIfNeeded();
                    return std::dynamic_pointer_cast<QMUserSettingTableViewCell>(table->cellForRowAtIndexPath(path));
                }
        return nullptr;
    }
};

TEST_F(SettingsScreenTest, AGuestSeesNoAccountLogoutOrPushRow) {
    struct Case {
        bool login;
        bool accountRows;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        if (c.login) logIn();
        auto screen = push<QMUserSettingViewController>();
        const auto ids = rowIds(*screen);
        EXPECT_EQ(has(ids, "usersetting_Logout"), c.accountRows);
        EXPECT_EQ(has(ids, "usersetting_AccountManagement"), c.accountRows);
        EXPECT_EQ(has(ids, "usersetting_APNSPush"), c.accountRows);
        EXPECT_TRUE(has(ids, "usersetting_CleanCache")) << "the push section keeps its other rows";
        auto version = cellOf(*screen, "usersetting_showVersion");
        ASSERT_TRUE(version);
        EXPECT_EQ(driver().find(QMSettingRowIds::subtitle, version)->text(), "5.3.0");
        screenshot(c.login ? "settings_logged_in" : "settings_guest");
        navigation()->popViewControllerAnimated(false);
        runUntilIdle();
    }
}

TEST_F(SettingsScreenTest, AVersionRowOutsideItsSectionShowsNoVersion) {
    FileIO::writeFileAtomically(bundlePath() + "/UserSettingConfig.json",
                                R"({"config_data": [{"section_identifier": "other", "configs": [
                                   {"identifier": "usersetting_showVersion", "title": "当前版本", "showdetail": 1}]}]})");
    auto screen = push<QMUserSettingViewController>();
    auto cell = cellOf(*screen, "usersetting_showVersion");
    ASSERT_TRUE(cell);
    EXPECT_EQ(driver().find(QMSettingRowIds::subtitle, cell)->text(), "");
    EXPECT_EQ(cell->accessoryType, UITableViewCellAccessoryType::DisclosureIndicator);
}

TEST_F(SettingsScreenTest, AutoplayStoredOnWhenAbsentAndTheSwitchWritesIt) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    ASSERT_TRUE(isNull(defaults->objectForKey("VideoAutoPlay")));
    auto screen = push<QMUserSettingViewController>();
    EXPECT_TRUE(defaults->boolForKey("VideoAutoPlay"));
    auto cell = cellOf(*screen, "usersetting_WIFIAutoPlay");
    ASSERT_TRUE(cell);
    EXPECT_FALSE(driver().find(QMSettingRowIds::toggle, cell)->isHidden());
    EXPECT_TRUE(driver().find(QMSettingRowIds::toggle, cell)->isOn());
    ASSERT_TRUE(driver().tap(driver().find(QMSettingRowIds::toggle, cell)));
    EXPECT_FALSE(driver().find(QMSettingRowIds::toggle, cell)->isOn());
    EXPECT_FALSE(defaults->boolForKey("VideoAutoPlay"));
    EXPECT_FALSE(isNull(defaults->objectForKey("VideoAutoPlay")));
}

TEST_F(SettingsScreenTest, CacheSizeTextsAndClearing) {
    struct Case {
        std::uint64_t bytes;
        const char* text;
    } cases[] = {{0, "0.0 MB"}, {3250585, "3.1 MB"}, {1048576, "1.0 MB"}};
    for (const auto& c : cases) EXPECT_EQ(QMUserSettingViewController::cacheSizeText(c.bytes), c.text) << c.bytes;

    logIn();
    auto screen = push<QMUserSettingViewController>();
    ASSERT_TRUE(driver().tap(cellOf(*screen, "usersetting_CleanCache")));
    ASSERT_TRUE(driver().findText("确认清除缓存？"));
    ASSERT_TRUE(driver().tapText("确认清除"));
    ASSERT_TRUE(runUntil([&] { return screen->cacheSizeString == "0MB"; }));
    EXPECT_TRUE(driver().findText("清理缓存成功"));
    EXPECT_EQ(driver().find(QMSettingRowIds::subtitle, cellOf(*screen, "usersetting_CleanCache"))->text(), "0MB");
}

TEST_F(SettingsScreenTest, LogoutResetsTheFlagsTellsTwiceAndHandsOverToTheShell) {
    logIn("1001");
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(true, "isAttendFreeChat1001");
    defaults->setBool(true, "isAttendFreeChatCallButton1001");
    std::vector<std::pair<std::optional<std::string>, bool>> handed;
    QMLoginManager::sharedManager().setApplicationLogoutAndRelogin([&](const std::optional<std::string>& tip, bool enter) {
        handed.emplace_back(tip, enter);
        QMLoginUser::setUserID(QMLoginUser::kGuestUserID);
    });
    int notices = 0;
    auto token = NSNotificationCenter::defaultCenter().addObserver("QMUserLoginoutDidChangeNotification", [&](const NSNotification&) { ++notices; });
    auto screen = push<QMUserSettingViewController>();
    ASSERT_TRUE(driver().tap(cellOf(*screen, "usersetting_Logout")));
    ASSERT_TRUE(driver().tapText("退出登录"));
    EXPECT_FALSE(QMLoginManager::sharedManager().hasLogin());
    EXPECT_FALSE(defaults->boolForKey("isAttendFreeChat1001"));
    EXPECT_FALSE(defaults->boolForKey("isAttendFreeChatCallButton1001"));
    EXPECT_EQ(navigation()->viewControllers().size(), 1u);
    runUntilIdle();
    EXPECT_EQ(notices, 1) << "told on the next turn of the main queue";
    EXPECT_TRUE(handed.empty());
    driver().advance(0.3);
    runUntilIdle();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_FALSE(handed[0].first);
    EXPECT_TRUE(handed[0].second);
    EXPECT_EQ(QMLoginUser::userID(), std::optional<std::string>("-10"));
    QMLoginManager::sharedManager().setApplicationLogoutAndRelogin(nullptr);
}

class PushSwitchTest : public ScreenTest {
protected:
    std::shared_ptr<QMPushNotifiSwitchTableViewCell> cell(QMPushNotificationSwitchViewController& screen, NSInteger row) {
        auto table = driver().find(QMPushSwitchesIds::list, screen.view());
        table->layoutIfNeeded();
        return std::dynamic_pointer_cast<QMPushNotifiSwitchTableViewCell>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }
    void SetUp() override {
        ScreenTest::SetUp();
        logIn();
    }
};

TEST_F(PushSwitchTest, TheServersStateIsShownAndAFailureLeavesBothOn) {
    struct Case {
        long status;
        Json data;
        bool comments, fans;
        const char* hint;
    } cases[] = {{1, Json{{"comments", 0}, {"fans", 1}}, false, true, nullptr},
                 {1, Json{{"fans", "1"}}, false, true, nullptr},
                 {0, Json{{"comments", 0}, {"fans", 0}}, true, true, "稍后再试"},
                 {403, nullptr, true, true, "稍后再试"}};
    for (const auto& c : cases) {
        api().onEnvelope(QMProfileEndpoints::pushInfo, c.status, c.hint ? c.hint : "", c.data);
        const auto asked = api().count(QMProfileEndpoints::pushInfo);
        auto screen = push<QMPushNotificationSwitchViewController>();
        ASSERT_TRUE(waitForRequest("user_pushinfo", asked + 1));
        waitUntilQuiet();
        runUntilIdle();
        EXPECT_EQ(driver().find(QMPushSwitchRowIds::toggle, cell(*screen, 0))->isOn(), c.comments) << c.status;
        EXPECT_EQ(driver().find(QMPushSwitchRowIds::toggle, cell(*screen, 1))->isOn(), c.fans) << c.status;
        if (c.hint) { EXPECT_TRUE(driver().findText(c.hint)) << c.status; }
        if (c.status == 1) screenshot("push_switches");
        driver().advance(2.5);
        navigation()->popViewControllerAnimated(false);
        runUntilIdle();
    }
}

TEST_F(PushSwitchTest, ChangesAcceptedRefusedAndFailed) {
    api().onEnvelope(QMProfileEndpoints::pushInfo, 1, "", Json{{"comments", 1}, {"fans", 1}});
    auto screen = push<QMPushNotificationSwitchViewController>();
    ASSERT_TRUE(waitForRequest("user_pushinfo"));
    waitUntilQuiet();
    runUntilIdle();
    struct Case {
        NSInteger row;
        long status;   // 0 for a failed request
        bool failed;
        bool shownAfter;
        long kept;
        const char* hint;
    } cases[] = {{0, 1, false, false, 0, nullptr}, {1, 0, false, true, 1, "不能修改"}, {1, 403, false, true, 1, "不能修改"},
                 {1, 0, true, true, 1, nullptr}};
    for (const auto& c : cases) {
        if (c.failed) api().fail(QMProfileEndpoints::changePush);
        else api().onEnvelope(QMProfileEndpoints::changePush, c.status, c.hint ? c.hint : "", nullptr);
        const auto asked = api().count(QMProfileEndpoints::changePush);
        auto target = cell(*screen, c.row);
        const bool before = driver().find(QMPushSwitchRowIds::toggle, target)->isOn();
        ASSERT_TRUE(driver().tap(driver().find(QMPushSwitchRowIds::toggle, target)));
        ASSERT_TRUE(waitForRequest("userr_change_push", asked + 1));
        waitUntilQuiet();
        runUntilIdle();
        EXPECT_EQ(api().count(QMProfileEndpoints::changePush), asked + 1);
        auto sent = api().last(QMProfileEndpoints::changePush);
        EXPECT_EQ(sent.param("type"), c.row == 0 ? "comments" : "fans");
        EXPECT_EQ(sent.param("status"), before ? "0" : "1");
        EXPECT_EQ(driver().find(QMPushSwitchRowIds::toggle, cell(*screen, c.row))->isOn(), c.shownAfter) << c.status << c.failed;
        EXPECT_EQ(screen->items[c.row]->status, c.kept) << c.status << c.failed;
        if (c.hint) { EXPECT_TRUE(driver().findText(c.hint)); }
        driver().advance(2.5);
    }
}

}  // namespace

namespace {

TEST_F(SettingsScreenTest, HelpAndFeedbackOpensTheHelpPageWithCloseAndGoBack) {
    api().onEnvelope("basic_html5", 1, "ok", Json{{"help_url", "https://help.larkwell.example.com/faq"}});
    auto screen = push<QMUserSettingViewController>();
    auto cell = cellOf(*screen, "usersetting_HelpAndFeedback");
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver().tap(cell));
    driver().advance(1);
    auto help = top<QMUserHelpViewController>();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->needClose);
    EXPECT_TRUE(help->needGoBack);
    ASSERT_TRUE(runUntil([&] { return help->urlString == "https://help.larkwell.example.com/faq"; }));
}

}  // namespace
