#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/sdk/callkit/Mtc.h"
#include "platform/sdk/callkit/MtcTestPeer.h"
#include "platform/sdk/callkit/Zmf.h"
#include "platform/sdk/callkit/ZmfView.h"
#include "tests/platform/sdk/SdkTestSupport.h"

#include "tests/support/TempDir.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

// Records the kit's notifications in the order the main queue delivers them.
class NoticeLog {
public:
    explicit NoticeLog(std::vector<std::string> names) {
        for (const auto& n : names)
            tokens_.push_back(NSNotificationCenter::defaultCenter().addObserver(n, [this](const NSNotification& note) {
                EXPECT_TRUE(RunLoop::isMainThread());
                notes.emplace_back(note.name, note.userInfo());
            }));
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
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& n : notes) out.push_back(n.first);
        return out;
    }
    std::vector<std::pair<std::string, Json>> notes;

private:
    std::vector<NSNotificationToken> tokens_;
};

const std::vector<std::string> kAll = {
    MtcLoginOkNotification, MtcLoginDidFailNotification, MtcDidLogoutNotification, MtcLogoutedNotification,
    MtcUeAuthorizationRequireNotification, MtcUeAuthorizationExpiredNotification,
    MtcUeAuthorizationRefreshDidFailNotification, MtcCallIncomingNotification, MtcCallOutgoingNotification,
    MtcCallAlertedNotification, MtcCallConnectingNotification, MtcCallTalkingNotification, MtcCallTermedNotification,
    MtcCallNetworkStatusChangedNotification, MtcCallInfoReceivedNotification, MtcCallStreamDataReceivedNotification,
    MtcCallStreamFileReceivedNotification, MtcImTextDidReceiveNotification, MtcImFileDidReceiveNotification,
    MtcImSendingNotification, MtcImSendOkNotification, MtcImSendDidFailNotification, MtcImFetchOkNotification,
    MtcImFetchDidFailNotification, MtcBuddyQueryLoginInfoOkNotification, MtcBuddyQueryLoginInfoDidFailNotification,
    MtcRingPlayDidFinishNotification, ZmfAudioOutputDidStart, ZmfAudioInterrupted,
    MtcCallReceivedMangifiedImageNotification, ZmfVideoRenderDidStarte};

class CallKitTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        MtcTestPeer::reset();
        MtcTestPeer::setAcceptedAppKey("kit-app-key");
        // The application's server signs the nonce; here the service expects a fixed rule.
        MtcTestPeer::setAuthCodeRule([](const std::string& nonce) { return "signed:" + nonce; });
        log = std::make_unique<NoticeLog>(kAll);
    }
    void TearDown() override {
        log.reset();
        MtcTestPeer::reset();
        SdkTest::TearDown();
    }
    Json options(const std::string& appKey = "kit-app-key") {
        return Json{{MtcAppKey, appKey}, {MtcNetworkAddressKey, "http:router.test:8080"}, {MtcPasswordKey, "pw12345"}};
    }
    // Sign-in as the application does it: login, then the nonce challenge.
    void signIn(const std::string& account = "student_42") {
        ASSERT_EQ(Mtc_CliInit(), ZOK);
        ASSERT_EQ(Mtc_CliLogin(account, options()), ZOK);
        ASSERT_TRUE(log->waitFor(MtcLoginOkNotification));
        ASSERT_EQ(ProvDbSetCurProfUser(account), ZOK);
        ASSERT_EQ(UeRefreshAuth(), ZOK);
        ASSERT_TRUE(log->waitFor(MtcUeAuthorizationRequireNotification));
        std::string nonce = log->last(MtcUeAuthorizationRequireNotification)[MtcUeAuthNonceKey];
        ASSERT_FALSE(nonce.empty());
        ASSERT_EQ(UePromptAuthCode("signed:" + nonce), ZOK);
    }
    std::unique_ptr<NoticeLog> log;
};

