// The older user search screens: the list of users found for one keyword with its follow
// buttons and failures, and the user search with its own keyword history over the people
// feature's user list.
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/people/QMPeopleScreens.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/people/QMUserListViewController.h"
#include "src/search/QMNewSearchViewController.h"
#include "src/search/QMSearchResultFooterView.h"
#include "src/search/QMSearchUserViewController.h"
#include "src/search/SearchTableViewCell.h"
#include "src/search/SearchUserViewController.h"
#include "tests/support/LogLines.h"
#include "tests/support/app/ApiTest.h"

namespace {

Json foundUsers() {
    return Json::array({{{"uid", "1001"}, {"nickname", "我自己"}, {"sex", 1}, {"shows", 3}, {"is_following", 0}, {"is_follow", 0}},
                        {{"uid", "2"}, {"nickname", "小红"}, {"sex", 2}, {"shows", 12}, {"is_following", 0}, {"is_follow", 1}},
                        {{"uid", "3"}, {"nickname", "小明"}, {"sex", 0}, {"shows", 7}, {"is_following", 1}, {"is_follow", 1}}});
}

class OlderUserSearchTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerPeopleRoutes();
    }
    std::shared_ptr<SearchUserViewController> openList(const std::string& keyword) {
        auto screen = std::make_shared<SearchUserViewController>();
        screen->keyWord = keyword;
        pushScreen(screen);
        return screen;
    }
    std::shared_ptr<SearchTableViewCell> row(const std::shared_ptr<SearchUserViewController>& screen, NSInteger index) {
        auto results = driver().find(SearchUserIds::results, screen);
        results->layoutIfNeeded();
        return std::dynamic_pointer_cast<SearchTableViewCell>(results->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 0)));
    }
    void tapVideos(const std::shared_ptr<UISegmentedControl>& control) {
        const CGRect b = control->bounds();
        driver().tapAt(control->convertPoint({b.size.width / 4, b.size.height / 2}, nullptr));
        advance(0.5);
    }
};

TEST_F(OlderUserSearchTest, FollowTitlesComeFromTheTwoFlags) {
    const std::vector<std::tuple<long, long, std::string>> cases = {{0, 0, "关注"}, {0, 1, "关注"}, {1, 0, "已关注"}, {1, 1, "相互关注"}};
    for (const auto& [following, follow, title] : cases) EXPECT_EQ(SearchTableViewCell::attentionTitle(following, follow), title);
}

TEST_F(OlderUserSearchTest, FoundUsersFillTheScreenWidthAndFollowOnlyWhenTheServerTakesIt) {
    logIn("1001");
    api().onEnvelope("search_search_user", 1, "ok", foundUsers());
    auto screen = openList("小");
    ASSERT_TRUE(runUntil([&] { return screen->userSearchArray.size() == 3; }));
    const auto sent = api().last("search_search_user");
    EXPECT_EQ(sent.param("keyword"), "小");
    EXPECT_EQ(sent.param("rows"), "100");
    EXPECT_FALSE(sent.hasParam("start"));
    EXPECT_EQ(screen->title(), "用户搜索");
    EXPECT_DOUBLE_EQ(driver().find(SearchUserIds::results, screen)->frame().size.width, 375);
    advance(1);
    EXPECT_FALSE(StatusHUD::isVisible());
    struct Expect {
        std::string gender, title;
        double buttonAlpha;
        bool shaded;
    };
    const std::vector<Expect> rows = {{"male.png", "关注", 0, true}, {"female.png", "关注", 1, false}, {"male.png", "相互关注", 1, true}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto cell = row(screen, NSInteger(i));
        ASSERT_TRUE(cell) << i;
        EXPECT_EQ(cell->genderMark->image(), UIImage::imageNamed(rows[i].gender)) << i;
        EXPECT_EQ(cell->attentionButton->currentTitle(), rows[i].title) << i;
        EXPECT_DOUBLE_EQ(cell->attentionButton->alpha(), rows[i].buttonAlpha) << i;
        EXPECT_EQ(cell->backgroundColor() == UIColor::colorWithRed(245 / 255.0, 245 / 255.0, 245 / 255.0, 1), rows[i].shaded) << i;
    }
    screenshot("older_user_search_list");

    // A refused follow returns to "关注"; a follow the server takes shows at once and stays.
    // The refusal is held back until the title shown at once has been read.
    api().onEnvelope("fans_add", 0, "不能关注");
    api().hold("fans_add");
    ASSERT_TRUE(driver().tap(row(screen, 1)->attentionButton));
    EXPECT_EQ(row(screen, 1)->attentionButton->currentTitle(), "已关注");
    ASSERT_TRUE(waitForRequest("fans_add"));
    api().release("fans_add");
    ASSERT_TRUE(runUntil([&] { return row(screen, 1)->attentionButton->currentTitle() == "关注"; }));
    api().onEnvelope("fans_add", 1, "ok");
    ASSERT_TRUE(driver().tap(row(screen, 1)->attentionButton));
    ASSERT_TRUE(waitForRequest("fans_add", 2));
    EXPECT_EQ(api().last("fans_add").param("fans_uid"), "2");
    ASSERT_TRUE(runUntil([&] { return intValue(jsonAt(*screen->userSearchArray[1], "is_following")) == 1; }));
    driver().find(SearchUserIds::results, screen)->reloadData();
    EXPECT_EQ(row(screen, 1)->attentionButton->currentTitle(), "相互关注");
    // A tap on "相互关注" sends nothing.
    ASSERT_TRUE(driver().tap(row(screen, 2)->attentionButton));
    runUntilIdle();
    EXPECT_EQ(api().count("fans_add"), 2u);

    // The avatar opens the user's page; the viewer's own opens nothing.
    ASSERT_TRUE(driver().tap(row(screen, 2)->avatarTapButton));
    advance(1);
    auto person = top<QMPersonHomePageViewController>();
    ASSERT_TRUE(person);
    EXPECT_EQ(person->userID(), "3");
    expectReleasedAfterPop(person);
    ASSERT_TRUE(driver().tap(row(screen, 0)->avatarTapButton));
    advance(1);
    EXPECT_EQ(top<SearchUserViewController>(), screen);
    // Videos pops the screen.
    tapVideos(screen->segmentControl_);
    EXPECT_NE(top<SearchUserViewController>(), screen);
    screen.reset();
}

