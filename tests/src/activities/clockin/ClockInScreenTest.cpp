// The clock-in screen against the fake API server: opening and rendering, make-ups, the chest
// pop-up once per prize and user, the month calendar, the reminder switch, the bar over the
// header, sharing (channels, a group chat) and the screens it opens.
#include "platform/core/Json.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/activities/clockin/QMClockInCalenderView.h"
#include "src/activities/clockin/QMClockInCollectionViewCell.h"
#include "src/activities/api/QMClockInModels.h"
#include "src/activities/clockin/QMClockInUsersViewController.h"
#include "src/activities/clockin/QMClockInViewController.h"
#include "src/activities/clockin/QMDubbingChestView.h"
#include "src/activities/clockin/QMMyTreasureBoxViewController.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/groups/QMGroupsScreens.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/discovery/QMMyGroupsSelectViewController.h"
#include "src/im/api/QMIMManager.h"
#include "src/model/QMIMMessageModel.h"
#include "src/net/QMLoginUser.h"
#include "src/people/QMPeopleScreens.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/foundation/share/QMCommonShare.h"
#include "src/publish/QMPublishScreens.h"
#include "src/publish/QMShareView.h"
#include "src/ranks/QMRankPageViewController.h"
#include "src/ranks/QMRanksScreens.h"
#include "tests/src/activities/ActivitiesFixtures.h"
#include "tests/support/app/ApiTest.h"

#include <cmath>
#include <string>

namespace {

using App = VendorAppTestHandle::App;
using activities_test::sentEvent;

using activities_test::kNow;
using activities_test::kToday;

class ClockInShareDelegate : public UIApplicationDelegate, public Object {
public:
    std::optional<bool> applicationOpenURL(UIApplication&, const std::string& url, const std::string&) override {
        return QMCommonShare::handleOpenURL(url);
    }
};

class ClockInScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerRanksRoutes();
        registerPeopleRoutes();
        registerPublishRoutes();   // share buttons open the share panel
        if (HasFatalFailure()) return;
        registerGroupsRoutes();
        logIn("1001");
        QMLoginUser::setNickname(Json("小明"));
        copyAppImages();
        activities_test::startAnalytics();
        sharePicture = pictures.serve("/pic/share.png", UIColor::colorWithRed(1, 0.6, 0.1, 1), 120, 120);
        medalPicture = pictures.serve("/pic/medal.png", UIColor::colorWithRed(0.9, 0.7, 0.1, 1), 80, 80);
        prizePicture = pictures.serve("/pic/prize.png", UIColor::colorWithRed(0.2, 0.6, 1, 1), 80, 80);
        api().onEnvelope("sign_dailyRecord", 1, "ok", users(31, 6));
    }
    void TearDown() override {
        UIDevice::currentDevice().systemVersion = "8.0";
        QMCommonShare::resetForTests();
        VendorAppTestHandle::reset();
        ScreenTest::TearDown();
    }

    Json users(long total, int count, int firstId = 2001) {
        Json list = Json::array();
        for (int i = 0; i < count; ++i)
            list.push_back({{"uid", firstId + i}, {"nickname", "用户" + std::to_string(i)}, {"avatar", medalPicture}});
        return {{"total", total}, {"lists", list}};
    }
    // A page state: streak 12 clocked in today, two cards, two of three medals, a prize card.
    Json pageJson(Json extra = Json::object()) {
        Json page = {
            {"sign_rank", "你的打卡排名超过了86%的用户"}, {"day", 12}, {"total_day", 40}, {"join_day", 66}, {"card_num", 2},
            {"today_sign", 1}, {"now_time", kNow}, {"reg_time", 1400000000},
            {"week_record", {{"last_week", {{{"time", kToday - 6 * 86400}}}}, {"this_week", {{{"time", kToday + 3600}}}}}},
            {"box", {{"medal_list", {{{"id", 1}, {"title", "坚持7天"}, {"day", 7}, {"pic", medalPicture}, {"is_get", 1}},
                                     {{"id", 2}, {"title", "坚持30天"}, {"day", 30}, {"pic", medalPicture}, {"is_get", 0}},
                                     {{"id", 3}, {"title", "坚持10天"}, {"day", 10}, {"pic", prizePicture}, {"is_get", 1}}}},
                     {"card_list", {{{"id", 8}, {"prize_id", 5}, {"type", 2}, {"pic", medalPicture}},
                                    {{"id", 9}, {"prize_id", 4}, {"type", 1}, {"pic", prizePicture}}}}}},
            {"share_title", "我在坚持配音打卡"}, {"share_description", "已经坚持12天啦"}, {"share_pic", sharePicture},
            {"share_url", "https://larkwell.example.com/sign/share"}};
        for (const auto& [key, value] : extra.items()) page[key] = value;
        return page;
    }
    std::shared_ptr<QMClockInViewController> open(const Json& page) {
        api().onEnvelope("sign_page", 1, "ok", page);
        const auto pages = api().count("sign_page");
        auto screen = push<QMClockInViewController>();
        EXPECT_TRUE(waitForRequest("sign_page", pages + 1));
        EXPECT_TRUE(runUntil([&] { return screen->model != nullptr; }));
        driver().runUntilIdle();
        return screen;
    }
    std::shared_ptr<QMClockInCollectionViewCell> stripCell(const std::shared_ptr<QMClockInViewController>& screen, long item) {
        auto strip = driver().find(QMClockInIds::dayStrip, screen);
        strip->scrollToItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0), UICollectionViewScrollPositionLeft, false);
        strip->layoutIfNeeded();
        return std::dynamic_pointer_cast<QMClockInCollectionViewCell>(strip->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0)));
    }
    // The share button sits at the foot of the page.
    bool tapShare(const std::shared_ptr<QMClockInViewController>& screen) {
        auto scroll = driver().find(QMClockInIds::scroll, screen);
        scroll->setContentOffset({0, std::max(0.0, scroll->contentSize().height - scroll->bounds().size.height)});
        driver().runUntilIdle();
        return driver().tap(driver().find(QMClockInIds::shareButton, screen));
    }
    std::shared_ptr<UIAlertController> alert() { return std::dynamic_pointer_cast<UIAlertController>(top<UIAlertController>()); }
    void closeChest() {
        if (auto chest = driver().findOf<QMDubbingChestView>()) {
            driver().tap(chest->dismissButton.lock());
            driver().runUntilIdle();
        }
    }

    activities_test::PictureServer pictures;
    std::string sharePicture, medalPicture, prizePicture;
};

