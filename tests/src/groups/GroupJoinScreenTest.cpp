// The compact group profile: member or visitor button, the member strip, the join check with
// its condition pop-up and the phone-binding prompt; the pop-ups themselves.
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/kit/ModalContainerView.h"
#include "src/groups/discovery/ApplyToJoinClass.h"
#include "src/groups/discovery/QMGroupJoinViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/discovery/QMJoinGroupVerifyViewController.h"
#include "src/groups/members/QMGroupChatMainViewController.h"
#include "src/groups/members/QMGroupMemberViewController.h"
#include "src/im/api/QMIMTargetInfo.h"
#include "src/net/account/CellPhoneViewController.h"
#include "src/net/QMLoginUser.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/src/groups/GroupsTestSupport.h"

class GroupJoinScreenTest : public GroupsTest {
protected:
    void SetUp() override {
        GroupsTest::SetUp();
        logIn("1001", false);
        QMLoginUser::setType("1");
        api().onEnvelope(QMGroupEndpoints::memberList, 1, "", membersJson(8));
    }
    void TearDown() override {
        for (auto& a : UIAlertView::visibleAlertViews()) a->dismissWithClickedButtonIndex(0, false);
        ModalContainerView::dismissAll();
        GroupsTest::TearDown();
    }
    std::shared_ptr<QMGroupJoinViewController> openJoin(const std::string& level) {
        auto screen = std::make_shared<QMGroupJoinViewController>();
        screen->model = QMModelAdapter::modelOfClass<QMHotGroupModel>(groupJson({{"level", level}}));
        pushScreen(screen);
        driver().advance(1);
        EXPECT_TRUE(waitForRequest(QMGroupEndpoints::memberList));
        driver().runUntilIdle();
        return screen;
    }
};

TEST_F(GroupJoinScreenTest, TilesFitTheScreenWidth) {
    struct Case { CGFloat width; std::size_t tiles; };
    for (const auto& c : {Case{320, 5}, Case{375, 6}, Case{414, 6}}) {
        EXPECT_EQ(QMGroupJoinViewController::memberTileCount(8, c.width), c.tiles) << c.width;
    }
    EXPECT_EQ(QMGroupJoinViewController::memberTileCount(3, 375), 3u);
}

TEST_F(GroupJoinScreenTest, AMemberEntersTheGroupAndSeesTheMembers) {
    auto screen = openJoin("3");
    EXPECT_EQ(api().last(QMGroupEndpoints::memberList).param("group_id"), "501");
    EXPECT_EQ(api().last(QMGroupEndpoints::memberList).param("type"), "all");
    EXPECT_EQ(UIDriver::textOf(*driver().find(QMGroupJoinIds::joinButton, screen)), "进入小组");
    EXPECT_EQ(driver().find(QMGroupJoinIds::members, screen)->subviews().size(), 6u);
    EXPECT_TRUE(driver().findText("成员6"));
    EXPECT_FALSE(driver().findText("成员7"));
    EXPECT_EQ(driver().find(QMGroupJoinIds::memberCount, screen)->text(), "7/100");
    screenshot("group_join_member");

    ASSERT_TRUE(driver().tap(driver().find(QMGroupJoinIds::membersButton, screen)));
    driver().advance(1);
    auto members = top<QMGroupMemberViewController>();
    ASSERT_TRUE(members);
    EXPECT_EQ(members->groupId, "501");
    EXPECT_EQ(members->level, "3");
    EXPECT_EQ(members->memberArray.size(), 8u);
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);

    ASSERT_TRUE(driver().tap(driver().find(QMGroupJoinIds::joinButton, screen)));
    driver().advance(0.1);
    auto page = top<QMGroupChatMainViewController>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->groupModel, screen->model);
    EXPECT_EQ(page->targetInfo->targetId, "501");
    EXPECT_EQ(page->targetInfo->conversationType, 3u);
    navigation()->popToRootViewControllerAnimated(false);
    driver().advance(1);
}

