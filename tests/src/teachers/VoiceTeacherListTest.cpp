// The voice-teacher grid against the fake API server: pages of 21 on both tabs and their
// footers, the saved tab loaded once, a late reply kept by its own tab, the search with and
// without a match and its cancel, the online switch by teacher status and online state and
// while dragging, the saved tab chosen for an opener's push, the login-change notice, the
// teacher application by account type, and what each cell shows.
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/app/AppDelegate.h"
#include "src/app/QMNavigationController.h"
#include "src/app/QMTabBarController.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/net/QMLoginUser.h"
#include "src/teachers/search/QMDubbingSearchBarController.h"
#include "src/teachers/voice/QMApplyForTeacherViewController.h"
#include "src/teachers/voice/QMDubTeacherCollectionViewCell.h"
#include "src/teachers/voice/QMDubTeacherInfoViewController.h"
#include "src/teachers/api/QMDubTeacherModel.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "tests/src/teachers/TeacherPagesFixture.h"
#include "tests/support/app/HeardRoutes.h"

#include <vector>

namespace voice_teacher_list_test {

using Screen = QMDubTeacherInfoViewController;

Json teacherRows(int from, int count, const Json& extra = Json::object()) {
    static const char* const names[] = {"王老师", "李老师", "张老师", "刘老师", "陈老师", "杨老师", "赵老师"};
    Json rows = Json::array();
    for (int i = from; i < from + count; ++i) {
        Json row = {{"tch_id", std::to_string(i)}, {"nickname", std::string(names[i % 7]) + std::to_string(i)}, {"avatar", ""},
                    {"total_time", std::to_string(1800 * i)}, {"is_online", i % 3 == 0 ? "0" : i % 3 == 1 ? "1" : "2"},
                    {"sex", i % 2 ? 1 : 2}, {"top", i == 1 ? 1 : 0}, {"is_talent", i == 2 ? 2 : 0}};
        if (i == 3) row["dav"] = "v";
        for (const auto& [k, v] : extra.items()) row[k] = v;
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> idsOf(const std::vector<std::shared_ptr<QMDubTeacherModel>>& rows) {
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(row->teacherID);
    return ids;
}

std::size_t eventCount(const std::string& name) {
    std::size_t n = 0;
    for (const auto& e : AnalyticsRecorder::entries("MobClick", "event")) n += e.name == name;
    return n;
}

class VoiceTeacherListTest : public TeacherPagesTest {
protected:
    void SetUp() override {
        TeacherPagesTest::SetUp();
        QMLoginUser::setUserSchoolIdentity(0);
        api().onEnvelope(QMTeacherEndpoints::teacherState, 1, "ok", Json{{"is_teacher", 0}});
        api().onEnvelope(QMTeacherEndpoints::onlineState, 1, "ok", Json{{"is_online", 2}});
        api().onEnvelope(QMTeacherEndpoints::voiceTeacherList, 1, "ok", teacherRows(1, 21));
        api().onEnvelope(QMTeacherEndpoints::myTeachers, 1, "ok", Json::array());
    }
    // Pushes the screen and lets the first page and the status replies arrive.
    std::shared_ptr<Screen> open(const std::function<void(Screen&)>& before = {}) {
        const auto sent = api().count(QMTeacherEndpoints::voiceTeacherList);
        auto screen = std::make_shared<Screen>();
        if (before) before(*screen);
        pushScreen(screen);
        EXPECT_TRUE(waitForRequest("voiceTeacher_teacher_list", sent + 1));
        settle();
        return screen;
    }
    void settle() {
        waitUntilQuiet();
        driver().runUntilIdle();
    }
    std::shared_ptr<UICollectionView> grid(Screen& screen) { return driver().find(QMDubTeacherInfoIds::grid, screen.view()); }
    std::shared_ptr<QMDubbingTeacherInfoHeaderView> header(Screen& screen) {
        grid(screen)->setContentOffset({0, 0});
        grid(screen)->layoutIfNeeded();
        return driver().find(QMDubTeacherInfoIds::header, screen.view());
    }
    std::shared_ptr<QMDubbingTeacherOnlineButton> onlineButton(Screen& screen) {
        return driver().find(QMDubTeacherInfoIds::onlineButton, screen.view());
    }
    void tapTab(Screen& screen, NSInteger index) {
        auto control = driver().find(QMDubbingTeacherInfoHeaderIds::tabs, header(screen));
        const CGRect r = control->frameForSegment(index);
        driver().tapAt(control->convertPoint({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr));
        driver().runUntilIdle();
    }
    std::shared_ptr<QMDubTeacherCollectionViewCell> cellAt(UICollectionView& grid, NSInteger item) {
        grid.scrollToItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0), UICollectionViewScrollPositionCenteredVertically, false);
        grid.layoutIfNeeded();
        return std::dynamic_pointer_cast<QMDubTeacherCollectionViewCell>(grid.cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0)));
    }
    bool busy(const std::shared_ptr<Screen>& screen) {
        const auto hud = shownBusyHUD(screen);
        return hud && hud->mode() != ProgressHUDMode::Text;
    }
    static std::string noMoreTitle(const RefreshFooter& footer) { return footer.titleForState(RefreshFooterState::NoMoreData); }
};