TEST_F(CallKitTest, AScriptedCallFromSignInToThePeersTermination) {
    signIn();
    EXPECT_TRUE(MtcTestPeer::isAuthorized());
    EXPECT_EQ(MtcTestPeer::currentProfileUser(), "student_42");

    const std::string info = R"({"MtcCallInfoPeerDisplayNameKey":"Teacher","MtcCallInfoHasVideoKey":true})";
    ZUINT sess = Mtc_CallJ(UserFormUri(3, "teacher_7"), 0, info);
    ASSERT_NE(sess, ZMAXUINT);
    ASSERT_EQ(ConnSetMpt(sess, "ctx", "ctx"), ZOK);
    ASSERT_TRUE(log->waitFor(MtcCallOutgoingNotification));
    EXPECT_EQ(log->last(MtcCallOutgoingNotification)[MtcCallIdKey], sess);
    EXPECT_FALSE(SessGetCallId(sess).empty());
    EXPECT_EQ(CallGetPeerName(sess), "teacher_7");

    auto peer = MtcTestPeer::call(sess);
    ASSERT_TRUE(peer);
    EXPECT_EQ(peer->info, info);
    EXPECT_EQ(peer->mpt.at(0).first, "ctx");

    MtcTestPeer::ring(sess);
    MtcTestPeer::answer(sess, true);
    ASSERT_TRUE(log->waitFor(MtcCallTalkingNotification));
    EXPECT_EQ(log->last(MtcCallAlertedNotification)[MtcCallAlertTypeKey], EN_MTC_CALL_ALERT_RING);
    EXPECT_TRUE(SessHasVideo(sess));

    // Stream data both ways.
    EXPECT_EQ(ExSendStrmData(sess, 1, "WhiteBoardStart", "page:1"), ZOK);
    MtcTestPeer::sendStreamData(sess, "WhiteBoardDraw", "1,2,3");
    MtcTestPeer::sendInfo(sess, "Call Pause");
    ASSERT_TRUE(log->waitFor(MtcCallInfoReceivedNotification));
    EXPECT_EQ(MtcTestPeer::call(sess)->streamData.at(0), (std::pair<std::string, std::string>{"WhiteBoardStart", "page:1"}));
    Json data = log->last(MtcCallStreamDataReceivedNotification);
    EXPECT_EQ(data[MtcCallDataNameKey], "WhiteBoardDraw");
    EXPECT_EQ(data[MtcCallDataValueKey], "1,2,3");
    EXPECT_EQ(log->last(MtcCallInfoReceivedNotification)[MtcCallBodyKey], "Call Pause");

    // A magnifier request reaches the peer with its five numbers; the picture comes back.
    EXPECT_EQ(Mtc_CallMangify(sess, 0.25, 0.5, 2.0, 0.1, -0.1), ZOK);
    EXPECT_EQ(Mtc_CallMangify(sess, 0.25, 0.5, 0, 0, 0), ZFAILED);
    EXPECT_EQ(Mtc_CallMangify(sess, std::nan(""), 0.5, 2, 0, 0), ZFAILED);
    EXPECT_EQ(MtcTestPeer::call(sess)->mangify, (std::vector<std::vector<double>>{{0.25, 0.5, 2.0, 0.1, -0.1}}));
    ASSERT_TRUE(log->waitFor(MtcCallReceivedMangifiedImageNotification));
    EXPECT_EQ(log->last(MtcCallReceivedMangifiedImageNotification)[MtcCallIdKey], sess);
    EXPECT_TRUE(log->last(MtcCallReceivedMangifiedImageNotification).contains(MtcCallImageTimeStampKey));

    MtcTestPeer::terminate(sess, EN_MTC_CALL_TERM_STATUS_NORMAL, "bye");
    ASSERT_TRUE(log->waitFor(MtcCallTermedNotification));
    Json termed = log->last(MtcCallTermedNotification);
    EXPECT_EQ(termed[MtcCallIdKey], sess);
    EXPECT_EQ(termed[MtcCallStatusCodeKey], 1000);
    EXPECT_EQ(termed[MtcCallDescriptionKey], "bye");

    // The kit's order: outgoing, alerted, connecting, talking, ..., termed.
    auto names = log->names();
    auto pos = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(pos(MtcCallOutgoingNotification), pos(MtcCallAlertedNotification));
    EXPECT_LT(pos(MtcCallAlertedNotification), pos(MtcCallConnectingNotification));
    EXPECT_LT(pos(MtcCallConnectingNotification), pos(MtcCallTalkingNotification));
    EXPECT_EQ(names.back(), MtcCallTermedNotification);
    EXPECT_EQ(ExSendStrmData(sess, 1, "late", "x"), ZFAILED);
    EXPECT_EQ(SessGetNetSta(sess), -3);
}