TEST_F(GroupJoinScreenTest, TheIntroductionsBoxHoldsItsTextAndTheMembersFollowIt) {
    struct Case {
        const char* info;
        bool scrolls;
    };
    std::string many;
    for (int i = 0; i < 12; ++i) many += "每周都有配音任务，完成任务赚活跃度。";
    for (const auto& c : {Case{"经典美剧台词跟读与配音。", false}, Case{many.c_str(), true}}) {
        SCOPED_TRACE(c.info);
        auto screen = std::make_shared<QMGroupJoinViewController>();
        screen->model = QMModelAdapter::modelOfClass<QMHotGroupModel>(groupJson({{"info", c.info}}));
        pushScreen(screen);
        driver().advance(1);
        ASSERT_TRUE(waitForRequest(QMGroupEndpoints::memberList));
        driver().runUntilIdle();
        const CGRect intro = driver().find(QMGroupJoinIds::introduction, screen)->convertRect(driver().find(QMGroupJoinIds::introduction, screen)->bounds(), nullptr);
        const CGRect count = driver().find(QMGroupJoinIds::memberCount, screen)->convertRect(driver().find(QMGroupJoinIds::memberCount, screen)->bounds(), nullptr);
        const CGRect join = driver().find(QMGroupJoinIds::joinButton, screen)->convertRect(driver().find(QMGroupJoinIds::joinButton, screen)->bounds(), nullptr);
        EXPECT_TRUE(driver().findText(c.info));
        // The box ends where its text ends, or scrolls past 120 points; "小组成员" and the count
        // come 10 points under it, the button under the member strip.
        const CGFloat textHeight = driver().find(QMGroupJoinIds::introduction, screen)->sizeThatFits({intro.size.width, 10000}).height;
        EXPECT_EQ(intro.size.height, c.scrolls ? 120 : std::max<CGFloat>(44, textHeight));
        EXPECT_EQ(c.scrolls, textHeight > 120);
        EXPECT_EQ(count.origin.y, CGRectGetMaxY(intro) + 10);
        EXPECT_TRUE(driver().isVisible(driver().find(QMGroupJoinIds::memberCount, screen)));
        EXPECT_GT(join.origin.y, count.origin.y + 104);
        EXPECT_LE(CGRectGetMaxY(join), screen->view()->bounds().size.height);
        screenshot(c.scrolls ? "group_join_long_introduction" : "group_join_short_introduction");
        navigation()->popToRootViewControllerAnimated(false);
        driver().advance(1);
    }
}

TEST_F(GroupJoinScreenTest, AVisitorIsCheckedThenAsksOrLearnsWhyNot) {
    auto screen = openJoin("0");
    EXPECT_EQ(UIDriver::textOf(*driver().find(QMGroupJoinIds::joinButton, screen)), "申请加入");

    api().onEnvelope(QMGroupEndpoints::checkVisitor, 1, "ok");
    ASSERT_TRUE(driver().tap(driver().find(QMGroupJoinIds::joinButton, screen)));
    ASSERT_TRUE(runUntil([&] { return top<QMJoinGroupVerifyViewController>() != nullptr; }));
    EXPECT_EQ(top<QMJoinGroupVerifyViewController>()->targetGroupId, "501");
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);

    // Refused: the pop-up; its close button hides it.
    api().onEnvelope(QMGroupEndpoints::checkVisitor, 0, "no");
    ASSERT_TRUE(driver().tap(driver().find(QMGroupJoinIds::joinButton, screen)));
    ASSERT_TRUE(runUntil([&] { return conditionPopupShowing(); }));
    EXPECT_TRUE(driver().findText("尚未符合申请进小组标准"));
    EXPECT_TRUE(driver().findText("去绑定帐号"));
    screenshot("group_join_condition");
    ASSERT_TRUE(driver().tap(driver().findOne(QMConditionPopupIds::closeButton)));
    EXPECT_FALSE(conditionPopupShowing());
    EXPECT_EQ(top<QMGroupJoinViewController>(), screen);

    // Its bind button hides it and opens the phone binding.
    ASSERT_TRUE(driver().tap(driver().find(QMGroupJoinIds::joinButton, screen)));
    ASSERT_TRUE(runUntil([&] { return conditionPopupShowing(); }));
    ASSERT_TRUE(driver().tap(driver().findOne(QMConditionPopupIds::bindButton)));
    EXPECT_FALSE(conditionPopupShowing());
    ASSERT_TRUE(top<CellPhoneViewController>());
    // The covered profile no longer listens: a pop-up's button now does nothing to it.
    const auto before = navigation()->viewControllers().size();
    NSNotificationCenter::defaultCenter().post("bingVC");
    driver().advance(1);
    EXPECT_EQ(navigation()->viewControllers().size(), before);
    navigation()->popToRootViewControllerAnimated(false);
    driver().advance(1);
}

