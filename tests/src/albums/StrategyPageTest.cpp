// The strategy page against the fake API server: loading and failed states, the header and
// the price bar, the bar's look while scrolling, the coupled tabs, the item rows and their
// pages, buying, and sharing (the group message reports its real outcome).
#include "platform/graphics/NSAttributedString.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/albums/QMDubbingStrategyHeaderView.h"
#include "src/albums/QMPayStrategyViewController.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/discovery/QMMyGroupsSelectViewController.h"
#include "src/model/QMIMMessageModel.h"
#include "src/net/QMLoginUser.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/foundation/share/QMCommonShare.h"
#include "src/publish/QMPublishScreens.h"
#include "src/publish/QMShareView.h"
#include "tests/support/TestResets.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/sdk/im/RCIMServer.h"
#include "src/foundation/style/QMLocalization.h"
#include "tests/src/albums/AlbumsChatSupport.h"
#include "tests/src/albums/StrategyFixture.h"

#include <atomic>

namespace {

const bool strategyShareReset = TestResets::add("share-stack", [] { QMCommonShare::resetForTests(); });

// The application hands every opened URL to the share facade, as the shell does.
class StrategyShareHandOff : public UIApplicationDelegate, public Object {
public:
    std::optional<bool> applicationOpenURL(UIApplication&, const std::string& url, const std::string&) override {
        return QMCommonShare::handleOpenURL(url);
    }
};

class StrategyPageTest : public StrategyPageFixture {
protected:
    void SetUp() override {
        StrategyPageFixture::SetUp();
        registerPublishRoutes();   // share buttons open the share panel
        MobClick::startWithAppkey("strategy-test", 0, "test");
    }
    void TearDown() override {
        UIApplication::sharedApplication().setDelegate(nullptr);
        QMCommonShare::resetForTests();
        StrategyPageFixture::TearDown();
    }
    void setUpSharing() {
        UIApplication::sharedApplication().setDelegate(handOff);
        auto share = QMCommonShare::sharedInstance();
        share->setAppkey("wx0123456789abcdef", 1);
        share->setAppkey("1234567890", 2);
        share->setAppkey("1105000000", 3);
    }
    std::shared_ptr<StrategyShareHandOff> handOff = std::make_shared<StrategyShareHandOff>();
};

CGFloat width() { return UIScreen::mainScreen()->bounds().size.width; }

}  // namespace

TEST_F(StrategyPageTest, ALinkOpensTheStrategyAndAFailedOrRefusedDetailShowsTheFailedStateWithRetry) {
    api().fail("album_strate", 500);
    auto page = std::make_shared<QMDubbingStrategyViewController>();
    page->initControllerWithParameters(Json{{"albumId", 123}});
    EXPECT_EQ(page->albumID, "123");
    pushScreen(page);
    ASSERT_TRUE(waitForRequest("album_strate"));
    EXPECT_EQ(api().last("album_strate").query("album_id"), "123");
    ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(page) == QMLoadingView::kStatusFailed; }));
    EXPECT_EQ(api().count("album_strateCourse"), 0u);
    screenshot("strategy_failed");

    // The retry asks again; a refusal shows the server's words.
    api().clearFaults("album_strate");
    api().onEnvelope("album_strate", 0, "讲解已下架", nullptr);
    ASSERT_TRUE(driver().tapText("重新加载"));
    ASSERT_TRUE(waitForRequest("album_strate", 2));
    ASSERT_TRUE(runUntil([&] { return driver().findText("讲解已下架") != nullptr; }));

    api().onEnvelope("album_strate", 1, "ok", strategyDetail(false, true));
    api().onEnvelope("album_strateCourse", 1, "ok", strategyItems(1, 3));
    ASSERT_TRUE(driver().tapText("重新加载"));
    ASSERT_TRUE(runUntil([&] { return page->items.size() == 3; }));
    EXPECT_FALSE(shownLoading(page));
    EXPECT_EQ(api().last("album_strateCourse").query("start"), "0");
    EXPECT_EQ(api().last("album_strateCourse").query("album_id"), "123");
    expectReleasedAfterPop(page);
}