TEST_F(CallKitTest, ADialWithTheNetworkOffFailsWithTheKitsCode) {
    signIn();
    MtcTestPeer::setNetworkAvailable(false);
    EXPECT_EQ(GetAccNetType(), -2);
    ZUINT sess = Mtc_CallJ(UserFormUri(3, "teacher_7"), 0, "{}");
    ASSERT_NE(sess, ZMAXUINT);
    ASSERT_TRUE(log->waitFor(MtcCallTermedNotification));
    EXPECT_EQ(log->last(MtcCallTermedNotification)[MtcCallStatusCodeKey], EN_MTC_CALL_TERM_STATUS_NETWORK);
    EXPECT_EQ(log->count(MtcCallTalkingNotification), 0u);

    // A call in progress hears of a network cut through its network status.
    MtcTestPeer::setNetworkAvailable(true);
    ZUINT second = Mtc_CallJ(UserFormUri(3, "teacher_7"), 0, "{}");
    MtcTestPeer::answer(second);
    ASSERT_TRUE(log->waitFor(MtcCallTalkingNotification));
    MtcTestPeer::setNetworkAvailable(false);
    ASSERT_TRUE(log->waitFor(MtcCallNetworkStatusChangedNotification));
    EXPECT_EQ(log->last(MtcCallNetworkStatusChangedNotification)[MtcCallNetworkStatusKey], -3);
    EXPECT_EQ(SessGetNetSta(second), -3);
}

TEST_F(CallKitTest, ThePeerDeclinesOrAnswersByItselfOnTheClock) {
    signIn();
    ZUINT sess = Mtc_CallJ(UserFormUri(3, "teacher_7"), 0, "{}");
    MtcTestPeer::decline(sess);
    ASSERT_TRUE(log->waitFor(MtcCallTermedNotification));
    EXPECT_EQ(log->last(MtcCallTermedNotification)[MtcCallStatusCodeKey], EN_MTC_CALL_TERM_STATUS_DECLINE);

    MtcTestPeer::setAutoResponse(1.0, 4.0);
    ZUINT next = Mtc_CallJ(UserFormUri(3, "teacher_7"), 0, "{}");
    RunLoop::main().advance(2.0);
    ASSERT_TRUE(log->waitFor(MtcCallAlertedNotification));
    EXPECT_EQ(log->count(MtcCallTalkingNotification), 0u);
    RunLoop::main().advance(2.0);
    ASSERT_TRUE(log->waitFor(MtcCallTalkingNotification));
    EXPECT_EQ(log->last(MtcCallTalkingNotification)[MtcCallIdKey], next);

    // The application hangs up: the peer sees its code.
    EXPECT_EQ(Mtc_CallTerm(next, EN_MTC_CALL_TERM_STATUS_NORMAL, ""), ZOK);
    EXPECT_EQ(MtcTestPeer::call(next)->endedByApplicationWith, EN_MTC_CALL_TERM_STATUS_NORMAL);
    EXPECT_EQ(Mtc_CallTerm(next, EN_MTC_CALL_TERM_STATUS_NORMAL, ""), ZFAILED);
}

