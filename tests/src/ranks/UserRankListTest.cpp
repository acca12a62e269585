// The clock-in rank list of learners driven through the screen against the fake API server:
// first pages of several sizes on the podium and as rows, paging by the entries received, the
// my-rank bar by login and standing, an area change replacing everything, late replies for an
// area no longer chosen, the empty, wrong and failed replies, and taps opening people.
#include "platform/core/Log.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/people/QMPeopleScreens.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/ranks/QMRankBottomView.h"
#include "src/ranks/api/QMRankModels.h"
#include "src/ranks/QMRankTableHeaderView.h"
#include "src/ranks/QMUserRankListTableViewCell.h"
#include "src/ranks/QMUserRankListViewController.h"
#include "src/model/QMHomeShowRecommendModel.h"
#include "tests/src/ranks/RankFixtures.h"
#include "tests/support/Gate.h"
#include "tests/support/app/ApiTest.h"
#include "tests/support/app/HeardRoutes.h"

#include <atomic>

namespace {

class UserRankListTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerPeopleRoutes();
        copyAppImages();
    }
    // First pages of `first` entries named after the area ("A<area>_<n>"), later pages of `later`.
    void serve(int first, int later = 0) {
        api().on("top_sign_top", [first, later](const RecordedRequest& request, LoopbackResponse& response) {
            const bool firstPage = request.query("start") == "0";
            const int from = firstPage ? 1 : std::stoi(request.query("start")) + 1;
            const std::string prefix = "A" + request.query("area_id") + "_";
            const Json standing = rankStanding("3", 40 + std::stoi(request.query("area_id")), "你在" + request.query("area_id") + "排第3名");
            FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", rankReplyOf(rankEntries(from, firstPage ? first : later, prefix), standing)));
        });
    }
    std::shared_ptr<QMUserRankListViewController> open() {
        auto page = std::make_shared<QMUserRankListViewController>();
        pushScreen(page);
        return page;
    }
    std::shared_ptr<UITableView> list(const std::shared_ptr<QMUserRankListViewController>& page) { return driver().find(QMRankListIds::list, page); }
    std::shared_ptr<QMRankTableHeaderView> header(const std::shared_ptr<QMUserRankListViewController>& page) { return driver().find(QMRankListIds::header, page); }
    std::shared_ptr<QMRankBottomView> bar(const std::shared_ptr<QMUserRankListViewController>& page) { return driver().find(QMRankListIds::bottomBar, page); }
    void waitForFirstPage(const std::shared_ptr<QMUserRankListViewController>& page, std::size_t count = 1) {
        ASSERT_TRUE(runUntil([&] { return api().count("top_sign_top") >= count && !shownLoading(page) && !page->refreshHeader->isRefreshing(); }));
        driver().runUntilIdle();
        driver().advance(RefreshComponent::kWatchInterval);   // the footer follows the content
    }
    std::shared_ptr<QMUserRankListTableViewCell> row(const std::shared_ptr<QMUserRankListViewController>& page, long index) {
        const auto path = NSIndexPath::indexPathForRow(index, 0);
        page->view()->layoutIfNeeded();
        auto rows = list(page);
        if (!rows->cellForRowAtIndexPath(path)) rows->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, false);
        rows->layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<QMUserRankListTableViewCell>(rows->cellForRowAtIndexPath(path));
        if (cell) cell->layoutIfNeeded();
        return cell;
    }
    std::vector<std::string> podiumNames(const std::shared_ptr<QMUserRankListViewController>& page) {
        std::vector<std::string> names;
        for (const auto& place : driver().findAll(QMRankHeaderIds::place, header(page)))
            if (!place->isHidden()) names.push_back(driver().find(QMRankHeaderIds::placeName, place)->text());
        return names;
    }
};