TEST_F(ClockInScreenTest, OpeningShowsTheStreakFiguresUsersStripAndTreasureRow) {
    auto screen = open(pageJson());
    ASSERT_TRUE(waitForRequest("sign_dailyRecord"));
    ASSERT_TRUE(runUntil([&] { return screen->userListModel != nullptr; }));
    EXPECT_EQ(api().last("sign_dailyRecord").query("start"), "0");
    EXPECT_EQ(api().last("sign_dailyRecord").query("rows"), "20");
    // Clocked in today with a streak of 12: the streak shows instead of the start button.
    EXPECT_TRUE(driver().find(QMClockInIds::clockInButton, screen)->isHidden());
    EXPECT_FALSE(driver().find(QMClockInIds::clockedIn, screen)->isHidden());
    auto streak = driver().find(QMClockInIds::streak, screen);
    ASSERT_TRUE(streak->attributedText());
    EXPECT_EQ(streak->attributedText()->string(), "12天");
    EXPECT_EQ(screen->nameLabel->text(), "小明");
    EXPECT_EQ(screen->rankingLabel->text(), "你的打卡排名超过了86%的用户");
    EXPECT_EQ(screen->detailContinousLabel->text(), "12");
    EXPECT_EQ(screen->detailTotalLabel->text(), "40");
    EXPECT_EQ(screen->detailJoinLabel->text(), "66");
    EXPECT_EQ(screen->clockInUserCountLabel->attributedText()->string(), "31人今日已打卡");
    EXPECT_EQ(driver().find(QMClockInIds::users, screen)->numberOfItemsInSection(0), 6);
    // The treasure row: the first prize of kind 1, then the medals earned, last first.
    ASSERT_EQ(screen->treasureArray.size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<QMClockInPrizeModel>(screen->treasureArray[0]));
    EXPECT_EQ(std::dynamic_pointer_cast<QMClockInMedalModel>(screen->treasureArray[1])->identifier, 3);
    EXPECT_EQ(std::dynamic_pointer_cast<QMClockInMedalModel>(screen->treasureArray[2])->identifier, 1);
    ASSERT_EQ(screen->clockInRecordArray.size(), 14u);
    EXPECT_EQ(screen->clockInRecordArray[11]->status, QMClockInDayStatusClockedIn);
    // A second later the strip shows this week from its Monday.
    driver().advance(1.5);
    const auto spacing = (375.0 - 245) / 8;
    EXPECT_NEAR(driver().find(QMClockInIds::dayStrip, screen)->contentOffset().x, 7 * (35 + spacing), 1);
    ASSERT_TRUE(runUntil([&] { return screen->shareImage != nullptr; }));
    driver().runUntilIdle();
    screenshot("clockin_top");

    driver().find(QMClockInIds::scroll, screen)->setContentOffset({0, 200});
    driver().runUntilIdle();
    screenshot("clockin_scrolled");
    expectReleasedAfterPop(screen);
}

