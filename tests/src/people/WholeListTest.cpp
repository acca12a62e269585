// The whole list of a user's joined groups or bought lessons: pages of 20 with pull-down and
// pull-up, the empty and failed states, the hints of a failed refresh or load-more, and the
// rows' pages.
#include "platform/core/Json.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/albums/QMAlbumsScreens.h"
#include "src/albums/QMStrategyViewController.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/groups/QMGroupsScreens.h"
#include "src/groups/discovery/QMGroupJoinApplyViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/model/QMTeacherCourseListModel.h"
#include "src/lessons/QMCoursewareDetailViewController.h"
#include "src/lessons/QMLessonsScreens.h"
#include "src/people/personpage/QMMyCommonWholeViewController.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "tests/support/app/ApiTest.h"

namespace {

Json wholeGroups(int from, int count) {
    Json list = Json::array();
    for (int i = from; i < from + count; ++i) list.push_back({{"id", std::to_string(i)}, {"name", "小组" + std::to_string(i)}});
    return list;
}

Json wholeLessons(int from, int count) {
    Json list = Json::array();
    for (int i = from; i < from + count; ++i)
        list.push_back({{"id", std::to_string(i)}, {"lesson_id", std::to_string(900 + i)}, {"title", "课" + std::to_string(i)}, {"is_buy", 0}});
    return list;
}

class WholeListTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerLessonsRoutes();   // lesson rows open their lesson
        if (HasFatalFailure()) return;
        registerAlbumsRoutes();
        registerGroupsRoutes();
        logIn("1001");
    }
    std::shared_ptr<QMMyCommonWholeViewController> open(int type) {
        auto list = std::make_shared<QMMyCommonWholeViewController>();
        list->userID = "2002";
        list->myType = type;
        pushScreen(list);
        return list;
    }
};

TEST_F(WholeListTest, GroupsPageByTwentyAndARefreshReplacesTheRows) {
    api().onEnvelope(QMPeopleEndpoints::joinedGroups, 1, "ok", Json{{"group_num", 45}, {"lists", wholeGroups(0, 20)}});
    auto list = open(0);
    ASSERT_TRUE(runUntil([&] { return list->WholeArray.size() == 20; }));
    EXPECT_EQ(list->title(), "加入的小组");
    EXPECT_EQ(api().last(QMPeopleEndpoints::joinedGroups).query("member_id"), "2002");
    EXPECT_EQ(api().last(QMPeopleEndpoints::joinedGroups).query("rows"), "20");
    EXPECT_NE(driver().find(QMMyCommonWholeIds::loadMoreFooter, list)->state(), RefreshFooterState::NoMoreData);
    screenshot("whole_groups");

    api().onEnvelope(QMPeopleEndpoints::joinedGroups, 1, "ok", Json{{"lists", wholeGroups(20, 20)}});
    list->footerRereshing();
    ASSERT_TRUE(runUntil([&] { return list->WholeArray.size() == 40; }));
    EXPECT_EQ(api().last(QMPeopleEndpoints::joinedGroups).query("start"), "20");

    api().onEnvelope(QMPeopleEndpoints::joinedGroups, 1, "ok", Json{{"lists", wholeGroups(100, 3)}});
    list->headerRereshing();
    ASSERT_TRUE(runUntil([&] { return list->WholeArray.size() == 3; }));
    EXPECT_EQ(api().last(QMPeopleEndpoints::joinedGroups).query("start"), "0");
    EXPECT_EQ(driver().find(QMMyCommonWholeIds::loadMoreFooter, list)->state(), RefreshFooterState::NoMoreData);

    // Nothing more: the list stays and the footer says so.
    api().onEnvelope(QMPeopleEndpoints::joinedGroups, 1, "ok", Json{{"lists", Json::array()}});
    driver().find(QMMyCommonWholeIds::loadMoreFooter, list)->resetNoMoreData();
    list->footerRereshing();
    ASSERT_TRUE(waitForRequest("group_memberGroupList", 4));
    ASSERT_TRUE(runUntil([&] { return driver().find(QMMyCommonWholeIds::loadMoreFooter, list)->state() == RefreshFooterState::NoMoreData; }));
    EXPECT_EQ(list->WholeArray.size(), 3u);

    // A failed load-more keeps the rows and shows the network hint.
    api().fail(QMPeopleEndpoints::joinedGroups, 500);
    list->footerRereshing();
    ASSERT_TRUE(runUntil([&] { return driver().findText(QMLocalization::stringForKey("network_error")) != nullptr; }));
    EXPECT_EQ(list->WholeArray.size(), 3u);

    driver().find(QMMyCommonWholeIds::table, list)->userSelectRow({0, 1});
    driver().runUntilIdle();
    auto group = top<QMGroupJoinApplyViewController>();
    ASSERT_TRUE(group && group->model);
    EXPECT_EQ(group->model->identifier, "101");
    expectReleasedAfterPop(group);
    expectReleasedAfterPop(list);
}

