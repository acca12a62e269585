// The demo server hosts the call kit's service: the kit signs in over the loopback connection
// with the code the teacher API signed, a sample teacher rings and answers a call, shows a drawn
// video, puts a slide card on the whiteboard and draws on it, and speaks a greeting, and the call
// is billed, reported and recorded by the teacher requests; the kit signs in again by itself after
// the server is stopped and started again; a call to someone who is no sample teacher ends as offline.
#include "tests/tools/demo-server/DemoServerFixture.h"

#include "platform/core/JsonText.h"
#include "platform/graphics/UIImage.h"
#include "platform/media/AudioDevice.h"
#include "platform/sdk/callkit/Doodle.h"
#include "platform/sdk/callkit/Mtc.h"
#include "platform/sdk/callkit/MtcLoopback.h"
#include "platform/sdk/callkit/MtcTestPeer.h"
#include "platform/sdk/callkit/Zmf.h"
#include "platform/sdk/callkit/ZmfView.h"
#include "platform/ui/ViewRenderer.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVJustalkLoginHandler.h"
#include "tests/support/ui/Screenshots.h"
#include "src/CommonLib/api/BVUserVideoTalkServer.h"
#include "src/teachers/api/QMCallingModels.h"
#include "src/teachers/api/QMChattingRecordModel.h"

#include <httplib.h>

#include <cstdio>

namespace {

class DemoCallsTest : public DemoServerFixture {
protected:
    void SetUp() override {
        DemoServerFixture::SetUp();
        if (HasFatalFailure()) return;
        MtcTestPeer::reset();
        server_->setTeacherTimes(0, 0.05);
        for (const char* name : {MtcLoginOkNotification, MtcUeAuthorizationRequireNotification, MtcCallAlertedNotification,
                                 MtcCallTalkingNotification, MtcCallTermedNotification, MtcCallStreamFileReceivedNotification,
                                 MtcCallStreamDataReceivedNotification, MtcImTextDidReceiveNotification, MtcImSendOkNotification,
                                 MtcImSendDidFailNotification})
            tokens.push_back(NSNotificationCenter::defaultCenter().addObserver(name, [this](const NSNotification& note) {
                notes.emplace_back(note.name, note.userInfo());
            }));
        Mtc_SetServiceHost(server_->baseURL());
    }
    void TearDown() override {
        // What the kit heard, for a failed test's reader.
        if (HasFailure())
            for (const auto& [tag, line] : MtcTestPeer::logLines()) std::fprintf(stderr, "call kit %s: %s\n", tag.c_str(), line.c_str());
        MtcTestPeer::reset();
        tokens.clear();
        DemoServerFixture::TearDown();
    }
    bool waitFor(const std::string& name) {
        return runUntil([&] { return last(name) != nullptr; }, 10);
    }
    Json last(const std::string& name) const {
        for (auto it = notes.rbegin(); it != notes.rend(); ++it)
            if (it->first == name) return it->second;
        return nullptr;
    }
    // Signs the kit in as the app does: log-in, the nonce signed by the teacher API.
    void signKitIn(const std::string& account) {
        ASSERT_EQ(Mtc_CliInit(), ZOK);
        ASSERT_EQ(Mtc_CliLogin(account, Json{{MtcAppKey, "larkwell-demo"}}), ZOK);
        ASSERT_TRUE(waitFor(MtcLoginOkNotification));
        ASSERT_EQ(UeRefreshAuth(), ZOK);
        ASSERT_TRUE(waitFor(MtcUeAuthorizationRequireNotification));
        const std::string nonce = last(MtcUeAuthorizationRequireNotification)[MtcUeAuthNonceKey];
        // A made-up code is refused by the host.
        EXPECT_EQ(UePromptAuthCode("made-up"), ZFAILED);
        auto sign = call("brivo_justalksign", DemoRoad::WholePost, Json{{"nonce", nonce}, {"identifier", account}},
                         &BVAVCloudSignInfoTopModel::table()).data.modelAs<BVAVCloudSignInfoTopModel>();
        ASSERT_TRUE(sign && sign->signInfoModel);
        ASSERT_EQ(UePromptAuthCode(sign->signInfoModel->tls), ZOK);
        EXPECT_TRUE(MtcTestPeer::isAuthorized());
        // A code is good once.
        EXPECT_EQ(UeRefreshAuth(), ZOK);
        EXPECT_EQ(UePromptAuthCode(sign->signInfoModel->tls), ZFAILED);
        EXPECT_FALSE(MtcTestPeer::isAuthorized());
        const std::string again = MtcTestPeer::lastNonce();
        auto resign = call("brivo_justalksign", DemoRoad::WholePost, Json{{"nonce", again}, {"identifier", account}},
                           &BVAVCloudSignInfoTopModel::table()).data.modelAs<BVAVCloudSignInfoTopModel>();
        ASSERT_TRUE(resign && resign->signInfoModel);
        ASSERT_EQ(UePromptAuthCode(resign->signInfoModel->tls), ZOK);
    }
    std::vector<NSNotificationToken> tokens;
    std::vector<std::pair<std::string, Json>> notes;
};

}  // namespace