TEST_F(GroupJoinScreenTest, WithoutAPhoneTheVisitorIsAskedToBindFirst) {
    QMLoginUser::setType("0");
    auto screen = openJoin("0");
    ASSERT_TRUE(driver().tap(driver().find(QMGroupJoinIds::joinButton, screen)));
    auto alerts = UIAlertView::visibleAlertViews();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title + alerts[0]->message, "亲，绑定手机号才能申请加组哦！");
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(alerts[0]->cancelButtonIndex), "暂不加组");
    alerts[0]->buttonTapped(alerts[0]->cancelButtonIndex);
    driver().advance(1);
    EXPECT_EQ(top<QMGroupJoinViewController>(), screen);
    EXPECT_EQ(api().count(QMGroupEndpoints::checkVisitor), 0u);
}

TEST_F(GroupJoinScreenTest, FailuresAreShownAndTheButtonStillWorks) {
    api().fail(QMGroupEndpoints::memberList, 500);
    auto screen = std::make_shared<QMGroupJoinViewController>();
    screen->model = QMModelAdapter::modelOfClass<QMHotGroupModel>(groupJson({{"level", "0"}}));
    pushScreen(screen);
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络异常，请检查网络后重试") != nullptr; }));
    EXPECT_TRUE(driver().find(QMGroupJoinIds::members, screen)->subviews().empty());
    driver().advance(3);
    api().fail(QMGroupEndpoints::checkVisitor, 500);
    ASSERT_TRUE(driver().tap(driver().find(QMGroupJoinIds::joinButton, screen)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络异常，请检查网络后重试") != nullptr; }));
    EXPECT_EQ(top<QMGroupJoinViewController>(), screen);
    EXPECT_FALSE(conditionPopupShowing());
}

TEST_F(GroupJoinScreenTest, TheCreateConditionPopUp) {
    auto popup = std::make_shared<NotInCondition>();
    popup->createUI();
    auto labels = std::vector<std::string>{};
    for (const auto& v : popup->subviews()) {
        if (auto text = UIDriver::textOf(*v); !text.empty()) labels.push_back(text);
    }
    const std::vector<std::string> expected = {"Tovimo小组，能学英语的小组", "建小组条件:", "绑定手机号。", "去绑定手机号", "尚未达到建小组条件"};
    EXPECT_EQ(labels, expected);
    EXPECT_EQ(popup->biddingBtn->frame().origin.x, 280 / 2 - 35);
    int deletes = 0, binds = 0;
    auto a = NSNotificationCenter::defaultCenter().addObserver("deleteCondition", [&](const NSNotification&) { ++deletes; });
    auto b = NSNotificationCenter::defaultCenter().addObserver("bingVC", [&](const NSNotification&) { ++binds; });
    popup->deleteClicked();
    popup->biddingClicked();
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(binds, 1);
}