TEST_F(UserRankListTest, FirstPagesFillThePodiumThenTheRowsAndTheNextLoadStartsAfterEveryEntryReceived) {
    logIn();
    struct Case {
        int entries;
        std::size_t podium;
        long rows;
        bool footerHidden;
        const char* picture;
    };
    for (const auto& c : std::vector<Case>{{2, 2, 0, true, "user_rank_list_two"}, {4, 3, 1, false, nullptr}, {20, 3, 17, false, "user_rank_list"}}) {
        SCOPED_TRACE(c.entries);
        serve(c.entries, 5);
        auto page = open();
        waitForFirstPage(page);
        const auto first = api().last("top_sign_top");
        EXPECT_EQ(first.query("start"), "0");
        EXPECT_EQ(first.query("rows"), "20");
        EXPECT_EQ(first.query("area_id"), "0");
        EXPECT_FALSE(first.hasQuery("time_type"));
        EXPECT_FALSE(first.hasQuery("ranking_type"));
        EXPECT_EQ(podiumNames(page).size(), c.podium);
        EXPECT_EQ(podiumNames(page)[0], "A0_1");
        EXPECT_TRUE(driver().find(QMRankHeaderIds::tabBand, page)->isHidden());   // no rank tabs on this page
        EXPECT_EQ(list(page)->numberOfRowsInSection(0), c.rows);
        EXPECT_EQ(page->start, c.entries);
        EXPECT_EQ(page->refreshFooter->isHidden(), c.footerHidden);
        EXPECT_TRUE(page->bottomViewShown());   // a logged-in viewer sees his standing
        EXPECT_EQ(driver().find(QMRankBottomIds::title, bar(page))->text(), "你在0排第3名");
        if (c.picture) screenshot(c.picture);
        if (c.rows > 0) {
            auto cell = row(page, 0);
            EXPECT_EQ(driver().find(QMUserRankRowIds::order, cell)->text(), "4");
            EXPECT_EQ(driver().find(QMUserRankRowIds::name, cell)->text(), "A0_4");
            EXPECT_EQ(driver().find(QMUserRankRowIds::value, cell)->text(), "24天");
            auto last = row(page, c.rows - 1);
            EXPECT_EQ(driver().find(QMUserRankRowIds::order, last)->text(), std::to_string(c.entries));
        }
        // A first page shorter than the 20 asked for is the whole list: the footer says so.
        EXPECT_EQ(page->refreshFooter->state() == RefreshFooterState::NoMoreData, c.entries < 20);
        if (c.entries == 20) {
            // Pulling up asks from the number of entries held, podium included; the short page
            // that comes ends the list.
            page->refreshFooter->beginRefreshing();
            ASSERT_TRUE(waitForRequest("top_sign_top", 2));
            EXPECT_EQ(api().last("top_sign_top").query("start"), std::to_string(c.entries));
            EXPECT_EQ(api().last("top_sign_top").query("rows"), "20");
            ASSERT_TRUE(runUntil([&] { return page->start == c.entries + 5; }));
            EXPECT_EQ(list(page)->numberOfRowsInSection(0), c.rows + 5);
            EXPECT_EQ(driver().find(QMUserRankRowIds::order, row(page, c.rows))->text(), std::to_string(c.entries + 1));
            EXPECT_EQ(page->refreshFooter->state(), RefreshFooterState::NoMoreData);
        }
        api().clearLog();
        expectReleasedAfterPop(page);
    }
}

TEST_F(UserRankListTest, AnEmptyLaterPageEndsTheListAndKeepsTheRows) {
    serve(20, 0);
    auto page = open();
    waitForFirstPage(page);
    page->refreshFooter->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return page->refreshFooter->state() == RefreshFooterState::NoMoreData; }));
    EXPECT_EQ(api().last("top_sign_top").query("start"), "20");
    EXPECT_EQ(page->items.size(), 17u);
    EXPECT_EQ(page->start, 20);
}

TEST_F(UserRankListTest, AGuestSeesNoBarAndTheTableReachesTheBottomEdge) {
    serve(8);
    auto page = open();
    waitForFirstPage(page);
    EXPECT_FALSE(page->bottomViewShown());
    EXPECT_TRUE(bar(page)->isHidden());
    EXPECT_EQ(CGRectGetMaxY(list(page)->frame()), page->view()->bounds().size.height);
    screenshot("user_rank_list_guest");
}

