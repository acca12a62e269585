// The group profile for visitors and invitees: its action row for guests, visitors, members and
// invitees, the join check with its condition pop-up, and the members row.
#include "platform/core/NSNotificationCenter.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/ModalContainerView.h"
#include "src/foundation/controls/MoreButton.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/groups/discovery/ApplyToJoinClass.h"
#include "src/groups/discovery/QMGroupJoinApplyViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/discovery/QMJoinGroupVerifyViewController.h"
#include "src/groups/members/QMGroupChatMainViewController.h"
#include "src/groups/members/QMGroupMemberViewController.h"
#include "src/im/api/QMIMTargetInfo.h"
#include "src/net/account/CellPhoneViewController.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/src/groups/GroupsTestSupport.h"

class GroupJoinApplyTest : public GroupsTest {
protected:
    void SetUp() override {
        GroupsTest::SetUp();
        api().onEnvelope(QMGroupEndpoints::memberList, 1, "", membersJson(3));
    }
    // The profile of group 501 as a list row gives it; the detail answers with that level.
    std::shared_ptr<QMGroupJoinApplyViewController> openProfile(const std::string& level, bool invite = false) {
        api().onEnvelope(QMGroupEndpoints::groupDetail, 1, "", groupJson({{"level", level}}));
        auto profile = std::make_shared<QMGroupJoinApplyViewController>();
        profile->model = QMModelAdapter::modelOfClass<QMHotGroupModel>(Json{{"id", "501"}, {"name", "晨读小组"}});
        profile->isInvite = invite;
        pushScreen(profile);
        EXPECT_TRUE(waitForRequest(QMGroupEndpoints::groupDetail) && waitForRequest(QMGroupEndpoints::memberList) && waitUntilQuiet());
        driver().runUntilIdle();
        return profile;
    }
    // The text a row of the profile shows (its value, or the action row's text).
    std::string shown(const std::shared_ptr<QMGroupJoinApplyViewController>& profile, const UIViewId<UILabel>& id) {
        auto label = driver().find(id, profile);
        return label ? label->text() : std::string();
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
    bool tapAction(const std::shared_ptr<QMGroupJoinApplyViewController>& profile) { return tapRow(shown(profile, QMGroupJoinApplyIds::action)); }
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
    EXPECT_EQ(api().count(QMGroupEndpoints::checkVisitor), 0u);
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

    api().onEnvelope(QMGroupEndpoints::checkVisitor, 1, "ok");
    ASSERT_TRUE(tapAction(profile));
    ASSERT_TRUE(runUntil([&] { return top<QMJoinGroupVerifyViewController>() != nullptr; }));
    EXPECT_EQ(top<QMJoinGroupVerifyViewController>()->targetGroupId, "501");
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);

    // Refused with any status: the pop-up; its close button hides it.
    api().onEnvelope(QMGroupEndpoints::checkVisitor, 0, "no");
    ASSERT_TRUE(tapAction(profile));
    ASSERT_TRUE(runUntil([&] { return conditionPopupShowing(); }));
    EXPECT_TRUE(std::dynamic_pointer_cast<ApplyToJoinClass>(driver().findOne(QMConditionPopupIds::popup)));
    EXPECT_TRUE(driver().findText("尚未符合申请进小组标准"));
    screenshot("group_join_apply_condition");
    // A tap beside the pop-up leaves it up.
    driver().tapAt(CGPointMake(20, 600));
    EXPECT_TRUE(conditionPopupShowing());
    EXPECT_TRUE(driver().isVisible(driver().findOne(QMConditionPopupIds::popup)));
    ASSERT_TRUE(driver().tap(driver().findOne(QMConditionPopupIds::closeButton)));
    EXPECT_FALSE(conditionPopupShowing());
    EXPECT_EQ(top<QMGroupJoinApplyViewController>(), profile);

    // Its bind button hides it and opens the phone binding.
    ASSERT_TRUE(tapAction(profile));
    ASSERT_TRUE(runUntil([&] { return conditionPopupShowing(); }));
    ASSERT_TRUE(driver().tap(driver().findOne(QMConditionPopupIds::bindButton)));
    EXPECT_FALSE(conditionPopupShowing());
    ASSERT_TRUE(top<CellPhoneViewController>());
    // The covered profile no longer listens.
    const auto before = navigation()->viewControllers().size();
    NSNotificationCenter::defaultCenter().post("bingVC");
    driver().advance(1);
    EXPECT_EQ(navigation()->viewControllers().size(), before);
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);

    // A failed check says so and opens nothing.
    api().fail(QMGroupEndpoints::checkVisitor, 500);
    ASSERT_TRUE(tapAction(profile));
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络异常，请检查网络后重试") != nullptr; }));
    EXPECT_EQ(top<QMGroupJoinApplyViewController>(), profile);
}

