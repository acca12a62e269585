// The members grid: its tiles for each role, the delete mode and removals, and the person page.
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "src/groups/members/QMGroupMemberService.h"
#include "src/groups/members/QMGroupMemberViewController.h"
#include "src/groups/members/SelectMemberViewController.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "tests/src/groups/GroupsTestSupport.h"

class GroupMembersTest : public GroupsTest {
protected:
    std::shared_ptr<QMGroupMemberViewController> openGrid(const std::string& level, int members = 5) {
        auto grid = std::make_shared<QMGroupMemberViewController>();
        grid->groupId = "501";
        grid->level = level;
        grid->memberArray = *QMModelAdapter::modelsOfClass<QMGroupMemberModel>(membersJson(members));
        grid->setTitle("小组成员(" + std::to_string(members) + ")");
        pushScreen(grid);
        return grid;
    }
    std::vector<std::string> items(const QMGroupMemberViewController& grid) {
        std::vector<std::string> out;
        for (const auto& item : grid.dataArray) out.push_back(item->identifier);
        return out;
    }
    std::shared_ptr<QMGroupMemberCollectionViewCell> cellOf(const std::string& nickname) {
        for (auto& cell : driver().findAllOf<QMGroupMemberCollectionViewCell>()) {
            if (cell->model() && cell->model()->nickName == nickname) return cell;
        }
        return nullptr;
    }
};

TEST_F(GroupMembersTest, TilesFollowTheViewersRole) {
    struct Case { const char* level; int members; std::vector<std::string> tail; std::size_t count; };
    const Case cases[] = {
        {"-1", 2, {"2002"}, 2}, {"0", 2, {"2002"}, 2}, {"3", 2, {"2002", "add"}, 3},
        {"1", 2, {"2002", "add", "delete"}, 4}, {"2", 0, {"add", "delete"}, 2},
    };
    for (const auto& c : cases) {
        auto grid = openGrid(c.level, c.members);
        const auto ids = items(*grid);
        ASSERT_EQ(ids.size(), c.count) << c.level;
        EXPECT_TRUE(std::equal(c.tail.rbegin(), c.tail.rend(), ids.rbegin())) << c.level;
        navigation()->popToRootViewControllerAnimated(false);
        expectReleasedAfterPop(grid);
    }
}

TEST_F(GroupMembersTest, DeleteModeBadgesPlainMembersAndRemovesThemAtOnce) {
    logIn("1001", false);
    auto grid = openGrid("1", 5);
    ASSERT_TRUE(driver().tap(driver().findAll([](const UIView& v) {
        auto cell = dynamic_cast<const QMGroupMemberCollectionViewCell*>(&v);
        return cell && cell->model() && cell->model()->identifier == "delete";
    }).front()));
    ASSERT_TRUE(grid->deleteFlag());
    EXPECT_FALSE(cellOf("成员1")->showDeleteButton());   // the leader
    EXPECT_FALSE(cellOf("成员2")->showDeleteButton());   // an administrator
    EXPECT_TRUE(cellOf("成员3")->showDeleteButton());
    screenshot("group_members_delete_mode");

    // A refusal keeps the member and shows the server's text.
    api().onEnvelope("groupMember_del_group_member", 0, "不能移除该成员");
    ASSERT_TRUE(driver().tap(cellOf("成员3")->deleteButton));
    ASSERT_TRUE(runUntil([&] { return driver().findText("不能移除该成员") != nullptr; }));
    EXPECT_EQ(grid->dataArray.size(), 7u);
    const auto sent = api().last("groupMember_del_group_member");
    EXPECT_EQ(sent.param("group_id"), "501");
    EXPECT_EQ(sent.param("type"), "1");
    EXPECT_EQ(sent.param("del_uid"), "2003");

    driver().advance(3);
    api().fail("groupMember_del_group_member", 500);
    ASSERT_TRUE(driver().tap(cellOf("成员3")->deleteButton));
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络异常，请检查网络后重试") != nullptr; }));
    EXPECT_EQ(grid->dataArray.size(), 7u);

    driver().advance(3);
    api().clearFaults("groupMember_del_group_member");
    api().onEnvelope("groupMember_del_group_member", 1, "ok");
    ASSERT_TRUE(driver().tap(cellOf("成员3")->deleteButton));
    ASSERT_TRUE(runUntil([&] { return grid->dataArray.size() == 6u; }));
    EXPECT_FALSE(cellOf("成员3"));
    EXPECT_TRUE(grid->deleteFlag());
    EXPECT_EQ(grid->title(), "小组成员(5)");   // the count it was opened with
    EXPECT_EQ(grid->memberArray.size(), 5u);

    // In delete mode "add" does nothing; a member still opens his page.
    ASSERT_TRUE(driver().tap(driver().findAll([](const UIView& v) {
        auto cell = dynamic_cast<const QMGroupMemberCollectionViewCell*>(&v);
        return cell && cell->model() && cell->model()->identifier == "add";
    }).front()));
    EXPECT_EQ(top<QMGroupMemberViewController>(), grid);
    ASSERT_TRUE(driver().tapText("成员4"));
    driver().runUntilIdle();
    auto person = top<QMPersonHomePageViewController>();
    ASSERT_TRUE(person);
    EXPECT_EQ(person->userID(), "2004");
}

TEST_F(GroupMembersTest, AddOpensTheInvitationEntryAndTheViewersOwnTileOpensNothing) {
    logIn("2001", false);
    auto grid = openGrid("3", 3);
    ASSERT_TRUE(driver().tapText("成员1"));   // the viewer himself
    driver().runUntilIdle();
    EXPECT_EQ(top<QMGroupMemberViewController>(), grid);
    ASSERT_TRUE(driver().tap(driver().findAll([](const UIView& v) {
        auto cell = dynamic_cast<const QMGroupMemberCollectionViewCell*>(&v);
        return cell && cell->model() && cell->model()->identifier == "add";
    }).front()));
    driver().runUntilIdle();
    auto entry = top<SelectMemberViewController>();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->ids, "501");
    EXPECT_EQ(entry->title(), "选择成员");
}
