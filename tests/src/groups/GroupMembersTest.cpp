// The members grid: its tiles for each role, the delete mode and removals, and the person page;
// the list layout of rows with their own buttons and the notices they post.
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/controls/MoreButton.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/groups/api/QMGroupMemberService.h"
#include "src/groups/members/QMGroupMemberViewController.h"
#include "src/groups/members/SelectMemberViewController.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/src/groups/GroupsTestSupport.h"

class GroupMembersTest : public GroupsTest {
protected:
    std::shared_ptr<QMGroupMemberViewController> openGrid(const std::string& level, int members = 5, bool check = false) {
        auto grid = std::make_shared<QMGroupMemberViewController>();
        grid->groupId = "501";
        grid->level = level;
        grid->check = check;
        grid->memberArray = *QMModelAdapter::modelsOfClass<QMGroupMemberModel>(membersJson(members));
        grid->setTitle("小组成员(" + std::to_string(members) + ")");
        pushScreen(grid);
        return grid;
    }
    // The tiles' records, in order.
    std::vector<std::string> items(const std::shared_ptr<QMGroupMemberViewController>& grid) {
        std::vector<std::string> out;
        auto tiles = driver().find(QMGroupMemberIds::tiles, grid);
        for (NSInteger i = 0; tiles && i < tiles->numberOfItemsInSection(0); ++i) {
            auto cell = std::dynamic_pointer_cast<QMGroupMemberCollectionViewCell>(tiles->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(i, 0)));
            out.push_back(cell && cell->model() ? cell->model()->identifier : std::string());
        }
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
        const auto ids = items(grid);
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
    EXPECT_FALSE(cellOf("成员1")->showDeleteButton());   // the leader
    EXPECT_FALSE(cellOf("成员2")->showDeleteButton());   // an administrator
    EXPECT_TRUE(cellOf("成员3")->showDeleteButton());
    screenshot("group_members_delete_mode");

    // A refusal keeps the member and shows the server's text.
    api().onEnvelope(QMGroupEndpoints::deleteMember, 0, "不能移除该成员");
    ASSERT_TRUE(driver().tap(cellOf("成员3")->deleteButton));
    ASSERT_TRUE(runUntil([&] { return driver().findText("不能移除该成员") != nullptr; }));
    EXPECT_EQ(items(grid).size(), 7u);
    const auto sent = api().last(QMGroupEndpoints::deleteMember);
    EXPECT_EQ(sent.param("group_id"), "501");
    EXPECT_EQ(sent.param("type"), "1");
    EXPECT_EQ(sent.param("del_uid"), "2003");

    driver().advance(3);
    api().fail(QMGroupEndpoints::deleteMember, 500);
    ASSERT_TRUE(driver().tap(cellOf("成员3")->deleteButton));
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络异常，请检查网络后重试") != nullptr; }));
    EXPECT_EQ(items(grid).size(), 7u);

    driver().advance(3);
    api().clearFaults(QMGroupEndpoints::deleteMember);
    api().onEnvelope(QMGroupEndpoints::deleteMember, 1, "ok");
    ASSERT_TRUE(driver().tap(cellOf("成员3")->deleteButton));
    ASSERT_TRUE(runUntil([&] { return items(grid).size() == 6u; }));
    EXPECT_FALSE(cellOf("成员3"));
    EXPECT_TRUE(cellOf("成员4")->showDeleteButton());   // still in delete mode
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

// ---- the list layout: rows of four members with their own buttons, talking by notices

class GroupMemberRowsTest : public GroupMembersTest {
protected:
    // The grid, as an opener pushes it, switched to its list layout.
    std::shared_ptr<QMGroupMemberViewController> openRows(const std::string& level, int members, bool check = false) {
        auto grid = openGrid(level, members, check);
        // The only road to this layout: the screen's own set-up never installs it.
        grid->createTableView();
        driver().runUntilIdle();
        return grid;
    }
    std::shared_ptr<memberCell> row(const std::shared_ptr<QMGroupMemberViewController>& grid, NSInteger r) {
        return std::dynamic_pointer_cast<memberCell>(driver().find(QMGroupMemberIds::table, grid)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(r, 0)));
    }
    // The row and slot of a visible button of the given tag, if any.
    std::optional<std::pair<NSInteger, std::size_t>> placeOf(const std::shared_ptr<QMGroupMemberViewController>& grid, NSInteger tag) {
        const CGFloat side = (CGFloat(QMUtils::GetScreeWidth()) - 75) / 4;
        for (NSInteger r = 0; r < driver().find(QMGroupMemberIds::table, grid)->numberOfRowsInSection(0); ++r) {
            auto cell = row(grid, r);
            auto button = tag == memberCell::kAddButtonTag ? driver().find(memberCellIds::addButton, cell) : driver().find(memberCellIds::deleteButton, cell);
            if (button->isHidden()) continue;
            return std::make_pair(r, std::size_t(std::lround((button->frame().origin.x - 15) / (side + 15))));
        }
        return std::nullopt;
    }
    std::shared_ptr<MoreButton> badgeOf(const std::shared_ptr<QMGroupMemberViewController>& grid, const std::string& uid) {
        for (NSInteger r = 0; r < driver().find(QMGroupMemberIds::table, grid)->numberOfRowsInSection(0); ++r) {
            auto cell = row(grid, r);
            for (const auto& badge : driver().findAll(memberCellIds::removeBadge, cell)) {
                if (stringValue(jsonAt(badge->dict, "uid")) == uid) return badge;
            }
        }
        return nullptr;
    }
    std::shared_ptr<MoreIMageView> photoOf(const std::shared_ptr<QMGroupMemberViewController>& grid, const std::string& uid) {
        for (NSInteger r = 0; r < driver().find(QMGroupMemberIds::table, grid)->numberOfRowsInSection(0); ++r) {
            auto cell = row(grid, r);
            for (const auto& photo : driver().findAll(memberCellIds::photo, cell)) {
                if (!photo->isHidden() && stringValue(jsonAt(photo->dict, "uid")) == uid) return photo;
            }
        }
        return nullptr;
    }
    std::vector<std::string> badged(const std::shared_ptr<QMGroupMemberViewController>& grid, int members) {
        std::vector<std::string> out;
        for (int i = 1; i <= members; ++i) {
            const std::string uid = std::to_string(2000 + i);
            if (auto badge = badgeOf(grid, uid); badge && driver().isVisible(badge)) out.push_back(uid);
        }
        return out;
    }
    // In the rows' delete mode the add button does nothing.
    bool deleting(const std::shared_ptr<QMGroupMemberViewController>& grid) {
        const auto at = placeOf(grid, memberCell::kAddButtonTag);
        return at && !driver().find(memberCellIds::addButton, row(grid, at->first))->isEnabled();
    }
    void backToRoot(std::shared_ptr<QMGroupMemberViewController>& grid) {
        navigation()->popToRootViewControllerAnimated(false);
        expectReleasedAfterPop(grid);
    }
};