TEST_F(ClockInScreenTest, TheBarFadesInWithTheOffsetAndTheGreyBackButtonFrom64) {
    auto screen = open(pageJson());
    auto bar = navigation()->navigationBar();
    const auto css = QMStyleSheet::currentStyleSheet();
    struct Case {
        double y, alpha;
        bool grey;
    };
    for (const auto& c : {Case{0, 0, false}, Case{40, 0, false}, Case{63, 23.0 / 64, false}, Case{72, 0.5, true},
                          Case{104, 1, true}, Case{400, 1, true}}) {
        SCOPED_TRACE(c.y);
        driver().find(QMClockInIds::scroll, screen)->setContentOffset({0, c.y});
        ASSERT_TRUE(bar->backgroundOverlayColor);
        EXPECT_NEAR(bar->backgroundOverlayColor->alpha(), c.alpha, 1e-6);
        EXPECT_EQ(driver().find(QMClockInIds::reminderLabel)->textColor(), c.grey ? css->color_1 : UIColor::whiteColor());
        EXPECT_EQ(bar->shadowImage == nullptr, c.grey);
    }
    // Leaving gives the bar its own background back.
    navigation()->pushViewController(std::make_shared<UIViewController>(), false);
    driver().runUntilIdle();
    EXPECT_FALSE(bar->backgroundOverlayColor);
    navigation()->popViewControllerAnimated(false);
    driver().runUntilIdle();
    expectReleasedAfterPop(screen);
}

TEST_F(ClockInScreenTest, AMakeUpNeedsACardSendsTheDayStartAndReloadsThePage) {
    api().onEnvelope("sign_supply", 1, "ok");
    // No card: the zero-card alert and nothing sent.
    auto screen = open(pageJson({{"card_num", 0}, {"today_sign", 0}, {"week_record", {{"last_week", Json::array()}, {"this_week", Json::array()}}}}));
    ASSERT_EQ(screen->clockInRecordArray[8]->status, QMClockInDayStatusMakeUp);
    ASSERT_TRUE(driver().tap(stripCell(screen, 8)));
    driver().runUntilIdle();
    auto zero = alert();
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->title(), "补签卡");
    EXPECT_EQ(zero->message, "您的补签卡数量为0张，无法补签打卡哦~");
    ASSERT_EQ(zero->actions().size(), 1u);
    ASSERT_TRUE(driver().tapText("确定"));
    driver().runUntilIdle();
    EXPECT_EQ(api().count("sign_supply"), 0u);

    // Days of other statuses do not react.
    for (long item : {0L, 11L, 13L}) {
        ASSERT_TRUE(driver().tap(stripCell(screen, item)));
        driver().runUntilIdle();
        EXPECT_FALSE(alert()) << item;
    }
    expectReleasedAfterPop(screen);

    // One card: "确定" spends it on that day's start in UTC+8, and the page loads again.
    screen = open(pageJson({{"card_num", 1}, {"today_sign", 0}, {"week_record", {{"last_week", Json::array()}, {"this_week", Json::array()}}}}));
    ASSERT_TRUE(driver().tap(stripCell(screen, 9)));
    driver().runUntilIdle();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message, "您将消耗一张补签卡，确定使用吗？");
    ASSERT_TRUE(driver().tapText("取消"));
    driver().runUntilIdle();
    EXPECT_EQ(api().count("sign_supply"), 0u);
    ASSERT_TRUE(driver().tap(stripCell(screen, 9)));
    driver().runUntilIdle();
    const auto pages = api().count("sign_page");
    ASSERT_TRUE(driver().tapText("确定"));
    ASSERT_TRUE(waitForRequest("sign_supply"));
    EXPECT_EQ(api().last("sign_supply").method, "POST");
    EXPECT_EQ(api().last("sign_supply").form("time"), std::to_string(kToday - 2 * 86400));
    EXPECT_TRUE(waitForRequest("sign_page", pages + 1));

    // A refused make-up shows the server's words; a failed one "网络异常".
    api().onEnvelope("sign_supply", 0, "补签卡已用完");
    ASSERT_TRUE(runUntil([&] { return !screen->clockInRecordArray.empty(); }));
    driver().runUntilIdle();
    ASSERT_TRUE(driver().tap(stripCell(screen, 9)));
    driver().runUntilIdle();
    ASSERT_TRUE(driver().tapText("确定"));
    ASSERT_TRUE(waitForRequest("sign_supply", 2));
    ASSERT_TRUE(runUntil([&] { return driver().findText("补签卡已用完") != nullptr; }));
    driver().advance(3);
    api().fail("sign_supply");
    ASSERT_TRUE(driver().tap(stripCell(screen, 9)));
    driver().runUntilIdle();
    ASSERT_TRUE(driver().tapText("确定"));
    ASSERT_TRUE(waitForRequest("sign_supply", 3));
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络异常") != nullptr; }));
    driver().advance(3);
    expectReleasedAfterPop(screen);
}

