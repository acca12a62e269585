#include "platform/core/NSNotificationCenter.h"
#include "platform/sdk/callkit/Zmf.h"
#include "src/CommonLib/api/BVUserTalkTransferModel.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallingViewController.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MtcCallGlue.h"
#include "tests/src/CommonLib/CallLibraryFixture.h"

namespace {

class SignInTest : public CallLibraryTest {
protected:
    // A dial the sign-in holds (the kit was never started, so it refuses the login and the dial
    // waits for a retry), with a recording host; the failures its caller is told of are counted.
    void holdDial() {
        host = std::make_shared<RecordingHost>();
        facade().setDelegate(host);
        facade().loadAVSDKConfigWithUid("1001", "77");
        facade().call(std::string("88"), std::string("Lin"), std::string("Ms Wu"), std::make_shared<BVUserTalkTransferModel>(),
                      [this] { ++failures; });
    }
    std::shared_ptr<RecordingHost> host;
    int failures = 0;
};

const std::string kAccount = "tm_1001_77";

TEST_F(SignInTest, TheServerSignedCodeAuthorisesTheKitAndEveryStepIsRecorded) {
    signIn();
    EXPECT_EQ(MtcTestPeer::loggedInAccount(), kAccount);
    EXPECT_TRUE(MtcTestPeer::isAuthorized());
    EXPECT_EQ(MtcTestPeer::currentProfileUser(), kAccount);
    auto sign = api().last("brivo_justalksign");
    EXPECT_EQ(sign.param("uid"), "1001");
    EXPECT_EQ(sign.param("identifier"), kAccount);
    EXPECT_FALSE(sign.param("nonce").empty());
    EXPECT_EQ(series("loginHandler"), (std::vector<long>{1, 2, 5, 9, 10, 12}));
    for (const auto& r : records("loginHandler")) EXPECT_EQ(r.flow, kAccount) << r.action;
    auto facadeRecords = records("BVVideoTalkSDKManager");
    ASSERT_EQ(facadeRecords.size(), 1u);
    EXPECT_EQ(facadeRecords[0], (Record{1, "loadAVSDKConfigWithUid:ucid:", "加载Justalk SDK", kAccount, "1000"}));
    // The incoming-call actions are registered with the login.
    auto categories = UIApplication::sharedApplication().registeredNotificationCategories();
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0].identifier, "CallIncomingNotificationCategory");
    ASSERT_EQ(categories[0].actions.size(), 2u);
    EXPECT_EQ(categories[0].actions[0].identifier, "CallIncomingNotificationActionAnswer");
    EXPECT_EQ(categories[0].actions[0].title, "接听");
    EXPECT_TRUE(categories[0].actions[0].foreground);
    EXPECT_FALSE(categories[0].actions[1].foreground);
    // Neither the code nor the kit's password reaches the kit log.
    for (const auto& [tag, line] : MtcTestPeer::logLines()) {
        EXPECT_EQ(line.find("signed-"), std::string::npos) << line;
        EXPECT_EQ(line.find(BVJusTalkConfigHandler::kitPassword()), std::string::npos) << line;
    }

    // Signing in again under the same account sends no second login.
    facade().loadAVSDKConfigWithJustalkUid(kAccount);
    EXPECT_EQ(series("loginHandler").back(), 1);
    EXPECT_EQ(api().count("brivo_justalksign"), 1u);
}

TEST_F(SignInTest, ARefusedLoginIsRetriedEveryFourSecondsWithOneRetryPending) {
    // A kit that was never started refuses the login request.
    facade().loadAVSDKConfigWithUid(Json(1001), "77");
    auto handler = facade().loginHandler;
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->loginType, 3u);
    // The kit's logout confirmations (series 7) come from its own thread, so they are left out.
    auto steps = [] {
        auto all = series("loginHandler");
        std::erase(all, 7);
        return all;
    };
    EXPECT_EQ(steps(), (std::vector<long>{1, 3}));
    advance(2.0);   // retrySign: logout now, a new request 2 s later
    EXPECT_EQ(steps(), (std::vector<long>{1, 3, 4}));
    handler->retrySign();   // one retry at a time: no second logout or request
    advance(2.0);
    EXPECT_EQ(steps(), (std::vector<long>{1, 3, 4, 4, 1, 3}));
    advance(4.0);
    EXPECT_EQ(steps(), (std::vector<long>{1, 3, 4, 4, 1, 3, 4, 1, 3}));
    ASSERT_TRUE(runUntil([&] {
        auto all = series("loginHandler");
        return std::count(all.begin(), all.end(), 7) == 2;
    }));

    Mtc_CliInit();
    advance(4.0);
    ASSERT_TRUE(runUntil([&] { return handler->loginType == 4; }));
    EXPECT_TRUE(MtcTestPeer::isAuthorized());
}

