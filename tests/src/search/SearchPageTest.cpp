// The search page driven as a user drives it: suggestions from the search-match index while
// typing, video and user searches with paging and end texts, the history, follows, the type
// drop-down and the first-visit guide; and the album result list behind the see-all footer.
#include "platform/core/Json.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/albums/QMAlbumsScreens.h"
#include "src/albums/QMSpecialViewController.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/net/QMLoginUser.h"
#include "src/people/QMPeopleScreens.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/people/api/QMULUserModel.h"
#include "src/search/api/QMCourseBaseModel.h"
#include "src/search/QMNewSearchAlbumListViewController.h"
#include "src/search/QMNewSearchCells.h"
#include "src/search/api/QMNewSearchModels.h"
#include "src/search/QMNewSearchViewController.h"
#include "src/search/api/QMSearchMatchAdapter.h"
#include "src/studio/QMDubbingPublicViewController.h"
#include "src/studio/QMStudioScreens.h"
#include "tests/src/search/SearchMatchScreenTest.h"

namespace {

Json courses(int from, int count) {
    Json list = Json::array();
    for (int i = from; i < from + count; ++i)
        list.push_back({{"id", std::to_string(i)}, {"title", "Course " + std::to_string(i)}, {"sub_title", "sub"}, {"views", 100 + i},
                        {"is_vip", i % 2}, {"is_needbuy", i % 3 == 0 ? 1 : 0}});
    return list;
}

Json albums(int from, int count) {
    Json list = Json::array();
    for (int i = from; i < from + count; ++i)
        list.push_back({{"id", std::to_string(i)}, {"album_title", "Album " + std::to_string(i)}, {"course_num", 12}, {"views", 9},
                        {"description", i == 1 ? "A short album" : ""}, {"is_strate", i == 1 ? 1 : 0}});
    return list;
}

Json users(int from, int count) {
    Json list = Json::array();
    for (int i = from; i < from + count; ++i)
        list.push_back({{"uid", 2000 + i}, {"nickname", "同学" + std::to_string(i)}, {"user_number", std::to_string(9000 + i)},
                        {"is_following", 0}, {"is_follow", i == 1 ? 1 : 0}});
    return list;
}

class SearchPageTest : public SearchMatchScreenTest {
protected:
    // The page's course results, by the identifier the page gives them.
    std::shared_ptr<UICollectionView> results(const std::shared_ptr<QMNewSearchViewController>& page, CallSite where = CallSite::here()) {
        return driver().find(QMNewSearchIds::results, page, where);
    }
    void SetUp() override {
        ScreenTest::SetUp();
        registerAlbumsRoutes();
        registerPeopleRoutes();
        registerStudioRoutes();   // courses open their material page
        api().onEnvelope("search_hotSearch", 1, "ok", {{"list", {"Frozen", "Friends", "Let it go", "Zootopia", "Sherlock"}}});
        NSUserDefaults::standardUserDefaults()->setBool(true, kFirstInstallSearchVideoUserExchange);
    }

    std::shared_ptr<QMNewSearchViewController> open() {
        auto page = push<QMNewSearchViewController>();
        runUntil([&] { return page->hotSearchArray.size() == 5; });
        driver().runUntilIdle();
        return page;
    }

    std::vector<std::string> suggestions(const std::shared_ptr<QMNewSearchViewController>& page) {
        std::vector<std::string> titles;
        for (const auto& row : page->fuzzySearchResult) titles.push_back(row->title);
        return titles;
    }

    std::vector<std::string> history() {
        std::vector<std::string> texts;
        for (const auto& t : NSUserDefaults::standardUserDefaults()->arrayForKey(kSearchUserRecordUserDefaults)) texts.push_back(t.get<std::string>());
        return texts;
    }