TEST_F(VoiceTeacherListTest, PagesOfTwentyOneKeepTheFooterIdleAndAShortPageEndsIt) {
    auto screen = open();
    EXPECT_EQ(screen->title(), "老师");
    auto first = api().last(QMTeacherEndpoints::voiceTeacherList);
    EXPECT_EQ(first.query("start"), "0");
    EXPECT_EQ(first.query("rows"), "21");
    EXPECT_FALSE(first.hasQuery("keyword"));
    EXPECT_EQ(grid(*screen)->numberOfItemsInSection(0), 21);
    EXPECT_EQ(screen->refreshFooter->state(), RefreshFooterState::Idle);
    EXPECT_EQ(screen->infoModels[0].start, 21);
    // Three columns of floor((375 - 30) / 3) = 115 points, 155 high.
    auto a = grid(*screen)->layoutAttributesForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 0));
    auto b = grid(*screen)->layoutAttributesForItemAtIndexPath(NSIndexPath::indexPathForItem(3, 0));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->frame, (CGRect{10, 98, 115, 155}));
    EXPECT_EQ(b->frame.origin.y, 98 + 155 + 5);
    screenshot("voice_teachers_all");

    api().onEnvelope(QMTeacherEndpoints::voiceTeacherList, 1, "ok", teacherRows(22, 20));
    driver().dragToBottom(grid(*screen));
    ASSERT_TRUE(waitForRequest("voiceTeacher_teacher_list", 2));
    settle();
    EXPECT_EQ(api().last(QMTeacherEndpoints::voiceTeacherList).query("start"), "21");
    EXPECT_EQ(api().last(QMTeacherEndpoints::voiceTeacherList).query("rows"), "21");
    EXPECT_EQ(screen->currentItems.size(), 41u);
    EXPECT_EQ(screen->currentItems.back()->teacherID, "41");
    EXPECT_EQ(screen->refreshFooter->state(), RefreshFooterState::NoMoreData);
    EXPECT_EQ(noMoreTitle(*screen->refreshFooter), "已经全部加载完毕");
    EXPECT_TRUE(driver().findText("已经全部加载完毕"));
    screenshot("voice_teachers_all_end");

    // Pull-down starts again from 0 and replaces the rows.
    api().onEnvelope(QMTeacherEndpoints::voiceTeacherList, 1, "ok", teacherRows(50, 21));
    screen->queryDataWithStart(0);
    ASSERT_TRUE(waitForRequest("voiceTeacher_teacher_list", 3));
    settle();
    EXPECT_EQ(api().last(QMTeacherEndpoints::voiceTeacherList).query("start"), "0");
    EXPECT_EQ(screen->currentItems.size(), 21u);
    EXPECT_EQ(screen->currentItems.front()->teacherID, "50");
    EXPECT_EQ(screen->refreshFooter->state(), RefreshFooterState::Idle);
    expectReleasedAfterPop(screen);
}

TEST_F(VoiceTeacherListTest, TheSavedTabLoadsOnceUnderAHudAndAnEmptyTabSaysSo) {
    auto screen = open();
    api().hold(QMTeacherEndpoints::myTeachers);
    tapTab(*screen, 1);
    ASSERT_TRUE(waitForRequest("voiceTeacher_my_teacher"));
    EXPECT_TRUE(busy(screen));
    EXPECT_EQ(screen->currentInfoType, 1);
    EXPECT_EQ(eventCount("teacher_chineseteacher_collect"), 1u);
    EXPECT_EQ(api().last(QMTeacherEndpoints::myTeachers).query("rows"), "21");
    EXPECT_EQ(api().last(QMTeacherEndpoints::myTeachers).query("start"), "0");
    api().release(QMTeacherEndpoints::myTeachers);
    settle();
    EXPECT_FALSE(busy(screen));
    EXPECT_EQ(grid(*screen)->numberOfItemsInSection(0), 0);
    EXPECT_EQ(screen->refreshFooter->state(), RefreshFooterState::NoMoreData);
    EXPECT_EQ(noMoreTitle(*screen->refreshFooter), "还没有关注的老师");
    EXPECT_TRUE(driver().findText("还没有关注的老师"));
    screenshot("voice_teachers_saved_empty");

    // Back to all teachers: its rows and footer, without a request.
    tapTab(*screen, 0);
    EXPECT_EQ(grid(*screen)->numberOfItemsInSection(0), 21);
    EXPECT_EQ(screen->refreshFooter->state(), RefreshFooterState::Idle);
    EXPECT_EQ(eventCount("teacher_chineseteacher_all"), 1u);
    tapTab(*screen, 1);
    settle();
    EXPECT_EQ(api().count(QMTeacherEndpoints::myTeachers), 1u);
    EXPECT_EQ(api().count(QMTeacherEndpoints::voiceTeacherList), 1u);
    EXPECT_FALSE(busy(screen));
    EXPECT_EQ(noMoreTitle(*screen->refreshFooter), "还没有关注的老师");

    // An empty first page of all teachers says the same.
    api().onEnvelope(QMTeacherEndpoints::voiceTeacherList, 1, "ok", Json::array());
    tapTab(*screen, 0);
    screen->queryDataWithStart(0);
    ASSERT_TRUE(waitForRequest("voiceTeacher_teacher_list", 2));
    settle();
    EXPECT_EQ(grid(*screen)->numberOfItemsInSection(0), 0);
    EXPECT_EQ(noMoreTitle(*screen->refreshFooter), "还没有关注的老师");
}