TEST_F(CallKitTest, AnIncomingCallIsAlertedAndAnswered) {
    signIn();
    ZUINT sess = MtcTestPeer::dialIn("teacher_9", true, R"({"courseId":12})");
    ASSERT_NE(sess, ZMAXUINT);
    ASSERT_TRUE(log->waitFor(MtcCallIncomingNotification));
    Json incoming = log->last(MtcCallIncomingNotification);
    EXPECT_EQ(incoming[MtcCallIdKey], sess);
    EXPECT_EQ(incoming[MtcUserDataKey], R"({"courseId":12})");
    EXPECT_TRUE(SessPeerOfferVideo(sess));
    std::string name, uri;
    ASSERT_TRUE(SessGetPeerUri(sess, name, uri));
    EXPECT_EQ(name, "teacher_9");
    EXPECT_EQ(uri, UserFormUri(3, "teacher_9"));

    EXPECT_EQ(Mtc_CallAlert(sess, 0, EN_MTC_CALL_ALERT_RING, false), ZOK);
    EXPECT_EQ(Mtc_CallAnswer(sess, 0, true, true), ZOK);
    ASSERT_TRUE(log->waitFor(MtcCallTalkingNotification));
    EXPECT_EQ(MtcTestPeer::call(sess)->alerts, std::vector<int>{EN_MTC_CALL_ALERT_RING});
    EXPECT_EQ(Mtc_CallAnswer(sess, 0, true, true), ZFAILED);   // already answered

    TempDir tmp{"mtc-call"};
    auto file = tmp.path() / "page.png";
    std::ofstream(file) << "png";
    EXPECT_EQ(CallSendStreamFile(sess, "backImg_1", file.string(), R"({"MtcDoodlePageIdKey":1})"), ZOK);
    EXPECT_EQ(MtcTestPeer::call(sess)->streamFiles.at(0).name, "backImg_1");
    EXPECT_EQ(MtcTestPeer::call(sess)->streamFiles.at(0).userData, R"({"MtcDoodlePageIdKey":1})");
    auto rec = tmp.path() / "rec.wav";
    EXPECT_EQ(CallRecCallStart(sess, rec.string(), 7), ZOK);
    EXPECT_TRUE(std::filesystem::exists(rec));
    EXPECT_EQ(CallRecCallStop(sess), ZOK);
    EXPECT_EQ(CallRecCallStop(sess), ZFAILED);
    EXPECT_FALSE(ConnGetAudioStat(sess).empty());
}

TEST_F(CallKitTest, SignInRefusalsAndAuthorisationFailures) {
    // Not initialised, no account, no app key: refused at once.
    EXPECT_EQ(Mtc_CliLogin("student_42", options()), ZFAILED);
    ASSERT_EQ(Mtc_CliInit(), ZOK);
    EXPECT_EQ(Mtc_CliLogin("", options()), ZFAILED);
    EXPECT_EQ(Mtc_CliLogin("student_42", Json::object()), ZFAILED);
    EXPECT_EQ(Mtc_CliLogin("student_42", Json("not an object")), ZFAILED);
    EXPECT_EQ(UeRefreshAuth(), ZFAILED);

    // A wrong app key and a cut network are answered by the failure notice with a code.
    struct Case {
        const char* name;
        bool network;
        std::string appKey;
        int code;
    };
    for (const auto& c : std::vector<Case>{{"wrong app key", true, "other", MTC_CLI_REG_ERR_APP_KEY},
                                           {"no network", false, "kit-app-key", MTC_CLI_REG_ERR_NETWORK}}) {
        SCOPED_TRACE(c.name);
        MtcTestPeer::setNetworkAvailable(c.network);
        std::size_t before = log->count(MtcLoginDidFailNotification);
        ASSERT_EQ(Mtc_CliLogin("student_42", options(c.appKey)), ZOK);
        ASSERT_TRUE(log->waitFor(MtcLoginDidFailNotification, before + 1));
        EXPECT_EQ(log->last(MtcLoginDidFailNotification)[MtcCliStatusCodeKey], c.code);
    }
    MtcTestPeer::setNetworkAvailable(true);

    // Signed in but not authorised: no calls. A wrong or empty code is refused.
    ASSERT_EQ(Mtc_CliLogin("student_42", options()), ZOK);
    ASSERT_TRUE(log->waitFor(MtcLoginOkNotification));
    EXPECT_EQ(Mtc_CallJ(UserFormUri(3, "t"), 0, "{}"), ZMAXUINT);
    ASSERT_EQ(UeRefreshAuth(), ZOK);
    EXPECT_EQ(UePromptAuthCode(""), ZFAILED);
    EXPECT_EQ(UePromptAuthCode("forged"), ZFAILED);
    ASSERT_TRUE(log->waitFor(MtcUeAuthorizationRefreshDidFailNotification, 2));
    EXPECT_FALSE(MtcTestPeer::isAuthorized());

    // Expired authorisation and a login elsewhere reach the application.
    ASSERT_EQ(UePromptAuthCode("signed:" + MtcTestPeer::lastNonce()), ZOK);
    EXPECT_EQ(UePromptAuthCode("signed:again"), ZFAILED);   // the nonce was used up
    MtcTestPeer::expireAuthorization();
    ASSERT_TRUE(log->waitFor(MtcUeAuthorizationExpiredNotification));
    MtcTestPeer::loginElsewhere();
    ASSERT_TRUE(log->waitFor(MtcLogoutedNotification));
    EXPECT_FALSE(Mtc_CliIsLogined());
}