    void search(const std::shared_ptr<QMNewSearchViewController>& page, const std::string& text) {
        auto field = driver().find(QMNewSearchIds::searchField, page);
        driver().type(field, text);
        driver().pressReturn(field);
    }
};

TEST_F(SearchPageTest, TypingSuggestsIndexedTitlesOrderedByWhereTheWordStands) {
    index(titleRows({{1, "Let it go (Frozen)"}, {2, "frozen fever"}, {3, "The Frost"}}), titleRows({{7, "Disney FROZEN songs"}}));
    auto page = open();
    auto field = driver().find(QMNewSearchIds::searchField, page);
    auto suggested = driver().find(QMNewSearchIds::suggestions, page);
    driver().type(field, "fro");
    ASSERT_FALSE(suggested->isHidden());
    EXPECT_EQ(suggestions(page), (std::vector<std::string>{"frozen fever", "The Frost", "Disney FROZEN songs", "Let it go (Frozen)"}));
    driver().runUntilIdle();
    screenshot("search_suggestions");
    auto cell = std::dynamic_pointer_cast<QMNewSearchFuzzyTableViewCell>(
        suggested->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0)));
    ASSERT_TRUE(cell && cell->resultLabel->attributedText());
    EXPECT_EQ(cell->resultLabel->attributedText()->string(), "Disney FROZEN songs");

    // A text that matches nothing leaves the earlier suggestions; the user mode suggests nothing.
    field->setText("");
    driver().type(field, "qqq");
    EXPECT_EQ(suggestions(page).size(), 4u);
    EXPECT_FALSE(suggested->isHidden());
    page->secondSelectViewTapAction();
    field->setText("");
    driver().type(field, "fro");
    EXPECT_EQ(suggestions(page).size(), 4u);

    // A suggestion tap searches its title (back on videos, the typed words were searched first).
    api().onEnvelope("search_newCourseAlbum", 1, "ok", {{"course_list", courses(1, 3)}});
    page->firstSelectViewTapAction();
    ASSERT_TRUE(waitForRequest("search_newCourseAlbum", 1));
    EXPECT_EQ(api().last("search_newCourseAlbum").query("keyword"), "fro");
    ASSERT_TRUE(runUntil([&] { return page->courseResultArray.size() == 3; }));
    field->setText("");
    driver().type(field, "fro");
    ASSERT_FALSE(suggested->isHidden());
    ASSERT_TRUE(driver().tap(suggested->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0))));
    ASSERT_TRUE(waitForRequest("search_newCourseAlbum", 2));
    EXPECT_EQ(api().last("search_newCourseAlbum").query("keyword"), "frozen fever");
}

TEST_F(SearchPageTest, AVideoSearchShowsTwoAlbumsTheSeeAllFooterAndCoursesPageByPage) {
    auto page = open();
    EXPECT_EQ(driver().find(QMNewSearchIds::history, page)->numberOfSections(), 1);   // no history yet
    screenshot("search_word_grid");
    api().onEnvelope("search_newCourseAlbum", 1, "ok", {{"album_list", albums(1, 12)}, {"course_list", courses(1, 10)}});
    search(page, "fro ");
    ASSERT_TRUE(runUntil([&] { return page->courseResultArray.size() == 10; }));
    auto sent = api().last("search_newCourseAlbum");
    EXPECT_EQ(sent.query("keyword"), "fro ");   // unchanged, trailing space included
    EXPECT_EQ(sent.query("start"), "0");
    EXPECT_EQ(sent.query("rows"), "10");
    EXPECT_FALSE(results(page)->isHidden());
    EXPECT_EQ(results(page)->numberOfItemsInSection(0), 2);
    EXPECT_NE(page->courseFooter->state(), RefreshFooterState::NoMoreData);
    EXPECT_EQ(history(), (std::vector<std::string>{"fro "}));
    EXPECT_EQ(driver().find(QMNewSearchIds::history, page)->numberOfSections(), 2);
    driver().advance(RefreshComponent::kWatchInterval);
    screenshot("search_result_grid");

    // Next page from 10; a short page does not end the list, an empty one does.
    api().onEnvelope("search_newCourseAlbum", 1, "ok", {{"course_list", courses(11, 4)}});
    page->courseFooter->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return page->courseResultArray.size() == 14; }));
    EXPECT_EQ(api().last("search_newCourseAlbum").query("start"), "10");
    api().onEnvelope("search_newCourseAlbum", 1, "ok", {{"course_list", Json::array()}});
    page->courseFooter->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return page->courseFooter->state() == RefreshFooterState::NoMoreData; }));
    EXPECT_EQ(api().last("search_newCourseAlbum").query("start"), "14");

    // The see-all footer opens every album of the field's text.
    api().onEnvelope("search_albumList", 1, "ok", albums(1, 20));
    results(page)->setContentOffset({0, 0});
    results(page)->layoutIfNeeded();
    auto footer = driver().findOf<QMNewSearchVideoResultAlbumCollectionReusableView>();
    ASSERT_TRUE(footer);
    ASSERT_TRUE(driver().tap(footer));
    driver().runUntilIdle();
    auto list = top<QMNewSearchAlbumListViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->keyword, "fro ");
    ASSERT_TRUE(runUntil([&] { return list->albumArray.size() == 20; }));
    expectReleasedAfterPop(list);

    // A course opens the material page.
    results(page)->layoutIfNeeded();
    ASSERT_TRUE(driver().tap(results(page)->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 1))));
    driver().runUntilIdle();
    auto material = top<QMDubbingPublicViewController>();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->courseId(), "1");
}