TEST_F(DemoCallsTest, ACallWithASampleTeacherRingsTalksIsBilledAndRecorded) {
    ASSERT_NO_FATAL_FAILURE(logInAs(1));   // Lucy, 12.50 in her wallet
    ASSERT_NO_FATAL_FAILURE(signKitIn("tm_1002_1002"));
    auto check = call("brivo_check_call", DemoRoad::Post, Json{{"tch_id", "2004"}, {"uc_id", "1002"}}, &QMForeignTeacherCheckModel::table())
                     .data.modelAs<QMForeignTeacherCheckModel>();
    ASSERT_TRUE(check);
    EXPECT_EQ(check->seconds, 6 * 60);

    const double playedBefore = AudioDevice::shared().playedSeconds();
    const ZUINT sess = Mtc_CallJ(UserFormUri(3, "tm_2004_2004"), 0, R"({"MtcCallInfoHasVideoKey":true})");
    ASSERT_NE(sess, ZMAXUINT);
    ASSERT_TRUE(waitFor(MtcCallTalkingNotification));
    EXPECT_NE(last(MtcCallAlertedNotification), nullptr);   // it rang first
    EXPECT_TRUE(SessHasVideo(sess));
    // The teacher's video: a drawn picture with the name and the call's clock, drawn by the
    // call screen's render view.
    ASSERT_TRUE(runUntil([&] { return Zmf_VideoSourceFrameCount(SessGetRenderId(sess)) >= 2; }, 10));
    auto frame = Zmf_VideoSourceFrame(SessGetRenderId(sess));
    ASSERT_TRUE(frame);
    // Upright, as a phone's camera sends it, and sharp on a phone's screen.
    EXPECT_EQ(frame->width(), 540);
    EXPECT_EQ(frame->height(), 960);
    {
        auto view = std::make_shared<ZmfView>(CGRect{0, 0, 120, 213});
        ASSERT_EQ(Zmf_VideoRenderAdd(view.get(), SessGetRenderId(sess), 0, ZmfRenderFullScreen), 0);
        ASSERT_EQ(Zmf_VideoRenderStart(view.get(), ZmfRenderView), 0);
        const std::string shot = Screenshots::path("demo_teacher_video");
        ASSERT_TRUE(ViewRenderer::renderPNG(view, shot, 2));
        // Not the plain colour a source without pictures is drawn in: the wall above her, her face.
        auto image = ViewRenderer::renderImage(view, 1);
        EXPECT_NE(Screenshots::rgbAt(image, 60, 20), Screenshots::rgbAt(image, 60, 90));
        Zmf_VideoRenderStop(view.get());
    }

    // The learner opens the whiteboard; the teacher puts a slide card on its first page.
    ASSERT_EQ(ExSendStrmData(sess, 1, "start_doodle", ""), ZOK);
    ASSERT_TRUE(waitFor(MtcCallStreamFileReceivedNotification));
    const Json file = last(MtcCallStreamFileReceivedNotification);
    EXPECT_EQ(file[MtcCallFileNameKey], "slide-1.png");
    EXPECT_EQ(file[MtcUserDataKey], R"({"MtcDoodlePageIdKey":0})");
    auto slide = UIImage::imageWithContentsOfFile(file[MtcCallFilePathKey].get<std::string>());
    ASSERT_TRUE(slide);
    EXPECT_EQ(slide->size().width, 640);
    // Then she draws on it: four strokes in red on the first page, a whiteboard record each.
    auto strokes = [&] {
        std::vector<DoodleAction> out;
        for (const auto& [name, info] : notes)
            if (name == MtcCallStreamDataReceivedNotification && info[MtcCallDataNameKey] == "data_name_action")
                out.push_back(DoodleParseAction(info[MtcCallDataValueKey].get<std::string>()));
        return out;
    };
    ASSERT_TRUE(runUntil([&] { return strokes().size() == 4; }, 10));
    for (const auto& stroke : strokes()) {
        ASSERT_TRUE(stroke);
        const Json attributes = Json::parse(DoodleGetActionAttr(stroke));
        EXPECT_EQ(attributes[MtcDoodlePageIdKey], 0);
        EXPECT_EQ(attributes[MtcDoodleActionTypeKey], 0);
        EXPECT_EQ(attributes[MtcDoodleBrushKey][MtcDoodleColorKey], 0xFFE02020u);
        EXPECT_EQ(DoodleGetActionPositionCount(stroke), 4);
    }

    // The teacher's greeting, spoken by espeak-ng, comes out of the speaker.
    EXPECT_TRUE(runUntil([&] { return AudioDevice::shared().playedSeconds() - playedBefore > 2.0; }, 10));

    // The kit's call id joins the pre-checked call; two minutes later the app hangs up.
    auto id = call("brivo_my_callid", DemoRoad::WholeGet, Json{{"justalkid", SessGetCallId(sess)}}, &BVGetMyCallIdTopModel::table())
                  .data.modelAs<BVGetMyCallIdTopModel>();
    ASSERT_TRUE(id && id->myCallModel);
    const long long cid = id->myCallModel->myCallId;
    ASSERT_TRUE(server_->store().update("UPDATE teacher_calls SET begin_time = begin_time - 105 WHERE id = ?", {cid}));
    EXPECT_EQ(Mtc_CallTerm(sess, EN_MTC_CALL_TERM_STATUS_NORMAL, ""), ZOK);

    auto report = call("brivo_call_info", DemoRoad::WholePost, Json{{"cid", std::to_string(cid)}}, &BVCallEndInfoTopModel::table())
                      .data.modelAs<BVCallEndInfoTopModel>();
    ASSERT_TRUE(report && report->infoModel);
    EXPECT_EQ(report->infoModel->nickName, "Sophie Martin");
    EXPECT_DOUBLE_EQ(report->infoModel->amount, 4.0);   // two minutes at 2 a minute
    auto records = call("brivo_calls", DemoRoad::Get, Json{{"start", 0}, {"rows", 20}}, &QMForeignChatRecordModel::table())
                       .data.modelsAs<QMForeignChatRecordModel>();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0]->cid, cid);
    const Json rating{{"cid", cid}, {"tch_id", "2004"}, {"content", "Clear and kind"}, {"uc_id", "1002"}, {"teach_star", 5}};
    EXPECT_EQ(call("brivo_add_coments", DemoRoad::WholePost, rating).status, 1);
}