TEST_F(UserRankListTest, ANewAreaReplacesPodiumRowsAndStandingAndALateReplyForTheOldAreaIsDropped) {
    logIn();
    serve(6);
    auto page = open();
    waitForFirstPage(page);
    EXPECT_EQ(podiumNames(page)[0], "A0_1");

    // The owner picks a city; a pull-down refresh sends it and replaces everything.
    page->areaID = 27;
    page->refreshHeader->beginRefreshing();
    ASSERT_TRUE(waitForRequest("top_sign_top", 2));
    EXPECT_EQ(api().last("top_sign_top").query("area_id"), "27");
    EXPECT_EQ(api().last("top_sign_top").query("start"), "0");
    ASSERT_TRUE(runUntil([&] { return !page->items.empty() && page->items[0]->nickname == "A27_4"; }));
    EXPECT_EQ(podiumNames(page), (std::vector<std::string>{"A27_1", "A27_2", "A27_3"}));
    EXPECT_EQ(page->items.size(), 3u);
    EXPECT_EQ(page->start, 6);
    EXPECT_EQ(driver().find(QMRankBottomIds::title, bar(page))->text(), "你在27排第3名");

    // A slow reply for city 27 comes after the owner went back to nationwide: dropped.
    Gate slow;
    std::atomic<int> asked{0};
    api().on("top_sign_top", [&](const RecordedRequest& request, LoopbackResponse& response) {
        if (asked++ == 0) slow.wait();
        const std::string prefix = "B" + request.query("area_id") + "_";
        FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", rankReplyOf(rankEntries(1, 5, prefix))));
    });
    page->queryData();
    ASSERT_TRUE(waitForRequest("top_sign_top", 3));
    page->areaID = 0;
    page->queryData();
    ASSERT_TRUE(runUntil([&] { return !page->items.empty() && page->items[0]->nickname == "B0_4"; }));
    slow.open();
    ASSERT_TRUE(runUntil([&] { return asked == 2 && api().waiting("top_sign_top") == 0; }));
    driver().advance(0.5);
    driver().runUntilIdle();
    EXPECT_EQ(page->items[0]->nickname, "B0_4");
    EXPECT_EQ(podiumNames(page)[0], "B0_1");
}

TEST_F(UserRankListTest, EmptyWrongAndFailedRepliesByTheirLooks) {
    logIn();
    // An empty first page: the empty look, an empty podium, no bar, the footer exhausted.
    api().onEnvelope("top_sign_top", 1, "ok", rankReplyOf(Json::array()));
    auto page = open();
    ASSERT_TRUE(runUntil([&] { return shownLoading(page) && shownLoading(page)->status == QMLoadingView::kStatusEmpty; }));
    EXPECT_EQ(driver().find(QMLoadingViewIds::title, page)->text(), "暂无数据");
    EXPECT_EQ(shownLoading(page)->subTitle(), "去其他排行榜看看吧");
    EXPECT_FALSE(driver().find(QMRankHeaderIds::empty, page)->isHidden());
    EXPECT_FALSE(page->bottomViewShown());
    EXPECT_TRUE(page->refreshFooter->isHidden());
    EXPECT_EQ(page->refreshFooter->state(), RefreshFooterState::NoMoreData);
    screenshot("user_rank_list_empty");

    // A page of entries, then replies whose data is no rank list: a refusal (its msg is not
    // shown) and data of the wrong type. Both give the default empty look and keep the rows.
    api().onEnvelope("top_sign_top", 1, "ok", rankReplyOf(rankEntries(1, 5)));
    page->refreshHeader->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return page->items.size() == 2 && !shownLoading(page); }));
    struct Bad {
        long status;
        Json data;
    };
    std::size_t sent = api().count("top_sign_top");
    for (const auto& bad : std::vector<Bad>{{0, rankReplyOf(rankEntries(1, 5, "refused"))}, {1, Json::array({1, 2})}}) {
        SCOPED_TRACE(bad.status);
        api().onEnvelope("top_sign_top", bad.status, "繁忙", bad.data);
        page->refreshHeader->beginRefreshing();
        ASSERT_TRUE(waitForRequest("top_sign_top", ++sent));
        ASSERT_TRUE(runUntil([&] { return shownLoading(page) && shownLoading(page)->status == QMLoadingView::kStatusEmpty; }));
        EXPECT_NE(driver().find(QMLoadingViewIds::title, page)->text(), "暂无数据");
        EXPECT_EQ(driver().findText("繁忙"), nullptr);
        EXPECT_EQ(page->items.size(), 2u);
        EXPECT_EQ(page->items[0]->nickname, "用户4");
        shownLoading(page)->hide();
    }

    // A transport failure shows nothing and keeps what is held.
    api().fail("top_sign_top", 500);
    page->refreshHeader->beginRefreshing();
    ASSERT_TRUE(waitForRequest("top_sign_top", sent + 1));
    ASSERT_TRUE(runUntil([&] { return !page->refreshHeader->isRefreshing(); }));
    driver().runUntilIdle();
    EXPECT_FALSE(shownLoading(page));
    EXPECT_EQ(page->items.size(), 2u);
    EXPECT_EQ(podiumNames(page).size(), 3u);
    EXPECT_TRUE(page->bottomViewShown());
}