TEST_F(ClockInScreenTest, ThePopUpAnnouncesEachNewPrizeOncePerUserWithANewMedalFirst) {
    UIDevice::currentDevice().systemVersion = "10.3";
    const Json medal1 = {{"id", 1}, {"title", "坚持7天"}, {"pic", medalPicture}};
    const Json medal2 = {{"id", 2}, {"title", "坚持30天"}, {"pic", medalPicture}};
    const Json prize1 = {{"id", 9}, {"prize_id", 4}, {"end_time", 1510000000}, {"dec", "补签卡一张"}, {"pic", prizePicture}};
    const Json prize2 = {{"id", 10}, {"prize_id", 4}, {"end_time", 1520000000}, {"dec", "补签卡两张"}, {"pic", prizePicture}};
    struct Case {
        const char* name;
        Json prize, medal;
        std::vector<std::string> pages;   // titles shown; empty: no pop-up
    };
    const Case cases[] = {
        {"new prize and new medal", prize1, medal1, {"坚持7天勋章", "和补签卡一张"}},
        {"the same prize again", prize1, medal2, {}},
        {"a new prize with the medal already announced", prize2, medal1, {"补签卡两张"}},
        {"a new medal alone", prize2, medal2, {}},
        {"a prize without its id", Json{{"id", 11}, {"end_time", 1}, {"dec", "x"}}, medal2, {}},
        {"no medal id", Json{{"id", 12}, {"prize_id", 6}, {"end_time", 1}, {"dec", "补签卡三张"}}, Json{{"id", 0}}, {"补签卡三张"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = open(pageJson({{"prize", c.prize}, {"medal", c.medal}}));
        auto chest = driver().findOf<QMDubbingChestView>();
        ASSERT_EQ(bool(chest), !c.pages.empty());
        if (chest) {
            EXPECT_TRUE(screen->boxDidShow);
            EXPECT_TRUE(chest->containerVC);   // presented over the screen
            if (c.pages.size() == 2) {
                EXPECT_EQ(chest->medalLabel.lock()->text(), c.pages[0]);
                EXPECT_EQ(chest->awardLabel.lock()->text(), c.pages[1]);
                EXPECT_TRUE(chest->singleAwardLabel.lock()->isHidden());
                ASSERT_TRUE(runUntil([&] { return chest->awardIconImageView.lock()->image() != nullptr; }));
                driver().runUntilIdle();
                screenshot("clockin_chest_two_pages");
            } else {
                EXPECT_EQ(chest->singleAwardLabel.lock()->text(), c.pages[0]);
                EXPECT_TRUE(chest->medalLabel.lock()->isHidden());
                EXPECT_TRUE(chest->awardLabel.lock()->isHidden());
                if (std::string(c.name).find("already") != std::string::npos) {
                    ASSERT_TRUE(runUntil([&] { return chest->singleAwardIconImageView.lock()->image() != nullptr; }));
                    driver().runUntilIdle();
                    screenshot("clockin_chest_one_page");
                }
            }
            closeChest();
            EXPECT_FALSE(driver().findOf<QMDubbingChestView>());
            EXPECT_TRUE(sentEvent("clock_accept"));
        }
        // A second page answer of the same screen never raises it again.
        EXPECT_FALSE(driver().findOf<QMDubbingChestView>());
        expectReleasedAfterPop(screen);
    }
    auto defaults = NSUserDefaults::standardUserDefaults();
    EXPECT_EQ(defaults->stringForKey("kQMSignPrizeDidShowBoxKey_1001"), "SignPrize_u1001_1_id_6");
    EXPECT_EQ(defaults->stringForKey("KQMSignMedealDidShowBoxKey_1001"), "SignMedal_1001_1");
    // Another user sees the same prize announced for himself.
    logIn("1002");
    auto other = open(pageJson({{"prize", prize1}, {"medal", medal1}}));
    EXPECT_TRUE(driver().findOf<QMDubbingChestView>());
    closeChest();
    expectReleasedAfterPop(other);
}

TEST_F(ClockInScreenTest, BeforeSystemNineTheChestGoesOnTheKeyWindow) {
    UIDevice::currentDevice().systemVersion = "8.4";
    auto screen = open(pageJson({{"prize", {{"id", 9}, {"prize_id", 4}, {"end_time", 1}, {"dec", "补签卡一张"}}}}));
    auto chest = driver().findOf<QMDubbingChestView>();
    ASSERT_TRUE(chest);
    EXPECT_FALSE(chest->containerVC);
    EXPECT_EQ(chest->superview(), UIApplication::sharedApplication().keyWindow());
    closeChest();
    EXPECT_FALSE(chest->superview());
    expectReleasedAfterPop(screen);
}

TEST_F(ClockInScreenTest, TheMonthCalendarOpensOnThisMonthAndStaysWithinTwoMonthsBack) {
    api().onEnvelope("sign_recordList", 1, "ok",
                     Json{{"now_mon", {{{"time", kToday - 11 * 86400}}, {{"time", kToday - 86400}}}},
                          {"second_mon", {{{"time", kToday - 20 * 86400}}}},
                          {"start_mon", Json::array()}});
    auto screen = open(pageJson());
    ASSERT_TRUE(driver().tap(driver().find(QMClockInIds::detailRow, screen)));
    ASSERT_TRUE(waitForRequest("sign_recordList"));
    ASSERT_TRUE(runUntil([&] { return !driver().find(QMClockInIds::calendarMask, screen)->isHidden(); }));
    driver().runUntilIdle();
    EXPECT_TRUE(sentEvent("home_sign_in_details"));
    auto calendar = screen->calendarView;
    EXPECT_EQ(calendar->monthLabel->text(), "2017年07月");
    // The records and today, clocked in before the records know it.
    EXPECT_EQ(calendar->renderArray[8]->status, 2u);
    EXPECT_EQ(calendar->renderArray[18]->status, 2u);
    EXPECT_EQ(calendar->renderArray[19]->status, 2u);
    EXPECT_EQ(calendar->frame().size.height, 345);
    screenshot("clockin_month_july_2017");
    // A tap inside the calendar keeps it open.
    ASSERT_TRUE(driver().tap(calendar->monthLabel));
    EXPECT_FALSE(driver().find(QMClockInIds::calendarMask, screen)->isHidden());

    for (int i = 0; i < 3; ++i) {
        if (!calendar->previousButton->isHidden()) { ASSERT_TRUE(driver().tap(calendar->previousButton)); }
        screen->previousMonth();
    }
    EXPECT_EQ(screen->currentMonthOffset, -2);
    EXPECT_EQ(calendar->monthLabel->text(), "2017年05月");
    EXPECT_TRUE(calendar->previousButton->isHidden());
    ASSERT_TRUE(driver().tap(calendar->nextButton));
    EXPECT_EQ(calendar->monthLabel->text(), "2017年06月");
    EXPECT_EQ(calendar->renderArray[4 + 23]->status, 2u);   // 24 June from the previous month's records
    for (int i = 0; i < 3; ++i) screen->nextMonth();
    EXPECT_EQ(screen->currentMonthOffset, 0);
    EXPECT_TRUE(calendar->nextButton->isHidden());

    // The mask closes it; the month stays for the next opening.
    screen->previousMonth();
    driver().tapAt({10, 600});
    EXPECT_TRUE(driver().find(QMClockInIds::calendarMask, screen)->isHidden());
    api().fail("sign_recordList");
    ASSERT_TRUE(driver().tap(driver().find(QMClockInIds::detailRow, screen)));
    ASSERT_TRUE(waitForRequest("sign_recordList", 2));
    ASSERT_TRUE(runUntil([&] { return driver().findText("获取打卡记录失败") != nullptr; }));
    EXPECT_TRUE(driver().find(QMClockInIds::calendarMask, screen)->isHidden());
    EXPECT_EQ(screen->currentMonthOffset, -1);
    driver().advance(3);
    expectReleasedAfterPop(screen);
}

TEST_F(ClockInScreenTest, TheReminderSwitchStoresItsStateAndSaysSo) {
    auto screen = open(pageJson());
    EXPECT_FALSE(screen->rightSwitch->isOn());
    ASSERT_TRUE(driver().tap(screen->rightSwitch));
    EXPECT_TRUE(driver().findText("您已开启打卡提醒"));
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->boolForKey(kUserClockInNotificationKey));
    EXPECT_TRUE(sentEvent("home_sign_in_notification"));
    driver().advance(3);
    expectReleasedAfterPop(screen);

    screen = open(pageJson());
    EXPECT_TRUE(screen->rightSwitch->isOn());
    ASSERT_TRUE(driver().tap(screen->rightSwitch));
    EXPECT_TRUE(driver().findText("您已关闭打卡提醒"));
    EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->boolForKey(kUserClockInNotificationKey));
    driver().advance(3);
    expectReleasedAfterPop(screen);
}