TEST_F(GroupJoinApplyTest, AMemberEntersTheGroupsMainPage) {
    logIn("1001", false);
    api().onEnvelope(QMGroupEndpoints::taskList, 1, "", Json{{"is_complete", 1}});
    auto profile = openProfile("2");
    ASSERT_TRUE(tapAction(profile));
    driver().advance(1);
    auto page = top<QMGroupChatMainViewController>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->groupModel, profile->model);
    EXPECT_EQ(page->targetInfo->targetId, "501");
    EXPECT_EQ(page->targetInfo->conversationType, 3u);
    EXPECT_EQ(api().count(QMGroupEndpoints::checkVisitor), 0u);
}

TEST_F(GroupJoinApplyTest, AnInviteeAcceptsOrLearnsWhyNot) {
    logIn("1001", false);
    struct Case { const char* name; std::function<void()> serve; bool leaves; std::string hint; };
    const std::vector<Case> cases = {
        {"refused", [&] { api().onEnvelope(QMGroupEndpoints::selfJoin, 0, "小组人数已满"); }, false, "小组人数已满"},
        {"failed", [&] { api().fail(QMGroupEndpoints::selfJoin, 500); }, false, "网络异常，请检查网络后重试"},
        {"accepted", [&] { api().onEnvelope(QMGroupEndpoints::selfJoin, 1, "ok"); }, true, "已同意邀请"},
    };
    for (const auto& c : cases) {
        api().clearFaults(QMGroupEndpoints::selfJoin);
        c.serve();
        auto profile = openProfile("0", true);
        ASSERT_TRUE(tapAction(profile)) << c.name;
        ASSERT_TRUE(waitForRequest("groupMember_selfJoin", 1)) << c.name;
        EXPECT_EQ(api().last(QMGroupEndpoints::selfJoin).param("group_id"), "501");
        ASSERT_TRUE(runUntil([&] { return driver().findText(c.hint) != nullptr; })) << c.name;
        driver().advance(1);
        EXPECT_EQ(top<QMGroupJoinApplyViewController>() == profile, !c.leaves) << c.name;
        navigation()->popToRootViewControllerAnimated(false);
        api().clearLog();
        expectReleasedAfterPop(profile);
    }
}

// The rows of the profile: detail, members and cities arrive in any order and each redraws
// the whole table.
class GroupProfileRowsTest : public GroupJoinApplyTest {
protected:
    void SetUp() override {
        GroupJoinApplyTest::SetUp();
        copyAppImages();
    }
    void TearDown() override {
        for (auto& a : UIAlertView::visibleAlertViews()) a->dismissWithClickedButtonIndex(0, false);
        TextMeasurer::resetToDefault();
        GroupJoinApplyTest::TearDown();
    }
    void serveCities() {
        api().onEnvelope("basic_area_list", 1, "",
                         Json::array({{{"id", "0"}, {"area_name", "全国"}}, {{"id", "21"}, {"area_name", "上海"}}}));
    }
    std::shared_ptr<QMGroupJoinApplyViewController> openWith(const Json& detail, int members) {
        api().onEnvelope(QMGroupEndpoints::groupDetail, 1, "", groupJson(detail));
        api().onEnvelope(QMGroupEndpoints::memberList, 1, "", membersJson(members));
        auto profile = std::make_shared<QMGroupJoinApplyViewController>();
        profile->model = QMModelAdapter::modelOfClass<QMHotGroupModel>(Json{{"id", "501"}, {"name", "晨读小组"}});
        pushScreen(profile);
        EXPECT_TRUE(waitForRequest(QMGroupEndpoints::groupDetail) && waitForRequest(QMGroupEndpoints::memberList) && waitUntilQuiet());
        driver().runUntilIdle();
        EXPECT_EQ(shown(profile, QMGroupJoinApplyIds::memberCount), std::to_string(members) + "人");
        return profile;
    }
    CGFloat rowHeight(const std::shared_ptr<QMGroupJoinApplyViewController>& profile, NSInteger row) {
        return driver().find(QMGroupJoinApplyIds::table, profile)->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)).size.height;
    }
    std::vector<std::shared_ptr<MoreButton>> chips(const std::shared_ptr<QMGroupJoinApplyViewController>& profile) {
        std::vector<std::shared_ptr<MoreButton>> out;
        auto cell = driver().find(QMGroupJoinApplyIds::table, profile)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(QMGroupJoinApplyViewController::RowTags, 0));
        std::function<void(const std::shared_ptr<UIView>&)> walk = [&](const std::shared_ptr<UIView>& v) {
            if (auto b = std::dynamic_pointer_cast<MoreButton>(v)) out.push_back(b);
            for (const auto& s : v->subviews()) walk(s);
        };
        if (cell) walk(cell);
        return out;
    }
};

