// The personal centre driven as a user would, against the fake API server: the rows as the
// review flag and the profile trim them, their marks and taps logged in and out, the header's
// size and the collapsed bar, the assistant's unread mark and the tab dot, the shop switch,
// the invitation address, the large avatar's address, the editor's callbacks and a logout.
#include "platform/core/Json.h"
#include "platform/store/FileIO.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "src/app/AppDelegate.h"
#include "src/activities/contests/QMDubCompetitionMainViewController.h"
#include "src/activities/QMActivityListViewController.h"
#include "src/albums/QMAlbumsScreens.h"
#include "src/albums/QMAlreadyBuyViewController.h"
#include "src/app/api/QMSwitchApiModel.h"
#include "src/app/messages/QMMessageCenterViewController.h"
#include "src/app/messages/QMMipoChatViewController.h"
#include "src/foundation/controls/QMLineView.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/model/QMOtherPersonHomePagePersonModel.h"
#include "src/people/QMPeopleScreens.h"
#include "src/people/QMUserListViewController.h"
#include "src/profile/centre/QMPersonCenterViewController.h"
#include "src/profile/collection/QMMyCollectViewController.h"
#include "src/profile/settings/QMAboutDubbingRecommondViewController.h"
#include "src/profile/centre/QMPersonCenterHeaderView.h"
#include "src/profile/api/QMUserCenterModel.h"
#include "src/profile/centre/QMUserNormalTableViewCell.h"
#include "src/profile/settings/QMUserSettingViewController.h"
#include "src/search/QMMyWordBookViewController.h"
#include "src/teachers/QMTeachersScreens.h"
#include "src/wallet/QMMyWalletNewViewController.h"
#include "src/activities/QMActivitiesScreens.h"
#include "src/search/QMSearchScreens.h"
#include "src/wallet/QMWalletScreens.h"
#include "src/profile/api/QMProfileEndpoints.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

Json profileJson(const std::string& inviteCode = "", long invitale = 0, long visitors = 0) {
    return {{"uid", "1001"},   {"nickname", "小明"},  {"avatar", "http://img.example/a/pic-w100"}, {"cover", ""},
            {"user_number", 8086}, {"talent_status", 2}, {"follows", 12},  {"fans", 10000},
            {"photos", 3},     {"shows", 2345678}, {"invite_code", inviteCode}, {"invitale", invitale},
            {"unvisitors", visitors}};
}

class PersonCenterScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerAlbumsRoutes();
        registerTeachersRoutes();
        registerPeopleRoutes();
        registerActivitiesRoutes();
        registerSearchRoutes();
        registerWalletRoutes();
        AppDelegate::registerRoutes();   // the assistant chat and the message centre
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
        copyAppImages();
        api().onEnvelope(QMPeopleEndpoints::memberIndex, 1, "", profileJson());
        api().onEnvelope(QMProfileEndpoints::messageCenter, 1, "", Json{{"msg_system", nullptr}});
        api().onEnvelope("basic_actionhiden", 0, "", nullptr);
    }
    void logInAs(const std::string& uid = "1001") {
        logIn(uid);
        QMLoginUser::setNickname("小明");
        QMLoginUser::setSex(1);
    }
    std::shared_ptr<QMPersonCenterViewController> open() {
        auto screen = push<QMPersonCenterViewController>();
        settleRequests();
        return screen;
    }
    // Lets every request sent so far be answered and the table reload.
    void settleRequests() {
        waitUntilQuiet();
        runUntilIdle();
    }
    static std::vector<std::string> rows(const QMPersonCenterViewController& screen) {
        std::vector<std::string> out;
        for (NSInteger s = 0; s < NSInteger(screen.personSectionsArray.size()); ++s)
            for (NSInteger r = 0; r < screen.visibleRowCount(s); ++r) out.push_back(screen.personSectionsArray[s]->cellModels[r]->identifier);
        return out;
    }
    static bool has(const std::vector<std::string>& list, const std::string& id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    }
    static std::optional<NSIndexPath> indexOf(const QMPersonCenterViewController& screen, const std::string& id) {
        for (NSInteger s = 0; s < NSInteger(screen.personSectionsArray.size()); ++s)
            for (NSInteger r = 0; r < screen.visibleRowCount(s); ++r)
                if (screen.personSectionsArray[s]->cellModels[r]->identifier == id) return NSIndexPath::indexPathForRow(r, s);
        return std::nullopt;
    }
    std::shared_ptr<QMUserNormalTableViewCell> cellOf(QMPersonCenterViewController& screen, const std::string& id) {
        auto path = indexOf(screen, id);
        if (!path) return nullptr;
        auto table = driver().find(QMPersonCenterIds::list, screen.view());
        table->scrollToRowAtIndexPath(*path, UITableViewScrollPosition::Middle, false);
        table->layoutIfNeeded();
        return std::dynamic_pointer_cast<QMUserNormalTableViewCell>(table->cellForRowAtIndexPath(*path));
    }
    // The messages button in the navigation bar.
    std::shared_ptr<QMButtonWithRedPointView> messages() { return driver().find(QMPersonCenterIds::messagesButton, navigation()->navigationBar()); }
    // Taps a row through the table as a finger would.
    bool tapRow(QMPersonCenterViewController& screen, const std::string& id) {
        auto cell = cellOf(screen, id);
        return cell && driver().tap(cell);
    }
};

