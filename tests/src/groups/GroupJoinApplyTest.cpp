// The group profile for visitors and invitees: its action row for guests, visitors, members and
// invitees, the join check with its condition pop-up, and the members row.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/ModalContainerView.h"
#include "src/groups/discovery/ApplyToJoinClass.h"
#include "src/groups/discovery/QMGroupJoinApplyViewController.h"
#include "src/groups/discovery/QMHotGroupModel.h"
#include "src/groups/discovery/QMJoinGroupVerifyViewController.h"
#include "src/groups/members/QMGroupChatMainViewController.h"
#include "src/groups/members/QMGroupMemberViewController.h"
#include "src/im/QMIMTargetInfo.h"
#include "src/net/CellPhoneViewController.h"
#include "tests/src/groups/GroupsTestSupport.h"

class GroupJoinApplyTest : public GroupsTest {
protected:
    void SetUp() override {
        GroupsTest::SetUp();
        api().onEnvelope("groupMember_memberList", 1, "", membersJson(3));
    }
    // The profile of group 501 as a list row gives it; the detail answers with that level.
    std::shared_ptr<QMGroupJoinApplyViewController> openProfile(const std::string& level, bool invite = false) {
        api().onEnvelope("group_detail", 1, "", groupJson({{"level", level}}));
        auto profile = std::make_shared<QMGroupJoinApplyViewController>();
        profile->model = QMModelAdapter::modelOfClass<QMHotGroupModel>(Json{{"id", "501"}, {"name", "晨读小组"}});
        profile->isInvite = invite;
        pushScreen(profile);
        EXPECT_TRUE(runUntil([&] { return profile->model->level.has_value() && profile->Memberarray.size() == 3; }));
        driver().runUntilIdle();
        return profile;
    }
    // The profile reloads its rows whenever its replies come in (again after each return to
    // it), so a row's label found just before a reload may be gone when the tap comes: the tap
    // then goes to the row's new label.
    bool tapRow(const std::string& text) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (driver().tapText(text)) return true;
        }
        return false;
    }
    bool tapAction(const std::shared_ptr<QMGroupJoinApplyViewController>& profile) { return tapRow(profile->actionTitle()); }
};

TEST_F(GroupJoinApplyTest, TheActionRowFollowsLoginLevelAndInvitation) {
    struct Case { const char* name; bool login; std::string level; bool invite; std::string title; };
    const std::vector<Case> cases = {
        {"guest", false, "1", false, "申请加入小组"},
        {"visitor", true, "0", false, "申请加入小组"},
        {"member", true, "3", false, "进入小组"},
        {"invited member", true, "3", true, "同意加入小组"},
    };
    for (const auto& c : cases) {
        if (c.login) logIn("1001", false);
        auto profile = openProfile(c.level, c.invite);
        EXPECT_EQ(profile->title(), "小组资料") << c.name;
        EXPECT_TRUE(driver().findText(c.title)) << c.name;
        EXPECT_TRUE(driver().findText("3人")) << c.name;
        EXPECT_TRUE(driver().findText("501")) << c.name;
        if (std::string(c.name) == "visitor") screenshot("group_join_apply_visitor");
        navigation()->popToRootViewControllerAnimated(false);
        expectReleasedAfterPop(profile);
    }
}

TEST_F(GroupJoinApplyTest, AGuestIsAskedToLogInAndStillSeesTheMembers) {
    auto profile = openProfile("0");
    ASSERT_TRUE(tapAction(profile));
    driver().advance(1);
    EXPECT_EQ(loginScreensShown(), 1u);
    EXPECT_EQ(api().count("group_checkVisitor"), 0u);
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);

    ASSERT_TRUE(tapRow("成员"));
    driver().advance(1);
    auto members = top<QMGroupMemberViewController>();
    ASSERT_TRUE(members);
    EXPECT_EQ(members->level, "-1");
    EXPECT_EQ(members->groupId, "501");
    EXPECT_EQ(members->memberArray.size(), 3u);
    EXPECT_EQ(members->title(), "小组成员(3)");
}

