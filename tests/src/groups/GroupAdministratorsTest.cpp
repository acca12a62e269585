// Administrators: the list for the leader and for others, removal, adding members as
// administrators and the title with its weighted limit.
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/foundation/controls/MoreButton.h"
#include "src/groups/members/AddManViewController.h"
#include "src/groups/members/GroupMangerViewController.h"
#include "src/groups/members/ModifyNameViewController.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/src/groups/GroupsTestSupport.h"

class GroupAdministratorsTest : public GroupsTest {
protected:
    void SetUp() override {
        GroupsTest::SetUp();
        logIn("2001", false);
        Json managers = membersJson(3);
        managers.erase(2);   // the leader and one administrator
        api().onEnvelope(QMGroupEndpoints::memberList, 1, "", managers);
    }
    std::shared_ptr<GroupMangerViewController> openList(const std::string& level) {
        auto screen = std::make_shared<GroupMangerViewController>();
        screen->level = level;
        screen->groupid = "501";
        screen->setTitle("小组管理员");
        pushScreen(screen);
        runUntil([&] { return driver().find(GroupMangerIds::table, screen)->userInteractionEnabled; });
        return screen;
    }
};

TEST_F(GroupAdministratorsTest, OnlyTheLeaderGetsTheControls) {
    for (const char* level : {"1", "2", "3"}) {
        auto screen = openList(level);
        const bool leader = std::string(level) == "1";
        EXPECT_EQ(api().last(QMGroupEndpoints::memberList).param("type"), "manager");
        EXPECT_EQ(driver().find(GroupMangerIds::table, screen)->numberOfRowsInSection(0), leader ? 3 : 2) << level;
        EXPECT_EQ(driver().findText("添加管理员") != nullptr, leader) << level;
        EXPECT_EQ(driver().findText("修改头衔") != nullptr, leader) << level;
        EXPECT_TRUE(driver().findText("副组长")) << level;
        EXPECT_TRUE(screen->navigationItem()->rightBarButtonItem() != nullptr);   // the viewer is the leader in the reply
        EXPECT_FALSE(screen->tableViewCanEditRowAtIndexPath(*driver().find(GroupMangerIds::table, screen), NSIndexPath::indexPathForRow(0, 0)).value_or(true));
        EXPECT_EQ(screen->tableViewCanEditRowAtIndexPath(*driver().find(GroupMangerIds::table, screen), NSIndexPath::indexPathForRow(1, 0)).value_or(false), leader);
        if (leader) screenshot("group_administrators");
        navigation()->popToRootViewControllerAnimated(false);
        expectReleasedAfterPop(screen);
    }
}