TEST_F(GroupMemberRowsTest, RowsPlaceTheAddAndDeleteButtonsAfterTheLastMember) {
    using Place = std::optional<std::pair<NSInteger, std::size_t>>;
    struct Case { int members; const char* level; bool check; NSInteger rows; Place add; Place del; };
    const Case cases[] = {
        {5, "3", false, 2, {{1, 1}}, {}},             // a plain member: add only
        {8, "3", false, 3, {{2, 0}}, {}},             // a full last row: add starts a row
        {6, "1", false, 2, {{1, 2}}, {{1, 3}}},       // the leader: add, then delete
        {3, "2", false, 2, {{0, 3}}, {{1, 0}}},       // add takes the fourth slot: delete on the next row
        {4, "1", false, 2, {{1, 0}}, {{1, 1}}},
        {1, "1", false, 1, {{0, 1}}, {}},             // a manager alone gets the add button alone
        {0, "2", false, 1, {{0, 0}}, {{0, 1}}},
        {5, "0", true, 2, {}, {}},                    // an invitation's members: no buttons
        {4, "0", true, 1, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.members) + " members, level " + c.level);
        auto grid = openRows(c.level, c.members, c.check);
        ASSERT_EQ(driver().find(QMGroupMemberIds::table, grid)->numberOfRowsInSection(0), c.rows);
        EXPECT_EQ(placeOf(grid, memberCell::kAddButtonTag), c.add);
        EXPECT_EQ(placeOf(grid, memberCell::kDeleteButtonTag), c.del);
        if (c.members > 0) { EXPECT_TRUE(photoOf(grid, std::to_string(2000 + c.members))); }
        backToRoot(grid);
    }
}