TEST_F(StrategyPageTest, TheHeaderAndThePriceBarFollowTheTeacherAndTheBoughtState) {
    struct Case { bool bought, teacher; };
    for (const auto& c : std::vector<Case>{{false, true}, {true, false}}) {
        SCOPED_TRACE(std::to_string(c.bought) + std::to_string(c.teacher));
        auto page = openStrategy(pictured(strategyDetail(c.bought, c.teacher)), strategyItems(1, 3));
        auto header = driver().find(QMDubbingStrategyIds::header, page);
        auto buyBar = driver().find(QMDubbingStrategyIds::buyBar, page);
        ASSERT_TRUE(runUntil([&] { return header->iconImageView->image() && header->iconImageView->image()->size().width == 64; }));
        const CGFloat expected = width() * 0.53125 + 45 + (c.teacher ? 80 : 0);
        EXPECT_DOUBLE_EQ(page->headerHeight, expected);
        EXPECT_DOUBLE_EQ(header->frame().size.height, expected);
        EXPECT_EQ(header->teacherInfoView->isHidden(), !c.teacher);
        EXPECT_EQ(header->teacherNameLabel->text(), c.teacher ? "安老师" : "");
        EXPECT_EQ(header->teacherIDLabel->text(), c.teacher ? "ID:880021" : "");
        EXPECT_EQ(header->nameLabel->text(), "《新概念英语第一册》名师讲解");
        EXPECT_EQ(header->learnCountLabel->text(), "学习：1.23万次");
        EXPECT_EQ(buyBar->isHidden(), c.bought);
        EXPECT_EQ(buyBar->frame().size.height, c.bought ? 0 : 45);
        EXPECT_DOUBLE_EQ(driver().find(QMDubbingStrategyIds::list, page)->frame().size.height, page->view()->bounds().size.height - (c.bought ? 0 : 45));
        if (!c.bought) {
            const auto price = driver().find(QMDubbingStrategyIds::originPrice, page)->attributedText();
            ASSERT_TRUE(price);
            EXPECT_EQ(price->string(), "19.90元");
            EXPECT_EQ(driver().find(QMDubbingStrategyIds::buyButton, page)->titleForState(UIControlStateNormal), "立即购买");
            screenshot("strategy_description_tab");
        }
        expectReleasedAfterPop(page);
    }
}