TEST_F(PersonCenterScreenTest, RowsTrimmedByReviewFlagAndProfile) {
    struct Case {
        bool reviewed;
        const char* code;
        long invitale;
        std::vector<std::string> shown, hidden;
    } cases[] = {
        {false, "", 0, {"my_message", "my_collect", "dubbing_competition", "invite_friends"},
         {"my_course", "app_recommond", "activities", "my_wallet", "invitable", "invite_code", "joinus"}},
        {true, "", 1, {"my_course", "app_recommond", "activities", "my_wallet", "invitable"}, {"invite_code"}},
        {true, "AB12", 1, {"invite_code"}, {"invitable"}},
        {false, "AB12", 0, {"invite_code"}, {"invitable"}},
    };
    logInAs();
    for (const auto& c : cases) {
        NSUserDefaults::standardUserDefaults()->setBool(c.reviewed, "kQMAppNotReviewStatusKey");
        api().onEnvelope(QMPeopleEndpoints::memberIndex, 1, "", profileJson(c.code, c.invitale));
        auto screen = open();
        const auto shown = rows(*screen);
        for (const auto& id : c.shown) EXPECT_TRUE(has(shown, id)) << id << " reviewed " << c.reviewed << " code " << c.code;
        for (const auto& id : c.hidden) EXPECT_FALSE(has(shown, id)) << id << " reviewed " << c.reviewed << " code " << c.code;
        if (std::string(c.code) == "AB12") {
            auto cell = cellOf(*screen, "invite_code");
            ASSERT_TRUE(cell);
            EXPECT_EQ(driver().find(QMCenterRowIds::desc, cell)->text(), "AB12");
        }
        navigation()->popViewControllerAnimated(false);
        runUntilIdle();
    }
}

TEST_F(PersonCenterScreenTest, NoProfileYetShowsNeitherInvitationRow) {
    api().onEnvelope(QMPeopleEndpoints::memberIndex, 0, "", nullptr);
    logInAs();
    auto screen = open();
    const auto shown = rows(*screen);
    EXPECT_FALSE(has(shown, "invitable"));
    EXPECT_FALSE(has(shown, "invite_code"));
    EXPECT_TRUE(has(shown, "invite_friends"));
}