TEST_F(UserRankListTest, LearnersOpenTheirPagesButTheViewersOwnEntryOpensNothing) {
    logIn("505");
    serve(6);
    auto page = open();
    waitForFirstPage(page);
    ASSERT_TRUE(driver().tap(driver().findAll(QMRankHeaderIds::placeAvatar, header(page)).at(1)));
    driver().runUntilIdle();
    auto person = top<QMPersonHomePageViewController>();
    ASSERT_TRUE(person);
    EXPECT_EQ(person->userID(), "502");
    EXPECT_TRUE(person->hidesBottomBarWhenPushed);
    expectReleasedAfterPop(person);
    ASSERT_TRUE(driver().tap(row(page, 0)));   // place 4, user 504
    driver().runUntilIdle();
    person = top<QMPersonHomePageViewController>();
    ASSERT_TRUE(person);
    EXPECT_EQ(person->userID(), "504");
    expectReleasedAfterPop(person);
    ASSERT_TRUE(driver().tap(row(page, 1)));   // the viewer himself
    driver().runUntilIdle();
    EXPECT_EQ(top<QMUserRankListViewController>(), page);
    // The bar's avatar opens nothing either.
    bar(page)->onUserIcon();
    driver().runUntilIdle();
    EXPECT_EQ(top<QMUserRankListViewController>(), page);
}

TEST_F(UserRankListTest, TheBarInvitesAnUnrankedViewerToClockInAndGoesHome) {
    logIn();
    auto shell = HeardAppRoutes::install();
    struct Case {
        std::string ranking;
        std::string title;
        long home;
    };
    for (const auto& c : std::vector<Case>{{"0", "去打卡", 0}, {"2", "42天", -1}}) {
        SCOPED_TRACE(c.ranking);
        shell->homePages.clear();
        api().onEnvelope("top_sign_top", 1, "ok", rankReplyOf(rankEntries(1, 5), rankStanding(c.ranking, 42, "加油")));
        auto page = open();
        waitForFirstPage(page);
        auto more = driver().find(QMRankBottomIds::moreButton, bar(page));
        const auto title = more->attributedTitleForState(UIControlStateNormal);
        EXPECT_EQ(title ? title->string() : std::string(), c.title);
        if (c.ranking == "0") screenshot("user_rank_list_unranked_bar");
        driver().tap(more);
        page->showMoreViewController();   // also when called directly, only the unranked go home
        EXPECT_EQ(shell->homePages.empty() ? -1 : shell->homePages.back(), c.home);
        expectReleasedAfterPop(page);
    }
}

TEST_F(UserRankListTest, TheRuleButtonAsksTheOwner) {
    serve(3);
    auto page = std::make_shared<QMUserRankListViewController>();
    int asked = 0;
    page->setTouchRuleDescBlock([&] { ++asked; });
    pushScreen(page);
    waitForFirstPage(page);
    ASSERT_TRUE(driver().tap(driver().find(QMRankHeaderIds::ruleButton, page)));
    EXPECT_EQ(asked, 1);
}

// The row by itself: days, place and the member look.
class UserRankListRowTest : public ScreenTest {};

TEST_F(UserRankListRowTest, TheRowShowsPlaceDaysAndTheMemberLook) {
    auto css = QMStyleSheet::currentStyleSheet();
    auto cell = QMUserRankListTableViewCell::create();
    cell->setFrame({0, 0, 375, 60});
    struct Case {
        long index;
        long vip;
        std::optional<long> days;
        std::string order, value;
        bool markShown;
    };
    for (const auto& c : std::vector<Case>{{0, 0, 12, "4", "12天", false}, {16, 1, std::nullopt, "20", "0天", true}, {2, 3, 365, "6", "365天", true}}) {
        SCOPED_TRACE(c.index);
        auto entry = std::make_shared<QMHomeShowRecommendModel>();
        entry->nickname = "Lin";
        entry->isVIP = c.vip;
        entry->clockInDays = c.days;
        cell->updateCellInfo(entry, c.index);
        EXPECT_EQ(driver().find(QMUserRankRowIds::order, cell)->text(), c.order);
        EXPECT_EQ(driver().find(QMUserRankRowIds::value, cell)->text(), c.value);
        EXPECT_EQ(!driver().find(QMUserRankRowIds::vipBadge, cell)->isHidden(), c.markShown);
        EXPECT_EQ(driver().find(QMUserRankRowIds::name, cell)->textColor(), c.markShown ? css->color_10 : css->color_3);
    }
    cell->updateCellInfo(nullptr, 7);   // nothing changes
    EXPECT_EQ(driver().find(QMUserRankRowIds::order, cell)->text(), "6");
}

}  // namespace
