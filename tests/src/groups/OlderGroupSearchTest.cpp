// The older group search: hot words laid out in lines, a word or a typed keyword searching up to
// 50 groups, the two states following the field, no-match, refused and failed replies, rows
// opening the profile.
#include "platform/core/Utf16.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/CALayer.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/foundation/controls/MoreButton.h"
#include "src/groups/discovery/QMGroupJoinApplyViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/discovery/SearchGroupViewController.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/src/groups/GroupsTestSupport.h"

namespace {
Json searchedGroups(int count, const std::string& prefix) {
    Json groups = Json::array();
    for (int i = 1; i <= count; ++i)
        groups.push_back({{"id", std::to_string(800 + i)},
                          {"uid", "9"},
                          {"name", prefix + std::to_string(i)},
                          {"image", ""},
                          {"info", "一起读英语"},
                          {"cur_num", 12},
                          {"limit_num", 100},
                          {"weekliveness", 321}});
    return groups;
}
}  // namespace

class OlderGroupSearchTest : public GroupsTest {
public:
    using GroupsTest::api;
protected:
    void SetUp() override {
        GroupsTest::SetUp();
        logIn("1001", false);
        api().onEnvelope(QMGroupEndpoints::hotWords, 1, "", Json::array({"晨读", "英语配音", "四六级"}));
        api().onEnvelope(QMGroupEndpoints::searchGroups, 1, "", searchedGroups(3, "晨读小组"));
    }
    std::shared_ptr<SearchGroupViewController> open() {
        auto screen = std::make_shared<SearchGroupViewController>();
        screen->setTitle("搜索小组");
        pushScreen(screen);
        runUntil([&] { return !driver().findAll(SearchGroupIds::hotGroups, screen->view()).empty(); });
        driver().runUntilIdle();
        return screen;
    }
    std::vector<std::shared_ptr<MoreButton>> wordButtons(const std::shared_ptr<SearchGroupViewController>& screen) {
        std::vector<std::shared_ptr<MoreButton>> out;
        for (const auto& v : driver().find(SearchGroupIds::hotGroups, screen)->subviews())
            if (auto b = std::dynamic_pointer_cast<MoreButton>(v)) out.push_back(b);
        return out;
    }
    bool showsResults(const std::shared_ptr<SearchGroupViewController>& screen) {
        return !driver().find(CommonViewControllerIds::table, screen)->isHidden() && driver().find(SearchGroupIds::hotGroups, screen)->isHidden();
    }
};

TEST_F(OlderGroupSearchTest, HotWordsAreLaidOutInLinesThatWrap) {
    // Every character advances its font size, so a word of n characters in 13 points is 13n wide.
    TextMeasurer::setCurrent(std::make_shared<FixedAdvanceTextMeasurer>(1.0));
    api().onEnvelope(QMGroupEndpoints::hotWords, 1, "", Json::array({"abc", "abcdefghijkl", "abcd", "abcdefghijklmnopqrstu"}));
    auto screen = open();
    TextMeasurer::resetToDefault();
    const auto buttons = wordButtons(screen);
    ASSERT_EQ(buttons.size(), 4u);
    // 39 wide: +35; 156 wide: +55; the third passes the 375-point edge and starts a line 23
    // lower; the fourth (273 wide) does not fit after it either.
    EXPECT_EQ(buttons[0]->frame(), CGRectMake(20, 30, 74, 20));
    EXPECT_EQ(buttons[1]->frame(), CGRectMake(104, 30, 211, 20));
    EXPECT_EQ(buttons[2]->frame(), CGRectMake(20, 53, 87, 20));
    EXPECT_EQ(buttons[3]->frame(), CGRectMake(20, 76, 328, 20));
    EXPECT_EQ(driver().find(SearchGroupIds::hotGroups, screen)->frame(), CGRectMake(0, 50, 375, 106));
    EXPECT_EQ(buttons[1]->info, "abcdefghijkl");
    EXPECT_EQ(buttons[1]->layer().cornerRadius, 10);
    EXPECT_TRUE(driver().findText("热门搜索"));
    EXPECT_TRUE(driver().find(CommonViewControllerIds::searchField, screen)->isFirstResponder());
}