TEST_F(GroupProfileRowsTest, DetailMembersAndCityFillTheRows) {
    logIn("1001", false);
    serveCities();
    auto profile = openWith({{"level", "0"}, {"area_id", "21"}, {"weektop", "5"}, {"weekliveness", "120"}}, 7);
    for (const char* text : {"晨读小组", "小组号", "501", "小组周排名", "周活跃度", "120", "标签", "初中", "口语", "介绍",
                             "每天读一篇", "所在地", "上海", "成员", "7人", "举报小组", "申请加入小组"}) {
        EXPECT_TRUE(driver().findText(text)) << text;
    }
    EXPECT_EQ(shown(profile, QMGroupJoinApplyIds::weekRank), "5");
    EXPECT_EQ(driver().find(QMGroupJoinApplyIds::weekRank, profile)->textColor(), QMStyleSheet::currentStyleSheet()->color_3);
    // Four avatars of seven members.
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(driver().findText("成员" + std::to_string(i))) << i;
    EXPECT_FALSE(driver().findText("成员5"));
    EXPECT_EQ(rowHeight(profile, QMGroupJoinApplyViewController::RowMembers), (375 - 60) / 5 + 70);
    screenshot("group_profile_visitor");

    // The liveness rule comes up from the info button and only closes.
    auto liveness = driver().find(QMGroupJoinApplyIds::table, profile)->cellForRowAtIndexPath(
        NSIndexPath::indexPathForRow(QMGroupJoinApplyViewController::RowWeekLiveness, 0));
    ASSERT_TRUE(liveness);
    std::shared_ptr<UIButton> info;
    for (const auto& v : liveness->contentView()->subviews()) {
        if (auto b = std::dynamic_pointer_cast<UIButton>(v)) info = b;
    }
    ASSERT_TRUE(info);
    ASSERT_TRUE(driver().tap(info));
    auto alerts = UIAlertView::visibleAlertViews();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title, "");
    EXPECT_EQ(alerts[0]->message.rfind("小组成员一周内获得的贡献值总和。", 0), 0u);
    alerts[0]->buttonTapped(alerts[0]->cancelButtonIndex);
    driver().advance(1);
    EXPECT_EQ(top<QMGroupJoinApplyViewController>(), profile);
}

TEST_F(GroupProfileRowsTest, RankRuleCityAndIntroductionCases) {
    serveCities();
    struct Case { const char* name; Json detail; std::string rank; bool unranked; std::string city; std::string intro; CGFloat introHeight; };
    const std::vector<Case> cases = {
        {"ranked", {{"weektop", "5"}, {"weekliveness", "120"}, {"area_id", "21"}}, "5", false, "上海", "每天读一篇", 44},
        {"no liveness", {{"weektop", "5"}, {"weekliveness", "0"}, {"area_id", "0"}}, "暂无排名", true, "", "每天读一篇", 44},
        {"not ranked", {{"weektop", "0"}, {"weekliveness", "80"}, {"info", ""}}, "暂无排名", true, "", "暂无小组介绍", 44},
        {"no rank given", {{"weektop", nullptr}, {"weekliveness", "80"}, {"info", nullptr}}, "0", false, "", "暂无小组介绍", 44},
    };
    for (const auto& c : cases) {
        auto profile = openWith(c.detail, 0);
        EXPECT_EQ(shown(profile, QMGroupJoinApplyIds::weekRank), c.rank) << c.name;
        EXPECT_EQ(driver().find(QMGroupJoinApplyIds::weekRank, profile)->textColor(),
                  c.unranked ? QMStyleSheet::currentStyleSheet()->color_5 : QMStyleSheet::currentStyleSheet()->color_3) << c.name;
        EXPECT_TRUE(driver().findText(c.rank)) << c.name;
        EXPECT_EQ(shown(profile, QMGroupJoinApplyIds::city), c.city) << c.name;
        EXPECT_FALSE(driver().findText("全国")) << c.name;   // a group without a city never takes city "0"
        EXPECT_TRUE(driver().findText(c.intro)) << c.name;
        EXPECT_EQ(rowHeight(profile, QMGroupJoinApplyViewController::RowIntroduction), c.introHeight) << c.name;
        EXPECT_TRUE(driver().findText("0人")) << c.name;
        navigation()->popToRootViewControllerAnimated(false);
        expectReleasedAfterPop(profile);
    }
}