TEST_F(CallKitTest, UnknownSessionsAndBadArgumentsAreRefused) {
    signIn();
    const ZUINT unknown = 4242;
    EXPECT_EQ(Mtc_CallAnswer(unknown, 0, true, true), ZFAILED);
    EXPECT_EQ(Mtc_CallAlert(unknown, 0, EN_MTC_CALL_ALERT_RING, false), ZFAILED);
    EXPECT_EQ(Mtc_CallTerm(unknown, 1000, ""), ZFAILED);
    EXPECT_EQ(Mtc_CallInfo(unknown, "x"), ZFAILED);
    EXPECT_EQ(ConnSetMpt(unknown, "a", "b"), ZFAILED);
    EXPECT_EQ(ExSendStrmData(unknown, 1, "a", "b"), ZFAILED);
    EXPECT_EQ(SessGetCallId(unknown), "");
    EXPECT_EQ(SessGetNetSta(unknown), -3);
    EXPECT_EQ(ConnGetVideoStat(unknown), "");
    EXPECT_EQ(Mtc_CallJ("", 0, "{}"), ZMAXUINT);
    EXPECT_EQ(UserFormUri(3, ""), "");
    EXPECT_EQ(Arc_AcSetPushParm("{broken"), ZFAILED);
    EXPECT_EQ(Arc_AcSetPushParm(R"({"Notify.APNS.AppId":"app","Notify.APNS.Invite.Expiration":"60"})"), ZOK);
    EXPECT_EQ(MtcTestPeer::lastPushParameters()["Notify.APNS.Invite.Expiration"], "60");
    EXPECT_EQ(BuddyQueryLoginInfo("", 5), ZFAILED);

    ZUINT sess = Mtc_CallJ(UserFormUri(3, "t"), 0, "{}");
    ASSERT_NE(sess, ZMAXUINT);
    EXPECT_EQ(Mtc_CallJ(UserFormUri(3, "u"), 0, "{}"), ZMAXUINT);   // one call at a time
    EXPECT_EQ(Mtc_CallAlert(sess, 0, 17, false), ZFAILED);
    EXPECT_EQ(ExSendStrmData(sess, 1, "before talking", "x"), ZFAILED);
    EXPECT_EQ(SessVideoSetSend(sess, "what"), ZFAILED);
    EXPECT_EQ(SessVideoSetSend(sess, "coff"), ZOK);
    EXPECT_EQ(SessGetVideoSend(sess), "coff");
    EXPECT_EQ(CallSendStreamFile(sess, "x", "/no/such/file", "{}"), ZFAILED);
    EXPECT_EQ(Mtc_CallMangify(sess, 0.5, 0.5, 2, 0, 0), ZFAILED);   // only while talking
}

TEST_F(CallKitTest, InstantMessagesAndFilesTravelBothWays) {
    signIn();
    std::string msgId;
    ASSERT_EQ(ImSendText(UserFormUri(3, "teacher_7"), "hello", R"({"type":0})", &msgId), ZOK);
    ASSERT_TRUE(log->waitFor(MtcImSendOkNotification));
    EXPECT_EQ(log->last(MtcImSendOkNotification)[MtcImMsgIdKey], msgId);
    auto sent = MtcTestPeer::messagesFromApplication();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, "hello");
    EXPECT_EQ(sent[0].userData, R"({"type":0})");

    TempDir tmp{"mtc-test"};
    const auto& dir = tmp.path();
    std::ofstream(dir / "pic.jpg") << "jpeg-bytes";
    ASSERT_EQ(ImSendFile(UserFormUri(3, "teacher_7"), "", (dir / "pic.jpg").string(), "image", "", "{}", &msgId), ZOK);
    ASSERT_TRUE(log->waitFor(MtcImSendOkNotification, 2));
    EXPECT_EQ(log->last(MtcImSendingNotification)[MtcImProgressKey], 100);
    EXPECT_EQ(ImSendFile(UserFormUri(3, "teacher_7"), "", (dir / "missing.jpg").string(), "image", "", "{}", &msgId),
              ZFAILED);

    MtcTestPeer::sendText("teacher_7", "hi student", R"({"type":0})");
    std::string fileUri = MtcTestPeer::sendFile("teacher_7", (dir / "pic.jpg").string(), "image", "{}");
    ASSERT_TRUE(log->waitFor(MtcImFileDidReceiveNotification));
    EXPECT_EQ(log->last(MtcImTextDidReceiveNotification)[MtcImTextKey], "hi student");
    EXPECT_EQ(log->last(MtcImFileDidReceiveNotification)[MtcImFileUriKey], fileUri);
    ASSERT_EQ(ImFetchFile(fileUri, (dir / "fetched" / "pic.jpg").string()), ZOK);
    ASSERT_TRUE(log->waitFor(MtcImFetchOkNotification));
    std::ifstream in(dir / "fetched" / "pic.jpg");
    std::string content;
    in >> content;
    EXPECT_EQ(content, "jpeg-bytes");
    ASSERT_EQ(ImFetchFile("mtcfile://unknown", (dir / "x").string()), ZOK);
    ASSERT_TRUE(log->waitFor(MtcImFetchDidFailNotification));

    MtcTestPeer::setNetworkAvailable(false);
    ASSERT_EQ(ImSendText(UserFormUri(3, "teacher_7"), "lost", "", &msgId), ZOK);
    ASSERT_TRUE(log->waitFor(MtcImSendDidFailNotification));
}