TEST_F(StrategyPageTest, TheBarFadesInFromSixtyAndThePinnedTabsAppearWhenTheHeadersTabsReachTheBar) {
    auto page = openStrategy(strategyDetail(false, true), strategyItems(1, 20));
    const CGFloat pin = page->headerHeight - 109;
    struct Case { CGFloat y; CGFloat alpha; bool pinned; };
    const std::vector<Case> cases = {{0, 0, false}, {60, 0, false}, {92, 0.5, false}, {124, 1, false}, {pin - 1, 1, false}, {pin, 1, true}, {0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        scrollTo(page, c.y);
        EXPECT_DOUBLE_EQ(QMDubbingStrategyViewController::barAlphaForOffset(c.y), c.alpha);
        auto overlay = navigation()->navigationBar()->backgroundOverlayColor;
        ASSERT_TRUE(overlay);
        EXPECT_NEAR(overlay->alpha(), c.alpha, 1e-6);
        EXPECT_EQ(page->title(), c.pinned ? "名师讲解" : "");
        EXPECT_EQ(page->tabControlView->isHidden(), !c.pinned);
        auto share = driver().find(QMDubbingStrategyIds::shareButton)->imageForState(UIControlStateNormal);
        EXPECT_EQ(share ? share->name() : "", c.pinned ? "tabbar_icon_share_gray" : "tabbar_icon_share_white");
        if (c.pinned) screenshot("strategy_pinned_tabs");
    }
    // Leaving gives the bar its own background back.
    auto web = std::make_shared<QMCommonWebViewController>();
    pushScreen(web);
    EXPECT_FALSE(navigation()->navigationBar()->backgroundOverlayColor);
}

TEST_F(StrategyPageTest, TheTwoTabStripsMoveTogetherAndTheItemsTabShowsLocksAndFreeItems) {
    auto page = openStrategy(strategyDetail(false, true), strategyItems(1, 4, 1));
    auto list = driver().find(QMDubbingStrategyIds::list, page);
    EXPECT_EQ(list->numberOfRowsInSection(0), 2);   // the description rows
    EXPECT_FALSE(list->allowsSelection);
    EXPECT_TRUE(page->refreshFooter->isHidden());
    showItems(page);
    EXPECT_EQ(page->tabControlView->selectedSegmentIndex(), 1);
    EXPECT_TRUE(list->allowsSelection);
    EXPECT_EQ(list->separatorStyle, UITableViewCellSeparatorStyle::SingleLine);
    EXPECT_FALSE(page->refreshFooter->isHidden());
    EXPECT_EQ(list->numberOfRowsInSection(0), 4);
    auto free = itemRow(page, 0);
    ASSERT_TRUE(free);
    EXPECT_EQ(free->strategyNameLabel->text(), "第1课 发音要点");
    EXPECT_EQ(free->courseNameLabel->text(), "Lesson 1");
    EXPECT_EQ(free->entranceDetailButton->titleForState(UIControlStateNormal), "免费试听");
    EXPECT_EQ(free->entranceButtonWidthConstraint, 65);
    auto locked = itemRow(page, 1);
    ASSERT_TRUE(locked);
    EXPECT_TRUE(locked->detailIsLocked);
    auto lock = locked->entranceDetailButton->imageForState(UIControlStateNormal);
    EXPECT_EQ(lock ? lock->name() : "", "guide_icon_lock");
    EXPECT_EQ(iconOf(locked), "guide_icon_bigplay");
    screenshot("strategy_items_tab");

    // The pinned strip chooses too, and the header's strip follows.
    scrollTo(page, page->headerHeight - 109);
    ASSERT_FALSE(page->tabControlView->isHidden());
    tapTab(page, 0);
    EXPECT_EQ(page->tabType, 0);
    EXPECT_EQ(driver().find(QMDubbingStrategyIds::header, page)->tabControlView->selectedSegmentIndex(), 0);
    EXPECT_EQ(list->numberOfRowsInSection(0), 2);
}

TEST_F(StrategyPageTest, ItemPagesGrowFromTheItemsHeldAnEmptyPageEndsAndAFailedPageKeepsThem) {
    auto page = openStrategy(strategyDetail(true, true), strategyItems(1, 10));
    showItems(page);
    api().onEnvelope("album_strateCourse", 1, "ok", strategyItems(11, 5));
    page->refreshFooter->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return page->items.size() == 15; }));
    EXPECT_EQ(api().last("album_strateCourse").query("start"), "10");
    EXPECT_FALSE(api().last("album_strateCourse").hasQuery("rows"));

    api().fail("album_strateCourse", 500);
    page->refreshFooter->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return driver().findText(QMLocalization::stringForKey("HUDLoadFailed")) != nullptr; }));
    EXPECT_EQ(page->items.size(), 15u);
    EXPECT_FALSE(page->refreshFooter->isRefreshing());
    EXPECT_EQ(api().last("album_strateCourse").query("start"), "15");

    api().clearFaults("album_strateCourse");
    api().onEnvelope("album_strateCourse", 1, "ok", Json::array());
    page->refreshFooter->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return page->refreshFooter->state() == RefreshFooterState::NoMoreData; }));
    EXPECT_EQ(page->items.size(), 15u);
}

TEST_F(StrategyPageTest, AnEmptyFirstPageEndsLoadMoreAtOnce) {
    auto page = openStrategy(strategyDetail(false, false), Json::array());
    EXPECT_EQ(page->refreshFooter->state(), RefreshFooterState::NoMoreData);
    EXPECT_TRUE(page->items.empty());
}

