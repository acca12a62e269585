// Contest lists against the fake API server: the zone's two pages and its create choice, the
// empty states with "去创建" and "去看看", paging, the row's state and marks, the refresh a new
// contest brings, and a user's hosted contests.
#include "platform/core/Clock.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/model/QMDubCompetitionListModel.h"
#include "src/activities/QMDubMatchInfoViewController.h"
#include "src/activities/QMPersonPageUserCompetitionViewController.h"
#include "src/activities/contests/QMCreateUserDCViewController.h"
#include "src/activities/contests/QMDubCompetitionListViewController.h"
#include "src/activities/contests/QMDubCompetitionMainViewController.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "tests/src/activities/contests/ContestTestSupport.h"

namespace {

class ContestListsTest : public ContestScreenTest {
protected:
    // Contests numbered from `first`: started an hour ago and running a day, created by `creator`.
    Json contestsJson(int count, int first = 1, const Json& changes = Json::object()) {
        const long long now = static_cast<long long>(Clock::now());
        Json list = Json::array();
        for (int i = first; i < first + count; ++i) {
            Json row = {{"id", 100 + i}, {"title", "大赛" + std::to_string(i)}, {"pic", ""}, {"begin_time", now - 3600},
                        {"end_time", now + 86400}, {"join_nums", 5}, {"show_nums", 12}, {"uid", 1001}, {"url", "http://127.0.0.1:1/m.html"},
                        {"is_join", 0}};
            for (auto it = changes.begin(); it != changes.end(); ++it) row[it.key()] = it.value();
            list.push_back(row);
        }
        return list;
    }
    std::shared_ptr<QMDubCompetitionListViewController> openList(unsigned long type, bool fromCentre, const std::string& api, const Json& rows) {
        api_ = api;
        this->api().onEnvelope(api, 1, "", rows);
        auto list = std::make_shared<QMDubCompetitionListViewController>();
        list->type = type;
        list->isFromPersonCenter = fromCentre;
        list->createBlock = [this] { ++creates; };
        pushScreen(list);
        EXPECT_TRUE(runUntil([&] {
            return rows.empty() ? shownLoadingStatus(list) == QMLoadingView::kStatusEmpty
                                : list->competitionArray.size() == rows.size();
        }));
        driver().advance(0.5);
        return list;
    }
    std::shared_ptr<QMDubCompetitionListTableViewCell> row(const std::shared_ptr<QMDubCompetitionListViewController>& list, NSInteger i) {
        return std::dynamic_pointer_cast<QMDubCompetitionListTableViewCell>(list->tableView->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(i, 0)));
    }
    std::string api_;
    int creates = 0;
};

TEST_F(ContestListsTest, RowsShowTheirStateCountAndMark) {
    const long long now = static_cast<long long>(Clock::now());
    Json rows = contestsJson(1, 1);
    rows.push_back(contestsJson(1, 2, {{"begin_time", now + 90061 + 30}, {"end_time", now + 200000}, {"uid", 2002}})[0]);
    rows.push_back(contestsJson(1, 3, {{"begin_time", now - 7200}, {"end_time", now - 10}})[0]);
    auto list = openList(QMDubCompetitionListViewController::kOriginal, true, "match_contestList", rows);
    EXPECT_EQ(api().last("match_contestList").param("member_id"), "1001");
    EXPECT_EQ(api().last("match_contestList").param("start"), "0");
    EXPECT_EQ(api().last("match_contestList").param("rows"), "20");
    auto running = row(list, 0);
    ASSERT_TRUE(running);
    EXPECT_EQ(running->statusLabel->text(), "我创建的");
    EXPECT_EQ(running->countLabel->text(), "12个参赛作品");
    auto waiting = row(list, 1);
    EXPECT_EQ(waiting->statusLabel->text(), "我参加的");
    EXPECT_EQ(waiting->timeLabel->text(), "距离开始：1天01小时01分");
    EXPECT_EQ(waiting->countLabel->text(), "");
    auto ended = row(list, 2);
    EXPECT_EQ(ended->timeLabel->text(), "已结束");
    EXPECT_EQ(ended->countLabel->text(), "12个参赛作品");
    screenshot("contest_list");

    ASSERT_TRUE(driver().tapText("大赛2"));
    driver().advance(1);
    auto page = top<QMDubMatchInfoViewController>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->matchId, "102");
}