TEST_F(CallKitTest, BuddyQueriesTonesAndMediaNotices) {
    signIn();
    const std::string teacher = UserFormUri(3, "teacher_7");
    MtcTestPeer::setBuddyStatus(teacher, 3);
    ASSERT_EQ(BuddyQueryLoginInfo(teacher, 5), ZOK);
    ASSERT_TRUE(log->waitFor(MtcBuddyQueryLoginInfoOkNotification));
    EXPECT_EQ(log->last(MtcBuddyQueryLoginInfoOkNotification)["Status"], 3);
    ASSERT_EQ(BuddyQueryLoginInfo(UserFormUri(3, "nobody"), 5), ZOK);
    ASSERT_TRUE(log->waitFor(MtcBuddyQueryLoginInfoDidFailNotification));
    EXPECT_EQ(log->last(MtcBuddyQueryLoginInfoDidFailNotification)[MtcBuddyReasonKey], "MtcBuddy.NotFound");

    EXPECT_EQ(Mtc_RingPlay(3, true), ZOK);
    EXPECT_EQ(MtcTestPeer::tonesPlaying(), std::vector<int>{3});
    EXPECT_EQ(Mtc_RingStop(3), ZOK);
    EXPECT_TRUE(MtcTestPeer::tonesPlaying().empty());
    EXPECT_EQ(Mtc_RingPlay(18, false), ZOK);
    RunLoop::main().advance(1.0);
    ASSERT_TRUE(log->waitFor(MtcRingPlayDidFinishNotification));
    EXPECT_EQ(log->last(MtcRingPlayDidFinishNotification)[MtcRingTypeKey], 18);

    // Media: audio must be initialised first; renders keep their sources per view.
    EXPECT_NE(Zmf_AudioOutputStart("", 16000, 1), 0);
    ASSERT_EQ(Zmf_AudioInitialize(), 0);
    ASSERT_EQ(Zmf_VideoInitialize(), 0);
    ASSERT_EQ(Zmf_AudioOutputStart("", 16000, 1), 0);
    ASSERT_TRUE(log->waitFor(ZmfAudioOutputDidStart));
    int view = 0;
    EXPECT_EQ(Zmf_VideoCaptureStart("front", 640, 480, 15), 0);
    EXPECT_EQ(Zmf_VideoRenderAdd(&view, "front", 0, ZmfRenderAuto), 0);
    EXPECT_EQ(Zmf_VideoRenderAdd(&view, "sideways", 0, 7), -1) << "no such fill mode";
    // A render is started as the kind that draws into its view; another kind is refused.
    EXPECT_EQ(Zmf_VideoRenderStart(&view, 0), -1);
    EXPECT_EQ(Zmf_VideoRenderModeOf(&view), 0);
    EXPECT_EQ(Zmf_VideoRenderStart(&view, ZmfRenderView), 0);
    EXPECT_EQ(Zmf_VideoRenderModeOf(&view), ZmfRenderView);
    EXPECT_EQ(Zmf_VideoRenderSources(&view), std::vector<std::string>{"front"});
    EXPECT_EQ(Zmf_VideoRenderSourceMode(&view, "front"), ZmfRenderAuto);
    // The audio input keeps what it was started with, echo cancelling and gain control too.
    ASSERT_EQ(Zmf_AudioInputStart("VoiceIO", 0, 0, true, true), 0);
    EXPECT_EQ(Zmf_AudioInputStarted().device, "VoiceIO");
    EXPECT_TRUE(Zmf_AudioInputStarted().aec);
    EXPECT_TRUE(Zmf_AudioInputStarted().agc);
    ASSERT_EQ(Zmf_AudioInputStopAll(), 0);
    EXPECT_EQ(Zmf_AudioInputStarted().device, "");
    // The started render with a source announces itself once, naming its view.
    ASSERT_TRUE(log->waitFor(ZmfVideoRenderDidStarte));
    EXPECT_EQ(log->last(ZmfVideoRenderDidStarte)[ZmfWindow], ZmfWindowOf(&view));
    EXPECT_EQ(Zmf_VideoRenderEffect(&view, "front", 1, ""), 0);
    EXPECT_EQ(Zmf_VideoRenderEffectOf(&view), 1);
    EXPECT_EQ(Zmf_VideoRenderEffect(&view, "no such source", 1, ""), -1);
    EXPECT_EQ(Zmf_VideoRenderFreeze(&view, true), 0);
    EXPECT_TRUE(Zmf_VideoRenderIsFrozen(&view));
    EXPECT_EQ(Zmf_VideoRenderReplace(&view, "front", "back"), 0);
    EXPECT_EQ(Zmf_VideoRenderSourceMode(&view, "back"), ZmfRenderAuto) << "a replaced source keeps its fill";
    EXPECT_EQ(Zmf_VideoRenderRemoveAll(&view), 0);
    EXPECT_EQ(Zmf_VideoRenderStop(&view), 0);
    EXPECT_FALSE(Zmf_VideoRenderIsRunning(&view));
    EXPECT_EQ(Zmf_VideoRenderFreeze(&view, true), -1);
    EXPECT_EQ(Zmf_VideoCaptureStopAll(), 0);
    EXPECT_TRUE(Zmf_VideoCapturesRunning().empty());
    MtcTestPeer::postMediaNotice(ZmfAudioInterrupted);
    ASSERT_TRUE(log->waitFor(ZmfAudioInterrupted));
}