TEST_F(StrategyPageTest, BuyingAsksForALoginFirstAndAPaidPurchaseUnlocksWithoutAskingAgain) {
    auto page = openStrategy(strategyDetail(false, true), strategyItems(1, 3, 1));
    ASSERT_TRUE(driver().tap(driver().find(QMDubbingStrategyIds::buyButton, page)));
    driver().runUntilIdle();
    EXPECT_EQ(loginScreensShown(), 1u);
    EXPECT_FALSE(top<QMPayStrategyViewController>());
    navigation()->popViewControllerAnimated(false);
    driver().runUntilIdle();

    logIn();
    showItems(page);
    // A locked item's play control leads to the purchase too.
    ASSERT_TRUE(driver().tap(itemRow(page, 1)->playContentView));
    driver().runUntilIdle();
    auto pay = top<QMPayStrategyViewController>();
    ASSERT_TRUE(pay);
    EXPECT_EQ(pay->albumID, "31");
    ASSERT_TRUE(pay->strategyModel);
    EXPECT_EQ(pay->strategyModel->albumTitle, "新概念英语第一册");
    // The log-in makes the page ask for its detail again: count once that reply is in.
    ASSERT_TRUE(waitUntilQuiet());
    const auto details = api().count("album_strate");
    ASSERT_TRUE(pay->paySuccessBlock);
    navigation()->popViewControllerAnimated(false);
    driver().runUntilIdle();
    pay->paySuccessBlock();
    pay.reset();
    driver().runUntilIdle();
    EXPECT_TRUE(page->strategyModel->isBought());
    EXPECT_TRUE(driver().find(QMDubbingStrategyIds::buyBar, page)->isHidden());
    EXPECT_FALSE(itemRow(page, 1)->detailIsLocked);
    EXPECT_EQ(api().count("album_strate"), details);
    expectReleasedAfterPop(page);
}

TEST_F(StrategyPageTest, AFreeItemOpensItsDetailPageAndALockedRowLeadsToThePurchase) {
    logIn();
    auto page = openStrategy(strategyDetail(false, true), strategyItems(1, 3, 1));
    showItems(page);
    ASSERT_TRUE(driver().tap(itemRow(page, 0)->entranceDetailButton));
    driver().runUntilIdle();
    auto web = top<QMCommonWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->urlString, "https://strate.example.com/1");
    navigation()->popViewControllerAnimated(false);
    driver().runUntilIdle();
    ASSERT_TRUE(driver().tap(itemRow(page, 2)->strategyNameLabel));
    driver().runUntilIdle();
    EXPECT_TRUE(top<QMPayStrategyViewController>());
}

TEST_F(StrategyPageTest, TheTeacherOpensHisPersonalPage) {
    auto page = openStrategy(strategyDetail(false, true), strategyItems(1, 1));
    ASSERT_TRUE(driver().tap(driver().find(QMDubbingStrategyIds::header, page)->teacherInfoView));
    driver().runUntilIdle();
    auto person = top<QMPersonHomePageViewController>();
    ASSERT_TRUE(person);
}