TEST_F(VoiceTeacherListTest, AReplyArrivingOnAnotherTabIsKeptByTheTabThatAskedForIt) {
    auto screen = open();
    // A pull-down on all teachers is still out when the saved tab is chosen and loaded.
    api().onEnvelope(QMTeacherEndpoints::voiceTeacherList, 1, "ok", teacherRows(500, 21));
    api().hold(QMTeacherEndpoints::voiceTeacherList);
    screen->refreshHeader->beginRefreshing();
    ASSERT_TRUE(waitForRequest("voiceTeacher_teacher_list", 2));
    api().onEnvelope(QMTeacherEndpoints::myTeachers, 1, "ok", teacherRows(100, 3));
    tapTab(*screen, 1);
    ASSERT_TRUE(waitForRequest("voiceTeacher_my_teacher"));
    ASSERT_TRUE(runUntil([&] { return screen->currentItems.size() == 3; }));
    api().release(QMTeacherEndpoints::voiceTeacherList);
    settle();
    EXPECT_EQ(screen->currentInfoType, 1);
    EXPECT_EQ(idsOf(screen->currentItems), (std::vector<std::string>{"100", "101", "102"}));
    EXPECT_EQ(grid(*screen)->numberOfItemsInSection(0), 3);
    EXPECT_EQ(screen->refreshFooter->state(), RefreshFooterState::NoMoreData);
    EXPECT_EQ(noMoreTitle(*screen->refreshFooter), "已经全部加载完毕");
    EXPECT_EQ(screen->infoModels[0].results.size(), 21u);
    EXPECT_EQ(screen->infoModels[0].results.front()->teacherID, "500");
    EXPECT_EQ(screen->infoModels[0].footerState, 1);
    EXPECT_EQ(screen->infoModels[0].start, 21);
    screenshot("voice_teachers_saved");
    tapTab(*screen, 0);
    EXPECT_EQ(screen->currentItems.front()->teacherID, "500");
    EXPECT_EQ(screen->refreshFooter->state(), RefreshFooterState::Idle);
    EXPECT_EQ(api().count(QMTeacherEndpoints::voiceTeacherList), 2u);

    // A saved-tab reply that lands after the tab was marked for reloading is dropped, and the
    // tab loads again when shown.
    tapTab(*screen, 1);
    api().onEnvelope(QMTeacherEndpoints::myTeachers, 1, "ok", teacherRows(200, 2));
    api().hold(QMTeacherEndpoints::myTeachers);
    screen->refreshHeader->beginRefreshing();
    ASSERT_TRUE(waitForRequest("voiceTeacher_my_teacher", 2));
    tapTab(*screen, 0);
    NSNotificationCenter::defaultCenter().post("QMDubTeacherInfoRefreshCollectionedTeacher");
    api().release(QMTeacherEndpoints::myTeachers);
    settle();
    EXPECT_EQ(idsOf(screen->infoModels[1].results), (std::vector<std::string>{"100", "101", "102"}));
    EXPECT_TRUE(screen->infoModels[1].firstLoadingData);
    EXPECT_EQ(screen->currentItems.front()->teacherID, "500");
    tapTab(*screen, 1);
    ASSERT_TRUE(waitForRequest("voiceTeacher_my_teacher", 3));
    settle();
    EXPECT_EQ(idsOf(screen->currentItems), (std::vector<std::string>{"200", "201"}));
}

