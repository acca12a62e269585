// The join setting and the nickname in the group: what each saves, and what refusals and
// failures leave behind.
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "src/groups/discovery/QMEnterGroupSettingViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/members/EditNameViewController.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/src/groups/GroupsTestSupport.h"

namespace {
class NameReceiver : public Object, public editNameDelegate {
public:
    std::vector<std::string> names;
    std::function<bool()> stillShown;
    std::vector<bool> shownWhenTold;
    void editNameSuccess(const std::string& name) override {
        names.push_back(name);
        if (stillShown) shownWhenTold.push_back(stillShown());
    }
};
}  // namespace

class GroupSettingsTest : public GroupsTest {
protected:
    void SetUp() override {
        GroupsTest::SetUp();
        logIn("1001", false);
    }
    std::shared_ptr<QMEnterGroupSettingViewController> openJoinSetting(const Json& joinSet) {
        auto screen = std::make_shared<QMEnterGroupSettingViewController>();
        screen->groupModel = QMModelAdapter::modelOfClass<QMHotGroupModel>(groupJson({{"join_set", joinSet}}));
        pushScreen(screen);
        return screen;
    }
    // The row whose check is on (-1: none).
    NSInteger checkedRow(const std::shared_ptr<QMEnterGroupSettingViewController>& screen) {
        auto table = driver().find(QMEnterGroupSettingIds::table, screen);
        for (NSInteger row = 0; row < table->numberOfRowsInSection(0); ++row) {
            auto cell = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
            if (cell && driver().find(QMEnterGroupSettingIds::check, cell)->isSelected()) return row;
        }
        return -1;
    }
};

TEST_F(GroupSettingsTest, JoinSettingOpensOnTheRowOfTheGroupsValue) {
    struct Case { Json joinSet; NSInteger row; const char* field; bool editing; };
    const Case cases[] = {{"5", 1, "5", true}, {"-1", 0, "0", false}, {"-2", 3, "0", false},
                          {"0", 1, "0", true}, {"-3", -1, "0", false}, {nullptr, 1, "", true}};
    for (const auto& c : cases) {
        auto screen = openJoinSetting(c.joinSet);
        EXPECT_EQ(checkedRow(screen), c.row) << c.joinSet.dump();
        EXPECT_EQ(driver().find(QMEnterGroupSettingIds::countField, screen)->text(), c.field) << c.joinSet.dump();
        EXPECT_EQ(driver().find(QMEnterGroupSettingIds::countField, screen)->isFirstResponder(), c.editing) << c.joinSet.dump();
        if (c.joinSet == Json("5")) screenshot("group_join_setting");
        // Leaving with the value the group has sends nothing.
        ASSERT_TRUE(tapBack());
        driver().runUntilIdle();
        EXPECT_EQ(api().count(QMGroupEndpoints::editInfo), 0u) << c.joinSet.dump();
        EXPECT_NE(top<QMEnterGroupSettingViewController>(), screen);
        expectReleasedAfterPop(screen);
    }
}

TEST_F(GroupSettingsTest, JoinSettingSavesWhatTheScreenShows) {
    struct Case {
        const char* name;
        Json joinSet;
        std::function<void(GroupSettingsTest&, QMEnterGroupSettingViewController&)> act;
        long sent;
    };
    const std::vector<Case> cases = {
        {"nobody", "-1", [](auto& t, auto&) { ASSERT_TRUE(t.driver().tapText("不允许任何人加入")); }, -2},
        {"anyone", "3", [](auto& t, auto&) { ASSERT_TRUE(t.driver().tapText("允许任何人加入")); }, -1},
        {"four digits", "0", [](auto& t, auto&) {
             auto count = t.driver().findOne(QMEnterGroupSettingIds::countField);
             t.driver().deleteBackward(count, 1);
             t.driver().type(count, "1234");
         }, 123},
        {"anyone, then the number", "-2", [](auto& t, auto&) {
             ASSERT_TRUE(t.driver().tapText("允许任何人加入"));
             ASSERT_TRUE(t.driver().tap(t.driver().findOne(QMEnterGroupSettingIds::countField)));   // checks verification with the number shown
         }, 0},
        {"verification keeps the number shown", "-1", [](auto& t, auto&) {
             t.driver().type(t.driver().findOne(QMEnterGroupSettingIds::countField), "2");
             ASSERT_TRUE(t.driver().tapText("需要身份验证"));
         }, 2},
    };
    for (const auto& c : cases) {
        api().clearLog();
        api().onEnvelope(QMGroupEndpoints::editInfo, 1, "ok");
        auto screen = openJoinSetting(c.joinSet);
        c.act(*this, *screen);
        ASSERT_TRUE(tapBack()) << c.name;
        ASSERT_TRUE(waitForRequest("group_editInfo")) << c.name;
        const auto sent = api().last(QMGroupEndpoints::editInfo);
        EXPECT_EQ(sent.param("id"), "501") << c.name;
        EXPECT_EQ(sent.param("join_set"), std::to_string(c.sent)) << c.name;
        ASSERT_TRUE(runUntil([&] { return top<QMEnterGroupSettingViewController>() != screen; })) << c.name;
        expectReleasedAfterPop(screen);
    }
}