TEST_F(ClockInScreenTest, SharingBeforeAnyPageStateSaysThePictureIsMissingAndStartsNothing) {
    api().onEnvelope("sign_page", 1, "ok", pageJson());
    api().hold("sign_page");
    auto screen = push<QMClockInViewController>();
    ASSERT_TRUE(waitForRequest("sign_page"));
    // The loading view covers the page meanwhile; the action itself is what is checked.
    screen->shareButtonClickAction();
    EXPECT_TRUE(driver().findText("获取分享图片失败"));
    EXPECT_FALSE(screen->shareView);
    driver().advance(3);
    EXPECT_FALSE(driver().findOf<ProgressHUD>());
    api().release("sign_page");
    ASSERT_TRUE(runUntil([&] { return screen->model != nullptr; }));
    expectReleasedAfterPop(screen);
}

TEST_F(ClockInScreenTest, ChannelsGetTheClockInPageAndMissingAppsAreNamed) {
    QMCommonShare::resetForTests();
    VendorAppTestHandle::reset();
    auto delegate = std::make_shared<ClockInShareDelegate>();
    UIApplication::sharedApplication().setDelegate(delegate);
    QMCommonShare::sharedInstance()->setAppkey("wx0123456789abcdef", 1);
    QMCommonShare::sharedInstance()->setAppkey("1234567890", 2);
    QMCommonShare::sharedInstance()->setAppkey("1105000000", 3);
    VendorAppTestHandle::install(App::WeChat);
    auto screen = open(pageJson());
    ASSERT_TRUE(runUntil([&] { return screen->shareImage != nullptr; }));

    ASSERT_TRUE(tapShare(screen));
    driver().advance(0.5);
    ASSERT_TRUE(screen->shareView);
    EXPECT_EQ(driver().find(QMShareViewIds::panel)->itemTitles, (std::vector<std::string>{"微信", "朋友圈", "QQ", "QQ空间", "新浪微博", "小组"}));
    EXPECT_TRUE(sentEvent("home_sign_in_share"));
    screenshot("clockin_share_panel");
    ASSERT_TRUE(driver().tapText("微信"));
    driver().advance(0.5);
    auto sent = VendorAppTestHandle::requests(App::WeChat);
    ASSERT_FALSE(sent.empty());
    const Json wechat = Json::parse(sent.back().payload);
    EXPECT_EQ(wechat["title"], "我在坚持配音打卡");
    EXPECT_EQ(wechat["description"], "已经坚持12天啦");
    EXPECT_EQ(wechat["scene"], 0);
    driver().advance(1);
    EXPECT_TRUE(driver().findText("分享成功"));
    driver().advance(3);

    // Apps that are not installed, each by its own words.
    struct Case {
        const char* item;
        const char* hint;
    };
    for (const auto& c : {Case{"QQ", "尚未安装QQ，无法分享"}, Case{"QQ空间", "尚未安装QQ，无法分享"},
                          Case{"新浪微博", "尚未安装微博，无法分享"}}) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(tapShare(screen));
        driver().advance(0.5);
        ASSERT_TRUE(driver().tapText(c.item));
        driver().advance(0.5);
        EXPECT_TRUE(driver().findText(c.hint));
        driver().advance(3);
    }
    VendorAppTestHandle::uninstall(App::WeChat);
    ASSERT_TRUE(tapShare(screen));
    driver().advance(0.5);
    ASSERT_TRUE(driver().tapText("朋友圈"));
    driver().advance(0.5);
    EXPECT_TRUE(driver().findText("尚未安装微信,无法分享"));
    driver().advance(3);
    // Closing the panel shares nothing.
    ASSERT_TRUE(tapShare(screen));
    driver().advance(0.5);
    driver().find(QMShareViewIds::panel)->dismissShareView(-1);
    driver().advance(1);
    EXPECT_FALSE(screen->shareView);
    UIApplication::sharedApplication().setDelegate(nullptr);
    expectReleasedAfterPop(screen);
}