TEST_F(PersonCenterScreenTest, MarksOfTheRows) {
    logInAs();
    api().onEnvelope(QMPeopleEndpoints::memberIndex, 1, "", profileJson("", 0, 4));
    api().onEnvelope(QMProfileEndpoints::messageCenter, 1, "", Json{{"msg_system", {{"id", "57"}}}});
    auto screen = open();
    EXPECT_GE(screen->unreadCount, 1);
    auto message = cellOf(*screen, "my_message");
    ASSERT_TRUE(message);
    EXPECT_FALSE(driver().find(QMCenterRowIds::unreadDot, message)->isHidden());
    auto visitors = cellOf(*screen, "my_vistors");
    ASSERT_TRUE(visitors);
    EXPECT_FALSE(driver().find(QMCenterRowIds::unreadCount, visitors)->isHidden());
    EXPECT_EQ(driver().find(QMCenterRowIds::unreadCount, visitors)->text(), "4");
    auto invite = cellOf(*screen, "invite_friends");
    ASSERT_TRUE(invite);
    EXPECT_EQ(driver().find(QMCenterRowIds::unreadText, invite)->text(), "有奖");
    auto contest = cellOf(*screen, "dubbing_competition");
    ASSERT_TRUE(contest);
    EXPECT_FALSE(driver().find(QMCenterRowIds::unreadText, contest)->isHidden());
    EXPECT_EQ(driver().find(QMCenterRowIds::unreadText, contest)->text(), "NEW");
    screenshot("person_centre_logged_in_marks");
}

TEST_F(PersonCenterScreenTest, TheContestSeenKeyForAUserAndAGuest) {
    struct Case {
        bool login;
        const char* key;
        std::size_t logins;
    } cases[] = {{false, "-10_competition_new_key", 1}, {true, "1001_competition_new_key", 1}};
    for (const auto& c : cases) {
        if (c.login) logInAs();
        else QMLoginUser::setUserID(QMLoginUser::kGuestUserID);
        auto screen = open();
        ASSERT_TRUE(tapRow(*screen, "dubbing_competition")) << c.key;
        settleRequests();
        EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->boolForKey(c.key)) << c.key;
        if (!c.login) { EXPECT_EQ(loginScreensShown(), c.logins); }
        while (navigation()->viewControllers().size() > 1) navigation()->popViewControllerAnimated(false);
        runUntilIdle();
        auto again = open();
        auto cell = cellOf(*again, "dubbing_competition");
        ASSERT_TRUE(cell);
        EXPECT_TRUE(driver().find(QMCenterRowIds::unreadText, cell)->isHidden()) << c.key;
        navigation()->popViewControllerAnimated(false);
        runUntilIdle();
    }
}

TEST_F(PersonCenterScreenTest, TapsThroughBothTablesLoggedInAndOut) {
    NSUserDefaults::standardUserDefaults()->setBool(true, "kQMAppNotReviewStatusKey");
    struct Case {
        const char* row;
        bool login;
        std::function<bool(const std::shared_ptr<UIViewController>&)> opens;
        bool loginScreen;
    };
    auto is = [](auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        return [](const std::shared_ptr<UIViewController>& top) { return bool(std::dynamic_pointer_cast<T>(top)); };
    };
    auto title = [](std::string text) {
        return [text](const std::shared_ptr<UIViewController>& top) { return top && top->title() == text; };
    };
    const Case cases[] = {
        {"my_message", true, is((QMMessageCenterViewController*)nullptr), false},
        {"my_message", false, nullptr, true},
        {"my_vistors", true, title("谁看过我"), false},
        {"my_vistors", false, nullptr, true},
        {"my_glossary", true, is((QMCommonWordViewController*)nullptr), false},
        {"my_collect", false, nullptr, true},
        {"my_collect", true, is((QMMyCollectViewController*)nullptr), false},
        {"my_wallet", true, is((QMMyWalletNewViewController*)nullptr), false},
        {"my_wallet", false, nullptr, true},
        {"my_course", true, is((QMAlreadyBuyViewController*)nullptr), false},
        {"my_course", false, nullptr, true},
        {"activities", false, is((QMActivityListViewController*)nullptr), false},
        {"activities", true, is((QMActivityListViewController*)nullptr), false},
        {"dubbing_competition", false, nullptr, true},
        {"dubbing_competition", true, is((QMDubCompetitionMainViewController*)nullptr), false},
        {"subtitle_group", false, nullptr, true},
        {"my_setting", false, is((QMUserSettingViewController*)nullptr), false},
        {"app_recommond", false, is((QMAboutDubbingRecommondViewController*)nullptr), false},
    };
    for (const auto& c : cases) {
        if (c.login) logInAs();
        else QMLoginManager::sharedManager().logout();
        const std::size_t loginsBefore = loginScreensShown();
        auto screen = open();
        ASSERT_TRUE(tapRow(*screen, c.row)) << c.row;
        settleRequests();
        const std::string what = std::string(c.row) + (c.login ? " logged in" : " logged out");
        if (c.opens) { EXPECT_TRUE(c.opens(top())) << what; }
        EXPECT_EQ(loginScreensShown() - loginsBefore, c.loginScreen ? 1u : 0u) << what;
        if (!c.loginScreen) { EXPECT_FALSE(driver().find(QMPersonCenterIds::list, screen)->indexPathForSelectedRow()) << what; }
        while (navigation()->viewControllers().size() > 1) navigation()->popViewControllerAnimated(false);
        runUntilIdle();
    }
    std::set<std::string> events;
    for (const auto& e : AnalyticsRecorder::entries("MobClick", "event")) events.insert(e.name);
    EXPECT_TRUE(events.count("me_visit"));
    EXPECT_TRUE(events.count("me_competition"));
}