TEST_F(DemoCallsTest, ACallToSomeoneWhoIsNoSampleTeacherEndsAsOffline) {
    ASSERT_NO_FATAL_FAILURE(logInAs(1));
    ASSERT_NO_FATAL_FAILURE(signKitIn("tm_1002_1002"));
    for (const char* callee : {"tm_1001_1001", "nobody"}) {
        SCOPED_TRACE(callee);
        notes.clear();
        const ZUINT sess = Mtc_CallJ(UserFormUri(3, callee), 0, "{}");
        ASSERT_NE(sess, ZMAXUINT);
        ASSERT_TRUE(waitFor(MtcCallTermedNotification));
        EXPECT_EQ(last(MtcCallTermedNotification)[MtcCallStatusCodeKey], EN_MTC_CALL_TERM_STATUS_USER_OFFLINE);
    }
}

// The demo server stopped during a call and started again: the call hears its network gone and
// the kit stays signed in; once the server answers again the kit signs in anew by itself, the
// call of before ends for want of its far end, and the next call to the teacher goes through.
TEST_F(DemoCallsTest, AfterTheServerIsStoppedAndStartedAgainTheKitSignsInAgainAndCallsGoThrough) {
    // Real-time guards against a hang only: a sanitized server restarting on a loaded machine
    // can take many seconds to answer again.
    constexpr double kRestartGuard = 90;
    ASSERT_NO_FATAL_FAILURE(logInAs(1));
    ASSERT_NO_FATAL_FAILURE(signKitIn("tm_1002_1002"));
    const ZUINT sess = Mtc_CallJ(UserFormUri(3, "tm_2004_2004"), 0, R"({"MtcCallInfoHasVideoKey":true})");
    ASSERT_NE(sess, ZMAXUINT);
    ASSERT_TRUE(waitFor(MtcCallTalkingNotification));

    const int port = server_->port();
    server_->stop();
    server_.reset();
    ASSERT_TRUE(runUntil([&] { return SessGetNetSta(sess) == -3; }, kRestartGuard));
    EXPECT_TRUE(Mtc_CliIsLogined());
    EXPECT_EQ(last(MtcCallTermedNotification), nullptr);

    std::string error;
    server_ = DemoServer::start(serverOptions(port), &error);
    ASSERT_TRUE(server_) << error;
    server_->setTeacherTimes(0, 0.05);
    ASSERT_TRUE(runUntil([&] { return last(MtcCallTermedNotification) != nullptr; }, kRestartGuard));
    EXPECT_EQ(last(MtcCallTermedNotification)[MtcCallStatusCodeKey], EN_MTC_CALL_TERM_STATUS_NETWORK);
    EXPECT_TRUE(Mtc_CliIsLogined());

    notes.clear();
    const ZUINT again = Mtc_CallJ(UserFormUri(3, "tm_2004_2004"), 0, R"({"MtcCallInfoHasVideoKey":true})");
    ASSERT_NE(again, ZMAXUINT);
    ASSERT_TRUE(runUntil([&] { return last(MtcCallTalkingNotification) != nullptr; }, kRestartGuard));
    ASSERT_TRUE(runUntil([&] { return Zmf_VideoSourceFrameCount(SessGetRenderId(again)) >= 1; }, kRestartGuard));
    EXPECT_EQ(SessGetNetSta(again), 2);
}

