// The invitation detail: head with tags and introduction, the member row, accepting and a
// refusal that says why.
#include "src/foundation/categories/UIColor+Hex.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/groups/members/InviteDetailViewController.h"
#include "src/groups/api/QMGroupMemberService.h"
#include "src/groups/members/QMGroupMemberViewController.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/src/groups/GroupsTestSupport.h"

class GroupInviteDetailTest : public GroupsTest {
protected:
    void SetUp() override {
        GroupsTest::SetUp();
        logIn("1001", false);
        Json detail = groupJson({{"group_id", "501"}});
        api().onEnvelope(QMGroupEndpoints::groupDetail, 1, "", detail);
        api().onEnvelope(QMGroupEndpoints::memberList, 1, "", membersJson(12));
    }
    std::shared_ptr<InviteDetailViewController> openDetail() {
        auto screen = std::make_shared<InviteDetailViewController>();
        screen->model = std::make_shared<QMUnprocessMatterModel>();
        screen->model->groupId = "501";
        pushScreen(screen);
        EXPECT_TRUE(runUntil([&] { return screen->Memberarray.size() == 12 && !screen->infoDict.empty(); }));
        driver().advance(1);
        return screen;
    }
};

TEST_F(GroupInviteDetailTest, ShowsTheGroupAndItsMembers) {
    auto screen = openDetail();
    EXPECT_EQ(screen->title(), "邀请消息");
    EXPECT_EQ(api().last(QMGroupEndpoints::groupDetail).param("group_id"), "501");
    EXPECT_EQ(api().last(QMGroupEndpoints::memberList).param("type"), "all");
    EXPECT_TRUE(driver().findText("晨读小组"));
    EXPECT_TRUE(driver().findText("初中"));
    EXPECT_TRUE(driver().findText("每天读一篇"));
    EXPECT_TRUE(driver().findText("12/200"));
    EXPECT_TRUE(driver().findText("成员5"));
    EXPECT_FALSE(driver().findText("成员6"));
    screenshot("group_invite_detail");
    // "同意加入" on the group screens' yellow-green, "拒绝" on red.
    struct Colour { const char* title; const char* hex; };
    for (const auto& c : {Colour{"同意加入", "89ca30"}, Colour{"拒绝", "ec5050"}}) {
        auto label = std::dynamic_pointer_cast<UILabel>(driver().findText(c.title));
        ASSERT_TRUE(label) << c.title;
        EXPECT_EQ(label->backgroundColor(), UIColor_Hex::colorWithHexString(c.hex)) << c.title;
    }

    // Tag blocks: none, one line, and a second line when the first is full.
    EXPECT_EQ(screen->getTagView(Json::array())->frame().size.height, 5);
    Json many = Json::array();
    for (int i = 0; i < 8; ++i) many.push_back({{"name", "很长的标签名字" + std::to_string(i)}});
    EXPECT_GE(screen->getTagView(many)->frame().size.height, 30);

    ASSERT_TRUE(driver().tapText("12/200"));
    driver().advance(1);
    auto members = top<QMGroupMemberViewController>();
    ASSERT_TRUE(members);
    EXPECT_EQ(members->memberArray.size(), 12u);
    EXPECT_TRUE(members->check);
    EXPECT_EQ(members->level, "0");
    EXPECT_EQ(members->groupId, "501");
    EXPECT_EQ(members->title(), "小组成员(12)");
}

TEST_F(GroupInviteDetailTest, AcceptingClosesTheScreenAndARefusalSaysWhy) {
    auto screen = openDetail();
    api().onEnvelope(QMGroupEndpoints::selfRefuse, 0, "邀请已过期");
    ASSERT_TRUE(driver().tapText("拒绝"));
    ASSERT_TRUE(runUntil([&] { return driver().findText("邀请已过期") != nullptr; }));
    EXPECT_EQ(api().last(QMGroupEndpoints::selfRefuse).param("group_id"), "501");
    EXPECT_EQ(top<InviteDetailViewController>(), screen);
    driver().advance(3);

    api().fail(QMGroupEndpoints::selfJoin, 500);
    ASSERT_TRUE(driver().tapText("同意加入"));
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络异常，请检查网络后重试") != nullptr; }));
    driver().advance(3);

    api().clearFaults(QMGroupEndpoints::selfJoin);
    api().onEnvelope(QMGroupEndpoints::selfJoin, 1, "ok");
    ASSERT_TRUE(driver().tapText("同意加入"));
    ASSERT_TRUE(runUntil([&] { return driver().findText("操作成功") != nullptr; }));
    EXPECT_EQ(top<InviteDetailViewController>(), screen);
    driver().advance(2.5);
    EXPECT_NE(top<InviteDetailViewController>(), screen);
    expectReleasedAfterPop(screen);
}

TEST_F(GroupInviteDetailTest, FailedLoadsShowTheLoadHint) {
    api().fail(QMGroupEndpoints::groupDetail, 500);
    auto screen = std::make_shared<InviteDetailViewController>();
    screen->model = std::make_shared<QMUnprocessMatterModel>();
    screen->model->groupId = "501";
    pushScreen(screen);
    ASSERT_TRUE(runUntil([&] { return driver().findText("加载失败") != nullptr; }));
    EXPECT_TRUE(screen->infoDict.empty());
    EXPECT_TRUE(driver().findText("暂无小组介绍"));
}
