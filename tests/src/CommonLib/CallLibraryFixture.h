#pragma once
// The call library against the call kit's stand-in (its peer plays the teacher) and the fake
// API server, with the library set up as the application does it at launch.
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/sdk/callkit/Mtc.h"
#include "platform/sdk/callkit/MtcTestPeer.h"
#include "platform/store/NSBundle.h"
#include "platform/ui/UIWindow.h"
#include "src/CommonLib/api/BVJusTalkConfigHandler.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVJustalkLoginHandler.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVVideoTalkSDKManager.h"
#include "src/foundation/log/QMLogBufferManager.h"
#include "src/foundation/log/QMLogModel.h"
#include "platform/core/Value.h"
#include "src/CommonLib/api/BVUserVideoTalkServer.h"
#include "src/CommonLib/api/BVUserTalkTransferModel.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallingViewController.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MtcCallGlue.h"
#include "src/CommonLib/QMCommonLibScreens.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

template <class Base> class CallLibraryTestOf : public Base {
protected:
    using Base::api;
    using Base::runUntil;
    using Base::bundlePath;
    void SetUp() override {
        Base::SetUp();
        if (::testing::Test::HasFatalFailure()) return;
        registerCommonLibRoutes();   // the teacher chat and the teachers' calls reach the facade through these
        this->logIn("1001");
        QMLogBufferManager::sharedManager()->bufferArray.clear();
        // The kit service knows the application's key and takes the code the server signed.
        MtcTestPeer::setAcceptedAppKey("9d2f6b1e84c07a35e1b9d420");
        MtcTestPeer::setAuthCodeRule([](const std::string& nonce) { return "signed-" + nonce; });
        this->api().on("brivo_justalksign", [](const RecordedRequest& r, LoopbackResponse& out) {
            FakeApiServer::reply(out, FakeApiServer::envelope(1, "ok", Json{{"justalk_tls", "signed-" + r.param("nonce")}}));
        });
    }
    BVVideoTalkSDKManager& facade() { return *BVVideoTalkSDKManager::shareInstance(); }
    void setUpLibrary() {
        facade().InitTalkSDKWithApplication(UIApplication::sharedApplication(), 2, Json::object());
    }
    // Signs "tm_1001_77" in and waits until the kit takes calls.
    void signIn(const std::string& uid = "1001", const std::string& ucid = "77") {
        setUpLibrary();
        facade().loadAVSDKConfigWithUid(uid, ucid);
        ASSERT_TRUE(this->runUntil([&] { return facade().loginHandler && facade().loginHandler->loginType == 4; }));
    }
    // Remote event log records of a module, oldest first: (series, action, title, code).
    struct Record {
        long series;
        std::string action, title, flow, code;
        bool operator==(const Record&) const = default;
    };
    static std::vector<Record> records(const std::string& module) {
        std::vector<Record> out;
        for (const auto& m : QMLogBufferManager::sharedManager()->bufferArray)
            if (m->module == module)
                out.push_back({m->seriesNum.value_or(0), m->action.value_or(""), m->title.value_or(""),
                               m->flowID.value_or(""), m->errorCode.value_or("")});
        return out;
    }
    static std::vector<long> series(const std::string& module) {
        std::vector<long> out;
        for (const auto& r : records(module)) out.push_back(r.series);
        return out;
    }
};

using CallLibraryTest = CallLibraryTestOf<ApiTest>;

// Records what the library tells the host, in order.
class RecordingHost : public BVVideoTalkSDKDelegate {
public:
    std::vector<std::string> calls;
    std::vector<std::shared_ptr<BVCallEndInfoModel>> reports;
    std::vector<std::string> hints;
    bool answersHints = true;
    void videoTalkSDKManagerActionType(BVVideoTalkSDKManager&, unsigned type, const std::optional<NSError>&) override {
        calls.push_back("action " + std::to_string(type));
    }
    void videoTalkSDKManagerUserEventType(BVVideoTalkSDKManager&, unsigned type, const std::shared_ptr<BVCallEndInfoModel>& model,
                                          const std::optional<std::string>& cid) override {
        calls.push_back("event " + std::to_string(type) + (cid ? " " + *cid : std::string()));
        if (type == 0) reports.push_back(model);
    }
    void startLoadingViewWithText(const std::string& text) override { calls.push_back("loading " + text); }
    void stopLoadingView() override { calls.push_back("stop loading"); }
    bool respondsToShowHint() const override { return answersHints; }
    void showHintWithText(const std::string& text) override { hints.push_back(text); }
    void shouldBackToCourseViewController(bool back) override { calls.push_back(back ? "back to lesson" : "stay"); }
    void showTermExceptionCode(long code) override { calls.push_back("term " + std::to_string(code)); }
    void callTermAction() override { calls.push_back("term action"); }
    void writeRecordInfoToDB(const Json& record) override { calls.push_back("record " + stringValue(record)); }
    std::size_t count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }
};

