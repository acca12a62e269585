// The call kit over its loopback connection: sign-in, the authorisation code checked by the
// host, a dialled call rung, answered, fed with in-call data and hung up from both ends; a host
// sending malformed frames, unknown kinds or frames for another account, and requests that are
// malformed, oversized, of an unknown operation or of no session, are refused and logged while
// the call and the session go on.
#include "platform/core/Base64.h"
#include "platform/core/Json.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/callkit/Zmf.h"
#include "platform/core/JsonText.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/sdk/callkit/Mtc.h"
#include "platform/sdk/callkit/MtcLoopback.h"
#include "platform/sdk/callkit/MtcTestPeer.h"
#include "tests/platform/sdk/SdkTestSupport.h"

#include <httplib.h>

#include <atomic>
#include <mutex>

namespace {

class CallKitLoopbackTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        MtcTestPeer::reset();
        for (const char* name : {MtcLoginOkNotification, MtcLoginDidFailNotification, MtcLogoutedNotification,
                                 MtcUeAuthorizationRequireNotification, MtcCallAlertedNotification,
                                 MtcCallTalkingNotification, MtcCallTermedNotification, MtcCallStreamDataReceivedNotification,
                                 MtcCallInfoReceivedNotification})
            tokens.push_back(NSNotificationCenter::defaultCenter().addObserver(name, [this](const NSNotification& note) {
                notes.emplace_back(note.name, note.userInfo());
            }));
        service = serve(http);
        service->setPollHold(2);
        ASSERT_TRUE(http.start(0)) << http.lastError();
        Mtc_SetServiceHost(http.baseURL());
    }
    void TearDown() override {
        MtcTestPeer::reset();   // signs the kit off the host first
        service->shutdown();
        http.stop();
        if (restarted) restarted->stop();
        tokens.clear();
        SdkTest::TearDown();
    }

    // The host's service on `server`, recording what it is asked.
    std::unique_ptr<MtcLoopbackService> serve(LoopbackHTTPServer& server) {
        MtcLoopbackService::Handlers handlers;
        handlers.authorise = [](const std::string& account, const std::string& nonce, const std::string& code) {
            return code == "signed:" + account + ":" + nonce;
        };
        handlers.dial = [this](const MtcLoopbackService::Dial& d) {
            std::lock_guard lock(mutex);
            dials.push_back(d);
        };
        handlers.hungUp = [this](const std::string&, ZUINT sess, int status) {
            std::lock_guard lock(mutex);
            hangUps.emplace_back(sess, status);
        };
        handlers.data = [this](const std::string&, ZUINT, const std::string& name, const std::string& value) {
            std::lock_guard lock(mutex);
            data.emplace_back(name, value);
        };
        return std::make_unique<MtcLoopbackService>(server, handlers, [this](const std::string& line) {
            std::lock_guard lock(mutex);
            hostLog.push_back(line);
        });
    }
    std::size_t hostLogCount(const std::string& text) {
        std::lock_guard lock(mutex);
        return std::count_if(hostLog.begin(), hostLog.end(), [&](const auto& l) { return l.find(text) != std::string::npos; });
    }
    bool waitFor(const std::string& name, std::size_t count = 1) {
        return RunLoop::main().runUntil([&] { return this->count(name) >= count; }, 10.0);
    }
    std::size_t count(const std::string& name) const {
        return std::count_if(notes.begin(), notes.end(), [&](const auto& n) { return n.first == name; });
    }
    Json last(const std::string& name) const {
        for (auto it = notes.rbegin(); it != notes.rend(); ++it)
            if (it->first == name) return it->second;
        return nullptr;
    }
    bool kitLogHas(const std::string& text) {
        return RunLoop::main().runUntil([&] {
            for (const auto& [tag, line] : MtcTestPeer::logLines())
                if (tag == "MtcLoopback" && line.find(text) != std::string::npos) return true;
            return false;
        }, 10.0);
    }
    bool hostLogHas(const std::string& text) {
        std::lock_guard lock(mutex);
        return std::any_of(hostLog.begin(), hostLog.end(), [&](const auto& l) { return l.find(text) != std::string::npos; });
    }

    void signIn(const std::string& account = "tm_42_42") {
        ASSERT_EQ(Mtc_CliInit(), ZOK);
        ASSERT_EQ(Mtc_CliLogin(account, Json{{MtcAppKey, "kit-app-key"}}), ZOK);
        ASSERT_TRUE(waitFor(MtcLoginOkNotification));
        ASSERT_EQ(UeRefreshAuth(), ZOK);
        ASSERT_TRUE(waitFor(MtcUeAuthorizationRequireNotification));
        const std::string nonce = last(MtcUeAuthorizationRequireNotification)[MtcUeAuthNonceKey];
        ASSERT_EQ(UePromptAuthCode("signed:" + account + ":" + nonce), ZOK);
    }
    // The host started again on `port`: the kit signs in anew by itself, stays signed in, and
    // the call of before ends for want of its far end.
    void startAgainAndSeeTheKitBack(int port) {
        restarted = std::make_unique<LoopbackHTTPServer>();
        auto again = serve(*restarted);
        again->setPollHold(2);
        ASSERT_TRUE(restarted->start(port)) << restarted->lastError();
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return hostLogCount("tm_42_42 signed in") == 2; }, 10.0));
        ASSERT_TRUE(waitFor(MtcCallTermedNotification));
        EXPECT_EQ(last(MtcCallTermedNotification)[MtcCallStatusCodeKey], EN_MTC_CALL_TERM_STATUS_NETWORK);
        EXPECT_TRUE(Mtc_CliIsLogined());
        EXPECT_EQ(count(MtcLogoutedNotification), 0u);
        service = std::move(again);
    }
    // Dials and waits until the host has the dial; answers the kit's session number.
    MtcLoopbackService::Dial dial() {
        const ZUINT sess = Mtc_CallJ(UserFormUri(3, "tm_7_7"), 0, R"({"MtcCallInfoHasVideoKey":true})");
        EXPECT_NE(sess, ZMAXUINT);
        EXPECT_TRUE(RunLoop::main().runUntil([&] {
            std::lock_guard lock(mutex);
            return !dials.empty();
        }, 10.0));
        std::lock_guard lock(mutex);
        return dials.empty() ? MtcLoopbackService::Dial{} : dials.back();
    }

    LoopbackHTTPServer http;
    std::unique_ptr<LoopbackHTTPServer> restarted;   // the host started again
    std::unique_ptr<MtcLoopbackService> service;
    std::vector<NSNotificationToken> tokens;
    std::vector<std::pair<std::string, Json>> notes;
    std::mutex mutex;
    std::vector<MtcLoopbackService::Dial> dials;
    std::vector<std::pair<ZUINT, int>> hangUps;
    std::vector<std::pair<std::string, std::string>> data;
    std::vector<std::string> hostLog;
};

}  // namespace