TEST_F(VoiceTeacherListTest, RefusalsAndFailures) {
    api().onEnvelope(QMTeacherEndpoints::voiceTeacherList, 0, "服务器忙");
    auto screen = open();
    EXPECT_TRUE(driver().findText("服务器忙"));
    // A tap on the failed state loads again, from 0.
    api().onEnvelope(QMTeacherEndpoints::voiceTeacherList, 1, "ok", teacherRows(1, 21));
    ASSERT_TRUE(driver().tap(shownLoading(screen)));
    ASSERT_TRUE(waitForRequest("voiceTeacher_teacher_list", 2));
    settle();
    EXPECT_EQ(screen->currentItems.size(), 21u);
    EXPECT_FALSE(shownLoading(screen));
    // With rows shown a refusal is a hint and the rows stay; a failure shows the failed state.
    api().onEnvelope(QMTeacherEndpoints::voiceTeacherList, 0, "服务器忙");
    screen->queryDataWithStart(0);
    ASSERT_TRUE(waitForRequest("voiceTeacher_teacher_list", 3));
    settle();
    EXPECT_TRUE(driver().findText("加载失败"));
    EXPECT_EQ(screen->currentItems.size(), 21u);
    EXPECT_FALSE(screen->infoModels[0].isLoading);
    api().fail(QMTeacherEndpoints::voiceTeacherList);
    screen->queryDataWithStart(21);
    ASSERT_TRUE(waitForRequest("voiceTeacher_teacher_list", 4));
    settle();
    EXPECT_FALSE(screen->infoModels[0].isLoading);
    EXPECT_TRUE(shownLoading(screen));
    EXPECT_EQ(screen->currentItems.size(), 21u);
}

class VoiceTeacherSearchTest : public VoiceTeacherListTest {
protected:
    // The screen in a stack of a tab bar, as a tab's screens are.
    std::shared_ptr<Screen> openInTabs() {
        const auto before = api().count(QMTeacherEndpoints::voiceTeacherList);
        auto screen = std::make_shared<Screen>();
        stack_ = QMNavigationController::create(screen);
        tabs_ = std::make_shared<QMTabBarController>();
        tabs_->setViewControllers({stack_});
        show(tabs_);
        EXPECT_TRUE(waitForRequest("voiceTeacher_teacher_list", before + 1));
        settle();
        return screen;
    }
    void search(Screen& screen, const std::string& keyword) {
        auto field = driver().find(QMDubbingSearchBarIds::field, screen.searchController);
        field->setText("");
        driver().type(field, keyword);
        driver().pressReturn(field);
        driver().runUntilIdle();
    }
    std::shared_ptr<QMNavigationController> stack_;
    std::shared_ptr<QMTabBarController> tabs_;
};

TEST_F(VoiceTeacherSearchTest, ASearchWithoutMatchShowsTheHistoryAndCancelReturnsToTheTabShownBefore) {
    auto screen = openInTabs();
    tapTab(*screen, 1);
    settle();
    ASSERT_EQ(screen->currentInfoType, 1);
    ASSERT_TRUE(driver().tap(driver().find(QMDubbingTeacherInfoHeaderIds::searchButton, header(*screen))));
    driver().runUntilIdle();
    ASSERT_TRUE(screen->searchController);
    EXPECT_EQ(eventCount("teacher_chineseteacher_search"), 1u);
    EXPECT_TRUE(tabs_->tabBar()->isHidden());

    api().onEnvelope(QMTeacherEndpoints::voiceTeacherList, 1, "ok", Json::array());
    api().hold(QMTeacherEndpoints::voiceTeacherList);
    search(*screen, "无此人");
    ASSERT_TRUE(waitForRequest("voiceTeacher_teacher_list", 2));
    ASSERT_TRUE(busy(screen));
    EXPECT_EQ(shownBusyHUD(screen)->labelText(), "搜索中...");
    const auto sent = api().last(QMTeacherEndpoints::voiceTeacherList);
    EXPECT_EQ(sent.query("keyword"), "无此人");
    EXPECT_EQ(sent.query("start"), "0");
    EXPECT_EQ(sent.query("rows"), "21");
    EXPECT_EQ(screen->currentInfoType, 2);
    api().release(QMTeacherEndpoints::voiceTeacherList);
    settle();
    EXPECT_TRUE(driver().findText("没有搜索到老师,请修改好查询条件后再尝试!"));
    EXPECT_FALSE(driver().find(QMDubbingSearchIds::records, screen->searchController)->isHidden());
    EXPECT_TRUE(driver().find(QMDubTeacherInfoIds::resultGrid, screen->searchController)->isHidden());
    EXPECT_TRUE(driver().findText("无此人"));
    screenshot("voice_teachers_search_no_match");

    driver().advance(2.5);   // the hint goes
    ASSERT_TRUE(driver().tapText("取消"));
    driver().runUntilIdle();
    EXPECT_FALSE(screen->searchController);
    EXPECT_FALSE(tabs_->tabBar()->isHidden());
    EXPECT_EQ(screen->currentInfoType, 1);
    EXPECT_EQ(screen->refreshFooter->state(), RefreshFooterState::NoMoreData);
    EXPECT_EQ(noMoreTitle(*screen->refreshFooter), "还没有关注的老师");
    EXPECT_EQ(driver().find(QMDubbingTeacherInfoHeaderIds::tabs, header(*screen))->selectedSegmentIndex(), 1);
    EXPECT_EQ(api().count(QMTeacherEndpoints::myTeachers), 1u);
}