TEST_F(WholeListTest, LessonsEndAtAShortPageAndOpenAsBought) {
    api().onEnvelope(QMPeopleEndpoints::joinedLessons, 1, "ok", Json{{"lesson_num", 7}, {"lists", wholeLessons(0, 7)}});
    auto list = open(1);
    ASSERT_TRUE(runUntil([&] { return list->WholeArray.size() == 7; }));
    EXPECT_EQ(list->title(), "购买的课程");
    EXPECT_EQ(driver().find(QMMyCommonWholeIds::loadMoreFooter, list)->state(), RefreshFooterState::NoMoreData);
    driver().find(QMMyCommonWholeIds::table, list)->userSelectRow({0, 2});
    driver().runUntilIdle();
    auto detail = top<QMCoursewareDetailViewController>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->lessonID, "902");
    EXPECT_EQ(std::dynamic_pointer_cast<QMTeacherCourseListModel>(list->WholeArray[2])->isBuy, 1);
    expectReleasedAfterPop(detail);
    expectReleasedAfterPop(list);
}

TEST_F(WholeListTest, AnEmptyFirstPageIsEmptyAndAFailedOneCanBeRetried) {
    api().onEnvelope(QMPeopleEndpoints::joinedLessons, 1, "ok", Json{{"lists", Json::array()}});
    auto empty = open(1);
    ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(empty) == QMLoadingView::kStatusEmpty; }));
    expectReleasedAfterPop(empty);

    api().onEnvelope(QMPeopleEndpoints::joinedGroups, 0, "不可见", Json::object());
    auto refused = open(0);
    ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(refused) == QMLoadingView::kStatusFailed; }));
    api().onEnvelope(QMPeopleEndpoints::joinedGroups, 1, "ok", Json{{"lists", wholeGroups(0, 2)}});
    ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::retryButton, refused)));
    ASSERT_TRUE(runUntil([&] { return refused->WholeArray.size() == 2; }));
    expectReleasedAfterPop(refused);
}

TEST_F(WholeListTest, StrategyListsPageByTenThroughTheirOwnApis) {
    Json page = Json::array();
    for (int i = 0; i < 10; ++i) page.push_back({{"album_id", 50 + i}, {"strate_title", "攻略" + std::to_string(i)}});
    api().onEnvelope(QMPeopleEndpoints::madeStrategies, 1, "ok", page);
    auto made = std::make_shared<QMStrategyViewController>();
    made->type = 0;
    made->userID = "2002";
    pushScreen(made);
    ASSERT_TRUE(runUntil([&] { return made->datas.size() == 10; }));
    EXPECT_EQ(api().last(QMPeopleEndpoints::madeStrategies).query("rows"), "10");
    api().onEnvelope(QMPeopleEndpoints::madeStrategies, 1, "ok", Json::array({{{"album_id", 99}}}));
    made->queryData(QMStrategyViewController::kLoadMore);
    ASSERT_TRUE(runUntil([&] { return made->datas.size() == 11; }));
    EXPECT_EQ(api().last(QMPeopleEndpoints::madeStrategies).query("start"), "10");
    expectReleasedAfterPop(made);

    // A reply without a list is the empty list.
    api().onEnvelope(QMPeopleEndpoints::boughtStrategies, 1, "ok", nullptr);
    auto bought = std::make_shared<QMStrategyViewController>();
    bought->type = 1;
    bought->userID = "2002";
    pushScreen(bought);
    ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(bought) == QMLoadingView::kStatusEmpty; }));
    EXPECT_TRUE(driver().findText("暂无课程"));
    EXPECT_EQ(api().last(QMPeopleEndpoints::boughtStrategies).query("member_id"), "2002");
    expectReleasedAfterPop(bought);
}

}  // namespace