TEST_F(GroupAdministratorsTest, AnAdministratorLeavesOnlyWhenTheServerConfirms) {
    auto screen = openList("1");
    ASSERT_TRUE(driver().find(GroupMangerIds::table, screen)->showSwipeActionsForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    api().onEnvelope(QMGroupEndpoints::deleteAdmin, 0, "操作过于频繁");
    ASSERT_TRUE(driver().tapText("Delete") || driver().tapText("删除"));
    ASSERT_TRUE(runUntil([&] { return driver().findText("操作过于频繁") != nullptr; }));
    EXPECT_EQ(driver().find(GroupMangerIds::table, screen)->numberOfRowsInSection(0), 3);   // both, and the add row
    EXPECT_EQ(api().last(QMGroupEndpoints::deleteAdmin).param("admin_uid"), "2002");

    driver().advance(3);
    api().onEnvelope(QMGroupEndpoints::deleteAdmin, 1, "ok");
    ASSERT_TRUE(driver().find(GroupMangerIds::table, screen)->showSwipeActionsForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(driver().tapText("Delete") || driver().tapText("删除"));
    ASSERT_TRUE(runUntil([&] { return driver().find(GroupMangerIds::table, screen)->numberOfRowsInSection(0) == 2; }));
    EXPECT_EQ(driver().find(GroupMangerIds::table, screen)->numberOfRowsInSection(0), 2);
}

TEST_F(GroupAdministratorsTest, AddingTicksPlainMembersAndSendsThemOnce) {
    auto list = openList("1");
    api().onEnvelope(QMGroupEndpoints::memberList, 1, "", membersJson(5));
    ASSERT_TRUE(driver().tapText("添加管理员"));
    driver().runUntilIdle();
    auto add = top<AddManViewController>();
    ASSERT_TRUE(add);
    ASSERT_TRUE(runUntil([&] { return driver().find(AddManIds::table, add)->numberOfRowsInSection(0) == 2; }));
    driver().runUntilIdle();
    auto save = driver().findOne(AddManIds::saveButton);
    ASSERT_TRUE(save);
    EXPECT_FALSE(save->isEnabled());
    // The members ticked in the grid.
    auto ticked = [&] {
        std::size_t n = 0;
        for (const auto& mark : driver().findAll(AddManIds::mark, add->view()))
            n += !mark->isHidden() && mark->image() && mark->image()->name() == "选中";
        return n;
    };
    auto photoOf = [&](const char* nickname) -> std::shared_ptr<UIView> {
        for (auto& cell : driver().findAllOf<AddMemberListCell>()) {
            for (std::size_t i = 0; i < cell->photoArr.size(); ++i) {
                if (cell->photoArr[i].value("nickname", "") == nickname) return cell->photos[i];
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(driver().tap(photoOf("成员1")));   // the leader cannot be ticked
    EXPECT_EQ(ticked(), 0u);
    ASSERT_TRUE(driver().tap(photoOf("成员4")));
    ASSERT_TRUE(driver().tap(photoOf("成员4")));   // ticked and unticked
    EXPECT_EQ(ticked(), 0u);
    EXPECT_FALSE(save->isEnabled());
    ASSERT_TRUE(driver().tap(photoOf("成员5")));
    ASSERT_TRUE(driver().tap(photoOf("成员3")));
    EXPECT_EQ(ticked(), 2u);
    EXPECT_TRUE(save->isEnabled());

    api().onEnvelope(QMGroupEndpoints::addAdmin, 0, "管理员人数已满");
    ASSERT_TRUE(driver().tap(save));
    ASSERT_TRUE(runUntil([&] { return driver().findText("管理员人数已满") != nullptr; }));
    EXPECT_EQ(top<AddManViewController>(), add);
    EXPECT_EQ(ticked(), 2u);
    EXPECT_EQ(api().last(QMGroupEndpoints::addAdmin).param("admin_uid"), "2005,2003");

    driver().advance(3);
    api().fail(QMGroupEndpoints::addAdmin, 500);
    ASSERT_TRUE(driver().tap(save));
    ASSERT_TRUE(runUntil([&] { return driver().findText("加载失败") != nullptr; }));
    EXPECT_EQ(ticked(), 2u);

    driver().advance(3);
    api().clearFaults(QMGroupEndpoints::addAdmin);
    api().onEnvelope(QMGroupEndpoints::addAdmin, 1, "ok");
    ASSERT_TRUE(driver().tap(save));
    save.reset();
    ASSERT_TRUE(runUntil([&] { return top<GroupMangerViewController>() == list; }));
    EXPECT_EQ(api().last(QMGroupEndpoints::addAdmin).param("group_id"), "501");
    expectReleasedAfterPop(add);
}

TEST_F(GroupAdministratorsTest, TitleIsHeldToTwelveUnitsAndSaved) {
    struct Case { const char* typed; const char* kept; bool hint; };
    const Case cases[] = {
        {"班长", "班长", false},
        {"abcdefghijkl", "abcdefghijkl", false},
        {"abcdefghijklm", "abcdefghijkl", true},
        {"一二三四五六七", "一二三四五六", true},
        {"一二三四五a六", "一二三四五a", true},
        {"一二三四五😀", "一二三四五😀", false},
        {"一二三四五a😀", "一二三四五a", true},
    };
    for (const auto& c : cases) {
        auto screen = std::make_shared<ModifyNameViewController>();
        screen->groupid = "501";
        screen->groupUid = "2002";
        pushScreen(screen);
        EXPECT_FALSE(driver().findOne(ModifyNameIds::saveButton)->isEnabled());
        driver().type(driver().find(ModifyNameIds::field, screen), c.typed);
        EXPECT_EQ(driver().find(ModifyNameIds::field, screen)->text(), c.kept) << c.typed;
        EXPECT_EQ(driver().findText("已超出字符限制") != nullptr, c.hint) << c.typed;
        EXPECT_TRUE(driver().findOne(ModifyNameIds::saveButton)->isEnabled());
        driver().advance(3);
        navigation()->popToRootViewControllerAnimated(false);
        expectReleasedAfterPop(screen);
    }

    auto screen = std::make_shared<ModifyNameViewController>();
    screen->groupid = "501";
    screen->groupUid = "2002";
    screen->rank = "副组长";
    pushScreen(screen);
    driver().deleteBackward(driver().find(ModifyNameIds::field, screen), 3);
    EXPECT_FALSE(driver().findOne(ModifyNameIds::saveButton)->isEnabled());
    driver().type(driver().find(ModifyNameIds::field, screen), "班委");
    api().onEnvelope(QMGroupEndpoints::modifyRank, 0, "头衔不合法");
    ASSERT_TRUE(driver().tap(driver().findOne(ModifyNameIds::saveButton)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("头衔不合法") != nullptr; }));
    driver().advance(3);
    api().onEnvelope(QMGroupEndpoints::modifyRank, 1, "ok");
    ASSERT_TRUE(driver().tap(driver().findOne(ModifyNameIds::saveButton)));
    ASSERT_TRUE(waitForRequest("groupMember_modify_rank", 2));
    ASSERT_TRUE(runUntil([&] { return top<ModifyNameViewController>() != screen; }));
    // The success HUD shows over the screen the user returns to, then hides itself.
    driver().advance(0.5);
    EXPECT_TRUE(StatusHUD::isVisible());
    auto success = driver().findText("修改成功");
    ASSERT_TRUE(success);
    EXPECT_TRUE(driver().isVisible(success));
    screenshot("group_title_saved");
    driver().advance(2);
    EXPECT_FALSE(StatusHUD::isVisible());
    EXPECT_FALSE(driver().findText("修改成功"));
    const auto sent = api().last(QMGroupEndpoints::modifyRank);
    EXPECT_EQ(sent.param("rank"), "班委");
    EXPECT_EQ(sent.param("group_uid"), "2002");
    EXPECT_EQ(sent.param("group_id"), "501");

    // A failed request keeps the screen and the text.
    driver().advance(3);
    api().fail(QMGroupEndpoints::modifyRank, 500);
    auto again = std::make_shared<ModifyNameViewController>();
    again->groupid = "501";
    pushScreen(again);
    driver().type(driver().find(ModifyNameIds::field, again), "班委");
    ASSERT_TRUE(driver().tap(driver().findOne(ModifyNameIds::saveButton)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("修改失败") != nullptr; }));
    EXPECT_EQ(top<ModifyNameViewController>(), again);
    EXPECT_EQ(driver().find(ModifyNameIds::field, again)->text(), "班委");
}