TEST_F(VoiceTeacherSearchTest, SearchResultsPageByTwentyOneWithTheKeyword) {
    auto screen = openInTabs();
    ASSERT_TRUE(driver().tap(driver().find(QMDubbingTeacherInfoHeaderIds::searchButton, header(*screen))));
    driver().runUntilIdle();
    api().onEnvelope(QMTeacherEndpoints::voiceTeacherList, 1, "ok", teacherRows(300, 21));
    search(*screen, "王 老师");
    ASSERT_TRUE(waitForRequest("voiceTeacher_teacher_list", 2));
    settle();
    EXPECT_EQ(api().last(QMTeacherEndpoints::voiceTeacherList).query("keyword"), "王老师");
    auto results = driver().find(QMDubTeacherInfoIds::resultGrid, screen->searchController);
    EXPECT_FALSE(results->isHidden());
    EXPECT_EQ(results->numberOfItemsInSection(0), 21);
    EXPECT_EQ(screen->searchFooter->state(), RefreshFooterState::Idle);
    screenshot("voice_teachers_search_results");

    // A failed page ends the result grid's footer spinning and leaves the search screen in
    // reach, with a hint; the next load asks the same page.
    api().fail(QMTeacherEndpoints::voiceTeacherList);
    driver().dragToBottom(results);
    ASSERT_TRUE(waitForRequest("voiceTeacher_teacher_list", 3));
    settle();
    EXPECT_FALSE(screen->searchFooter->isRefreshing());
    EXPECT_EQ(results->numberOfItemsInSection(0), 21);
    EXPECT_TRUE(driver().findText("加载失败"));
    EXPECT_FALSE(shownLoading(screen));
    driver().advance(2.5);
    api().clearFaults(QMTeacherEndpoints::voiceTeacherList);
    api().onEnvelope(QMTeacherEndpoints::voiceTeacherList, 1, "ok", teacherRows(321, 4));
    screen->searchFooter->beginRefreshing();
    ASSERT_TRUE(waitForRequest("voiceTeacher_teacher_list", 4));
    settle();
    EXPECT_EQ(api().last(QMTeacherEndpoints::voiceTeacherList).query("start"), "21");
    EXPECT_EQ(api().last(QMTeacherEndpoints::voiceTeacherList).query("keyword"), "王老师");
    EXPECT_EQ(results->numberOfItemsInSection(0), 25);
    EXPECT_EQ(screen->searchFooter->state(), RefreshFooterState::NoMoreData);

    // Cancel: the first tab again with its own rows and footer; the search keeps its rows.
    ASSERT_TRUE(driver().tapText("取消"));
    driver().runUntilIdle();
    EXPECT_EQ(screen->currentInfoType, 0);
    EXPECT_EQ(grid(*screen)->numberOfItemsInSection(0), 21);
    EXPECT_EQ(screen->currentItems.front()->teacherID, "1");
    EXPECT_EQ(screen->refreshFooter->state(), RefreshFooterState::Idle);
    EXPECT_EQ(screen->infoModels[2].results.size(), 25u);
}