TEST_F(SignInTest, AFailedOrRefusedSignReplyAnswersTheKitWithTheEmptyCode) {
    setUpLibrary();
    api().onEnvelope("brivo_justalksign", 0, "no");
    facade().loadAVSDKConfigWithUid("1001", "77");
    ASSERT_TRUE(runUntil([&] { return facade().loginHandler->loginType == 3; }));
    EXPECT_FALSE(MtcTestPeer::isAuthorized());
    EXPECT_EQ(series("loginHandler"), (std::vector<long>{1, 2, 5, 9, 10}));

    // A request that fails records series 11 with the error.
    api().fail("brivo_justalksign", 500);
    MtcTestPeer::expireAuthorization();
    ASSERT_TRUE(runUntil([&] { return series("loginHandler").back() == 11; }));
    EXPECT_EQ(facade().loginHandler->loginType, 3u);
    EXPECT_FALSE(MtcTestPeer::isAuthorized());
}

TEST_F(SignInTest, AnExpiredAuthorisationIsRenewedAndALoginElsewhereSignsOut) {
    signIn();
    MtcTestPeer::expireAuthorization();
    ASSERT_TRUE(runUntil([&] { return api().count("brivo_justalksign") == 2 && MtcTestPeer::isAuthorized(); }));

    Json notice;
    auto token = NSNotificationCenter::defaultCenter().addObserver(
        kJustalkInElseDeviceLoginNotification, [&](const NSNotification& n) { notice = n.userInfo(); });
    MtcTestPeer::loginElsewhere();
    ASSERT_TRUE(runUntil([&] { return !notice.is_null(); }));
    EXPECT_EQ(notice, (Json{{"kErrorTypeKey", 1}}));
    EXPECT_EQ(facade().loginHandler->loginType, 0u);
    EXPECT_EQ(MtcTestPeer::currentProfileUser(), "");
    EXPECT_EQ(series("loginHandler").back(), 8);
}

TEST_F(SignInTest, APeerStatusQueryAnswersByTheKitsStatusOrReason) {
    signIn();
    auto handler = facade().loginHandler;
    struct Case {
        std::string account;
        std::optional<int> status;
        std::string reason;
        bool online;
    } cases[] = {{"bv_7_1", 3, "", true},
                 {"bv_8_1", 1, "", false},
                 {"bv_9_1", 2, "", false},
                 {"bv_10_1", std::nullopt, "MtcBuddy.Timeout", true},
                 {"bv_11_1", std::nullopt, "MtcBuddy.NoProperty", false},
                 {"bv_12_1", std::nullopt, "", false}};   // unknown: not found
    for (const auto& c : cases) {
        const std::string uri = UserFormUri(3, c.account);
        if (c.status) MtcTestPeer::setBuddyStatus(uri, *c.status);
        else if (!c.reason.empty()) MtcTestPeer::setBuddyFailure(uri, c.reason);
        std::optional<bool> answer;
        handler->requestUserStatusWithJustalkID(c.account, [&](bool online) { answer = online; });
        ASSERT_TRUE(runUntil([&] { return answer.has_value(); })) << c.account;
        EXPECT_EQ(*answer, c.online) << c.account;
    }
    std::optional<bool> answer;
    handler->requestUserStatusWithJustalkID("", [&](bool online) { answer = online; });
    EXPECT_EQ(answer, true);   // no URI: answered at once
}