TEST_F(CallKitLoopbackTest, ACallIsSignalledOverTheHost) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    EXPECT_TRUE(MtcTestPeer::isAuthorized());
    auto d = dial();
    EXPECT_EQ(d.account, "tm_42_42");
    EXPECT_EQ(d.uri, "[username:tm_7_7]");
    EXPECT_EQ(d.info, R"({"MtcCallInfoHasVideoKey":true})");

    ASSERT_TRUE(service->send(d.session, d.sess, "ring", Json::object()));
    ASSERT_TRUE(service->send(d.session, d.sess, "answer", Json{{"video", true}}));
    ASSERT_TRUE(waitFor(MtcCallTalkingNotification));
    EXPECT_EQ(count(MtcCallAlertedNotification), 1u);
    EXPECT_TRUE(SessHasVideo(d.sess));

    // In-call data both ways.
    EXPECT_EQ(ExSendStrmData(d.sess, 1, "WhiteBoardStart", "page:1"), ZOK);
    ASSERT_TRUE(service->send(d.session, d.sess, "data", Json{{"name", "WhiteBoardDraw"}, {"value", "1,2,3"}}));
    ASSERT_TRUE(waitFor(MtcCallStreamDataReceivedNotification));
    EXPECT_EQ(last(MtcCallStreamDataReceivedNotification)[MtcCallDataValueKey], "1,2,3");
    EXPECT_TRUE(RunLoop::main().runUntil([&] {
        std::lock_guard lock(mutex);
        return !data.empty();
    }, 10.0));

    // The application hangs up: the host hears it.
    EXPECT_EQ(Mtc_CallTerm(d.sess, EN_MTC_CALL_TERM_STATUS_NORMAL, ""), ZOK);
    EXPECT_TRUE(RunLoop::main().runUntil([&] {
        std::lock_guard lock(mutex);
        return !hangUps.empty();
    }, 10.0));
    std::lock_guard lock(mutex);
    EXPECT_EQ(hangUps.at(0), (std::pair<ZUINT, int>{d.sess, EN_MTC_CALL_TERM_STATUS_NORMAL}));
    EXPECT_EQ(data.at(0), (std::pair<std::string, std::string>{"WhiteBoardStart", "page:1"}));
}