TEST_F(OlderGroupSearchTest, NoHotWordsLeaveAShortPanelAndAFailureSaysSo) {
    api().onEnvelope(QMGroupEndpoints::hotWords, 1, "", Json::array());
    auto screen = open();
    EXPECT_EQ(driver().find(SearchGroupIds::hotGroups, screen)->frame().size.height, 60);
    EXPECT_TRUE(wordButtons(screen).empty());
    navigation()->popToRootViewControllerAnimated(false);
    expectReleasedAfterPop(screen);

    api().fail(QMGroupEndpoints::hotWords, 500);
    auto failed = std::make_shared<SearchGroupViewController>();
    pushScreen(failed);
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络请求有误！") != nullptr; }));
    EXPECT_TRUE(driver().findAll(SearchGroupIds::hotGroups, failed->view()).empty());
    StatusHUD::dismiss();
}

TEST_F(OlderGroupSearchTest, AHotWordSearchesWithoutFillingTheField) {
    auto screen = open();
    screenshot("older_group_search_hot_words");
    ASSERT_TRUE(driver().tapText("英语配音"));
    ASSERT_TRUE(runUntil([&] { return driver().find(CommonViewControllerIds::table, screen)->numberOfRowsInSection(0) == 3; }));
    driver().runUntilIdle();
    const auto sent = api().last(QMGroupEndpoints::searchGroups);
    EXPECT_EQ(sent.param("keywords"), "英语配音");
    EXPECT_EQ(sent.param("start"), "0");
    EXPECT_EQ(sent.param("rows"), "50");
    EXPECT_EQ(driver().find(CommonViewControllerIds::searchField, screen)->text(), "");
    EXPECT_TRUE(showsResults(screen));
    EXPECT_TRUE(driver().findText("晨读小组1"));
    EXPECT_TRUE(driver().findText("12/100"));
    EXPECT_TRUE(driver().findText("321"));
    screenshot("older_group_search_results");
}

TEST_F(OlderGroupSearchTest, TypedKeywordsSearchAndASecondSearchReplacesTheRows) {
    auto screen = open();
    // Nothing typed: the button sends nothing.
    ASSERT_TRUE(driver().tap(driver().find([&](const UIView& v) {
        return dynamic_cast<const UIButton*>(&v) && !dynamic_cast<const MoreButton*>(&v) && v.isDescendantOfView(screen->view()) &&
               !v.isDescendantOfView(driver().find(SearchGroupIds::hotGroups, screen));
    })));
    driver().advance(1);
    EXPECT_EQ(api().count(QMGroupEndpoints::searchGroups), 0u);

    driver().type(driver().find(CommonViewControllerIds::searchField, screen), "晨读");
    driver().pressReturn(driver().find(CommonViewControllerIds::searchField, screen));
    ASSERT_TRUE(runUntil([&] { return driver().find(CommonViewControllerIds::table, screen)->numberOfRowsInSection(0) == 3; }));
    EXPECT_EQ(api().last(QMGroupEndpoints::searchGroups).param("keywords"), "晨读");
    EXPECT_TRUE(showsResults(screen));

    api().onEnvelope(QMGroupEndpoints::searchGroups, 1, "", searchedGroups(2, "口语小组"));
    driver().type(driver().find(CommonViewControllerIds::searchField, screen), "口语");
    driver().pressReturn(driver().find(CommonViewControllerIds::searchField, screen));
    ASSERT_TRUE(runUntil([&] {
        driver().runUntilIdle();
        return driver().findText("口语小组1") != nullptr;
    }));
    EXPECT_EQ(driver().find(CommonViewControllerIds::table, screen)->numberOfRowsInSection(0), 2);
    EXPECT_FALSE(driver().findText("晨读小组1"));

    // An emptied field brings the hot words back.
    driver().deleteBackward(driver().find(CommonViewControllerIds::searchField, screen), Utf16::length(driver().find(CommonViewControllerIds::searchField, screen)->text()));
    driver().type(driver().find(CommonViewControllerIds::searchField, screen), "x");
    EXPECT_FALSE(showsResults(screen));
    EXPECT_TRUE(driver().find(CommonViewControllerIds::table, screen)->isHidden());

    // A row opens the group's profile.
    driver().deleteBackward(driver().find(CommonViewControllerIds::searchField, screen), 1);
    driver().type(driver().find(CommonViewControllerIds::searchField, screen), "口语");
    driver().pressReturn(driver().find(CommonViewControllerIds::searchField, screen));
    ASSERT_TRUE(runUntil([&] { return showsResults(screen); }));
    driver().runUntilIdle();
    ASSERT_TRUE(driver().tapText("口语小组2"));
    driver().advance(1);
    auto profile = top<QMGroupJoinApplyViewController>();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->model->identifier, "802");
    EXPECT_EQ(profile->model->groupName, "口语小组2");
}