// A text to a sample teacher goes to the demo server, not the kit's test peer, and she answers a
// moment later as herself: a greeting and the offer of a free trial chat or call, heard as the
// incoming message the teacher chat listens to.
TEST_F(DemoCallsTest, ATextToASampleTeacherIsAnsweredWithAGreetingAndATrialOffer) {
    ASSERT_NO_FATAL_FAILURE(logInAs(1));
    ASSERT_NO_FATAL_FAILURE(signKitIn("tm_1002_1002"));
    const std::string teacher = UserFormUri(3, "tm_2004_2004");
    std::string msgId;
    ASSERT_EQ(ImSendText(teacher, "Hello, are you free today?", R"({"uid":"tm_1002_1002","nickname":"Lucy"})", &msgId), ZOK);
    ASSERT_TRUE(waitFor(MtcImSendOkNotification));
    EXPECT_EQ(last(MtcImSendOkNotification)[MtcImMsgIdKey], msgId);
    EXPECT_TRUE(MtcTestPeer::messagesFromApplication().empty());
    ASSERT_TRUE(waitFor(MtcImTextDidReceiveNotification));
    Json answer = last(MtcImTextDidReceiveNotification);
    EXPECT_EQ(answer[MtcImUserUriKey], teacher);
    const std::string text = answer[MtcImTextKey];
    EXPECT_NE(text.find("nice to meet you"), std::string::npos) << text;
    EXPECT_NE(text.find("free trial"), std::string::npos) << text;
    const Json data = Json::parse(answer[MtcImUserDataKey].get<std::string>());
    EXPECT_EQ(data["uid"], "tm_2004_2004");
    EXPECT_EQ(data["msg_type"], 1);
    const auto name = data["nickname"].get<std::string>();
    EXPECT_FALSE(name.empty());
    EXPECT_NE(text.find(name), std::string::npos) << text;
    EXPECT_FALSE(data["avatar_name"].get<std::string>().empty());

    // A second message: no second greeting, the offer again.
    notes.clear();
    ASSERT_EQ(ImSendText(teacher, "Great!", "{}", &msgId), ZOK);
    ASSERT_TRUE(waitFor(MtcImTextDidReceiveNotification));
    const std::string second = last(MtcImTextDidReceiveNotification)[MtcImTextKey];
    EXPECT_EQ(second.find("nice to meet you"), std::string::npos) << second;
    EXPECT_NE(second.find("free trial"), std::string::npos) << second;
}

