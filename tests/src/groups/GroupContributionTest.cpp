// The contribution ranks of a group (today's page, the weekly screen) and a member's works of
// the day, driven against the fake API server.
#include "platform/core/Format.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/groups/api/QMContributionModel.h"
#include "src/groups/api/QMPersonContributionModel.h"
#include "src/groups/api/QMProductionModel.h"
#include "src/groups/tasks/QMProductionTableViewCell.h"
#include "src/groups/tasks/QMProductionViewController.h"
#include "src/groups/tasks/QMTeamContributionTableViewCell.h"
#include "src/groups/tasks/QMTeamContributionViewController.h"
#include "src/groups/tasks/QMWeekTeamContributionTableViewCell.h"
#include "src/groups/tasks/QMWeekTeamContributionViewController.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/src/groups/GroupsTestSupport.h"

#include <mutex>

namespace {
// 2026-03-02 13:05 in China: an afternoon time that a 12-hour clock would show as 01:05.
constexpr long long kAfternoon = 1772416800 + 3 * 3600 + 5 * 60;

Json contributionRows(int count, int first = 1) {
    Json rows = Json::array();
    for (int i = first; i < first + count; ++i) {
        rows.push_back({{"uid", std::to_string(2000 + i)}, {"rank", 0}, {"nickname", "成员" + std::to_string(i)}, {"avatar", ""},
                        {"lasttime", std::to_string(kAfternoon)}, {"shownum", std::to_string(i)},
                        {"dailyliveness", std::to_string(100 - i)}, {"weekliveness", std::to_string(500 - i)}});
    }
    return rows;
}

Json works(int count, int first = 1) {
    Json list = Json::array();
    for (int i = first; i < first + count; ++i) {
        list.push_back({{"id", 700 + i}, {"uid", 2003}, {"nickname", "成员3"}, {"course_title", "第" + std::to_string(i) + "个作品"},
                        {"create_time", "03-02 13:05"}, {"album_id", i % 3 == 2 ? "12" : "0"}, {"pic", ""}});
    }
    return list;
}

std::vector<std::string> contributionClicks() {
    std::vector<std::string> out;
    for (const auto& e : AnalyticsRecorder::entries("MobClick", "event")) {
        if (e.name == "group_mygroup_contribution") out.push_back(e.detail);
    }
    return out;
}
}  // namespace

class GroupContributionTest : public GroupsTest {
protected:
    void SetUp() override {
        GroupsTest::SetUp();
        copyAppImages();
        logIn("1001", false);
        api().onEnvelope(QMGroupEndpoints::personTop, 1, "",
                         Json{{"avater", ""}, {"nickname", "小明"}, {"persionliveness", "88"}, {"persiontop", "12"}, {"rank", 4}});
    }
    // Serves `rows` in pages by "start" for the API.
    void servePages(const std::string& api, const Json& rows) {
        this->api().on(api, [rows](const RecordedRequest& request, LoopbackResponse& response) {
            const std::size_t start = std::stoul(request.param("start"));
            const std::size_t count = std::stoul(request.param("rows"));
            Json page = Json::array();
            for (std::size_t i = start; i < rows.size() && i < start + count; ++i) page.push_back(rows[i]);
            FakeApiServer::reply(response, FakeApiServer::envelope(1, "", page));
        });
    }
    std::shared_ptr<QMTeamContributionViewController> openDaily() {
        auto page = std::make_shared<QMTeamContributionViewController>();
        page->teamId = "501";
        pushScreen(page);
        return page;
    }
    // Serves the daily list and the standing with a mark in the contribution values, so a test
    // can wait until both replies of a refresh have been shown (they reload the table).
    std::string markDailyReplies(int rows) {
        const std::string mark = std::to_string(900 + ++marks_);
        Json list = contributionRows(rows);
        for (auto& row : list) row["dailyliveness"] = mark;
        servePages("group_groupDayTopInfo", list);
        api().onEnvelope(QMGroupEndpoints::personTop, 1, "",
                         Json{{"avater", ""}, {"nickname", "小明"}, {"persionliveness", mark}, {"persiontop", "12"}, {"rank", 4}});
        return mark;
    }
    bool dailyShows(const std::shared_ptr<QMTeamContributionViewController>& page, const std::string& mark) {
        const bool shown = runUntil([&] {
            return !page->contributionArray.empty() && page->contributionArray.front()->dailyliveness == mark &&
                   page->personContributionModel->persionliveness == mark;
        });
        driver().runUntilIdle();
        return shown;
    }
    int marks_ = 0;
    static std::shared_ptr<RefreshFooter> footerOf(const std::shared_ptr<UITableView>& table) {
        return UIScrollView_Refresh::footer(table);
    }
    // The place of every member row, scrolled into view or not.
    std::vector<std::string> rankTexts(UITableViewDataSource& screen, const std::shared_ptr<UITableView>& table) {
        std::vector<std::string> out;
        for (NSInteger row = 0; row < table->numberOfRowsInSection(1); ++row) {
            auto cell = screen.tableViewCellForRowAtIndexPath(*table, NSIndexPath::indexPathForRow(row, 1));
            if (auto day = std::dynamic_pointer_cast<QMTeamContributionTableViewCell>(cell)) out.push_back(driver().find(QMTeamContributionCellIds::place, day)->text());
            if (auto week = std::dynamic_pointer_cast<QMWeekTeamContributionTableViewCell>(cell)) out.push_back(driver().find(QMWeekTeamContributionCellIds::place, week)->text());
        }
        return out;
    }
};