TEST_F(OlderGroupSearchTest, NoMatchesRefusalsAndFailuresSayWhy) {
    auto screen = open();
    ASSERT_TRUE(driver().tapText("晨读"));
    ASSERT_TRUE(runUntil([&] { return driver().find(CommonViewControllerIds::table, screen)->numberOfRowsInSection(0) == 3; }));
    driver().advance(3);

    struct Case { const char* name; std::function<void(OlderGroupSearchTest&)> arrange; const char* text; NSInteger rows; };
    const Case cases[] = {
        {"no match", [](auto& t) { t.api().onEnvelope(QMGroupEndpoints::searchGroups, 1, "", Json::array()); }, "没有相关小组", 0},
        {"refused", [](auto& t) { t.api().onEnvelope(QMGroupEndpoints::searchGroups, 0, "搜索太频繁"); }, "搜索太频繁", 0},
        {"failed", [](auto& t) { t.api().fail(QMGroupEndpoints::searchGroups, 500); }, "加载失败", 0},
    };
    for (const auto& c : cases) {
        c.arrange(*this);
        // Back in the empty field, the hot words show again.
        ASSERT_TRUE(driver().tap(driver().find(CommonViewControllerIds::searchField, screen)));
        EXPECT_FALSE(driver().find(SearchGroupIds::hotGroups, screen)->isHidden());
        ASSERT_TRUE(driver().tapText("四六级")) << c.name;
        ASSERT_TRUE(runUntil([&] { return driver().findText(c.text) != nullptr; })) << c.name;
        driver().runUntilIdle();
        EXPECT_EQ(driver().find(CommonViewControllerIds::table, screen)->numberOfRowsInSection(0), c.rows) << c.name;
        driver().advance(3);
    }
}

TEST_F(OlderGroupSearchTest, StoredGroupsOfTheUserAreMatchedById) {
    auto screen = open();
    NSUserDefaults::standardUserDefaults()->setObject(
        Json{{"Userdefalt_key_localGroupsArray", Json::array({{{"id", "801"}}, {{"id", 902}}})}}, "1001_");
    struct Case { Json group; bool stored; };
    const Case cases[] = {{{{"id", "801"}}, true}, {{{"id", "902"}}, true}, {{{"id", "803"}}, false}, {Json::object(), false}};
    for (const auto& c : cases) EXPECT_EQ(screen->pipeiwithDict(c.group), c.stored) << c.group.dump();
    NSUserDefaults::standardUserDefaults()->removeObjectForKey("1001_");
    EXPECT_FALSE(screen->pipeiwithDict({{"id", "801"}}));
}