TEST_F(OlderUserSearchTest, RefusedEmptyAndFailedSearchesSayWhy) {
    struct Case {
        std::function<void(FakeApiServer&)> reply;
        std::string error;
    };
    const std::vector<Case> cases = {
        {[](FakeApiServer& a) { a.onEnvelope("search_search_user", 0, "关键词太短", Json::array()); }, "关键词太短"},
        {[](FakeApiServer& a) { a.onEnvelope("search_search_user", 1, "没有找到用户", Json::array()); }, "没有找到用户"},
        {[](FakeApiServer& a) { a.fail("search_search_user", 500); }, "请求失败"},
    };
    for (const auto& c : cases) {
        api().clearFaults("search_search_user");
        c.reply(api());
        auto screen = openList("x");
        ASSERT_TRUE(runUntil([&] { return StatusHUD::isVisible() && StatusHUD::sharedView()->style() == StatusHUDStyle::Error; }));
        EXPECT_EQ(StatusHUD::sharedView()->status(), c.error);
        EXPECT_TRUE(screen->userSearchArray.empty());
        advance(5);
        expectReleasedAfterPop(screen);
    }
}

class UserSearchHistoryTest : public OlderUserSearchTest {
protected:
    std::shared_ptr<QMSearchUserViewController> openSearch(const Json& stored) {
        auto defaults = NSUserDefaults::standardUserDefaults();
        if (stored.is_null()) defaults->removeObjectForKey(kSearchUserRecordUserDefaults);
        else defaults->setObject(stored, kSearchUserRecordUserDefaults);
        auto screen = push<QMSearchUserViewController>();
        advance(0.5);
        return screen;
    }
    static Json stored() { return NSUserDefaults::standardUserDefaults()->arrayForKey(kSearchUserRecordUserDefaults); }
    static std::shared_ptr<QMUserListViewController> userList(const std::shared_ptr<QMSearchUserViewController>& screen) {
        return std::dynamic_pointer_cast<QMUserListViewController>(screen->userListController->screen());
    }
};

TEST_F(UserSearchHistoryTest, FiveNewestShowARepeatKeepsItsPlaceAndAnEleventhDropsTheOldest) {
    Json ten = Json::array();
    for (int i = 10; i >= 1; --i) ten.push_back("词" + std::to_string(i));
    api().onEnvelope("search_search_user", 1, "ok", Json::array({{{"uid", 9}, {"nickname", "找到的人"}}}));
    auto screen = openSearch(ten);
    auto field = driver().find(QMSearchUserIds::searchField, screen);
    auto history = driver().find(QMSearchUserIds::history, screen);
    auto historyList = driver().find(QMSearchUserIds::historyList, screen);
    EXPECT_FALSE(history->isHidden());
    EXPECT_EQ(historyList->numberOfRowsInSection(0), 5);
    EXPECT_EQ(historyList->tableFooterView(), screen->clearFooterView);
    EXPECT_TRUE(field->isFirstResponder());
    screenshot("older_user_search_history");

    // A repeated keyword searches and stays where it is.
    driver().type(field, "词3");
    driver().pressReturn(field);
    EXPECT_TRUE(history->isHidden());
    EXPECT_EQ(stored(), ten);
    ASSERT_TRUE(runUntil([&] { return userList(screen)->userArray.size() == 1; }));
    EXPECT_EQ(api().last("search_search_user").param("keyword"), "词3");
    // A new keyword goes to the front and the oldest of ten leaves.
    field->setText("");
    driver().type(field, " 新词 ");
    const auto searches = api().count("search_search_user");
    driver().pressReturn(field);
    ASSERT_TRUE(waitForRequest("search_search_user", searches + 1));
    ASSERT_EQ(stored().size(), 10u);
    EXPECT_EQ(stored()[0], "新词");
    EXPECT_EQ(stored()[9], "词2");
    // A blank keyword does nothing, whether of plain or of full-width spaces.
    const auto asked = api().count("search_search_user");
    for (const char* blank : {"   ", "\u3000\u3000", " \u3000\t"}) {
        SCOPED_TRACE(blank);
        field->setText("");
        driver().type(field, blank);
        driver().pressReturn(field);
        runUntilIdle();
        EXPECT_EQ(stored()[0], "新词");
        EXPECT_EQ(api().count("search_search_user"), asked);
    }
    // Full-width spaces around a keyword are trimmed too.
    field->setText("");
    driver().type(field, "\u3000老朋友\u3000");
    driver().pressReturn(field);
    ASSERT_TRUE(waitForRequest("search_search_user", asked + 1));
    EXPECT_EQ(api().last("search_search_user").param("keyword"), "老朋友");
    EXPECT_EQ(stored()[0], "老朋友");
    expectReleasedAfterPop(screen);
}