TEST_F(ClockInScreenTest, AGroupShareSaysSharedOnlyWhenTheMessageWasSent) {
    auto screen = open(pageJson());
    ASSERT_TRUE(runUntil([&] { return screen->shareImage != nullptr; }));
    auto group = QMModelAdapter::modelOfClass<QMHotGroupModel>(Json{{"id", "g7"}, {"name", "打卡小组"}, {"image", medalPicture}});
    auto shareToGroup = [&] {
        ASSERT_TRUE(tapShare(screen));
        driver().advance(0.5);
        ASSERT_TRUE(driver().tapText("小组"));
        driver().advance(1);
        auto picker = top<QMMyGroupsSelectViewController>();
        ASSERT_TRUE(picker);
        picker->chooseGroup(group);
        driver().advance(0.5);
    };
    // Without an IM connection the message never leaves: no "分享成功".
    shareToGroup();
    ASSERT_TRUE(runUntil([&] { return driver().findText("分享失败") != nullptr; }));
    EXPECT_FALSE(driver().findText("分享成功"));
    driver().advance(3);

    // Online: the clock-in card reaches the group.
    RCIMServer::shared().registerUser("rong-1001", "1001");
    RCIMServer::shared().setGroupMembers("g7", {"1001"});
    QMLoginUser::setRongToken(Json("rong-1001"));
    QMIMManager::shareManager()->login();
    ASSERT_TRUE(runUntil([] { return RCIMServer::shared().isOnline("1001") && QMIMManager::shareManager()->getConnectionStatus() == 0; }));
    shareToGroup();
    ASSERT_TRUE(runUntil([&] { return driver().findText("分享成功") != nullptr; }));
    auto messages = RCIMClient::sharedRCIMClient()->getLatestMessages(ConversationType_GROUP, "g7", 10);
    ASSERT_EQ(messages.size(), 1u);
    auto card = QMIMMessageModel::initWithRCMessage(*messages[0]);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->type, 11);
    EXPECT_EQ(card->receiveUserName, "打卡小组");
    EXPECT_EQ(card->dataName, "快来和我一起坚持配音打卡吧");
    EXPECT_EQ(card->content, "已经坚持12天啦");
    EXPECT_EQ(card->dataUrl, sharePicture);
    EXPECT_EQ(card->extraType, "https://larkwell.example.com/sign/share");
    driver().advance(3);
    expectReleasedAfterPop(screen);
}