TEST_F(VoiceTeacherListTest, TheSwitchFollowsTheTeacherStatusAndTheOnlineState) {
    struct Case {
        const char* what;
        Json statusData;
        long onlineStatus;
        Json onlineData;
        bool shown, online;
        long identity;
    };
    const Case cases[] = {
        {"online teacher", Json{{"is_teacher", 1}}, 1, Json{{"is_online", 2}}, true, true, 1},
        {"offline teacher", Json{{"is_teacher", 1}}, 1, Json{{"is_online", 1}}, true, false, 1},
        {"online reply refused", Json{{"is_teacher", 1}}, 0, Json{{"is_online", 2}}, true, false, 1},
        {"not a teacher", Json{{"is_teacher", 0}}, 1, Json{{"is_online", 2}}, false, false, 0},
        {"no status", nullptr, 1, Json{{"is_online", 2}}, false, false, 0},
    };
    for (const auto& c : cases) {
        QMLoginUser::setUserSchoolIdentity(7);
        api().clearLog();
        api().onEnvelope(QMTeacherEndpoints::teacherState, 1, "ok", c.statusData);
        api().onEnvelope(QMTeacherEndpoints::onlineState, c.onlineStatus, "ok", c.onlineData);
        auto screen = open();
        EXPECT_EQ(QMLoginUser::userSchoolIdentity(), c.identity) << c.what;
        EXPECT_EQ(!onlineButton(*screen)->isHidden(), c.shown) << c.what;
        EXPECT_EQ(onlineButton(*screen)->isOnline(), c.online) << c.what;
        EXPECT_EQ(api().count(QMTeacherEndpoints::onlineState), c.shown ? 1u : 0u) << c.what;
        if (c.shown) { EXPECT_EQ(api().last(QMTeacherEndpoints::onlineState).param("tch_id"), "1001") << c.what; }
        EXPECT_FALSE(screen->navigationItem()->rightBarButtonItem()) << c.what;
        if (c.online) {
            const CGRect f = onlineButton(*screen)->frame();
            EXPECT_EQ(f, (CGRect{107, screen->view()->bounds().size.height - 50, 160, 40})) << c.what;
            screenshot("voice_teachers_online_switch");
        }
        navigation()->popViewControllerAnimated(false);
        driver().runUntilIdle();
    }
}

TEST_F(VoiceTeacherListTest, AnotherOnlineStatusLeavesTheSwitchAsItWasAndFailuresLeaveItAlone) {
    api().onEnvelope(QMTeacherEndpoints::teacherState, 1, "ok", Json{{"is_teacher", 1}});
    auto screen = open();
    ASSERT_TRUE(onlineButton(*screen)->isOnline());
    // Each appearance asks again: another status keeps the online look, shown.
    api().onEnvelope(QMTeacherEndpoints::onlineState, 5, "busy", Json{{"is_online", 0}});
    push<UIViewController>();
    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(waitForRequest("voiceTeacher_is_online", 2));
    settle();
    EXPECT_TRUE(onlineButton(*screen)->isOnline());
    EXPECT_FALSE(onlineButton(*screen)->isHidden());
    // The offline notice asks again as an appearance does.
    api().onEnvelope(QMTeacherEndpoints::onlineState, 1, "ok", Json{{"is_online", 1}});
    NSNotificationCenter::defaultCenter().post("Notice_Tag_TeacherOffline");
    ASSERT_TRUE(waitForRequest("voiceTeacher_is_online", 3));
    settle();
    EXPECT_FALSE(onlineButton(*screen)->isOnline());
    // A failed teacher-status request changes nothing.
    api().fail(QMTeacherEndpoints::teacherState);
    NSNotificationCenter::defaultCenter().post("Notice_Tag_ApplyForTeacherSuccess");
    ASSERT_TRUE(waitForRequest("voiceTeacher_is_teacher", 2));
    settle();
    EXPECT_FALSE(onlineButton(*screen)->isHidden());
    EXPECT_EQ(QMLoginUser::userSchoolIdentity(), 1);
    // A tap on the switch or a teacher sends nothing.
    const std::size_t before = api().count();
    ASSERT_TRUE(driver().tap(onlineButton(*screen)));
    ASSERT_TRUE(driver().tap(cellAt(*grid(*screen), 0)));
    settle();
    EXPECT_EQ(api().count(), before);
    EXPECT_EQ(top(), screen);
}

TEST_F(VoiceTeacherListTest, TheSwitchStepsAsideWhileAGridIsDragged) {
    api().onEnvelope(QMTeacherEndpoints::teacherState, 1, "ok", Json{{"is_teacher", 1}});
    auto screen = open();
    ASSERT_FALSE(onlineButton(*screen)->isHidden());
    const CGPoint from = grid(*screen)->convertPoint({180, 500}, nullptr);
    auto touch = driver().beginTouch(from, 1);
    driver().send({touch});
    for (int i = 1; i <= 5; ++i) {
        driver().advance(0.02);
        driver().moveTouch(touch, {from.x, from.y - 40 * i});
        driver().send({touch});
    }
    EXPECT_TRUE(grid(*screen)->isDragging());
    EXPECT_TRUE(onlineButton(*screen)->isHidden());
    driver().endTouch(touch);
    driver().send({touch});
    EXPECT_FALSE(onlineButton(*screen)->isHidden());
    driver().advance(2);
    driver().runUntilIdle();
    EXPECT_FALSE(onlineButton(*screen)->isHidden());

    // Not a teacher: dragging leaves the hidden switch hidden.
    api().onEnvelope(QMTeacherEndpoints::teacherState, 1, "ok", Json{{"is_teacher", 0}});
    NSNotificationCenter::defaultCenter().post("Notice_Tag_ApplyForTeacherSuccess");
    ASSERT_TRUE(waitForRequest("voiceTeacher_is_teacher", 2));
    settle();
    EXPECT_TRUE(onlineButton(*screen)->isHidden());
    driver().dragScrollView(grid(*screen), {0, -200});
    driver().advance(2);
    driver().runUntilIdle();
    EXPECT_TRUE(onlineButton(*screen)->isHidden());
}