TEST_F(GroupProfileRowsTest, TagChipsWrapToANewLine) {
    // Every character 13 points wide at 13 points: a ten-character tag is a 160-point chip.
    TextMeasurer::setCurrent(std::make_shared<FixedAdvanceTextMeasurer>(1.0));
    serveCities();
    struct Case { const char* name; std::string tags; std::vector<CGPoint> origins; CGFloat height; };
    const std::vector<Case> cases = {
        {"one line", R"([{"id":"1","name":"初中"},{"id":"2","name":"口语"}])", {{70, 10}, {134, 10}}, 50},
        {"two lines", R"([{"id":"1","name":"一二三四五六七八九十"},{"id":"2","name":"一二三四五六七八九十"}])", {{70, 10}, {70, 35}}, 65},
        {"none", "[]", {}, 50},
    };
    for (const auto& c : cases) {
        auto profile = openWith({{"tag", c.tags}}, 0);
        auto found = chips(profile);
        ASSERT_EQ(found.size(), c.origins.size()) << c.name;
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i]->frame().origin.x, c.origins[i].x) << c.name << i;
            EXPECT_EQ(found[i]->frame().origin.y, c.origins[i].y) << c.name << i;
            EXPECT_FALSE(found[i]->userInteractionEnabled);
        }
        EXPECT_EQ(rowHeight(profile, QMGroupJoinApplyViewController::RowTags), c.height) << c.name;
        navigation()->popToRootViewControllerAnimated(false);
        expectReleasedAfterPop(profile);
    }
}

TEST_F(GroupProfileRowsTest, TheReportRowAsksForALoginThenOpensTheReportPage) {
    serveCities();
    auto profile = openWith({{"level", "0"}}, 3);
    ASSERT_TRUE(tapRow("举报小组"));
    driver().advance(1);
    EXPECT_EQ(loginScreensShown(), 1u);
    navigation()->popToRootViewControllerAnimated(false);
    expectReleasedAfterPop(profile);

    logIn("1001", false);
    profile = openWith({{"level", "3"}}, 3);
    EXPECT_TRUE(driver().findText("进入小组"));
    screenshot("group_profile_member");
    ASSERT_TRUE(tapRow("举报小组"));
    driver().advance(1);
    auto report = top<QMCommonWebViewController>();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->title(), "举报小组");
    EXPECT_EQ(report->urlString, "http://127.0.0.1/report");
}

TEST_F(GroupProfileRowsTest, AnInviteeSeesTheAcceptButton) {
    logIn("1001", false);
    serveCities();
    api().onEnvelope(QMGroupEndpoints::groupDetail, 1, "", groupJson({{"level", "0"}, {"area_id", "21"}}));
    auto profile = std::make_shared<QMGroupJoinApplyViewController>();
    profile->model = QMModelAdapter::modelOfClass<QMHotGroupModel>(Json{{"id", "501"}});
    profile->isInvite = true;
    pushScreen(profile);
    ASSERT_TRUE(waitForRequest(QMGroupEndpoints::groupDetail) && waitForRequest(QMGroupEndpoints::memberList) && waitUntilQuiet());
    ASSERT_TRUE(runUntil([&] { return shown(profile, QMGroupJoinApplyIds::city) == "上海"; }));
    driver().runUntilIdle();
    EXPECT_TRUE(driver().findText("同意加入小组"));
    screenshot("group_profile_invitee");
}