TEST_F(ContestListsTest, OfficialRowsOpenTheirPagesAndShowJoining) {
    auto list = openList(QMDubCompetitionListViewController::kOfficial, true, "match_matchList",
                         contestsJson(2, 1, {{"is_join", 1}}));
    EXPECT_EQ(row(list, 0)->statusLabel->text(), "已参加");
    EXPECT_FALSE(row(list, 0)->statusLabel->isHidden());
    ASSERT_TRUE(driver().tapText("大赛1"));
    driver().advance(1);
    auto web = top<QMCommonWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->titleStr, "大赛1");
    EXPECT_EQ(web->urlString, "http://127.0.0.1:1/m.html");
}

TEST_F(ContestListsTest, EmptyListsOfferToCreateOrToLookAndLoadMoreEnds) {
    auto own = openList(QMDubCompetitionListViewController::kOriginal, true, "match_contestList", Json::array());
    EXPECT_EQ(shownLoadingStatus(own), QMLoadingView::kStatusEmpty);
    EXPECT_EQ(driver().find(QMLoadingViewIds::title, own)->text(), "你还没有创建和参加大赛");
    ASSERT_TRUE(driver().find(QMLoadingViewIds::retryButton, own));
    EXPECT_EQ(driver().find(QMLoadingViewIds::retryButton, own)->currentTitle(), "去创建");
    const auto asked = api().count("match_contestList");
    ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::retryButton, own)));
    EXPECT_EQ(creates, 1);
    EXPECT_TRUE(runUntil([&] { return api().count("match_contestList") == asked + 1; }));
    navigation()->popToRootViewControllerAnimated(false);
    own.reset();
    driver().advance(1);

    auto mine = openList(QMDubCompetitionListViewController::kOriginal, false, "match_contestList", Json::array());
    EXPECT_EQ(driver().find(QMLoadingViewIds::retryButton, mine)->currentTitle(), "去看看");
    ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::retryButton, mine)));
    driver().advance(1);
    EXPECT_TRUE(top<QMDubCompetitionMainViewController>());
    navigation()->popToRootViewControllerAnimated(false);
    mine.reset();
    driver().advance(1);

    // A full page, then an empty one: the rows stay and the footer says there is no more.
    auto list = openList(QMDubCompetitionListViewController::kOfficial, true, "match_matchList", contestsJson(20));
    api().onEnvelope("match_matchList", 1, "", Json::array());
    list->queryData(2);
    auto footer = UIScrollView_Refresh::footer(list->tableView);
    ASSERT_TRUE(runUntil([&] { return footer->state() == RefreshFooterState::NoMoreData; }));
    EXPECT_EQ(api().last("match_matchList").param("start"), "20");
    EXPECT_EQ(list->competitionArray.size(), 20u);
    // A refresh bringing a full page back clears it; a created contest refreshes too. A page
    // shorter than the twenty asked for is the last one at once.
    api().onEnvelope("match_matchList", 1, "", contestsJson(20));
    NSNotificationCenter::defaultCenter().post(kDCDidCreateSuccessNotification);
    ASSERT_TRUE(runUntil([&] { return footer->state() != RefreshFooterState::NoMoreData; }));
    EXPECT_EQ(list->competitionArray.size(), 20u);
    EXPECT_EQ(api().last("match_matchList").param("start"), "0");
    api().onEnvelope("match_matchList", 1, "", contestsJson(3));
    NSNotificationCenter::defaultCenter().post(kDCDidCreateSuccessNotification);
    ASSERT_TRUE(runUntil([&] { return list->competitionArray.size() == 3; }));
    EXPECT_EQ(footer->state(), RefreshFooterState::NoMoreData);
}

