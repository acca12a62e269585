// The group search driven as a user drives it: its own keyword history, paged results with the
// load-more footer, the empty-result hint, failures that keep what is shown, and a result row
// opening the group's profile.
#include "platform/core/Json.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/groups/QMGroupsScreens.h"
#include "src/groups/discovery/QMGroupJoinApplyViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/discovery/QMHotGroupTableViewCell.h"
#include "src/model/QMRecommondedGroupModel.h"
#include "src/search/QMGroupSearchViewController.h"
#include "src/search/QMNewSearchCells.h"
#include "src/search/api/QMNewSearchModels.h"
#include "tests/support/app/ApiTest.h"
#include "tests/support/ui/Screenshots.h"

#include <algorithm>

namespace {

Json searchedGroups(int first, int count) {
    Json list = Json::array();
    for (int i = first; i < first + count; ++i)
        list.push_back({{"id", std::to_string(5000 + i)}, {"uid", "88"}, {"name", "英语角" + std::to_string(i)}, {"image", ""},
                        {"info", i == 1 ? "" : "每天一起配音"}, {"limit_num", 100}, {"cur_num", 10 + i}, {"category_id", "2"},
                        {"tag_id", "21"}, {"weekliveness", 300 + i}});
    return list;
}

std::vector<std::string> storedGroupHistory() {
    std::vector<std::string> texts;
    for (const auto& t : NSUserDefaults::standardUserDefaults()->arrayForKey(kQMSearchGroupHistoryUserDefaults))
        texts.push_back(t.get<std::string>());
    return texts;
}

void storeGroupHistory(const std::vector<std::string>& texts) {
    Json stored = Json::array();
    for (const auto& t : texts) stored.push_back(t);
    NSUserDefaults::standardUserDefaults()->setObject(stored, kQMSearchGroupHistoryUserDefaults);
}

class GroupSearchTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        registerGroupsRoutes();
    }
    // Serves `total` groups in pages of "rows" from "start".
    void serve(int total) {
        api().on("group_search", [total](const RecordedRequest& request, LoopbackResponse& response) {
            const int start = std::stoi(request.param("start"));
            const int rows = std::stoi(request.param("rows"));
            FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", searchedGroups(start + 1, std::max(0, std::min(rows, total - start)))));
        });
    }
    std::shared_ptr<QMGroupSearchViewController> open() {
        auto screen = push<QMGroupSearchViewController>();
        driver().runUntilIdle();
        return screen;
    }
    void search(const std::shared_ptr<QMGroupSearchViewController>& screen, const std::string& text) {
        auto field = driver().find(QMGroupSearchIds::searchField, screen);
        field->setText("");
        driver().type(field, text);
        const auto before = api().count("group_search");
        driver().pressReturn(field);
        ASSERT_TRUE(waitForRequest("group_search", before + 1));
    }
    std::shared_ptr<QMHotGroupTableViewCell> resultRow(const std::shared_ptr<QMGroupSearchViewController>& screen, NSInteger row) {
        auto results = driver().find(QMGroupSearchIds::results, screen);
        results->layoutIfNeeded();
        return std::dynamic_pointer_cast<QMHotGroupTableViewCell>(results->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }
};

TEST_F(GroupSearchTest, HistoryKeepsTenDistinctKeywordsNewestFirstAndNoBlankOnes) {
    api().onEnvelope("group_search", 1, "ok", Json::array());
    const std::vector<std::string> ten = {"k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9", "k10"};
    struct Case {
        const char* name;
        std::vector<std::string> stored;
        std::string typed;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"first keyword", {}, "英语", {"英语"}},
        {"repeated keyword moves to the front", {"a", "英语", "b"}, "英语", {"英语", "a", "b"}},
        {"eleventh keyword drops the oldest", ten, "new", {"new", "k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9"}},
        {"stored keyword drops nothing", ten, "k10", {"k10", "k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9"}},
        {"spaces are not kept", {"a"}, "   ", {"a"}},
        {"an empty field is not kept", {"a"}, "", {"a"}},
        {"surrounding spaces are kept as typed", {}, " 配音 ", {" 配音 "}},
    };
    auto screen = open();
    for (const auto& c : cases) {
        storeGroupHistory(c.stored);
        search(screen, c.typed);
        EXPECT_EQ(api().last("group_search").param("keywords"), c.typed) << c.name;
        EXPECT_EQ(storedGroupHistory(), c.expected) << c.name;
        ASSERT_EQ(screen->searchHistory.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(screen->searchHistory[i]->title, c.expected[i]) << c.name;
        driver().advance(3);   // the empty-result hint goes away
    }
}