TEST_F(SearchPageTest, EndTextsOfFirstPages) {
    struct Case {
        const char* name;
        Json data;
        std::string endText;
        bool ended;
    };
    const std::vector<Case> cases = {
        {"nothing found", {{"album_list", Json::array()}}, "没有找到相关内容", true},
        {"12 albums, no course", {{"album_list", albums(1, 12)}}, "已经全部加载完毕", true},
        {"exactly 10 courses", {{"course_list", courses(1, 10)}}, "", false},
    };
    auto page = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api().onEnvelope("search_newCourseAlbum", 1, "ok", c.data);
        const auto before = api().count("search_newCourseAlbum");
        auto field = driver().find(QMNewSearchIds::searchField, page);
        field->setText("abc");
        ASSERT_TRUE(driver().tap(field));
        driver().pressReturn(field);
        ASSERT_TRUE(waitForRequest("search_newCourseAlbum", before + 1));
        ASSERT_TRUE(runUntil([&] { return !results(page)->isHidden(); }));
        driver().runUntilIdle();
        EXPECT_EQ(page->courseFooter->state() == RefreshFooterState::NoMoreData, c.ended);
        if (c.ended) { EXPECT_EQ(page->courseFooter->titleForState(RefreshFooterState::NoMoreData), c.endText); }
        results(page)->setHidden(true);
    }
}

TEST_F(SearchPageTest, TheHistoryKeepsTenTextsNewestFirstComparedExactly) {
    struct Case {
        std::vector<std::string> stored;
        std::string searched;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{}, "a", {"a"}},
        {{"a", "b", "c"}, "c", {"c", "a", "b"}},                                        // a repeat moves to the front
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, "11", {"11", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, "5", {"5", "1", "2", "3", "4", "6", "7", "8", "9", "10"}},
        {{"Frozen"}, "frozen", {"frozen", "Frozen"}},                                  // letter case counts
        {{"up"}, "up ", {"up ", "up"}},                                                // so does a trailing space
    };
    auto page = open();
    for (const auto& c : cases) {
        Json stored = Json::array();
        for (const auto& s : c.stored) stored.push_back(s);
        NSUserDefaults::standardUserDefaults()->setObject(stored, kSearchUserRecordUserDefaults);
        page->updateSearchHistory(c.searched);
        EXPECT_EQ(history(), c.expected) << c.searched;
        EXPECT_EQ(page->searchHistoryArray.size(), c.expected.size());
    }
    // The clear button of the history header forgets it at once.
    driver().find(QMNewSearchIds::history, page)->reloadData();
    driver().find(QMNewSearchIds::history, page)->layoutIfNeeded();
    ASSERT_TRUE(driver().tapText("清除历史"));
    EXPECT_TRUE(history().empty());
    EXPECT_EQ(driver().find(QMNewSearchIds::history, page)->numberOfSections(), 1);
}