TEST_F(UserSearchHistoryTest, ARowSearchesItsKeywordAndAnEmptiedFieldBringsTheHistoryBack) {
    api().onEnvelope("search_search_user", 1, "ok", Json::array({{{"uid", 9}, {"nickname", "找到的人"}}}));
    auto screen = openSearch(Json::array({"甲", "乙"}));
    auto field = driver().find(QMSearchUserIds::searchField, screen);
    auto history = driver().find(QMSearchUserIds::history, screen);
    auto historyList = driver().find(QMSearchUserIds::historyList, screen);
    ASSERT_TRUE(driver().tapText("乙"));
    ASSERT_TRUE(runUntil([&] { return userList(screen)->userArray.size() == 1; }));
    EXPECT_EQ(field->text(), "乙");
    EXPECT_TRUE(history->isHidden());
    EXPECT_EQ(stored(), Json::array({"甲", "乙"}));
    // Emptying the field clears the found users and shows the history.
    driver().deleteBackward(field, 1);
    EXPECT_TRUE(userList(screen)->userArray.empty());
    EXPECT_FALSE(history->isHidden());
    EXPECT_TRUE(screen->showSearchRecord);
    // Clearing removes the stored history and the footer.
    ASSERT_TRUE(driver().tapText("清空历史记录"));
    EXPECT_TRUE(stored().is_null() || stored().empty());
    EXPECT_EQ(historyList->numberOfRowsInSection(0), 0);
    EXPECT_NE(historyList->tableFooterView(), screen->clearFooterView);
    // Videos pops the screen.
    tapVideos(screen->segmentControl_);
    EXPECT_NE(top<QMSearchUserViewController>(), screen);
}

TEST_F(UserSearchHistoryTest, EveryPushAndPopOverTheSearchScales) {
    auto appDelegate = std::make_shared<UINavigationControllerDelegate>();
    navigation()->delegate = appDelegate;
    api().onEnvelope("search_search_user", 1, "ok", Json::array({{{"uid", 9}, {"nickname", "找到的人"}}}));
    api().onEnvelope("member_index", 1, "ok", Json{{"uid", "9"}, {"nickname", "找到的人"}});
    auto screen = openSearch(Json::array({"甲"}));
    ASSERT_TRUE(driver().tapText("甲"));
    ASSERT_TRUE(runUntil([&] { return userList(screen)->userArray.size() == 1; }));
    driver().runUntilIdle();

    // The person page grows from the middle of the stack's view and shrinks back into it.
    LogLines log;
    ASSERT_TRUE(driver().tapText("找到的人"));
    auto person = top<QMPersonHomePageViewController>();
    ASSERT_TRUE(person);
    EXPECT_EQ(log.containing("touchedCellCenter"), std::vector<std::string>{"touchedCellCenter  \n{187.5, 333.5}"});
    advance(0.45);
    EXPECT_EQ(person->view()->transform(), CGAffineTransformIdentity);
    navigation()->popViewControllerAnimated(true);
    advance(0.45);
    EXPECT_EQ(person->view()->transform(), CGAffineTransformMakeScale(0, 0));
    EXPECT_EQ(top<QMSearchUserViewController>(), screen);

    // Its own pop scales too; the stack's delegate is back afterwards.
    navigation()->popViewControllerAnimated(true);
    advance(0.45);
    EXPECT_EQ(screen->view()->transform(), CGAffineTransformMakeScale(0, 0));
    advance(0.1);
    EXPECT_NE(top<QMSearchUserViewController>(), screen);
    EXPECT_EQ(navigation()->delegate.lock(), appDelegate);
}

}  // namespace