// The centre is the root of its tab: the word book it opens is pushed without the tab bar, and
// keeps it hidden while it shows, so that nothing of the tab bar lies over its pages.
TEST_F(PersonCenterScreenTest, TheWordBookOpensWithoutTheTabBar) {
    logInAs();
    auto centre = std::make_shared<QMPersonCenterViewController>();
    auto stack = UINavigationController::create(centre);
    auto tabs = std::make_shared<UITabBarController>();
    tabs->setViewControllers({stack});
    show(tabs);
    settleRequests();
    ASSERT_FALSE(tabs->tabBar()->isHidden());
    ASSERT_TRUE(tapRow(*centre, "my_glossary"));
    settleRequests();
    auto words = std::dynamic_pointer_cast<QMCommonWordViewController>(stack->viewControllers().back());
    ASSERT_TRUE(words);
    EXPECT_TRUE(tabs->tabBar()->isHidden());
    EXPECT_EQ(CGRectGetMaxY(words->view()->convertRect(words->view()->bounds(), nullptr)), UIScreen::mainScreen()->bounds().size.height);
    stack->popViewControllerAnimated(false);
    settleRequests();
    EXPECT_FALSE(tabs->tabBar()->isHidden());
}

TEST_F(PersonCenterScreenTest, ARowOutsideItsTableDoesNothing) {
    FileIO::writeFileAtomically(bundlePath() + "/student_config.json",
                                R"({"config_data": [{"section_identifier": "other", "section_type": "",
                                   "configs": [{"identifier": "my_setting", "title": "设置", "icon": "", "redLabelText": ""}]}]})");
    logInAs();
    auto screen = open();
    ASSERT_TRUE(tapRow(*screen, "my_setting"));
    settleRequests();
    EXPECT_EQ(top(), screen);
    EXPECT_FALSE(driver().find(QMPersonCenterIds::list, screen)->indexPathForSelectedRow());
}

class PersonCenterWidthTest : public ScreenWidthTest<PersonCenterScreenTest> {};