// Switching 视频 to 用户 (and back) after a search: the other type's results go at once and the
// words in the field are searched as the chosen type; with an empty field nothing is sent.
TEST_F(SearchPageTest, SwitchingTheTypeSearchesTheWordsAgainAsTheChosenType) {
    auto page = open();
    api().onEnvelope("search_newCourseAlbum", 1, "ok", {{"course_list", courses(1, 4)}});
    api().onEnvelope("search_search_user", 1, "ok", users(1, 3));
    search(page, "Lucy");
    ASSERT_TRUE(runUntil([&] { return page->courseResultArray.size() == 4; }));
    auto grid = driver().find(QMNewSearchIds::results, page);
    auto people = driver().find(QMNewSearchIds::userResults, page);
    EXPECT_FALSE(grid->isHidden());
    auto choose = [&](const UIViewId<UIView>& type) {
        ASSERT_TRUE(driver().tap(driver().find(QMNewSearchIds::typeSwitch, page)));
        ASSERT_TRUE(driver().tap(driver().find(type, page)));
    };
    ASSERT_NO_FATAL_FAILURE(choose(QMNewSearchIds::userType));
    EXPECT_TRUE(grid->isHidden()) << "the videos stay under 用户";
    ASSERT_TRUE(waitForRequest("search_search_user", 1));
    EXPECT_EQ(api().last("search_search_user").param("keyword"), "Lucy");
    ASSERT_TRUE(runUntil([&] { return page->userSearchResult.size() == 3 && !people->isHidden(); }));
    EXPECT_TRUE(grid->isHidden());
    screenshot("search_switched_to_users");
    ASSERT_NO_FATAL_FAILURE(choose(QMNewSearchIds::videoType));
    EXPECT_TRUE(people->isHidden());
    ASSERT_TRUE(waitForRequest("search_newCourseAlbum", 2));
    EXPECT_EQ(api().last("search_newCourseAlbum").query("keyword"), "Lucy");
    ASSERT_TRUE(runUntil([&] { return !grid->isHidden(); }));
    // The same type again, or an empty field: nothing more is sent.
    ASSERT_NO_FATAL_FAILURE(choose(QMNewSearchIds::videoType));
    driver().find(QMNewSearchIds::searchField, page)->setText("  ");
    ASSERT_NO_FATAL_FAILURE(choose(QMNewSearchIds::userType));
    advance(1);
    EXPECT_EQ(api().count("search_newCourseAlbum"), 2u);
    EXPECT_EQ(api().count("search_search_user"), 1u);
    EXPECT_TRUE(people->isHidden());
    EXPECT_TRUE(grid->isHidden());
}