// How dark a pixel is, 0 for white.
int darkness(long rgb) { return 255 - std::min({int(rgb >> 16 & 0xff), int(rgb >> 8 & 0xff), int(rgb & 0xff)}); }

TEST_F(GroupSearchTest, TheFieldShowsAMagnifierBeforeWhatIsTyped) {
    for (CGFloat width : {375.0, 320.0}) {
        SCOPED_TRACE(width);
        setScreenWidth(width);
        auto screen = open();
        auto searchField = driver().find(QMGroupSearchIds::searchField, screen);
        driver().type(searchField, "配音");
        screenshot(width == 375 ? "group_search_field" : "group_search_field_320");
        auto shot = snapshot();
        ASSERT_NE(shot, nullptr);
        const CGRect field = searchField->convertRect(searchField->bounds(), nullptr);
        const CGFloat midY = CGRectGetMidY(field);
        // A lens and its handle in the 34 points before the text, and nothing else there.
        int glass = 0;
        for (CGFloat x = field.origin.x + 1; x < field.origin.x + 34; x += 0.5)
            for (CGFloat y = midY - 10; y < midY + 10; y += 0.5) glass += darkness(Screenshots::rgbAt(shot, x, y)) > 60;
        EXPECT_GT(glass, 40);
        for (CGFloat y = field.origin.y + 2; y < CGRectGetMaxY(field) - 2; y += 0.5) {
            EXPECT_LT(darkness(Screenshots::rgbAt(shot, field.origin.x + 4, y)), 40) << "left of the magnifier at " << y;
            EXPECT_LT(darkness(Screenshots::rgbAt(shot, field.origin.x + 30, y)), 40) << "between the magnifier and the text at " << y;
        }
        // The typed text starts past it.
        EXPECT_GE(searchField->textRectForBounds(searchField->bounds()).origin.x, 34);
        navigation()->popViewControllerAnimated(false);
        driver().runUntilIdle();
    }
}

TEST_F(GroupSearchTest, HistoryGridGrowsTwoWordsALineAndItsClearButtonEmptiesIt) {
    storeGroupHistory({"英语角", "配音"});
    auto screen = open();
    auto field = driver().find(QMGroupSearchIds::searchField, screen);
    auto words = driver().find(QMGroupSearchIds::words, screen);
    auto results = driver().find(QMGroupSearchIds::results, screen);
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(words->numberOfSections(), 1);
    EXPECT_DOUBLE_EQ(words->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).size.height, 44);
    storeGroupHistory({"英语角", "配音", "电影", "口语"});
    screen->getSearchHistory();
    words->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(words->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).size.height, 83);
    EXPECT_TRUE(driver().findText("搜索历史"));
    screenshot("group_search_history");

    // A word of the grid searches itself.
    serve(3);
    ASSERT_TRUE(driver().tapText("电影"));
    ASSERT_TRUE(waitForRequest("group_search", 1));
    EXPECT_EQ(field->text(), "电影");
    EXPECT_EQ(api().last("group_search").param("keywords"), "电影");
    ASSERT_TRUE(runUntil([&] { return !results->isHidden(); }));
    EXPECT_EQ(storedGroupHistory(), (std::vector<std::string>{"电影", "英语角", "配音", "口语"}));

    // Editing the field down to spaces shows the history again; its clear button forgets it.
    field->setText("");
    driver().type(field, "  ");
    EXPECT_TRUE(results->isHidden());
    words->layoutIfNeeded();
    ASSERT_TRUE(driver().tapText("清除历史"));
    EXPECT_TRUE(storedGroupHistory().empty());
    EXPECT_TRUE(screen->searchHistory.empty());
    EXPECT_EQ(words->numberOfSections(), 0);
}