TEST_F(ContestListsTest, FailuresShowTheFailedStateFirstAndAHintLater) {
    api().onEnvelope("match_matchList", 0, "暂停服务");
    auto list = std::make_shared<QMDubCompetitionListViewController>();
    pushScreen(list);
    ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(list) == QMLoadingView::kStatusFailed; }));
    EXPECT_EQ(driver().find(QMLoadingViewIds::title, list)->text(), "暂停服务");
    api().fail("match_matchList");
    list->queryData(1);
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络异常") != nullptr; }));
}

TEST_F(ContestListsTest, TheZoneShowsTwoPagesAndItsCreateChoice) {
    api().onEnvelope("match_matchList", 1, "", contestsJson(1));
    api().onEnvelope("match_contestList", 1, "", contestsJson(1, 5));
    auto zone = std::make_shared<QMDubCompetitionMainViewController>();
    pushScreen(zone);
    ASSERT_TRUE(runUntil([&] { return api().count("match_matchList") == 1; }));
    EXPECT_EQ(zone->title(), "大赛专区");
    auto strip = zone->tabControlView->tabControl;
    const CGRect segment = strip->frameForSegment(1);
    driver().tapAt(strip->convertPoint({CGRectGetMidX(segment), CGRectGetMidY(segment)}, nullptr));
    driver().advance(1);
    EXPECT_EQ(zone->pageViewController->currentIndex(), 1);
    ASSERT_TRUE(runUntil([&] { return api().count("match_contestList") == 1; }));

    ASSERT_TRUE(driver().tapText("创建"));
    driver().advance(0.5);
    EXPECT_FALSE(zone->createView->isHidden());
    screenshot("contest_zone_create");
    ASSERT_TRUE(driver().tap(zone->createView->originalCreateButton));
    driver().advance(1);
    EXPECT_TRUE(zone->createView->isHidden());
    EXPECT_TRUE(top<QMCreateUserDCViewController>());
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);

    // The official application page, its address asked for first.
    api().onEnvelope("basic_html5", 1, "", Json{{"match_apply", "http://127.0.0.1:1/apply.html"}});
    zone->showCreateView();
    ASSERT_TRUE(driver().tap(zone->createView->officialCreateButton));
    ASSERT_TRUE(runUntil([&] { return bool(top<QMCommonWebViewController>()); }));
    EXPECT_EQ(top<QMCommonWebViewController>()->titleStr, "官方大赛（合作）");
    EXPECT_EQ(top<QMCommonWebViewController>()->urlString, "http://127.0.0.1:1/apply.html");
}

TEST_F(ContestListsTest, AUsersHostedContestsPageAndOpen) {
    api().onEnvelope("match_contestList", 1, "", contestsJson(2));
    auto hosted = std::make_shared<QMPersonPageUserCompetitionViewController>();
    hosted->userID = "2002";
    pushScreen(hosted);
    ASSERT_TRUE(runUntil([&] { return hosted->competitionArray.size() == 2; }));
    EXPECT_EQ(hosted->title(), "举办的大赛");
    EXPECT_EQ(api().last("match_contestList").param("member_id"), "2002");
    ASSERT_TRUE(tapTableRow(hosted->tableView, NSIndexPath::indexPathForRow(1, 0)));
    driver().advance(1);
    ASSERT_TRUE(top<QMDubMatchInfoViewController>());
    EXPECT_EQ(top<QMDubMatchInfoViewController>()->matchId, "102");
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);

    api().onEnvelope("match_contestList", 1, "", Json::array());
    hosted->queryDataWithType(1);
    ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(hosted) == QMLoadingView::kStatusEmpty; }));
    EXPECT_EQ(driver().find(QMLoadingViewIds::title, hosted)->text(), "暂无数据");
}

}  // namespace