// The call screen on the fixture's window, with the user signed in and a recording host.
class CallTest : public CallLibraryTestOf<ScreenTest> {
protected:
    void SetUp() override {
        CallLibraryTestOf<ScreenTest>::SetUp();
        if (HasFatalFailure()) return;
        copyAppImages();   // the call screen's pictures
        host = std::make_shared<RecordingHost>();
        facade().setDelegate(host);
        signIn();
        host->calls.clear();
        QMLogBufferManager::sharedManager()->bufferArray.clear();
    }
    // A view of the call screen, by the identifier the screen gives it ("calling.<name>").
    template <class T = UIView>
    std::shared_ptr<T> callPart(const std::string& id, CallSite where = CallSite::here()) {
        return driver().find<T>(id, screen()->view(), where);
    }
    static std::shared_ptr<BVUserTalkTransferModel> plainCall() {
        auto model = std::make_shared<BVUserTalkTransferModel>();
        model->targetUcid = "3";
        model->myAvatarUrl = "a.png";
        model->moneyRestTime = "600";
        model->useVIPPrice = "1";
        model->openId = "42";
        return model;
    }
    static std::shared_ptr<BVUserTalkTransferModel> lessonCall() {
        auto model = plainCall();
        model->courseName = "Unit 1";
        model->courseID = "9";
        model->courseDownloadUrl = "http://cards/9.zip";
        model->moneyRestTime = "1800";
        return model;
    }
    // Dials the teacher "bv_88_3" and waits until the kit has the call.
    ZUINT dial(const std::shared_ptr<BVUserTalkTransferModel>& model = plainCall()) {
        facade().call(std::string("88"), std::string("Lin"), std::string("Ms Wu"), model);
        advance(0.6);   // the screen comes in with a 0.5 s cross-dissolve, then dials
        EXPECT_TRUE(runUntil([] { return MtcTestPeer::lastCall().has_value() && screen() && screen()->sessState == 4; }));
        return MtcTestPeer::lastCall() ? MtcTestPeer::lastCall()->sess : ZMAXUINT;
    }
    void talk(ZUINT sess) {
        MtcTestPeer::ring(sess);
        MtcTestPeer::answer(sess, true);
        ASSERT_TRUE(runUntil([] { return screen() && screen()->sessState == 7; }));
    }
    void peerEnds(ZUINT sess, int code, const std::string& reason = {}) {
        MtcTestPeer::terminate(sess, code, reason);
        ASSERT_TRUE(runUntil([] { return screen() && screen()->sessState == 9; }));
    }
    // The peer dials in. The kit's notice reaches the main queue from the kit's thread and the
    // library takes the call 0.1 s of clock after it: the clock moves only once the notice is in.
    ZUINT dialInTaken(const std::string& peer, bool video, const std::string& data = "") {
        bool noticed = false;
        auto token = NSNotificationCenter::defaultCenter().addObserver(MtcCallIncomingNotification,
                                                                       [&](const NSNotification&) { noticed = true; });
        const ZUINT sess = MtcTestPeer::dialIn(peer, video, data);
        EXPECT_TRUE(runUntil([&] { return noticed; }));
        advance(0.1);
        return sess;
    }
    // A call rung in that the call screen shows.
    ZUINT ringIn(const std::string& peer, bool video, const std::string& data = "") {
        const ZUINT sess = dialInTaken(peer, video, data);
        EXPECT_TRUE(screen() && screen()->getCallId() == sess && screen()->sessState == 1);
        return sess;
    }
    void logOut() {
        BVVideoTalkSDKManager::Logout();
        ASSERT_TRUE(runUntil([] { return !screen() || screen()->sessState == 0 || screen()->sessState == 9; }));
    }
    static std::string lastTone() {
        auto tones = MtcTestPeer::toneHistory();
        return tones.empty() ? std::string() : tones.back();
    }
    static std::shared_ptr<CallingViewController> screen() { return CallingViewControllerCurrent(); }
    bool callScreenShown() const { return window->rootViewController() && window->rootViewController() == screen(); }
    std::shared_ptr<RecordingHost> host;
};