TEST_P(PersonCenterWidthTest, HeaderHeightAndCollapsedBarThreshold) {
    const std::map<CGFloat, std::pair<CGFloat, CGFloat>> expected = {{320, {310, 106.67}}, {375, {310, 136}}, {414, {330.8, 156.8}}};
    auto screen = open();
    const auto [height, threshold] = expected.at(GetParam());
    EXPECT_NEAR(driver().find(QMPersonCenterIds::header, screen)->frame().size.height, height, 0.01);
    EXPECT_NEAR(QMPersonCenterViewController::navigationBarThresholdForWidth(GetParam()), threshold, 0.01);
    driver().find(QMPersonCenterIds::list, screen)->setContentOffset({0, threshold - 1});
    EXPECT_TRUE(driver().find(QMPersonCenterIds::scrolledBar, screen)->isHidden());
    driver().find(QMPersonCenterIds::list, screen)->setContentOffset({0, threshold + 0.01});
    EXPECT_FALSE(driver().find(QMPersonCenterIds::scrolledBar, screen)->isHidden());
    driver().find(QMPersonCenterIds::list, screen)->setContentOffset({0, 0});
    EXPECT_TRUE(driver().find(QMPersonCenterIds::scrolledBar, screen)->isHidden());
    if (GetParam() == 320) screenshot("person_centre_logged_out_320");
}

// Scrolled up, the header's edit pencil passes under the bar's message envelope: from the
// moment it reaches the bar it has faded, so the two are never seen over each other.
TEST_P(PersonCenterWidthTest, TheEditPencilFadesBeforeItReachesTheMessageEnvelope) {
    logInAs();
    auto screen = open();
    settleRequests();
    auto pencil = driver().find(QMCenterHeaderIds::editButton, screen);
    ASSERT_FALSE(pencil->isHidden());
    auto envelope = messages();
    ASSERT_TRUE(envelope->window());
    const CGFloat threshold = QMPersonCenterViewController::navigationBarThresholdForWidth(GetParam());
    for (CGFloat y = 0; y <= threshold + 30; y += 2) {
        driver().find(QMPersonCenterIds::list, screen)->setContentOffset({0, y});
        const CGRect p = pencil->convertRect(pencil->bounds(), nullptr), e = envelope->convertRect(envelope->bounds(), nullptr);
        if (CGRectIntersectsRect(p, e)) { EXPECT_EQ(pencil->alpha(), 0) << y; }
        if (p.origin.y >= 84) { EXPECT_EQ(pencil->alpha(), 1) << y; }
        if (std::abs(y - (threshold - 16)) < 1 && GetParam() == 375) screenshot("person_centre_scrolled_under_bar");
    }
    driver().find(QMPersonCenterIds::list, screen)->setContentOffset({0, 0});
    EXPECT_EQ(pencil->alpha(), 1);
}

INSTANTIATE_TEST_SUITE_P(Widths, PersonCenterWidthTest, kScreenWidths);

TEST_F(PersonCenterScreenTest, TheAssistantsUnreadRule) {
    struct Case {
        const char* id;   // newest assistant message, "" for none
        const char* seen;
        bool login;
        bool point;
    } cases[] = {{"57", "", true, true}, {"57", "57", true, false}, {"", "", true, false}, {"0", "", true, false},
                 {"58", "57", true, true}, {"57", "", false, false}};
    for (const auto& c : cases) {
        auto defaults = NSUserDefaults::standardUserDefaults();
        defaults->removeObjectForKey("kLoginUserSystemId");
        if (*c.seen) defaults->setObject(Json(c.seen), "kLoginUserSystemId");
        if (c.login) logInAs();
        else QMLoginManager::sharedManager().logout();
        const auto asked = api().count(QMProfileEndpoints::messageCenter);
        api().onEnvelope(QMProfileEndpoints::messageCenter, 1, "", *c.id ? Json{{"msg_system", {{"id", c.id}}}} : Json::object());
        auto screen = open();
        const std::string what = std::string(c.id) + "/" + c.seen + (c.login ? " in" : " out");
        EXPECT_EQ(!driver().find(QMRedPointButtonIds::dot, messages())->isHidden(), c.point) << what;
        EXPECT_EQ(screen->unreadCount > 0, c.point) << what;
        if (!c.login) { EXPECT_EQ(api().count(QMProfileEndpoints::messageCenter), asked) << what; }
        navigation()->popViewControllerAnimated(false);
        runUntilIdle();
    }
}