TEST_F(StrategyPageTest, SharingToTheGroupNeedsALoginAndSaysSharedOnlyWhenTheMessageLeft) {
    auto page = openStrategy(strategyDetail(false, true), strategyItems(1, 1));
    ASSERT_TRUE(driver().tap(driver().find(QMDubbingStrategyIds::shareButton)));
    driver().advance(1);
    ASSERT_TRUE(page->shareView);
    screenshot("strategy_share_panel");
    ASSERT_TRUE(driver().tapText("小组"));
    driver().advance(1);
    driver().runUntilIdle();
    EXPECT_EQ(loginScreensShown(), 1u);
    EXPECT_FALSE(top<QMMyGroupsSelectViewController>());
    navigation()->popViewControllerAnimated(false);
    driver().runUntilIdle();

    // Without an IM connection the message never leaves: the page says so.
    logIn("900");
    ASSERT_TRUE(driver().tap(driver().find(QMDubbingStrategyIds::shareButton)));
    driver().advance(1);
    ASSERT_TRUE(driver().tapText("小组"));
    driver().advance(1);
    driver().runUntilIdle();
    auto picker = top<QMMyGroupsSelectViewController>();
    ASSERT_TRUE(picker);
    auto group = QMModelAdapter::modelOfClass<QMHotGroupModel>(Json{{"id", "g1"}, {"name", "配音小组"}, {"image", "https://pic.example.com/g.png"}});
    picker->chooseGroup(group);
    picker.reset();
    ASSERT_TRUE(runUntil([&] { return driver().findText("分享失败，请稍后再试") != nullptr; }));
    EXPECT_FALSE(driver().findText("分享成功"));
    const auto events = AnalyticsRecorder::entries("MobClick", "event");
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const auto& e) { return e.name == "course_share" && e.detail == R"({"s":"sharetogroup"})"; }));

    // Connected, the group message goes out and the page says it was shared.
    auto client = connectAlbumsChatUser({"g1"}, [this](const std::function<bool()>& done) { return runUntil(done); });
    ASSERT_TRUE(client);
    driver().advance(3);
    page->groupsSelectViewControllerDidSelectGroup(*std::make_shared<QMMyGroupsSelectViewController>(), group);
    ASSERT_TRUE(runUntil([&] { return client->getLatestMessages(ConversationType_GROUP, "g1", 10).size() == 1; }));
    ASSERT_TRUE(runUntil([&] { return driver().findText("分享成功") != nullptr; }));
    const auto sent = QMIMMessageModel::initWithRCMessage(*client->getLatestMessages(ConversationType_GROUP, "g1", 1).front());
    EXPECT_EQ(sent->type, 8);
    EXPECT_EQ(sent->dataId, "31");
    EXPECT_EQ(sent->dataName, "我分享了一个名师讲解，让大神手把手教你学口语！");
    EXPECT_EQ(sent->content, "《新概念英语第一册》名师讲解");
    EXPECT_EQ(sent->receiveUserId, "g1");
    EXPECT_EQ(sent->receiveUserName, "配音小组");
    EXPECT_EQ(sent->senderUserId, "900");
    EXPECT_EQ(sent->senderUserName, "小明");
}

TEST_F(StrategyPageTest, WebSharesReportSharedAndMissingAppsAndStaySilentOnCancel) {
    auto page = openStrategy(pictured(strategyDetail(false, true)), strategyItems(1, 1));
    ASSERT_TRUE(runUntil([&] { return page->shareImageView->image() && page->shareImageView->image()->size().width == 64; }));
    setUpSharing();
    struct Case { const char* item; VendorAppTestHandle::App app; bool installed; Json answer; const char* hint; };
    const std::vector<Case> cases = {
        {"微信好友", VendorAppTestHandle::App::WeChat, true, Json{{"errCode", 0}}, "分享成功"},
        {"微信好友", VendorAppTestHandle::App::WeChat, true, Json{{"errCode", -2}}, nullptr},
        {"QQ好友", VendorAppTestHandle::App::QQ, false, Json::object(), "您的手机不支持分享到该APP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + c.answer.dump());
        if (c.installed) VendorAppTestHandle::install(c.app);
        else VendorAppTestHandle::uninstall(c.app);
        if (!c.answer.empty()) VendorAppTestHandle::answerNext(c.app, c.answer);
        ASSERT_TRUE(driver().tap(driver().find(QMDubbingStrategyIds::shareButton)));
        driver().advance(1);
        ASSERT_TRUE(driver().tapText(c.item));
        driver().advance(2);
        driver().runUntilIdle();
        if (c.hint) EXPECT_TRUE(driver().findText(c.hint));
        else EXPECT_FALSE(driver().findText("分享成功"));
        driver().advance(3);
    }
}