TEST_F(GroupSearchTest, ResultsComeInPagesOfTwentyAndARowOpensTheProfile) {
    serve(25);
    auto screen = open();
    auto results = driver().find(QMGroupSearchIds::results, screen);
    search(screen, "英语");
    ASSERT_TRUE(runUntil([&] { return screen->searchResult.size() == 20; }));
    auto first = api().last("group_search");
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.param("start"), "0");
    EXPECT_EQ(first.param("rows"), "20");
    EXPECT_FALSE(results->isHidden());
    EXPECT_NE(screen->resultFooter->state(), RefreshFooterState::NoMoreData);
    auto row = resultRow(screen, 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->titleLabel->text(), "英语角1");
    EXPECT_EQ(row->numLabel->text(), "11/100");
    driver().advance(1);   // the footer moves below the rows
    screenshot("group_search_results");

    // The next page asks from 20, records the keyword again and ends the list.
    storeGroupHistory({"别的"});
    driver().dragToBottom(results);
    if (api().count("group_search") < 2) screen->resultFooter->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return screen->searchResult.size() == 25; }));
    EXPECT_EQ(api().last("group_search").param("start"), "20");
    EXPECT_EQ(storedGroupHistory(), (std::vector<std::string>{"英语", "别的"}));
    EXPECT_EQ(screen->resultFooter->state(), RefreshFooterState::NoMoreData);

    // A new search of a full page makes the footer active again.
    search(screen, "配音");
    ASSERT_TRUE(runUntil([&] { return screen->resultFooter->state() != RefreshFooterState::NoMoreData; }));
    EXPECT_EQ(screen->searchResult.size(), 20u);

    driver().dragToTop(results);
    row = resultRow(screen, 0);
    ASSERT_TRUE(driver().tap(row));
    driver().advance(1);
    auto profile = top<QMGroupJoinApplyViewController>();
    ASSERT_TRUE(profile);
    ASSERT_TRUE(profile->model);
    EXPECT_EQ(profile->model->identifier, "5001");
    EXPECT_EQ(profile->model->adminId, "88");
    EXPECT_EQ(profile->model->groupName, "英语角1");
    EXPECT_EQ(profile->model->maxCount, 100);
    EXPECT_EQ(profile->model->currentCount, 11);
    EXPECT_EQ(profile->model->categoryString, "2");
    EXPECT_EQ(profile->model->tagString, "21");
    EXPECT_EQ(profile->model->weekliveness, "301");
}

TEST_F(GroupSearchTest, NoGroupsFoundHintsAndFailuresKeepWhatIsShown) {
    serve(3);
    auto screen = open();
    auto results = driver().find(QMGroupSearchIds::results, screen);
    search(screen, "英语");
    ASSERT_TRUE(runUntil([&] { return screen->searchResult.size() == 3; }));
    EXPECT_EQ(screen->resultFooter->state(), RefreshFooterState::NoMoreData);

    api().onEnvelope("group_search", 1, "ok", Json::array());
    search(screen, "没有的");
    ASSERT_TRUE(runUntil([&] { return driver().findText("没有查到相关小组") != nullptr; }));
    EXPECT_EQ(screen->searchResult.size(), 3u);
    EXPECT_FALSE(results->isHidden());
    driver().advance(3);

    api().onEnvelope("group_search", 0, "refused");
    search(screen, "拒绝");
    driver().advance(1);
    EXPECT_FALSE(driver().findText("refused"));
    EXPECT_EQ(screen->searchResult.size(), 3u);

    api().fail("group_search", 500);
    search(screen, "失败");
    driver().advance(1);
    EXPECT_FALSE(screen->resultFooter->isRefreshing());
    EXPECT_EQ(screen->searchResult.size(), 3u);
    EXPECT_FALSE(results->isHidden());

    // The cancel button leaves the screen.
    ASSERT_TRUE(driver().tap(driver().find(QMGroupSearchIds::cancelButton, screen)));
    driver().advance(1);
    EXPECT_NE(top<QMGroupSearchViewController>(), screen);
}

}  // namespace