TEST_F(ClockInScreenTest, EntriesOpenTheRankUsersTreasureBoxRulesAndPersonalPages) {
    api().onEnvelope("basic_html5", 1, "ok", Json{{"sign_url", "https://larkwell.example.com/sign/rule"}});
    auto screen = open(pageJson());
    ASSERT_TRUE(runUntil([&] { return screen->userListModel != nullptr; }));
    driver().runUntilIdle();
    auto backToScreen = [&] {
        navigation()->popToViewController(screen, false);
        driver().runUntilIdle();
    };
    ASSERT_TRUE(driver().tap(driver().find(QMClockInIds::rankingRow, screen)));
    driver().runUntilIdle();
    auto rank = top<QMRankPageViewController>();
    ASSERT_TRUE(rank);
    EXPECT_EQ(rank->tabType, 2);
    EXPECT_TRUE(rank->noAutoLocate);
    rank.reset();
    backToScreen();

    driver().find(QMClockInIds::scroll, screen)->setContentOffset({0, 300});
    driver().runUntilIdle();
    api().onEnvelope("sign_dailyRecord", 1, "ok", users(31, 6));
    ASSERT_TRUE(driver().tap(driver().find(QMClockInIds::allUsers, screen)));
    driver().runUntilIdle();
    EXPECT_TRUE(top<QMClockInUsersViewController>());
    EXPECT_TRUE(sentEvent("home_sign_in_checked_all"));
    ASSERT_TRUE(waitForRequest("sign_dailyRecord", 2));
    backToScreen();

    ASSERT_TRUE(driver().tap(driver().find(QMClockInIds::allTreasures, screen)));
    driver().runUntilIdle();
    auto box = top<QMMyTreasureBoxViewController>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->model, screen->model->treasureBox);
    EXPECT_EQ(box->retroactiveCardCount, 2);
    box.reset();
    backToScreen();

    // The rule page, from the calendar's rule button: the address is fetched first.
    screen->toRulePage();
    ASSERT_TRUE(waitForRequest("basic_html5"));
    ASSERT_TRUE(runUntil([&] { return top<QMCommonWebViewController>() != nullptr; }));
    EXPECT_EQ(top<QMCommonWebViewController>()->urlString, "https://larkwell.example.com/sign/rule");
    EXPECT_EQ(top<QMCommonWebViewController>()->title(), "打卡规则");
    backToScreen();

    // A user of the row opens his page; the viewer's own avatar opens nothing.
    screen->userListModel->usersArray[0]->userID = 1001;
    auto userCell = [&](NSInteger item) {
        return driver().find(QMClockInIds::users, screen)->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0));
    };
    ASSERT_TRUE(driver().tap(userCell(0)));
    driver().runUntilIdle();
    EXPECT_EQ(top(), screen);
    ASSERT_TRUE(driver().tap(userCell(1)));
    driver().runUntilIdle();
    EXPECT_TRUE(top<QMPersonHomePageViewController>());
    backToScreen();

    // The start button only points the way back to the home page.
    screen->startClockInButtonClickAction();
    driver().runUntilIdle();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title(), "您已经进入打卡模式了哦，快去配音吧！");
    ASSERT_TRUE(driver().tapText("开始配音"));
    driver().advance(1);
    EXPECT_EQ(navigation()->viewControllers().size(), 1u);
    EXPECT_TRUE(sentEvent("home_sign_in_start"));
    expectReleasedAfterPop(screen);
}

TEST_F(ClockInScreenTest, AFailedOrRefusedPageShowsTheFailedStateAndTheUsersRowStaysEmpty) {
    api().onEnvelope("sign_page", 0, "今日打卡服务维护中");
    api().fail("sign_dailyRecord");
    auto screen = push<QMClockInViewController>();
    ASSERT_TRUE(waitForRequest("sign_page"));
    ASSERT_TRUE(waitForRequest("sign_dailyRecord"));
    ASSERT_TRUE(runUntil([&] { return driver().findText("今日打卡服务维护中") != nullptr; }));
    EXPECT_FALSE(screen->model);
    EXPECT_FALSE(screen->userListModel);
    expectReleasedAfterPop(screen);

    api().fail("sign_page");
    screen = push<QMClockInViewController>();
    ASSERT_TRUE(waitForRequest("sign_page", 2));
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络异常") != nullptr; }));
    expectReleasedAfterPop(screen);
}

}  // namespace