TEST_F(PersonCenterScreenTest, TheMessageButtonStoresTheSeenMessageAndOpensTheChat) {
    logInAs();
    api().onEnvelope(QMProfileEndpoints::messageCenter, 1, "", Json{{"msg_system", {{"id", "57"}}}});
    auto screen = open();
    ASSERT_GT(screen->unreadCount, 0);
    ASSERT_TRUE(driver().tap(driver().find(QMRedPointButtonIds::button, messages())));
    settleRequests();
    EXPECT_EQ(screen->unreadCount, 0);
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->objectForKey("kLoginUserSystemId"), Json("57"));
    auto chat = top<QMMipoChatViewController>();
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->targetUserID, "-1");
    navigation()->popViewControllerAnimated(false);
    settleRequests();
    EXPECT_TRUE(driver().find(QMRedPointButtonIds::dot, messages())->isHidden());
}

TEST_F(PersonCenterScreenTest, TheTabDotOnTheFourthTab) {
    logInAs();
    api().onEnvelope(QMProfileEndpoints::messageCenter, 1, "", Json{{"msg_system", {{"id", "57"}}}});
    auto tabs = std::make_shared<UITabBarController>();
    auto centre = std::make_shared<QMPersonCenterViewController>();
    std::vector<std::shared_ptr<UIViewController>> stacks;
    for (int i = 0; i < 3; ++i) stacks.push_back(std::make_shared<UINavigationController>(std::make_shared<UIViewController>()));
    stacks.push_back(std::make_shared<UINavigationController>(centre));
    tabs->setViewControllers(stacks);
    show(tabs);
    tabs->setSelectedIndex(3);
    settleRequests();
    ASSERT_TRUE(centre->tabbarDot->superview());
    EXPECT_FALSE(centre->tabbarDot->isHidden());
    EXPECT_NEAR(centre->tabbarDot->frame().origin.x, 375.0 / 8 * 7, 30);
    screenshot("person_centre_tab_dot");
    QMLoginManager::sharedManager().logout();
    NSNotificationCenter::defaultCenter().post("QMUserLoginoutDidChangeNotification");
    settleRequests();
    EXPECT_TRUE(centre->tabbarDot->isHidden());
}

TEST_F(PersonCenterScreenTest, ShopSwitchThrottleAndRetry) {
    logInAs();
    api().onEnvelope("basic_actionhiden", 1, "", Json{{"key", "shop"}, {"isopen", 1}, {"data", {{"url", "http://shop.example/"}}}});
    auto screen = open();
    ASSERT_TRUE(screen->switchApiModel);
    const auto asked = api().count("basic_actionhiden");
    EXPECT_TRUE(has(rows(*screen), "joinus"));
    // Another appearance within 60 s asks nothing.
    navigation()->pushViewController(std::make_shared<UIViewController>(), false);
    navigation()->popViewControllerAnimated(false);
    settleRequests();
    EXPECT_EQ(api().count("basic_actionhiden"), asked);
    ASSERT_TRUE(tapRow(*screen, "joinus"));
    settleRequests();
    auto web = top<QMCommonWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->urlString, "http://shop.example/");
    EXPECT_EQ(web->title(), "神秘商店");
    EXPECT_FALSE(QMSwitchApiModel::getShowNew(std::string("shop")));
    navigation()->popViewControllerAnimated(false);
    settleRequests();
    // Without a switch model a tap gives the hint and asks at once.
    screen->switchApiModel = nullptr;
    screen->toShop();
    EXPECT_TRUE(driver().findText("商铺访问出错,请稍后再试!"));
    settleRequests();
    EXPECT_EQ(api().count("basic_actionhiden"), asked + 1);
}