TEST_F(CallKitLoopbackTest, TheHostChecksTheAuthorisationCodeAndEndsACallFromItsEnd) {
    ASSERT_EQ(Mtc_CliInit(), ZOK);
    ASSERT_EQ(Mtc_CliLogin("tm_42_42", Json{{MtcAppKey, "kit-app-key"}}), ZOK);
    ASSERT_TRUE(waitFor(MtcLoginOkNotification));
    ASSERT_EQ(UeRefreshAuth(), ZOK);
    ASSERT_TRUE(waitFor(MtcUeAuthorizationRequireNotification));
    const std::string nonce = last(MtcUeAuthorizationRequireNotification)[MtcUeAuthNonceKey];
    // A code signed for another account or nonce is refused; no call can be placed.
    EXPECT_EQ(UePromptAuthCode("signed:tm_43_43:" + nonce), ZFAILED);
    EXPECT_FALSE(MtcTestPeer::isAuthorized());
    EXPECT_EQ(Mtc_CallJ(UserFormUri(3, "tm_7_7"), 0, "{}"), ZMAXUINT);
    ASSERT_EQ(UeRefreshAuth(), ZOK);
    ASSERT_TRUE(waitFor(MtcUeAuthorizationRequireNotification, 2));
    const std::string second = last(MtcUeAuthorizationRequireNotification)[MtcUeAuthNonceKey];
    EXPECT_EQ(UePromptAuthCode("signed:tm_42_42:" + second), ZOK);

    auto d = dial();
    ASSERT_TRUE(service->send(d.session, d.sess, "term", Json{{"status", EN_MTC_CALL_TERM_STATUS_USER_OFFLINE}, {"desc", "offline"}}));
    ASSERT_TRUE(waitFor(MtcCallTermedNotification));
    EXPECT_EQ(last(MtcCallTermedNotification)[MtcCallStatusCodeKey], EN_MTC_CALL_TERM_STATUS_USER_OFFLINE);
}