TEST_F(GroupContributionTest, TodaysPageNumbersByPositionAndCopiesTheViewersStanding) {
    Json rows = contributionRows(7);
    rows[1]["lasttime"] = "0";
    servePages("group_groupDayTopInfo", rows);
    auto page = openDaily();
    ASSERT_TRUE(runUntil([&] { return page->contributionArray.size() == 7 && page->personContributionModel->isShowRanking; }));
    driver().runUntilIdle();
    const auto sent = api().last(QMGroupEndpoints::dayTop);
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.param("start"), "0");
    EXPECT_EQ(sent.param("rows"), "10");
    EXPECT_EQ(sent.param("group_id"), "501");
    EXPECT_EQ(sent.param("Uid"), "1001");
    const auto mine = api().last(QMGroupEndpoints::personTop);
    EXPECT_EQ(mine.param("Uid"), "1001");
    EXPECT_EQ(mine.param("type"), "1");
    EXPECT_EQ(mine.param("group_id"), "501");

    EXPECT_EQ(rankTexts(*page, driver().find(QMTeamContributionIds::table, page)), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_TRUE(footerOf(driver().find(QMTeamContributionIds::table, page))->isHidden());
    EXPECT_EQ(footerOf(driver().find(QMTeamContributionIds::table, page))->state(), RefreshFooterState::NoMoreData);
    // The standing is copied field by field; numbers may come as texts.
    const auto& standing = *page->personContributionModel;
    EXPECT_EQ(standing.nickname, "小明");
    EXPECT_EQ(standing.persionliveness, "88");
    EXPECT_EQ(standing.persiontop, 12);
    EXPECT_EQ(standing.rank, 4);
    auto own = std::dynamic_pointer_cast<QMWeekTeamContributionTableViewCell>(
        driver().find(QMTeamContributionIds::table, page)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(own);
    EXPECT_TRUE(driver().find(QMWeekTeamContributionCellIds::place, own)->isHidden());
    EXPECT_FALSE(driver().find(QMWeekTeamContributionCellIds::arrow, own)->isHidden());
    EXPECT_EQ(driver().find(QMWeekTeamContributionCellIds::contribution, own)->text(), "88");
    EXPECT_EQ(driver().find(QMWeekTeamContributionCellIds::avatar, own)->frame().origin.x, 20);
    // Times in China time on the 24-hour clock: 13:05 stays 13:05; time 0 is 08:00 of 1 January 1970.
    auto first = std::dynamic_pointer_cast<QMTeamContributionTableViewCell>(
        driver().find(QMTeamContributionIds::table, page)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)));
    auto second = std::dynamic_pointer_cast<QMTeamContributionTableViewCell>(
        driver().find(QMTeamContributionIds::table, page)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 1)));
    EXPECT_EQ(driver().find(QMTeamContributionCellIds::time, first)->text(), "03-02 13:05");
    EXPECT_EQ(driver().find(QMTeamContributionCellIds::time, second)->text(), "01-01 08:00");
    EXPECT_EQ(driver().find(QMTeamContributionCellIds::contribution, first)->text(), "今日贡献度：99");
    EXPECT_EQ(driver().find(QMTeamContributionCellIds::workCount, first)->text(), "今日作品数：1");
    screenshot("group_contribution_daily");
}