TEST_F(GroupMemberRowsTest, TheRowsDeleteModeBadgesMembersAndABadgeRemovesOne) {
    logIn("2002", false);   // an administrator, on the first row
    auto grid = openRows("2", 6);
    EXPECT_TRUE(badged(grid, 6).empty());
    ASSERT_TRUE(driver().tap(driver().find(memberCellIds::deleteButton, row(grid, 1))));
    ASSERT_TRUE(deleting(grid));
    // Not on his own tile, nor beside it on the leader; everyone on the other rows.
    EXPECT_EQ(badged(grid, 6), (std::vector<std::string>{"2003", "2004", "2005", "2006"}));
    EXPECT_FALSE(driver().find(memberCellIds::addButton, row(grid, 1))->isEnabled());
    screenshot("group_member_rows_delete_mode");

    // In delete mode neither the add button nor an avatar opens anything.
    driver().tap(driver().find(memberCellIds::addButton, row(grid, 1)));
    ASSERT_TRUE(driver().tap(photoOf(grid, "2004")));
    driver().runUntilIdle();
    EXPECT_EQ(top<QMGroupMemberViewController>(), grid);

    // A refusal keeps the member and says nothing; a failed request shows the load failure.
    api().onEnvelope(QMGroupEndpoints::deleteMember, 0, "不能移除该成员");
    ASSERT_TRUE(driver().tap(badgeOf(grid, "2005")));
    ASSERT_TRUE(runUntil([&] { return api().count(QMGroupEndpoints::deleteMember) == 1; }));
    driver().runUntilIdle();
    const auto sent = api().last(QMGroupEndpoints::deleteMember);
    EXPECT_EQ(sent.param("type"), "1");
    EXPECT_EQ(sent.param("group_id"), "501");
    EXPECT_EQ(sent.param("del_uid"), "2005");
    EXPECT_FALSE(driver().findText("不能移除该成员"));
    EXPECT_TRUE(photoOf(grid, "2005"));

    api().fail(QMGroupEndpoints::deleteMember, 500);
    ASSERT_TRUE(driver().tap(badgeOf(grid, "2005")));
    ASSERT_TRUE(runUntil([&] { return driver().findText("加载失败") != nullptr; }));
    EXPECT_TRUE(photoOf(grid, "2005"));
    driver().advance(3);

    api().clearFaults(QMGroupEndpoints::deleteMember);
    api().onEnvelope(QMGroupEndpoints::deleteMember, 1, "ok");
    ASSERT_TRUE(driver().tap(badgeOf(grid, "2005")));
    ASSERT_TRUE(runUntil([&] { return !photoOf(grid, "2005"); }));
    EXPECT_EQ(grid->title(), "小组成员(5)");
    EXPECT_FALSE(photoOf(grid, "2005"));
    EXPECT_TRUE(photoOf(grid, "2006"));
    EXPECT_TRUE(deleting(grid));

    // The delete button again ends the mode: badges go, a tapped avatar opens the person page.
    ASSERT_TRUE(driver().tap(driver().find(memberCellIds::deleteButton, row(grid, 1))));
    EXPECT_FALSE(deleting(grid));
    EXPECT_TRUE(badged(grid, 6).empty());
    ASSERT_TRUE(driver().tap(photoOf(grid, "2004")));
    driver().runUntilIdle();
    auto person = top<QMPersonHomePageViewController>();
    ASSERT_TRUE(person);
    EXPECT_EQ(person->userID(), "2004");
}

TEST_F(GroupMemberRowsTest, TheLeaderBadgesEveryoneButHimselfAndAnEmptySlotHasNoBadge) {
    logIn("2001", false);
    auto grid = openRows("1", 7);
    ASSERT_EQ(placeOf(grid, memberCell::kDeleteButtonTag), std::make_pair(NSInteger(2), std::size_t(0)));
    ASSERT_TRUE(driver().tap(driver().find(memberCellIds::deleteButton, row(grid, 2))));
    EXPECT_EQ(badged(grid, 7), (std::vector<std::string>{"2002", "2003", "2004", "2005", "2006", "2007"}));
    EXPECT_TRUE(driver().findAll(memberCellIds::removeBadge, row(grid, 1)).at(3)->isHidden());   // the slot of the add button
}

TEST_F(GroupMemberRowsTest, TheAddButtonInvitesAndTheRowsAreHeardOnlyWhileTheScreenIsOnTop) {
    logIn("2003", false);
    auto grid = openRows("3", 3);
    ASSERT_TRUE(driver().tap(driver().find(memberCellIds::addButton, row(grid, 0))));
    driver().runUntilIdle();
    auto entry = top<SelectMemberViewController>();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->ids, "501");
    EXPECT_EQ(entry->title(), "选择成员");

    // Covered by the invitation entry, the screen does not answer a row's notice.
    NSNotificationCenter::defaultCenter().post(kMemberCellDeleteModeNotification);
    NSNotificationCenter::defaultCenter().post(kMemberCellPersonNotification, nullptr, Json{{"uid", "2002"}});
    driver().runUntilIdle();
    EXPECT_FALSE(deleting(grid));
    EXPECT_EQ(top<SelectMemberViewController>(), entry);

    ASSERT_TRUE(driver().tap(navigation()->navigationBar()->backButton()));   // its title was emptied
    driver().advance(1);
    ASSERT_EQ(top<QMGroupMemberViewController>(), grid);
    NSNotificationCenter::defaultCenter().post(kMemberCellDeleteModeNotification);
    EXPECT_TRUE(deleting(grid));
}

TEST_F(GroupMemberRowsTest, GetInfoAsksForTheMemberListAndReportsAFailure) {
    auto grid = openRows("1", 2);
    api().onEnvelope(QMGroupEndpoints::memberList, 1, "ok", membersJson(5));
    grid->getInfo();
    ASSERT_TRUE(runUntil([&] { return api().count(QMGroupEndpoints::memberList) == 1; }));
    driver().runUntilIdle();
    const auto sent = api().last(QMGroupEndpoints::memberList);
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.param("group_id"), "501");
    EXPECT_TRUE(photoOf(grid, "2002"));   // the reply is not kept
    EXPECT_FALSE(photoOf(grid, "2003"));
    EXPECT_FALSE(driver().findText("加载失败"));

    api().fail(QMGroupEndpoints::memberList, 500);
    grid->getInfo();
    EXPECT_TRUE(runUntil([&] { return driver().findText("加载失败") != nullptr; }));
}
