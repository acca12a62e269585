// The join request: the prefilled reason held to 50 characters, the counter, and a send button
// that cannot send twice.
#include "platform/core/Utf16.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/groups/discovery/QMJoinGroupVerifyViewController.h"
#include "src/net/QMLoginUser.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/src/groups/GroupsTestSupport.h"

class GroupJoinRequestTest : public GroupsTest {
protected:
    std::shared_ptr<QMJoinGroupVerifyViewController> openRequest(const std::string& nickname) {
        logIn("1001", false);
        QMLoginUser::setNickname(nickname);
        auto screen = std::make_shared<QMJoinGroupVerifyViewController>();
        screen->targetGroupId = "501";
        pushScreen(screen);
        return screen;
    }
};

TEST_F(GroupJoinRequestTest, ThePrefilledReasonKeepsToTheLimitWithATrueCounter) {
    struct Case { std::string nickname; std::size_t length; const char* left; };
    const Case cases[] = {{"小明", 19, "31"}, {std::string(40, 'a'), 50, "0"}};
    for (const auto& c : cases) {
        auto screen = openRequest(c.nickname);
        EXPECT_EQ(Utf16::length(driver().find(QMJoinGroupVerifyIds::nickname, screen)->text()), c.length) << c.nickname;
        EXPECT_EQ(driver().find(QMJoinGroupVerifyIds::charactersLeft, screen)->text(), c.left) << c.nickname;
        navigation()->popToRootViewControllerAnimated(false);
        expectReleasedAfterPop(screen);
    }
    auto screen = openRequest("小明");
    screenshot("group_join_request");
    driver().type(driver().find(QMJoinGroupVerifyIds::nickname, screen), std::string(32, 'b'));
    EXPECT_EQ(Utf16::length(driver().find(QMJoinGroupVerifyIds::nickname, screen)->text()), 50u);
    EXPECT_EQ(driver().find(QMJoinGroupVerifyIds::charactersLeft, screen)->text(), "0");
    EXPECT_TRUE(driver().findText("超过最大字数50不能输入了"));
}

TEST_F(GroupJoinRequestTest, SendIsDisabledWhileItsRequestRunsAndAfterSuccess) {
    auto screen = openRequest("小明");
    ASSERT_TRUE(driver().findOne(QMJoinGroupVerifyIds::sendButton));
    EXPECT_TRUE(driver().findOne(QMJoinGroupVerifyIds::sendButton)->isEnabled());
    api().onEnvelope(QMGroupEndpoints::invitationMember, 0, "你已经申请过了");
    // The server keeps the request until the button has been looked at: on a quick loopback
    // the reply can otherwise be read within the tap itself.
    api().hold(QMGroupEndpoints::invitationMember);
    ASSERT_TRUE(driver().tap(driver().findOne(QMJoinGroupVerifyIds::sendButton)));
    ASSERT_TRUE(waitForRequest("groupMember_invitationMember"));
    EXPECT_FALSE(driver().findOne(QMJoinGroupVerifyIds::sendButton)->isEnabled());   // while the request runs
    api().release(QMGroupEndpoints::invitationMember);
    ASSERT_TRUE(runUntil([&] { return driver().findText("你已经申请过了") != nullptr; }));
    EXPECT_TRUE(driver().findOne(QMJoinGroupVerifyIds::sendButton)->isEnabled());
    const auto sent = api().last(QMGroupEndpoints::invitationMember);
    EXPECT_EQ(sent.param("type"), "1");
    EXPECT_EQ(sent.param("group_id"), "501");
    EXPECT_EQ(sent.param("remark"), "我是小明，我想加入你们一起学习,求通过");

    driver().advance(3);
    api().fail(QMGroupEndpoints::invitationMember, 500);
    ASSERT_TRUE(driver().tap(driver().findOne(QMJoinGroupVerifyIds::sendButton)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络异常，请检查网络后重试") != nullptr; }));
    EXPECT_TRUE(driver().findOne(QMJoinGroupVerifyIds::sendButton)->isEnabled());

    driver().advance(3);
    api().clearFaults(QMGroupEndpoints::invitationMember);
    api().onEnvelope(QMGroupEndpoints::invitationMember, 1, "ok");
    ASSERT_TRUE(driver().tap(driver().findOne(QMJoinGroupVerifyIds::sendButton)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("申请已发送，请等待审核") != nullptr; }));
    EXPECT_FALSE(driver().findOne(QMJoinGroupVerifyIds::sendButton)->isEnabled());
    driver().tap(driver().findOne(QMJoinGroupVerifyIds::sendButton));   // disabled: nothing more is sent
    runUntilIdle();
    EXPECT_EQ(api().count(QMGroupEndpoints::invitationMember), 3u);
    driver().advance(2.5);
    EXPECT_NE(top<QMJoinGroupVerifyViewController>(), screen);
    expectReleasedAfterPop(screen);
}