TEST_F(VoiceTeacherListTest, AnOpenersPushFlagShowsTheSavedTabOnEveryAppearance) {
    auto screen = open([](Screen& s) { s.isFromPushNotification = true; });
    EXPECT_EQ(screen->currentInfoType, 1);
    EXPECT_EQ(driver().find(QMDubbingTeacherInfoHeaderIds::tabs, header(*screen))->selectedSegmentIndex(), 1);
    EXPECT_EQ(api().count(QMTeacherEndpoints::myTeachers), 1u);
    EXPECT_EQ(eventCount("Teacher"), 1u);
    tapTab(*screen, 0);
    EXPECT_EQ(screen->currentInfoType, 0);
    push<UIViewController>();
    navigation()->popViewControllerAnimated(false);
    settle();
    EXPECT_TRUE(screen->isFromPushNotification);
    EXPECT_EQ(screen->currentInfoType, 1);
    EXPECT_EQ(driver().find(QMDubbingTeacherInfoHeaderIds::tabs, header(*screen))->selectedSegmentIndex(), 1);
    EXPECT_EQ(api().count(QMTeacherEndpoints::myTeachers), 1u);
    EXPECT_EQ(eventCount("Teacher"), 2u);
}

TEST_F(VoiceTeacherListTest, ALoginChangeAsksTheStatusAgainAndReloadsTheSavedTab) {
    auto screen = open();
    tapTab(*screen, 1);
    settle();
    ASSERT_EQ(api().count(QMTeacherEndpoints::myTeachers), 1u);
    api().onEnvelope(QMTeacherEndpoints::myTeachers, 1, "ok", teacherRows(400, 2));
    api().hold(QMTeacherEndpoints::myTeachers);
    NSNotificationCenter::defaultCenter().post(kQMUserLoginDidChangeNotification);
    ASSERT_TRUE(waitForRequest("voiceTeacher_my_teacher", 2));
    EXPECT_TRUE(busy(screen));
    api().release(QMTeacherEndpoints::myTeachers);
    ASSERT_TRUE(waitForRequest("voiceTeacher_is_teacher", 2));
    settle();
    EXPECT_EQ(idsOf(screen->currentItems), (std::vector<std::string>{"400", "401"}));

    // On the other tab the saved tab only waits to be shown again.
    tapTab(*screen, 0);
    NSNotificationCenter::defaultCenter().post(kQMUserLoginDidChangeNotification);
    ASSERT_TRUE(waitForRequest("voiceTeacher_is_teacher", 3));
    settle();
    EXPECT_EQ(api().count(QMTeacherEndpoints::myTeachers), 2u);
    EXPECT_TRUE(screen->infoModels[1].firstLoadingData);
    tapTab(*screen, 1);
    ASSERT_TRUE(waitForRequest("voiceTeacher_my_teacher", 3));
    settle();
}

TEST_F(VoiceTeacherListTest, ApplyingOpensTheApplicationForAPhoneAccountAndAsksOthersToBindAPhone) {
    api().onEnvelope(QMTeacherEndpoints::applyPrivilege, 0, "later");
    auto screen = open();
    QMLoginUser::setType(Json("1"));
    screen->onApplyForTeacherButton();
    driver().advance(0.5);
    auto application = top<QMApplyForTeacherViewController>();
    ASSERT_TRUE(application);
    EXPECT_TRUE(application->hidesBottomBarWhenPushed);
    navigation()->popViewControllerAnimated(false);
    driver().runUntilIdle();

    auto binding = HeardPhoneBinding::install();
    QMLoginUser::setType(Json("2"));
    screen->onApplyForTeacherButton();
    driver().advance(0.5);
    EXPECT_TRUE(driver().findText("亲，绑定手机号才能申请当老师哦！"));
    ASSERT_TRUE(driver().tapText("暂不申请"));
    driver().advance(0.5);
    EXPECT_FALSE(driver().findText("亲，绑定手机号才能申请当老师哦！"));
    EXPECT_EQ(top(), screen);
    screen->onApplyForTeacherButton();
    driver().advance(0.5);
    ASSERT_TRUE(driver().tapText("立即绑定"));
    driver().advance(0.5);
    EXPECT_EQ(top(), binding->screen);
    EXPECT_EQ(binding->askedUnderBar, true);
    ASSERT_TRUE(binding->bound);
    navigation()->popViewControllerAnimated(false);
    binding->bound();   // the phone is bound: on to the application
    driver().advance(0.5);
    EXPECT_TRUE(top<QMApplyForTeacherViewController>());
}