// A misbehaving host: each bad frame is refused and logged by the kit, and the call talks on.
TEST_F(CallKitLoopbackTest, BadFramesAreRefusedAndTheCallGoesOn) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto d = dial();
    ASSERT_TRUE(service->send(d.session, d.sess, "answer", Json{{"video", true}}));
    ASSERT_TRUE(waitFor(MtcCallTalkingNotification));

    struct Case {
        Json frame;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {Json{{"to", "tm_42_42"}, {"kind", "selfDestruct"}, {"sess", d.sess}}, "unknown kind"},
        {Json{{"to", "tm_99_99"}, {"kind", "term"}, {"sess", d.sess}, {"status", 1000}}, "another account"},
        {Json{{"kind", "term"}, {"sess", d.sess}}, "without its account"},
        {Json{{"to", "tm_42_42"}, {"kind", "term"}, {"sess", "one"}}, "without a call"},
        {Json{{"to", "tm_42_42"}, {"kind", "term"}, {"sess", d.sess + 100}}, "unknown call"},
        {Json{{"to", "tm_42_42"}, {"kind", 7}, {"sess", d.sess}}, "without a kind"},
        {Json{{"to", "tm_42_42"}, {"kind", "data"}, {"sess", d.sess}, {"value", "x"}}, "without a name"},
        {Json{{"to", "tm_42_42"}, {"kind", "video"}, {"sess", d.sess}, {"png", "not a picture"}}, "no picture"},
        {Json{{"to", "tm_42_42"}, {"kind", "speech"}, {"sess", d.sess}, {"pcm", "AAA"}}, "no sound"},
        {Json{{"to", "tm_42_42"}, {"kind", "file"}, {"sess", d.sess}, {"name", "../../etc/x.png"}, {"png", "AAAA"}}, "a bad name"},
        {Json{{"to", "tm_42_42"}, {"kind", "file"}, {"sess", d.sess}, {"name", ".."}, {"png", "AAAA"}}, "a bad name"},
        {Json{{"to", "tm_42_42"}, {"kind", "file"}, {"sess", d.sess}, {"name", "s.png"}, {"png", "AAAA"}}, "no picture"},
        {Json{{"to", "tm_42_42"}, {"kind", "speech"}, {"sess", d.sess}, {"pcm", Base64::encode(std::string_view("abc"))}}, "no sound"},
        {Json{{"to", "tm_42_42"}, {"kind", "video"}, {"sess", d.sess}, {"png", Base64::encode(std::string_view("GIF89a"))}}, "no picture"},
        // A frame too big for a reply: the kit drops the reply and keeps polling.
        {Json{{"to", "tm_42_42"}, {"kind", "data"}, {"sess", d.sess}, {"name", "big"}, {"value", std::string(2u << 20, 'x')}},
         "a reply over"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        ASSERT_TRUE(service->sendRaw(d.session, c.frame));
        EXPECT_TRUE(kitLogHas(c.logged));
    }
    // The oversized frame is dropped with its reply; the next good frame still arrives.
    ASSERT_TRUE(service->send(d.session, d.sess, "data", Json{{"name", "WhiteBoardDraw"}, {"value", "ok"}}));
    ASSERT_TRUE(waitFor(MtcCallStreamDataReceivedNotification));
    EXPECT_EQ(last(MtcCallStreamDataReceivedNotification)[MtcCallDataValueKey], "ok");
    EXPECT_EQ(count(MtcCallTermedNotification), 0u);
    EXPECT_TRUE(Mtc_CliIsLogined());
    EXPECT_EQ(SessGetNetSta(d.sess), 2);
    EXPECT_EQ(Zmf_VideoSourceFrameCount(SessGetRenderId(d.sess)), 0);   // no bad picture was taken

    // A good picture of the far end's video reaches the call's render source.
    UIGraphicsBeginImageContextWithOptions(CGSize{8, 6}, true, 1);
    UIGraphicsGetCurrentContext()->setFillColor(UIColor::colorWithRed(1, 0, 0, 1));
    UIGraphicsGetCurrentContext()->fillRect(CGRect{0, 0, 8, 6});
    auto picture = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    auto png = UIImagePNGRepresentation(picture);
    ASSERT_TRUE(png);
    ASSERT_TRUE(service->send(d.session, d.sess, "video", Json{{"png", Base64::encode(*png)}}));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return Zmf_VideoSourceFrameCount(SessGetRenderId(d.sess)) == 1; }, 10.0));
    EXPECT_EQ(Zmf_VideoSourceFrame(SessGetRenderId(d.sess))->width(), 8);
}