TEST_F(PersonCenterScreenTest, TheInvitationFetchedOnceAndAgainAfterALoginChange) {
    NSUserDefaults::standardUserDefaults()->setBool(true, "kQMAppNotReviewStatusKey");
    logInAs();
    api().onEnvelope(QMProfileEndpoints::invitation, 0, "", nullptr);
    auto screen = open();
    ASSERT_TRUE(tapRow(*screen, "invite_friends"));
    settleRequests();
    EXPECT_TRUE(driver().findText("获取邀请信息失败"));
    EXPECT_EQ(top(), screen);
    driver().advance(2.5);
    EXPECT_FALSE(driver().findText("获取邀请信息失败"));
    api().onEnvelope(QMProfileEndpoints::invitation, 1, "", Json{{"url", "http://invite.example/"}});
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(tapRow(*screen, "invite_friends"));
        settleRequests();
        auto web = top<QMCommonWebViewController>();
        ASSERT_TRUE(web);
        EXPECT_EQ(web->urlString, "http://invite.example/");
        navigation()->popViewControllerAnimated(false);
        settleRequests();
    }
    EXPECT_EQ(api().count(QMProfileEndpoints::invitation), 2u);
    NSNotificationCenter::defaultCenter().post("QMUserLoginDidChangeNotification");
    settleRequests();
    EXPECT_FALSE(screen->inviteUrlString);
    ASSERT_TRUE(tapRow(*screen, "invite_friends"));
    settleRequests();
    EXPECT_EQ(api().count(QMProfileEndpoints::invitation), 3u);
}

TEST_F(PersonCenterScreenTest, BigImageAddresses) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"http://a.example/x-w1/pic-w100", "http://a.example/x-w1/pic"},
                 {"http://a.example/p/pic-1-w120", "http://a.example/p/pic-1"},
                 {"http://a.example/p/pic-100", "http://a.example/p/pic-100"},
                 {"http://a.example/p/pic", "http://a.example/p/pic"},
                 {"pic-w1", "pic"}};
    for (const auto& c : cases) EXPECT_EQ(QMPersonCenterViewController::bigImageUrlFromIconUrl(c.in), c.out) << c.in;
}

TEST_F(PersonCenterScreenTest, EditorCallbacksReachTheHeaderAndALateReplyChangesNothing) {
    logInAs();
    auto screen = open();
    screen->userInfoEditVCUserName(nullptr, "新名字");
    EXPECT_EQ(driver().find(QMCenterHeaderIds::nickname, screen)->text(), "新名字");
    EXPECT_EQ(driver().find(QMPersonCenterIds::scrolledTitle, screen)->text(), "新名字");

    api().hold(QMPeopleEndpoints::memberIndex);
    screen->getPersonInfoFromNetwork();
    ASSERT_TRUE(waitForRequest("member_index", api().count(QMPeopleEndpoints::memberIndex)));
    std::weak_ptr<QMPersonCenterViewController> weak = screen;
    expectReleasedAfterPop(screen);
    api().release(QMPeopleEndpoints::memberIndex);
    settleRequests();
    EXPECT_TRUE(weak.expired());
}

// A logout forgets the account: the next guest sees no invite code, no visitor count and no
// profile picture address of the previous user.
TEST_F(PersonCenterScreenTest, ALogoutForgetsTheProfile) {
    logInAs();
    api().onEnvelope(QMPeopleEndpoints::memberIndex, 1, "", profileJson("AB12", 0, 4));
    auto screen = open();
    ASSERT_TRUE(screen->model);
    ASSERT_TRUE(has(rows(*screen), "invite_code"));
    QMLoginManager::sharedManager().logout();
    NSNotificationCenter::defaultCenter().post("QMUserLoginoutDidChangeNotification");
    settleRequests();
    EXPECT_FALSE(screen->model);
    EXPECT_FALSE(has(rows(*screen), "invite_code"));
    EXPECT_EQ(driver().find(QMCenterHeaderIds::nickname, screen)->text(), "请登录");
    EXPECT_TRUE(driver().find(QMRedPointButtonIds::dot, messages())->isHidden());
    auto visitors = cellOf(*screen, "my_vistors");
    ASSERT_TRUE(visitors);
    EXPECT_TRUE(driver().find(QMCenterRowIds::unreadCount, visitors)->isHidden());
    screenshot("person_centre_after_logout");
}

}  // namespace