TEST_F(GroupJoinApplyTest, AVisitorIsCheckedThenAsksOrGetsTheConditionPopUp) {
    logIn("1001", false);
    auto profile = openProfile("0");

    api().onEnvelope("group_checkVisitor", 1, "ok");
    ASSERT_TRUE(tapAction(profile));
    ASSERT_TRUE(runUntil([&] { return top<QMJoinGroupVerifyViewController>() != nullptr; }));
    EXPECT_EQ(top<QMJoinGroupVerifyViewController>()->targetGroupId, "501");
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);

    // Refused with any status: the pop-up; its close button hides it.
    api().onEnvelope("group_checkVisitor", 0, "no");
    ASSERT_TRUE(tapAction(profile));
    ASSERT_TRUE(runUntil([&] { return profile->conditionPopup.alterView && profile->conditionPopup.alterView->isShowing(); }));
    driver().advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<ApplyToJoinClass>(profile->conditionPopup.popup));
    EXPECT_TRUE(driver().findText("尚未符合申请进小组标准"));
    screenshot("group_join_apply_condition");
    ASSERT_TRUE(driver().tap(profile->conditionPopup.popup->deleteBtn));
    driver().advance(1);
    EXPECT_FALSE(profile->conditionPopup.alterView->isShowing());
    EXPECT_EQ(top<QMGroupJoinApplyViewController>(), profile);

    // Its bind button hides it and opens the phone binding.
    ASSERT_TRUE(tapAction(profile));
    ASSERT_TRUE(runUntil([&] { return profile->conditionPopup.alterView->isShowing(); }));
    driver().advance(1);
    ASSERT_TRUE(driver().tap(profile->conditionPopup.popup->biddingBtn));
    driver().advance(1);
    EXPECT_FALSE(profile->conditionPopup.alterView->isShowing());
    ASSERT_TRUE(top<CellPhoneViewController>());
    // The covered profile no longer listens.
    const auto before = navigation()->viewControllers().size();
    NSNotificationCenter::defaultCenter().post("bingVC");
    driver().advance(1);
    EXPECT_EQ(navigation()->viewControllers().size(), before);
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);

    // A failed check says so and opens nothing.
    api().fail("group_checkVisitor", 500);
    ASSERT_TRUE(tapAction(profile));
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络异常，请检查网络后重试") != nullptr; }));
    EXPECT_EQ(top<QMGroupJoinApplyViewController>(), profile);
}

TEST_F(GroupJoinApplyTest, AMemberEntersTheGroupsMainPage) {
    logIn("1001", false);
    api().onEnvelope("groupStudy_taskList", 1, "", Json{{"is_complete", 1}});
    auto profile = openProfile("2");
    ASSERT_TRUE(tapAction(profile));
    driver().advance(1);
    auto page = top<QMGroupChatMainViewController>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->groupModel, profile->model);
    EXPECT_EQ(page->targetInfo->targetId, "501");
    EXPECT_EQ(page->targetInfo->conversationType, 3u);
    EXPECT_EQ(api().count("group_checkVisitor"), 0u);
}

TEST_F(GroupJoinApplyTest, AnInviteeAcceptsOrLearnsWhyNot) {
    logIn("1001", false);
    struct Case { const char* name; std::function<void()> serve; bool leaves; std::string hint; };
    const std::vector<Case> cases = {
        {"refused", [&] { api().onEnvelope("groupMember_selfJoin", 0, "小组人数已满"); }, false, "小组人数已满"},
        {"failed", [&] { api().fail("groupMember_selfJoin", 500); }, false, "网络异常，请检查网络后重试"},
        {"accepted", [&] { api().onEnvelope("groupMember_selfJoin", 1, "ok"); }, true, "已同意邀请"},
    };
    for (const auto& c : cases) {
        api().clearFaults("groupMember_selfJoin");
        c.serve();
        auto profile = openProfile("0", true);
        ASSERT_TRUE(tapAction(profile)) << c.name;
        ASSERT_TRUE(waitForRequest("groupMember_selfJoin", 1)) << c.name;
        EXPECT_EQ(api().last("groupMember_selfJoin").param("group_id"), "501");
        ASSERT_TRUE(runUntil([&] { return driver().findText(c.hint) != nullptr; })) << c.name;
        driver().advance(1);
        EXPECT_EQ(top<QMGroupJoinApplyViewController>() == profile, !c.leaves) << c.name;
        navigation()->popToRootViewControllerAnimated(false);
        api().clearLog();
        expectReleasedAfterPop(profile);
    }
}