// A text to someone who is no sample teacher reaches that account's signed-in kit; to one who is
// not signed in it is refused, as the kit refuses an offline peer; text that is not UTF-8 is not
// sent at all.
TEST_F(DemoCallsTest, ATextToAnotherAccountReachesItsKitOrFailsWhenItIsOffline) {
    ASSERT_NO_FATAL_FAILURE(logInAs(1));
    ASSERT_NO_FATAL_FAILURE(signKitIn("tm_1002_1002"));
    std::string msgId;
    ASSERT_EQ(ImSendText(UserFormUri(3, "tm_1001_1001"), "anyone there?", "{}", &msgId), ZOK);
    ASSERT_TRUE(waitFor(MtcImSendDidFailNotification));
    EXPECT_EQ(last(MtcImSendDidFailNotification)[MtcImMsgIdKey], msgId);
    EXPECT_EQ(last(MtcImSendOkNotification), nullptr);

    notes.clear();
    ASSERT_EQ(ImSendText(UserFormUri(3, "tm_2004_2004"), std::string("bad \xff\xfe text"), "{}", &msgId), ZOK);
    ASSERT_TRUE(waitFor(MtcImSendDidFailNotification));
    EXPECT_EQ(last(MtcImSendDidFailNotification)[MtcImMsgIdKey], msgId);

    // A second window signed in as another account: the message reaches it. (Both kits are
    // this process's one kit here; the host delivers by account, so the message comes back.)
    notes.clear();
    ASSERT_EQ(ImSendText(UserFormUri(3, "tm_1002_1002"), "a note to myself", R"({"nickname":"Lucy"})", &msgId), ZOK);
    ASSERT_TRUE(waitFor(MtcImTextDidReceiveNotification));
    EXPECT_EQ(last(MtcImTextDidReceiveNotification)[MtcImTextKey], "a note to myself");
    EXPECT_EQ(last(MtcImTextDidReceiveNotification)[MtcImUserUriKey], UserFormUri(3, "tm_1002_1002"));
}

// Bad messages at the host are refused with a 4xx reply and nothing delivered; the host keeps
// serving the next good one.
TEST_F(DemoCallsTest, BadMessagesAreRefusedAndTheHostKeepsServing) {
    httplib::Client http("127.0.0.1", server_->port());
    auto login = http.Post("/mtc/login", R"({"account":"tm_1003_1003","appKey":"larkwell-demo"})", "application/json");
    ASSERT_TRUE(login);
    const std::string session = Json::parse(login->body)["session"];
    ASSERT_FALSE(session.empty());
    const std::string teacher = "[username:tm_2004_2004]";
    struct Case {
        const char* what;
        std::string session, body;
        int status;
    };
    const std::vector<Case> cases = {
        {"over-long text", session, jsonText(Json{{"uri", teacher}, {"text", std::string(5000, 'a')}}), 413},
        {"empty text", session, jsonText(Json{{"uri", teacher}, {"text", ""}}), 413},
        {"over-long user data", session, jsonText(Json{{"uri", teacher}, {"text", "hi"}, {"userData", std::string(3000, 'x')}}), 413},
        {"bad UTF-8", session, "{\"uri\":\"" + teacher + "\",\"text\":\"bad \xff\xfe\"}", 400},
        {"not JSON", session, "hello", 400},
        {"no recipient", session, R"({"uri":"tm_2004_2004","text":"hi"})", 400},
        {"unknown session", "not-a-session", jsonText(Json{{"uri", teacher}, {"text", "hi"}}), 403},
        {"no session", "", jsonText(Json{{"uri", teacher}, {"text", "hi"}}), 403},
        {"offline recipient", session, jsonText(Json{{"uri", "[username:tm_1001_1001]"}, {"text", "hi"}}), 404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        httplib::Headers headers;
        if (!c.session.empty()) headers.emplace("X-Mtc-Session", c.session);
        auto res = http.Post("/mtc/im", headers, c.body, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
    }
    // Nothing came of them; a good message is still answered.
    server_->setTeacherTimes(0, 0.01);
    auto good = http.Post("/mtc/im", httplib::Headers{{"X-Mtc-Session", session}}, jsonText(Json{{"uri", teacher}, {"text", "hi"}}),
                          "application/json");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->status, 200);
    auto poll = http.Get("/mtc/poll?ack=0", httplib::Headers{{"X-Mtc-Session", session}});
    ASSERT_TRUE(poll);
    const Json frames = Json::parse(poll->body)["frames"];
    ASSERT_EQ(frames.size(), 1u) << poll->body;
    EXPECT_EQ(frames[0]["kind"], "im");
    EXPECT_EQ(frames[0]["from"], "tm_2004_2004");
}