// Bad requests to the host: refused with a 4xx and logged; the session goes on.
TEST_F(CallKitLoopbackTest, BadRequestsAreRefusedAndTheSessionGoesOn) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto d = dial();
    httplib::Client c("127.0.0.1", http.port());
    const httplib::Headers mine{{"X-Mtc-Session", d.session}};
    struct Case {
        httplib::Headers headers;
        std::string path, body;
        int status;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {mine, "/mtc/call", "{not json", 400, "a malformed request"},
        {mine, "/mtc/call", "[1,2]", 400, "a malformed request"},
        {mine, "/mtc/call", std::string(300u << 10, ' '), 413, "an oversized request"},
        {mine, "/mtc/call", R"({"op":"format","sess":1})", 400, "an unknown operation"},
        {mine, "/mtc/call", R"({"op":"dial"})", 400, "without a session number"},
        {{{"X-Mtc-Session", "someone-else"}}, "/mtc/call", R"({"op":"term","sess":1,"status":1000})", 403, "of no session"},
        {{}, "/mtc/auth", R"({"nonce":"n","code":"c"})", 403, "of no session"},
        {{}, "/mtc/login", R"({"account":""})", 400, "without account or key"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.logged);
        auto res = c.Post(k.path, k.headers, k.body, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, k.status);
        EXPECT_TRUE(hostLogHas(k.logged));
    }
    {
        std::lock_guard lock(mutex);
        EXPECT_TRUE(hangUps.empty());   // the refused hang-up of another session did nothing
    }
    // The session goes on: the call still talks over it.
    ASSERT_TRUE(service->send(d.session, d.sess, "answer", Json{{"video", false}}));
    ASSERT_TRUE(waitFor(MtcCallTalkingNotification));
    EXPECT_TRUE(Mtc_CliIsLogined());
}

// The host stopped and started again (a new process that knows no session): the call hears its
// network gone while the host is away and the kit stays signed in; once the host answers again
// the kit signs in anew by itself, the call of before ends for want of its far end, and a new
// call goes through.
TEST_F(CallKitLoopbackTest, TheKitSignsInAgainWhenTheHostComesBack) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto d = dial();
    ASSERT_TRUE(service->send(d.session, d.sess, "answer", Json{{"video", true}}));
    ASSERT_TRUE(waitFor(MtcCallTalkingNotification));
    ASSERT_EQ(hostLogCount("tm_42_42 signed in"), 1u);

    const int port = http.port();
    service->shutdown();
    http.stop();
    ASSERT_TRUE(kitLogHas("the service host is gone"));
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return SessGetNetSta(d.sess) == -3; }, 10.0));
    EXPECT_TRUE(Mtc_CliIsLogined());
    EXPECT_EQ(count(MtcLogoutedNotification), 0u);
    EXPECT_EQ(count(MtcCallTermedNotification), 0u);

    ASSERT_NO_FATAL_FAILURE(startAgainAndSeeTheKitBack(port));

    // A new call reaches the host started again.
    {
        std::lock_guard lock(mutex);
        dials.clear();
    }
    auto next = dial();
    ASSERT_EQ(next.account, "tm_42_42");
    ASSERT_TRUE(service->send(next.session, next.sess, "answer", Json{{"video", true}}));
    ASSERT_TRUE(waitFor(MtcCallTalkingNotification, 2));
    EXPECT_EQ(SessGetNetSta(next.sess), 2);
}

// A host that answers its ping but not yet a sign-in (still starting) has not refused the
// account: the kit stays signed in, keeps trying, and signs in once the service is there.
TEST_F(CallKitLoopbackTest, ASignInThatFindsNoServiceYetIsTriedAgainNotTakenForAKickOut) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto d = dial();
    ASSERT_TRUE(service->send(d.session, d.sess, "answer", Json{{"video", true}}));
    ASSERT_TRUE(waitFor(MtcCallTalkingNotification));

    const int port = http.port();
    service->shutdown();
    http.stop();
    ASSERT_TRUE(kitLogHas("the service host is gone"));

    LoopbackHTTPServer starting;   // answers the ping only: a sign-in gets "Not Found"
    starting.route("GET", "/mtc/ping", [](const LoopbackRequest&, LoopbackResponse& res) { res.body = "{}"; });
    ASSERT_TRUE(starting.start(port)) << starting.lastError();
    ASSERT_TRUE(kitLogHas("did not answer the sign-in; trying again"));
    EXPECT_TRUE(Mtc_CliIsLogined());
    EXPECT_EQ(count(MtcLogoutedNotification), 0u);
    starting.stop();

    ASSERT_NO_FATAL_FAILURE(startAgainAndSeeTheKitBack(port));
}