TEST_F(VoiceTeacherListTest, CellsShowTheTeacherAndForgetThePreviousOne) {
    struct Case {
        const char* what;
        Json row;
        std::string time;
        bool busy;
        CGFloat alpha;
        bool recommended;
        const char* mark;   // nullptr: no mark
        const char* sex;    // nullptr: no picture
    };
    const Case cases[] = {
        {"busy, recommended", Json{{"is_online", "1"}, {"total_time", "5400"}, {"top", 1}, {"sex", 1}}, "1.5 小时", true, 1, true, nullptr,
         "male"},
        {"online", Json{{"is_online", "2"}, {"total_time", "0"}, {"sex", 2}}, "0 小时", false, 1, false, nullptr, "female"},
        {"offline", Json{{"is_online", "0"}, {"total_time", "7200"}, {"sex", 0}}, "2.0 小时", false, 0.4, false, nullptr, nullptr},
        {"other state", Json{{"is_online", "3"}, {"total_time", "36000000"}}, "1.0 万小时", false, 0.4, false, nullptr, nullptr},
        {"certified", Json{{"is_online", "2"}, {"dav", "v"}, {"is_talent", 2}}, "0 小时", false, 1, false, "my_icon_authenticate_small", nullptr},
        {"talent", Json{{"is_online", "2"}, {"dav", ""}, {"is_talent", 2}}, "0 小时", false, 1, false, "my_icon_master_big", nullptr},
        {"plain", Json{{"is_online", "2"}, {"total_time", "35999999"}}, "10000.0 小时", false, 1, false, nullptr, nullptr},
    };
    Json rows = Json::array();
    for (const auto& c : cases) {
        Json row = {{"tch_id", c.what}, {"nickname", c.what}, {"avatar", ""}};
        for (const auto& [k, v] : c.row.items()) row[k] = v;
        rows.push_back(row);
    }
    api().onEnvelope(QMTeacherEndpoints::voiceTeacherList, 1, "ok", rows);
    auto screen = open();
    screenshot("voice_teachers_cells");
    auto check = [&](std::size_t index, const Case& c, const std::shared_ptr<QMDubTeacherCollectionViewCell>& cell) {
        EXPECT_EQ(driver().find(QMDubTeacherCellIds::name, cell)->text(), c.what);
        EXPECT_EQ(driver().find(QMDubTeacherCellIds::hours, cell)->text(), c.time) << c.what;
        EXPECT_EQ(!driver().find(QMDubTeacherCellIds::busy, cell)->isHidden(), c.busy) << c.what;
        auto avatar = driver().find(QMDubTeacherCellIds::avatar, cell);
        EXPECT_FLOAT_EQ(avatar->alpha(), c.alpha) << c.what;
        EXPECT_EQ(!driver().find(QMDubTeacherCellIds::recommended, cell)->isHidden(), c.recommended) << c.what;
        EXPECT_EQ(avatar->layer().borderWidth, c.recommended ? 1 : 0) << c.what;
        auto talent = driver().find(QMDubTeacherCellIds::talent, cell);
        EXPECT_EQ(!talent->isHidden(), c.mark != nullptr) << c.what;
        if (c.mark) { EXPECT_EQ(talent->image()->name(), c.mark) << c.what; }
        auto sex = driver().find(QMDubTeacherCellIds::sex, cell);
        EXPECT_EQ(sex->image() ? sex->image()->name() : "", c.sex ? c.sex : "") << c.what;
        (void)index;
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        auto cell = cellAt(*grid(*screen), NSInteger(i));
        ASSERT_TRUE(cell) << cases[i].what;
        check(i, cases[i], cell);
    }

    // The same cells take the rows in the opposite order: nothing of the last teacher stays.
    Json reversed = Json::array();
    for (std::size_t i = std::size(cases); i-- > 0;) reversed.push_back(rows[i]);
    const std::size_t made = grid(*screen)->cellsCreated();
    api().onEnvelope(QMTeacherEndpoints::voiceTeacherList, 1, "ok", reversed);
    screen->queryDataWithStart(0);
    ASSERT_TRUE(waitForRequest("voiceTeacher_teacher_list", 2));
    settle();
    EXPECT_EQ(grid(*screen)->cellsCreated(), made);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        auto cell = cellAt(*grid(*screen), NSInteger(i));
        ASSERT_TRUE(cell);
        check(i, cases[std::size(cases) - 1 - i], cell);
    }
}

}  // namespace voice_teacher_list_test