TEST_F(SearchPageTest, UserSearchFollowsWithALoginAndWritesTheFollowIntoTheRow) {
    auto page = open();
    ASSERT_TRUE(driver().tap(driver().find(QMNewSearchIds::typeSwitch, page)));
    EXPECT_FALSE(driver().find(QMNewSearchIds::typeSheet, page)->isHidden());
    ASSERT_TRUE(driver().tap(driver().find(QMNewSearchIds::userType, page)));
    EXPECT_EQ(page->searchType, 1u);
    EXPECT_EQ(driver().find(QMNewSearchIds::typeLabel, page)->text(), "用户");
    EXPECT_EQ(driver().find(QMNewSearchIds::searchField, page)->placeholder, "搜索用户昵称/Tovimo号");

    api().onEnvelope("search_search_user", 1, "ok", users(1, 20));
    search(page, "同学");
    ASSERT_TRUE(runUntil([&] { return page->userSearchResult.size() == 20; }));
    EXPECT_EQ(api().last("search_search_user").param("start"), "0");
    EXPECT_EQ(api().last("search_search_user").param("rows"), "20");
    driver().runUntilIdle();
    driver().find(QMNewSearchIds::userResults, page)->layoutIfNeeded();
    screenshot("search_users");
    api().onEnvelope("search_search_user", 1, "ok", users(21, 7));
    page->userFooter->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return page->userSearchResult.size() == 27; }));
    EXPECT_EQ(api().last("search_search_user").param("start"), "20");
    EXPECT_EQ(page->userFooter->state(), RefreshFooterState::NoMoreData);

    auto row = [&](long i) {
        auto list = driver().find(QMNewSearchIds::userResults, page);
        list->layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<QMNewSearchUserResultTableViewCell>(list->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(i, 0)));
        if (cell) cell->layoutIfNeeded();
        return cell;
    };
    driver().find(QMNewSearchIds::userResults, page)->setContentOffset({0, 0});
    // Logged out: the login screen, nothing sent.
    ASSERT_TRUE(driver().tap(row(0)->concernButton));
    driver().runUntilIdle();
    EXPECT_EQ(loginScreensShown(), 1u);
    EXPECT_EQ(api().count("fans_add"), 0u);
    navigation()->popToViewController(page, false);
    driver().runUntilIdle();

    logIn();
    api().fail("fans_add", 500);
    ASSERT_TRUE(driver().tap(row(1)->concernButton));
    ASSERT_TRUE(waitForRequest("fans_add"));
    EXPECT_EQ(api().last("fans_add").param("fans_uid"), "2002");
    driver().runUntilIdle();
    EXPECT_EQ(row(1)->concernButton->titleForState(UIControlStateNormal), "加关注");
    api().clearFaults("fans_add");
    api().onEnvelope("fans_add", 1, "ok");
    ASSERT_TRUE(driver().tap(row(0)->concernButton));
    ASSERT_TRUE(runUntil([&] { return page->userSearchResult[0]->ulIsFollowing == 1; }));
    driver().runUntilIdle();
    EXPECT_EQ(row(0)->concernButton->titleForState(UIControlStateNormal), "相互关注");
    // A followed user's button sends nothing more.
    ASSERT_TRUE(driver().tap(row(0)->concernButton));
    driver().runUntilIdle();
    EXPECT_EQ(api().count("fans_add"), 2u);

    // A row opens the person page, the viewer's own row nothing.
    api().onEnvelope("member_index", 1, "ok", Json{{"uid", "2003"}, {"nickname", "用户3"}, {"is_following", 0}});
    ASSERT_TRUE(driver().tap(row(2)));
    driver().runUntilIdle();
    ASSERT_TRUE(top<QMPersonHomePageViewController>());
    EXPECT_EQ(top<QMPersonHomePageViewController>()->userID(), "2003");
    // A follow made on that page reaches the user's row here.
    EXPECT_EQ(row(2)->concernButton->titleForState(UIControlStateNormal), "加关注");
    ASSERT_TRUE(runUntil([&] {
        return driver().find(QMPersonHomeIds::attentionButton, top<QMPersonHomePageViewController>())->currentTitle() == "关　注";
    }));
    driver().find(QMPersonHomeIds::attentionButton, top<QMPersonHomePageViewController>())
        ->sendActionsForControlEvents(UIControlEventTouchDown);
    ASSERT_TRUE(waitForRequest("fans_add", 3));
    EXPECT_EQ(api().last("fans_add").param("fans_uid"), "2003");
    ASSERT_TRUE(runUntil([&] { return page->userSearchResult[2]->ulIsFollowing == 1; }));
    // The search hides the bar only while it shows: the person page has its bar and back button.
    EXPECT_FALSE(navigation()->isNavigationBarHidden());
    auto back = navigation()->navigationBar()->backButton();
    EXPECT_TRUE(back && driver().isVisible(back));
    navigation()->popToViewController(page, false);
    driver().runUntilIdle();
    EXPECT_NE(row(2)->concernButton->titleForState(UIControlStateNormal), "加关注");
    EXPECT_TRUE(navigation()->isNavigationBarHidden());
    QMLoginUser::setUserID("2004");
    ASSERT_TRUE(driver().tap(row(3)));
    driver().runUntilIdle();
    EXPECT_EQ(top<QMNewSearchViewController>(), page);
}