TEST_F(GroupContributionTest, AFullPageKeepsLoadMoreUntilAnEmptyPage) {
    servePages("group_groupDayTopInfo", contributionRows(10));
    auto page = openDaily();
    ASSERT_TRUE(runUntil([&] { return page->contributionArray.size() == 10; }));
    driver().runUntilIdle();
    auto footer = footerOf(driver().find(QMTeamContributionIds::table, page));
    EXPECT_FALSE(footer->isHidden());
    const auto before = api().count(QMGroupEndpoints::dayTop);
    driver().dragToBottom(driver().find(QMTeamContributionIds::table, page));
    ASSERT_TRUE(waitForRequest("group_groupDayTopInfo", before + 1));
    EXPECT_EQ(api().last(QMGroupEndpoints::dayTop).param("start"), "10");
    ASSERT_TRUE(runUntil([&] { return footer->isHidden(); }));
    EXPECT_EQ(page->contributionArray.size(), 10u);
}

TEST_F(GroupContributionTest, RowsOpenWorksWeeklyRankingAndPersonalPages) {
    servePages("group_groupWeekTopInfo", contributionRows(3));
    servePages("group_groupPersonDayShowList", works(2));
    std::string mark = markDailyReplies(3);
    auto page = openDaily();
    ASSERT_TRUE(dailyShows(page, mark));

    // An avatar opens that member's page.
    auto row = std::dynamic_pointer_cast<QMTeamContributionTableViewCell>(
        driver().find(QMTeamContributionIds::table, page)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 1)));
    ASSERT_TRUE(driver().tap(driver().find(QMTeamContributionCellIds::avatar, row)));
    driver().advance(1);
    ASSERT_TRUE(top<QMPersonHomePageViewController>());
    EXPECT_EQ(top<QMPersonHomePageViewController>()->userID(), "2002");
    mark = markDailyReplies(3);
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);
    ASSERT_TRUE(dailyShows(page, mark));

    // The member row opens his works; the own row the weekly ranking; coming back asks again.
    ASSERT_TRUE(driver().tapText("成员3"));
    driver().advance(1);
    auto works = top<QMProductionViewController>();
    ASSERT_TRUE(works);
    ASSERT_TRUE(waitForRequest(QMGroupEndpoints::personDayShows));
    EXPECT_EQ(api().last(QMGroupEndpoints::personDayShows).param("memberid"), "2003");
    EXPECT_EQ(api().last(QMGroupEndpoints::personDayShows).param("group_id"), "501");
    works.reset();
    mark = markDailyReplies(3);
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);
    ASSERT_TRUE(dailyShows(page, mark));
    ASSERT_TRUE(driver().tapText("小明"));
    driver().advance(1);
    auto weekly = top<QMWeekTeamContributionViewController>();
    ASSERT_TRUE(weekly);
    EXPECT_FALSE(page->personContributionModel->isShowRanking);
    // The weekly screen's own row: the standing of today's page, placed where it said (the
    // viewer is not in the weekly list).
    ASSERT_TRUE(runUntil([&] { return driver().find(QMWeekTeamContributionIds::table, weekly)->numberOfRowsInSection(1) == 3; }));
    driver().runUntilIdle();
    auto mine = std::dynamic_pointer_cast<QMWeekTeamContributionTableViewCell>(
        driver().find(QMWeekTeamContributionIds::table, weekly)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(mine);
    EXPECT_EQ(driver().find(QMWeekTeamContributionCellIds::name, mine)->text(), "小明");
    EXPECT_EQ(driver().find(QMWeekTeamContributionCellIds::contribution, mine)->text(), mark);
    EXPECT_EQ(driver().find(QMWeekTeamContributionCellIds::place, mine)->text(), "12");
    weekly.reset();
    mark = markDailyReplies(3);
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);
    // Both daily replies are asked again on return.
    ASSERT_TRUE(dailyShows(page, mark));
    EXPECT_TRUE(page->personContributionModel->isShowRanking);

    // The own row's avatar is the viewer's: his own page is not opened from here.
    auto own = std::dynamic_pointer_cast<QMWeekTeamContributionTableViewCell>(
        driver().find(QMTeamContributionIds::table, page)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(driver().tap(driver().find(QMWeekTeamContributionCellIds::avatar, own)));
    driver().advance(1);
    EXPECT_EQ(top<QMTeamContributionViewController>(), page);

    EXPECT_EQ(contributionClicks(), (std::vector<std::string>{R"({"click":"user_profile"})", R"({"click":"see"})",
                                                              R"({"click":"weekly_ranking"})", R"({"click":"user_profile"})"}));
}