TEST_F(SignInTest, ACallbackWaitingForTheSignInRunsWhenTheCodeIsAcceptedNotAtLoginOk) {
    setUpLibrary();
    api().hold("brivo_justalksign");
    facade().loadAVSDKConfigWithUid("1001", "77");
    BVVideoTalkSDKManager::Logout();
    int called = 0;
    BVVideoTalkSDKManager::onlineWithComplateBlock([&] { ++called; });   // signs in again with the last account
    ASSERT_TRUE(waitForRequest("brivo_justalksign", 2));
    EXPECT_EQ(facade().loginHandler->loginType, 2u);   // logged in, authorising
    EXPECT_EQ(called, 0);
    api().release("brivo_justalksign");
    ASSERT_TRUE(runUntil([&] { return called == 1; }));
    EXPECT_TRUE(MtcTestPeer::isAuthorized());
    // Signed in: the next callback runs at once.
    BVVideoTalkSDKManager::onlineWithComplateBlock([&] { ++called; });
    EXPECT_EQ(called, 2);
}

TEST_F(SignInTest, ADialWaitingForTheSignInRunsOnceTheCodeIsAccepted) {
    Zmf_AudioInitialize();
    facade().loadAVSDKConfigWithUid("1001", "77");   // the kit's client is not started yet: refused
    auto model = std::make_shared<BVUserTalkTransferModel>();
    model->targetUcid = "3";
    model->myAvatarUrl = "me.png";
    model->moneyRestTime = "600";
    facade().call(std::string("88"), std::string("Lin"), std::string("Ms Wu"), model);
    EXPECT_FALSE(MtcTestPeer::lastCall());
    Mtc_CliInit();
    advance(4.0);   // the retry signs in; the code comes from the server
    ASSERT_TRUE(runUntil([&] { return MtcTestPeer::lastCall().has_value(); }));
    EXPECT_EQ(MtcTestPeer::lastCall()->uri, UserFormUri(3, "bv_88_3"));
}

// Mend: a dial the sign-in has held for 20 s is given up, so a paid call never starts minutes
// after the user asked for it.
TEST_F(SignInTest, ADialHeldForTheSignInIsDroppedAfterTwentySeconds) {
    holdDial();
    EXPECT_EQ(facade().callType, 1u);
    advance(19.5);
    EXPECT_EQ(failures, 0);
    advance(1.0);
    EXPECT_EQ(facade().callType, 0u);
    // The user is told the call could not start: by the caller's failure callback.
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(host->hints.empty());
    Mtc_CliInit();
    advance(4.0);
    ASSERT_TRUE(runUntil([&] { return facade().loginHandler->loginType == 4; }));
    advance(1.0);
    EXPECT_FALSE(MtcTestPeer::lastCall());
}

}  // namespace

namespace {

// The facade replaced while a dial waits for the sign-in (as each test's reset replaces it): the
// held dial goes with the facade that held it, and the time limit it set ends nothing later.
TEST_F(SignInTest, AHeldDialEndsWithTheFacadeThatHeldIt) {
    holdDial();
    BVVideoTalkSDKManager::resetForTests();
    advance(25.0);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(host->hints.empty());
    EXPECT_EQ(facade().callType, 0u);
    EXPECT_FALSE(MtcTestPeer::lastCall());
}

// Without a failure callback the host is given the library's own hint.
TEST_F(SignInTest, ADroppedDialWithoutAFailureCallbackHintsThroughTheHost) {
    setUpLibrary();
    host = std::make_shared<RecordingHost>();
    facade().setDelegate(host);
    facade().loadAVSDKConfigWithUid("1001", "77");
    facade().call(std::string("88"), std::string("Lin"), std::string("Ms Wu"), std::make_shared<BVUserTalkTransferModel>());
    const auto stops = host->count("stop loading");
    advance(19.5);
    EXPECT_TRUE(host->hints.empty());
    advance(1.0);
    EXPECT_EQ(host->hints, std::vector<std::string>{"网络不可用，请检查网络设置"});
    EXPECT_GT(host->count("stop loading"), stops);   // the busy view ends too
}

}  // namespace