// The type guide's callout keeps its place under the type label at every width, and the
// lists start below it: the hot words and their header are all readable; once the guide has
// gone the lists start under the bar again.
class SearchGuideWidthTest : public ScreenWidthTest<SearchPageTest> {};
INSTANTIATE_TEST_SUITE_P(Widths, SearchGuideWidthTest, kScreenWidths);

TEST_P(SearchGuideWidthTest, TheGuidesCalloutCoversNoTextOfThePage) {
    NSUserDefaults::standardUserDefaults()->removeObjectForKey(kFirstInstallSearchVideoUserExchange);
    auto page = open();
    ASSERT_TRUE(page->guideImageView && page->guideImageView->superview());
    EXPECT_EQ(page->guideImageView->frame(), (CGRect{15, 60, 179, 76}));
    EXPECT_EQ(driver().textsCoveredBy(page->guideImageView), std::vector<std::string>{});
    for (const char* word : {"Frozen", "Friends", "Let it go", "Zootopia", "Sherlock"}) {
        auto shown = driver().findText(word);
        EXPECT_TRUE(shown && driver().isVisible(shown)) << word;
    }
    auto words = driver().find(QMNewSearchIds::history, page);
    EXPECT_GE(words->frame().origin.y, CGRectGetMaxY(page->guideImageView->frame()));
    screenshot("search_guide_" + std::to_string(static_cast<int>(GetParam())));
    ASSERT_TRUE(driver().tap(page->guideImageView));
    page->view()->layoutIfNeeded();
    EXPECT_EQ(words->frame().origin.y, 64.5);
}

TEST_F(SearchPageTest, TheGuideShowsUntilTappedAndThenOpensTheTypeChoice) {
    NSUserDefaults::standardUserDefaults()->removeObjectForKey(kFirstInstallSearchVideoUserExchange);
    auto page = open();
    ASSERT_TRUE(page->guideImageView && page->guideImageView->superview());
    EXPECT_EQ(page->guideView->frame(), (CGRect{20, 26, 36, 28}));
    screenshot("search_guide");
    ASSERT_TRUE(driver().tap(page->guideImageView));
    EXPECT_FALSE(driver().find(QMNewSearchIds::typeSheet, page)->isHidden());
    EXPECT_FALSE(page->guideImageView->superview());
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->boolForKey(kFirstInstallSearchVideoUserExchange));
    ASSERT_TRUE(driver().tap(page->hideClearView));
    EXPECT_TRUE(driver().find(QMNewSearchIds::typeSheet, page)->isHidden());
}

TEST_F(SearchPageTest, TheAlbumListPagesByTwentyAndShowsAFailedFirstPage) {
    api().on("search_albumList", [](const RecordedRequest& request, LoopbackResponse& response) {
        const int start = std::stoi(request.query("start"));
        FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", albums(start + 1, std::min(20, 45 - start))));
    });
    auto list = std::make_shared<QMNewSearchAlbumListViewController>();
    list->keyword = " up ";
    pushScreen(list);
    ASSERT_TRUE(runUntil([&] { return list->albumArray.size() == 20; }));
    EXPECT_EQ(api().last("search_albumList").query("keyword"), " up ");
    for (std::size_t expected : {40u, 45u}) {
        list->refreshFooter->beginRefreshing();
        ASSERT_TRUE(runUntil([&] { return list->albumArray.size() == expected; }));
    }
    EXPECT_EQ(list->refreshFooter->state(), RefreshFooterState::NoMoreData);
    expectReleasedAfterPop(list);

    api().fail("search_albumList", 500);
    auto failed = std::make_shared<QMNewSearchAlbumListViewController>();
    pushScreen(failed);
    ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(failed) == QMLoadingView::kStatusFailed; }));
    EXPECT_EQ(driver().find(QMLoadingViewIds::title, failed)->text(), "fail");
}

}  // namespace