TEST_F(GroupContributionTest, TheWeeklyScreenPlacesTheViewerFromItsList) {
    const struct {
        const char* name;
        int rows;
        int viewerAt;   // -1: not in the list
        const char* viewerPlace;
        std::vector<std::string> places;
    } cases[] = {
        {"viewer fifth of seven", 7, 4, "5", {"1", "2", "3", "4", "5", "3", "7"}},
        {"viewer missing", 7, -1, "12", {"1", "2", "3", "4", "5", "3", "7"}},
        {"exactly ten rows", 10, 0, "", {"1", "2", "3", "4", "5", "3", "7", "8", "9", "10"}},
    };
    for (const auto& c : cases) {
        Json rows = contributionRows(c.rows);
        rows[5]["rank"] = 3;   // the server's place wins when positive
        if (c.viewerAt >= 0) rows[std::size_t(c.viewerAt)]["uid"] = 1001;
        servePages("group_groupWeekTopInfo", rows);
        auto standing = std::make_shared<QMPersonContributionModel>();
        standing->nickname = "小明";
        standing->persionliveness = "320";
        standing->persiontop = 12;
        standing->isShowRanking = true;
        auto screen = std::make_shared<QMWeekTeamContributionViewController>(standing, "501");
        pushScreen(screen);
        ASSERT_TRUE(runUntil([&] { return driver().find(QMWeekTeamContributionIds::table, screen)->numberOfRowsInSection(1) == c.rows; })) << c.name;
        driver().runUntilIdle();
        EXPECT_FALSE(standing->isShowRanking) << c.name;
        const auto sent = api().last(QMGroupEndpoints::weekTop);
        EXPECT_EQ(sent.param("start"), "0") << c.name;
        EXPECT_EQ(sent.param("rows"), "10") << c.name;
        EXPECT_EQ(sent.param("group_id"), "501") << c.name;
        auto own = std::dynamic_pointer_cast<QMWeekTeamContributionTableViewCell>(
            driver().find(QMWeekTeamContributionIds::table, screen)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
        ASSERT_TRUE(own) << c.name;
        EXPECT_EQ(driver().find(QMWeekTeamContributionCellIds::place, own)->text(), c.viewerPlace) << c.name;
        EXPECT_EQ(driver().find(QMWeekTeamContributionCellIds::contribution, own)->text(), "320") << c.name;
        EXPECT_TRUE(driver().find(QMWeekTeamContributionCellIds::arrow, own)->isHidden()) << c.name;
        EXPECT_EQ(rankTexts(*screen, driver().find(QMWeekTeamContributionIds::table, screen)), c.places) << c.name;
        EXPECT_EQ(footerOf(driver().find(QMWeekTeamContributionIds::table, screen))->isHidden(), c.rows < 10) << c.name;
        if (c.viewerAt == 4) screenshot("group_contribution_weekly");
        navigation()->popToRootViewControllerAnimated(false);
        api().clearLog();
        expectReleasedAfterPop(screen);
    }
}

TEST_F(GroupContributionTest, InfoButtonsShowTheRules) {
    servePages("group_groupWeekTopInfo", contributionRows(2));
    servePages("group_groupPersonDayShowList", works(1));
    const struct {
        const char* name;
        std::function<std::shared_ptr<UIViewController>()> open;
        const char* rule;
    } cases[] = {
        {"weekly", [] { return std::make_shared<QMWeekTeamContributionViewController>(std::make_shared<QMPersonContributionModel>(), "501"); },
         "周贡献度为本周小组成员完成任务、发布作品所获得的积分总和"},
        {"works", [] { return std::make_shared<QMProductionViewController>("501", std::make_shared<QMContributionModel>()); },
         "作品数为小组成员在小组中发布的配音作品总数"},
    };
    for (const auto& c : cases) {
        auto screen = c.open();
        pushScreen(screen);
        driver().advance(1);
        auto info = driver().find([](const UIView& v) {
            auto button = dynamic_cast<const UIButton*>(&v);
            return button && button->imageForState(UIControlStateNormal) &&
                   button->imageForState(UIControlStateNormal)->name() == "common_ico_info";
        });
        ASSERT_TRUE(info) << c.name;
        ASSERT_TRUE(driver().tap(info)) << c.name;
        driver().advance(0.5);
        ASSERT_EQ(UIAlertView::visibleAlertViews().size(), 1u) << c.name;
        EXPECT_EQ(UIAlertView::visibleAlertViews().front()->title, "") << c.name;
        EXPECT_EQ(UIAlertView::visibleAlertViews().front()->message, c.rule) << c.name;
        ASSERT_TRUE(driver().tapText("确定")) << c.name;
        driver().advance(0.5);
        EXPECT_TRUE(UIAlertView::visibleAlertViews().empty()) << c.name;
        navigation()->popToRootViewControllerAnimated(false);
        expectReleasedAfterPop(screen);
    }
}

TEST_F(GroupContributionTest, FailuresShowTheirTextAndKeepTheList) {
    servePages("group_groupDayTopInfo", contributionRows(4));
    auto page = openDaily();
    ASSERT_TRUE(runUntil([&] { return page->contributionArray.size() == 4 && page->personContributionModel->isShowRanking; }));
    const struct {
        const char* name;
        std::function<void()> serve;
        const char* text;
    } cases[] = {
        {"refused", [&] { api().onEnvelope(QMGroupEndpoints::dayTop, 0, "今天的排行还没出来"); }, "今天的排行还没出来"},
        {"no status", [&] { api().on(QMGroupEndpoints::dayTop, Json{{"data", Json::array()}}); }, "服务器异常，请稍后再试"},
        {"failed", [&] { api().fail(QMGroupEndpoints::dayTop, 500); }, "网络异常，请检查网络后重试"},
    };
    for (const auto& c : cases) {
        c.serve();
        driver().advance(3);   // earlier hints gone
        page->queryTeamContribution(true);
        ASSERT_TRUE(runUntil([&] { return driver().findText(c.text) != nullptr; })) << c.name;
        EXPECT_EQ(page->contributionArray.size(), 4u) << c.name;
        api().clearFaults(QMGroupEndpoints::dayTop);
    }
}

// The daily page reads its whole reply as a page: a status that is missing or null is said, a
// status given as text counts, and a page with a row that does not read lists no rows.
TEST_F(GroupContributionTest, TheDailyPageReadsItsWholeReplyAsAPage) {
    servePages("group_groupDayTopInfo", contributionRows(4));
    auto page = openDaily();
    ASSERT_TRUE(runUntil([&] { return page->contributionArray.size() == 4 && page->personContributionModel->isShowRanking; }));
    Json badRow = contributionRows(1, 6)[0];
    badRow["rank"] = Json::array({1});
    const struct {
        const char* name;
        Json reply;
        const char* text;   // the hint shown, or none
        std::size_t rows;   // the rows listed afterwards
    } cases[] = {
        {"a null status", Json{{"status", nullptr}, {"msg", "好"}, {"data", contributionRows(2)}}, "服务器异常，请稍后再试", 4},
        {"a reply that is no object", Json::array({contributionRows(2)}), "服务器异常，请稍后再试", 4},
        {"a status that is a list", Json{{"status", Json::array({1})}, {"msg", "排行坏了"}}, "排行坏了", 4},
        {"a status given as text", Json{{"status", "1"}, {"msg", ""}, {"data", contributionRows(2)}}, nullptr, 2},
        {"a row that does not read", Json{{"status", 1}, {"data", Json::array({contributionRows(1)[0], badRow})}}, nullptr, 0},
        {"a row that is a text", Json{{"status", 1}, {"data", Json::array({contributionRows(1)[0], "成员"})}}, nullptr, 0},
        {"data that is no list", Json{{"status", 1}, {"data", contributionRows(1)[0]}}, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        servePages("group_groupDayTopInfo", contributionRows(4));
        page->queryTeamContribution(true);
        ASSERT_TRUE(runUntil([&] { return page->contributionArray.size() == 4; }));
        api().on(QMGroupEndpoints::dayTop, c.reply);
        driver().advance(3);   // earlier hints gone
        const auto before = api().count(QMGroupEndpoints::dayTop);
        page->queryTeamContribution(true);
        ASSERT_TRUE(waitForRequest("group_groupDayTopInfo", before + 1));
        if (c.text) {
            ASSERT_TRUE(runUntil([&] { return driver().findText(c.text) != nullptr; }));
        } else {
            ASSERT_TRUE(runUntil([&] { return page->contributionArray.size() == c.rows; }));
        }
        driver().runUntilIdle();
        EXPECT_EQ(page->contributionArray.size(), c.rows);
        EXPECT_EQ(driver().find(QMTeamContributionIds::table, page)->numberOfRowsInSection(1), static_cast<NSInteger>(c.rows));
    }
}

TEST_F(GroupContributionTest, AMembersWorksComeTenAtATime) {
    servePages("group_groupPersonDayShowList", works(23));
    auto member = QMModelAdapter::modelOfClass<QMContributionModel>(contributionRows(1, 3)[0]);
    auto screen = std::make_shared<QMProductionViewController>("501", member);
    pushScreen(screen);
    ASSERT_TRUE(runUntil([&] { return driver().find(QMProductionIds::table, screen)->numberOfRowsInSection(1) == 10; }));
    driver().runUntilIdle();
    const auto sent = api().last(QMGroupEndpoints::personDayShows);
    EXPECT_EQ(sent.param("start"), "0");
    EXPECT_EQ(sent.param("rows"), "10");
    EXPECT_EQ(sent.param("group_id"), "501");
    EXPECT_EQ(sent.param("memberid"), "2003");
    EXPECT_EQ(driver().findOne(QMProductionIds::title)->text(), "小组作品(10)");
    // The head row: what the ranking handed over, the latest work on the 24-hour clock.
    auto head = std::dynamic_pointer_cast<QMMyProductionTableViewCell>(
        driver().find(QMProductionIds::table, screen)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(head);
    EXPECT_EQ(driver().find(QMMyProductionCellIds::name, head)->text(), "成员3");
    EXPECT_EQ(driver().find(QMMyProductionCellIds::todayContribution, head)->text(), "今日贡献度：97");
    EXPECT_EQ(driver().find(QMMyProductionCellIds::time, head)->text(), "2026-03-02 13:05");
    screenshot("group_member_works");

    auto footer = footerOf(driver().find(QMProductionIds::table, screen));
    for (const std::size_t expected : {20u, 23u}) {
        const auto asked = api().count(QMGroupEndpoints::personDayShows);
        ASSERT_TRUE(driver().dragUpUntil(driver().find(QMProductionIds::table, screen), [&] {
            return footer->isRefreshing() || api().count(QMGroupEndpoints::personDayShows) > asked;
        })) << expected;
        ASSERT_TRUE(runUntil([&] { return driver().find(QMProductionIds::table, screen)->numberOfRowsInSection(1) == NSInteger(expected); })) << expected;
        driver().runUntilIdle();
        EXPECT_EQ(driver().findOne(QMProductionIds::title)->text(), format("小组作品(%lu)", (unsigned long)expected));
    }
    EXPECT_EQ(api().last(QMGroupEndpoints::personDayShows).param("start"), "20");
    EXPECT_TRUE(footer->isHidden());
    // A pull-down starts again from the first page.
    driver().dragToTop(driver().find(QMProductionIds::table, screen));
    driver().dragScrollView(driver().find(QMProductionIds::table, screen), CGPointMake(0, 250), 0.5, true);
    ASSERT_TRUE(runUntil([&] { return driver().find(QMProductionIds::table, screen)->numberOfRowsInSection(1) == 10; }));
    driver().runUntilIdle();
    EXPECT_EQ(driver().findOne(QMProductionIds::title)->text(), "小组作品(10)");
    EXPECT_FALSE(footer->isHidden());

    // The head avatar opens the member's page; a work opens its detail from a group.
    head = std::dynamic_pointer_cast<QMMyProductionTableViewCell>(
        driver().find(QMProductionIds::table, screen)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(head);
    ASSERT_TRUE(driver().tap(driver().find(QMMyProductionCellIds::avatar, head)));
    driver().advance(1);
    ASSERT_TRUE(top<QMPersonHomePageViewController>());
    EXPECT_EQ(top<QMPersonHomePageViewController>()->userID(), "2003");
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);
    ASSERT_TRUE(driver().tapText("第2个作品"));
    driver().advance(1);
    auto work = top<QMDubbingCommentViewController>();
    ASSERT_TRUE(work);
    EXPECT_EQ(work->dubbingID(), 702);
    EXPECT_EQ(work->fromPage, 3);
}

TEST_F(GroupContributionTest, TheAlbumBadgeAndAnEmptyHead) {
    const struct {
        const char* name;
        Json albumId;   // null: left out
        bool badge;
    } cases[] = {{"zero", "0", false}, {"empty", "", false}, {"missing", nullptr, false}, {"album 12", "12", true}};
    for (const auto& c : cases) {
        Json work = works(1)[0];
        if (c.albumId.is_null()) work.erase("album_id");
        else work["album_id"] = c.albumId;
        auto model = QMModelAdapter::modelOfClass<QMProductionModel>(work);
        ASSERT_TRUE(model) << c.name;
        QMProductionTableViewCell cell;
        cell.setModel(model);
        EXPECT_EQ(!cell.albumCornerImageView->isHidden(), c.badge) << c.name;
        EXPECT_EQ(cell.videoTimeLabel->text(), "03-02 13:05") << c.name;
    }
    // A member without works and without a latest time: the head row alone, 08:00 of 1970.
    api().onEnvelope(QMGroupEndpoints::personDayShows, 1, "", Json::array());
    Json row = contributionRows(1, 5)[0];
    row["lasttime"] = "";
    auto screen = std::make_shared<QMProductionViewController>("501", QMModelAdapter::modelOfClass<QMContributionModel>(row));
    pushScreen(screen);
    ASSERT_TRUE(runUntil([&] { return driver().findOne(QMProductionIds::title)->text() == "小组作品(0)"; }));
    driver().runUntilIdle();
    EXPECT_TRUE(footerOf(driver().find(QMProductionIds::table, screen))->isHidden());
    EXPECT_EQ(driver().find(QMProductionIds::table, screen)->numberOfRowsInSection(1), 0);
    auto head = std::dynamic_pointer_cast<QMMyProductionTableViewCell>(
        driver().find(QMProductionIds::table, screen)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    EXPECT_EQ(driver().find(QMMyProductionCellIds::time, head)->text(), "1970-01-01 08:00");
}
