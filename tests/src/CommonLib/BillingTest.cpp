#include "platform/core/Clock.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"

#include <mutex>
#include "tests/src/CommonLib/CallLibraryFixture.h"

namespace {

class BillingTest : public CallTest {
protected:
    void SetUp() override {
        CallTest::SetUp();
        if (HasFatalFailure()) return;
        api().on("brivo_my_callid", [this](const RecordedRequest&, LoopbackResponse& out) {
            FakeApiServer::reply(out, FakeApiServer::envelope(1, "ok", Json{{"cid", nextCid}}));
        });
        api().on("brivo_call_info", [this](const RecordedRequest& r, LoopbackResponse& out) {
            Json data = {{"cid", longLongValue(Json(r.param("cid")))}, {"amount", amount}, {"minutes", minutes},
                         {"lesson_id", lessonId}, {"tch_nickname", "Ms Wu"}};
            FakeApiServer::reply(out, FakeApiServer::envelope(1, "ok", data));
        });
    }
    // A plain call that talks `seconds` and is ended by the teacher. The call id is asked 15 s
    // into the talk and answered over real HTTP within moments; the clock moves on only once the
    // answer is in. (Moved in one go, the clock could end the call before the answer came, and
    // the call was then settled without its id: in a fast build it always was.)
    void callFor(double seconds, const std::shared_ptr<BVUserTalkTransferModel>& model = plainCall()) {
        const ZUINT sess = dial(model);
        talk(sess);
        constexpr double kAsked = 15.1;
        if (seconds > kAsked) {
            advance(kAsked);
            ASSERT_TRUE(runUntil([&] { return facade().myCallModel != nullptr; }));
            advance(seconds - kAsked);
        } else {
            advance(seconds);
        }
        peerEnds(sess, EN_MTC_CALL_TERM_STATUS_NORMAL);
    }
    bool reportDelivered(std::size_t n = 1) {
        return runUntil([&] { return host->reports.size() >= n; });
    }
    long long nextCid = 4242;
    double amount = 12.5;
    long minutes = 2;
    long lessonId = 0;
};

TEST_F(BillingTest, AnOutgoingCallIsSettledOnlyAfterFiftyNineSeconds) {
    callFor(59);
    advance(1);
    EXPECT_EQ(host->count("loading 结算中..."), 0u);
    EXPECT_EQ(api().count("brivo_call_info"), 0u);

    callFor(60);
    EXPECT_EQ(host->count("loading 结算中..."), 1u);
    ASSERT_TRUE(reportDelivered());
    ASSERT_TRUE(host->reports[0]);
    EXPECT_EQ(host->reports[0]->userID, "88");
    EXPECT_EQ(host->reports[0]->callId, 4242);
    EXPECT_EQ(host->reports[0]->amount, 12.5);
    EXPECT_EQ(api().last("brivo_call_info").param("cid"), "4242");
}

// The facade replaced while a call talks (as each test's reset replaces it): neither the call's
// timer nor its call-id request outlives the facade that started them.
TEST_F(BillingTest, ATalkingCallsTimerAndCallIdRequestEndWithTheFacade) {
    const ZUINT sess = dial();
    talk(sess);
    BVVideoTalkSDKManager::resetForTests();
    advance(20.0);
    EXPECT_EQ(api().count("brivo_my_callid"), 0u);
    EXPECT_EQ(facade().callSeconds, 0u);
    EXPECT_FALSE(facade().myCallModel);
}

TEST_F(BillingTest, TheServersCallIdIsAskedFifteenSecondsAfterTalkingAndRetriedWhileTheCallLasts) {
    api().fail("brivo_my_callid", 500);
    const ZUINT sess = dial();
    talk(sess);
    advance(14.9);
    EXPECT_EQ(api().count("brivo_my_callid"), 0u);
    advance(0.2);
    ASSERT_TRUE(waitForRequest("brivo_my_callid"));
    EXPECT_EQ(api().last("brivo_my_callid").param("justalkid"), SessGetCallId(sess));
    ASSERT_TRUE(runUntil([&] { return api().count("brivo_my_callid") == 1; }));
    advance(0.1);
    advance(2.0);
    ASSERT_TRUE(waitForRequest("brivo_my_callid", 2));
    api().clearFaults("brivo_my_callid");
    advance(2.0);
    ASSERT_TRUE(runUntil([&] { return facade().myCallModel != nullptr; }));
    EXPECT_EQ(facade().myCallModel->myCallId, 4242);
    const auto asked = api().count("brivo_my_callid");
    advance(50);
    EXPECT_EQ(api().count("brivo_my_callid"), asked);   // answered: no more requests
    peerEnds(sess, EN_MTC_CALL_TERM_STATUS_NORMAL);
    ASSERT_TRUE(reportDelivered());
    advance(3.7);   // closed: the host hears event 2 with the known call id
    EXPECT_EQ(host->count("event 2"), 1u);
}

// Mend: a new call forgets the call id of the last one, and the request for a call id ends with
// its call, so no call is settled or reported under another call's id.
TEST_F(BillingTest, ASecondCallNeverReportsTheFirstCallsId) {
    callFor(20);
    ASSERT_TRUE(runUntil([&] { return api().count("brivo_my_callid") == 1; }));
    advance(4);
    const auto closedWithId = host->count("event 2");
    nextCid = 5151;
    api().fail("brivo_my_callid", 500);
    const ZUINT second = dial();
    EXPECT_FALSE(facade().myCallModel);
    talk(second);
    advance(61);
    peerEnds(second, EN_MTC_CALL_TERM_STATUS_NORMAL);
    ASSERT_TRUE(reportDelivered());
    EXPECT_EQ(api().last("brivo_call_info").param("cid"), "0");
    const auto asked = api().count("brivo_my_callid");
    advance(10);
    EXPECT_EQ(api().count("brivo_my_callid"), asked);   // the call ended: no more requests
    advance(4);
    EXPECT_EQ(host->count("event 2"), closedWithId);   // no id known for this call
}

TEST_F(BillingTest, AnUnsettledReportIsAskedSevenTimesASecondApartThenDelivered) {
    amount = -1;
    std::mutex mutex;
    std::vector<double> askedAt;
    api().on("brivo_call_info", [&](const RecordedRequest& r, LoopbackResponse& out) {
        {
            std::lock_guard lock(mutex);
            askedAt.push_back(Clock::uptime());
        }
        FakeApiServer::reply(out, FakeApiServer::envelope(1, "ok", Json{{"cid", r.param("cid")}, {"amount", -1}}));
    });
    callFor(70);
    // Each unsettled reply is asked again a second after it came: the clock moves on only once
    // the reply has been taken (the replies come at once).
    auto asked = [&] {
        std::lock_guard lock(mutex);
        return askedAt.size();
    };
    for (std::size_t i = 1; i < 7; ++i) {
        ASSERT_TRUE(runUntil([&] { return asked() == i && facade().reportRetries() == int(i); })) << i;
        advance(1.0);
    }
    ASSERT_TRUE(reportDelivered());
    ASSERT_EQ(host->reports.size(), 1u);
    ASSERT_TRUE(host->reports[0]);
    EXPECT_EQ(host->reports[0]->amount, -1);
    std::lock_guard lock(mutex);
    ASSERT_EQ(askedAt.size(), 7u);
    for (std::size_t i = 1; i < askedAt.size(); ++i) {
        EXPECT_GE(askedAt[i] - askedAt[i - 1], 1.0) << i;
        EXPECT_LT(askedAt[i] - askedAt[i - 1], 1.1) << i;
    }
}

TEST_F(BillingTest, ALessonOfSixtyOneMinutesSendsTheHostBackToTheLesson) {
    lessonId = 3;
    minutes = 60;
    callFor(70, lessonCall());
    ASSERT_TRUE(reportDelivered());
    EXPECT_EQ(host->count("back to lesson"), 0u);
    advance(4);
    minutes = 61;
    callFor(70, lessonCall());
    ASSERT_TRUE(reportDelivered(2));
    EXPECT_EQ(host->count("back to lesson"), 1u);
}

// A main thread held up for half a minute makes the one-second timer skip its firings; the call
// talked on all the same, and its talk seconds count that time: the call is settled.
TEST_F(BillingTest, TheTalkSecondsCountTheTimeAHeldUpMainThreadMadeTheTimerSkip) {
    const ZUINT sess = dial(plainCall());
    talk(sess);
    advance(15.1);
    ASSERT_TRUE(runUntil([&] { return facade().myCallModel != nullptr; }));
    RunLoop::main().post([] { Clock::moveVirtual(30); });
    RunLoop::main().runUntilIdle();
    advance(20);
    EXPECT_GE(facade().callSeconds, 65u);
    EXPECT_LE(facade().callSeconds, 67u);
    peerEnds(sess, EN_MTC_CALL_TERM_STATUS_NORMAL);
    EXPECT_EQ(host->count("loading 结算中..."), 1u);
    EXPECT_TRUE(reportDelivered());
}

// Mend: the talk seconds are the seconds the call talked, also in a lesson, not the time left
// on the lesson's clock: a 10 s lesson call is not settled (nor recorded) as a long one.
TEST_F(BillingTest, ATenSecondLessonCallCountsTenSeconds) {
    callFor(10, lessonCall());
    advance(1);
    EXPECT_EQ(host->count("loading 结算中..."), 0u);
    EXPECT_EQ(api().count("brivo_call_info"), 0u);
}

TEST_F(BillingTest, MissedCallsAndFinishedLessonsAreAnnounced) {
    int missed = 0, course = 0;
    auto a = NSNotificationCenter::defaultCenter().addObserver(kTextChatMissedCallNotification, [&](const NSNotification&) { ++missed; });
    auto b = NSNotificationCenter::defaultCenter().addObserver(QMMicroCourseCallCourseSuccessNotification,
                                                               [&](const NSNotification&) { ++course; });
    // An outgoing call that never talked is no missed call.
    const ZUINT out = dial();
    peerEnds(out, EN_MTC_CALL_TERM_STATUS_DECLINE);
    EXPECT_EQ(missed, 0);
    advance(4);

    const ZUINT in = ringIn("bv_88_3", false);
    MtcTestPeer::terminate(in, EN_MTC_CALL_TERM_STATUS_NORMAL);
    ASSERT_TRUE(runUntil([&] { return missed == 1; }));
    advance(4);

    callFor(5, lessonCall());
    advance(4);
    EXPECT_EQ(course, 1);
}

}  // namespace