TEST_F(GroupSettingsTest, JoinSettingShowsARefusalAndLeavesAfterAReportedFailure) {
    api().onEnvelope(QMGroupEndpoints::editInfo, 0, "没有权限修改");
    auto screen = openJoinSetting("-1");
    ASSERT_TRUE(driver().tapText("不允许任何人加入"));
    ASSERT_TRUE(tapBack());
    ASSERT_TRUE(runUntil([&] { return driver().findText("没有权限修改") != nullptr; }));
    EXPECT_EQ(top<QMEnterGroupSettingViewController>(), screen);
    EXPECT_EQ(checkedRow(screen), 3);   // the choice is kept

    driver().advance(3);
    api().fail(QMGroupEndpoints::editInfo, 500);
    ASSERT_TRUE(tapBack());
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络连接失败") != nullptr; }));
    EXPECT_EQ(top<QMEnterGroupSettingViewController>(), screen);
    EXPECT_EQ(api().count(QMGroupEndpoints::editInfo), 2u);

    // After the reported failure the next back tap leaves without another request.
    driver().advance(3);
    ASSERT_TRUE(tapBack());
    driver().runUntilIdle();
    EXPECT_EQ(api().count(QMGroupEndpoints::editInfo), 2u);
    EXPECT_NE(top<QMEnterGroupSettingViewController>(), screen);
    expectReleasedAfterPop(screen);
}

TEST_F(GroupSettingsTest, NicknameIsHeldToTwentyUnitsAndCutsNeverSplitACharacter) {
    struct Case { const char* typed; const char* kept; bool hint; };
    const Case cases[] = {
        {"一二三四五六七八九十", "一二三四五六七八九十", false},
        {"一二三四五六七八九十十一", "一二三四五六七八九十", true},
        {"abcdefghijklmnopqrst", "abcdefghijklmnopqrst", false},
        {"abcdefghijklmnopqrstu", "abcdefghijklmnopqrst", true},
        {"一二三四五六七八九a😀", "一二三四五六七八九a", true},
        {"一二三四五六七八九😀", "一二三四五六七八九😀", false},
        {"a b,c", "a b,c", false},
    };
    for (const auto& c : cases) {
        auto screen = std::make_shared<EditNameViewController>();
        screen->groupId = "501";
        pushScreen(screen);
        driver().type(driver().find(EditNameIds::field, screen), c.typed);
        EXPECT_EQ(driver().find(EditNameIds::field, screen)->text(), c.kept) << c.typed;
        EXPECT_EQ(driver().findText("已超出字符限制") != nullptr, c.hint) << c.typed;
        driver().advance(3);
        navigation()->popToRootViewControllerAnimated(false);
        expectReleasedAfterPop(screen);
    }
}

TEST_F(GroupSettingsTest, NicknameConfirmsOnlyANameAndHandsBackWhatWasSent) {
    auto receiver = std::make_shared<NameReceiver>();
    auto screen = std::make_shared<EditNameViewController>();
    screen->groupId = "501";
    screen->editnameDelegate = receiver;
    pushScreen(screen);
    ASSERT_TRUE(driver().has(EditNameIds::saveButton));
    EXPECT_FALSE(driver().findOne(EditNameIds::saveButton)->isEnabled());   // an empty name cannot be confirmed
    driver().type(driver().find(EditNameIds::field, screen), "小明");
    EXPECT_TRUE(driver().findOne(EditNameIds::saveButton)->isEnabled());
    screenshot("group_nickname");

    api().onEnvelope(QMGroupEndpoints::editNickname, 0, "昵称含有敏感词");
    ASSERT_TRUE(driver().tap(driver().findOne(EditNameIds::saveButton)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("昵称含有敏感词") != nullptr; }));
    EXPECT_TRUE(receiver->names.empty());

    driver().advance(3);
    api().on(QMGroupEndpoints::editNickname, Json{{"status", 0}});
    ASSERT_TRUE(driver().tap(driver().findOne(EditNameIds::saveButton)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("修改出错,请重新尝试!") != nullptr; }));

    driver().advance(3);
    api().fail(QMGroupEndpoints::editNickname, 500);
    ASSERT_TRUE(driver().tap(driver().findOne(EditNameIds::saveButton)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("加载失败") != nullptr; }));

    driver().advance(3);
    api().clearFaults(QMGroupEndpoints::editNickname);
    api().onEnvelope(QMGroupEndpoints::editNickname, 1, "", Json{{"nickname", "服务器的名字"}});
    receiver->stillShown = [&] { return top<EditNameViewController>() == screen; };
    ASSERT_TRUE(driver().tap(driver().findOne(EditNameIds::saveButton)));
    ASSERT_TRUE(runUntil([&] { return receiver->names.size() == 1; }));
    EXPECT_EQ(receiver->names[0], "小明");
    EXPECT_EQ(receiver->shownWhenTold, std::vector<bool>{true});
    const auto sent = api().last(QMGroupEndpoints::editNickname);
    EXPECT_EQ(sent.param("group_id"), "501");
    EXPECT_EQ(sent.param("nickname"), "小明");
    ASSERT_TRUE(runUntil([&] { return top<EditNameViewController>() != screen; }));
    driver().advance(1);
    EXPECT_FALSE(driver().has(EditNameIds::saveButton));
}