TEST(ZmfViewTest, APictureKeepsItsShapeInEveryFillMode) {
    struct Case {
        CGSize picture;
        CGRect part;
        int mode;
        CGRect drawn;
    };
    const Case cases[] = {
        // A lying picture on an upright screen: covering cuts its sides, auto shows it whole.
        {{320, 240}, {0, 0, 375, 667}, ZmfRenderFullScreen, {-257.1666666666667, 0, 889.3333333333334, 667}},
        {{320, 240}, {0, 0, 375, 667}, ZmfRenderAuto, {0, 192.875, 375, 281.25}},
        // An upright picture on an upright part is covered in both modes, its overflow cut.
        {{480, 640}, {0, 0, 95, 140}, ZmfRenderAuto, {-5, 0, 105, 140}},
        {{540, 960}, {10, 20, 375, 667}, ZmfRenderFullScreen, {10 - 0.09375, 20, 375.1875, 667}},
        // Nothing to scale: the part as it is.
        {{0, 0}, {0, 0, 95, 140}, ZmfRenderAuto, {0, 0, 95, 140}},
    };
    for (const auto& c : cases) {
        const CGRect got = ZmfView::pictureRect(c.picture, c.part, c.mode);
        EXPECT_NEAR(got.origin.x, c.drawn.origin.x, 0.01) << c.picture.width << "x" << c.picture.height << " mode " << c.mode;
        EXPECT_NEAR(got.origin.y, c.drawn.origin.y, 0.01) << c.picture.width << "x" << c.picture.height << " mode " << c.mode;
        EXPECT_NEAR(got.size.width, c.drawn.size.width, 0.01) << c.picture.width << "x" << c.picture.height << " mode " << c.mode;
        EXPECT_NEAR(got.size.height, c.drawn.size.height, 0.01) << c.picture.width << "x" << c.picture.height << " mode " << c.mode;
    }
}

}  // namespace
