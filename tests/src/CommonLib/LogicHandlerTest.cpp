#include "platform/ui/UINavigationController.h"
#include "src/teachers/BVTextChatDetailManager.h"
#include "src/teachers/BVVideoTalkLogicHandler.h"
#include "src/teachers/QMCommentTeacherViewController.h"
#include "src/wallet/QMRechargeViewController.h"
#include "tests/src/CommonLib/CallLibraryFixture.h"

namespace {

class Host : public BVVideoTalkLogicHost {
public:
    std::vector<std::string> calls;
    std::shared_ptr<UIViewController> rating;
    void startLoadingView(const std::string& text) override { calls.push_back("loading " + text); }
    void stopLoadingView() override { calls.push_back("stop"); }
    void showTermErrorCode(long code) override { calls.push_back("term " + std::to_string(code)); }
    void callTermsAction() override { calls.push_back("term action"); }
    void writeRecordInfoToDatabase(const Json& record) override { calls.push_back("record " + stringValue(record)); }
    void showRatingScreen(const std::shared_ptr<UIViewController>& screen) override { rating = screen; }
    void reportErrorCode(long code) override { calls.push_back("error " + std::to_string(code)); }
};

class LogicHandlerTest : public CallTest {
protected:
    void SetUp() override {
        CallTest::SetUp();
        if (HasFatalFailure()) return;
        screenHost = std::make_shared<Host>();
        handler = BVVideoTalkLogicHandler::create(screenHost);
        api().on("brivo_my_callid", FakeApiServer::envelope(1, "ok", Json{{"cid", 4242}}));
        api().on("brivo_call_info", FakeApiServer::envelope(1, "ok", Json{{"cid", 4242}, {"amount", 3.0}, {"minutes", 2}}));
    }
    ZUINT dialThroughHandler() {
        handler->call("88", "Lin", "Ms Wu", plainCall());
        advance(0.6);
        EXPECT_TRUE(runUntil([] { return screen() && screen()->sessState == 4; }));
        return MtcTestPeer::lastCall()->sess;
    }
    std::shared_ptr<Host> screenHost;
    std::shared_ptr<BVVideoTalkLogicHandler> handler;
};

TEST_F(LogicHandlerTest, TheRatingScreenOpensOnceTheCallClosedAndItsReportCame) {
    const ZUINT sess = dialThroughHandler();
    talk(sess);
    advance(70);
    peerEnds(sess, EN_MTC_CALL_TERM_STATUS_NORMAL);
    EXPECT_EQ(screenHost->calls, (std::vector<std::string>{"record 42", "term 1000", "term action", "loading 结算中..."}));
    ASSERT_TRUE(runUntil([&] { return facade().myCallModel || api().count("brivo_call_info") > 0; }));
    ASSERT_TRUE(runUntil([&] { return api().count("brivo_call_info") == 1; }));
    runUntil([] { return false; }, 0.2);
    EXPECT_FALSE(screenHost->rating);   // the call screen is still there
    advance(3.6);
    ASSERT_TRUE(screenHost->rating);
    auto rating = std::dynamic_pointer_cast<QMCommentTeacherViewController>(screenHost->rating);
    ASSERT_TRUE(rating && rating->report);
    EXPECT_EQ(rating->report->amount, 3.0);
}

TEST_F(LogicHandlerTest, RechargeAndTextChatOpenOverTheCall) {
    const ZUINT sess = dialThroughHandler();
    talk(sess);
    screen()->showEndTalkWayWithType(2);
    ASSERT_TRUE(driver().tapText("去充值"));
    advance(0.6);
    auto nav = std::dynamic_pointer_cast<UINavigationController>(screen()->presentedViewController());
    ASSERT_TRUE(nav);
    EXPECT_TRUE(std::dynamic_pointer_cast<QMRechargeViewController>(nav->viewControllers().front()));
    EXPECT_EQ(screen()->sessState, 7);   // the call goes on underneath
    nav->dismissViewControllerAnimated(false);

    screen()->iMMessageActionNeedOpenKeyboard(true);
    advance(0.6);
    auto chat = handler->textChat();
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->speakerID, "bv_88_3");
    EXPECT_TRUE(chat->opensKeyboard);
    EXPECT_EQ(screen()->presentedViewController(), chat);
    chat->dismissViewControllerAnimated(false);
    screen()->iMMessageActionNeedOpenKeyboard(false);
    EXPECT_EQ(handler->textChat(), chat);   // one chat screen per call
    EXPECT_FALSE(chat->opensKeyboard);
}

}  // namespace
