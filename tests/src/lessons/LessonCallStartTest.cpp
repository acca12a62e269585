// The lesson call started from a bought lesson's page: permissions and network first, the
// server's pre-check, the card archive downloaded once and unpacked on every start, the hints
// of each failure, and the call model handed to the call driver.
#include "platform/device/DeviceInfo.h"
#include "platform/media/AVAudioSession.h"
#include "platform/net/Reachability.h"
#include "platform/store/NSFileManager.h"
#include "platform/ui/UIButton.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/lessons/QMCoursewareDetailPurchaseButton.h"
#include "src/lessons/cards/QMMCCacheManager.h"
#include "src/teacherchat/api/BVChatListModel.h"
#include "tests/src/lessons/LessonDetailFixture.h"

#include <cstdio>

using namespace lesson_detail;

namespace {

constexpr const char* kMicrophoneAlert = "请在:设置-隐私-麦克风 里面把英语Tovimo的麦克风权限打开";
constexpr const char* kCameraAlert = "请在:设置-隐私-相机 里面把英语Tovimo的相机权限打开";
constexpr const char* kDownloadFailed = "课件下载失败,请重新尝试!";
constexpr const char* kUnpackFailed = "课件解压失败,请重新尝试!";

class LessonCallStartTest : public LessonDetailTest {
protected:
    void SetUp() override {
        LessonDetailTest::SetUp();
        if (HasFatalFailure()) return;
        lesson["is_buy"] = 1;
        // The page's checks pass; the question the page asks is refused, so the call driver
        // that gets the model stops at its own microphone check instead of dialling.
        AVAudioSession::sharedInstance()->setRecordPermissionAnswerForTests(false);
        DeviceInfoTestHandle::setAuthorization(AVMediaTypeVideo, AVAuthorizationStatusNotDetermined);
        api().onEnvelope("brivo_check_call", 1, "ok", {{"seconds", 1800}, {"call_status", 1}, {"is_attend", 1}});
        const std::string card = pngBody(UIColor::colorWithRed(0.3, 0.6, 0.8, 1), {40, 30});
        serveArchive("/cards/lesson12.zip",
                     writeCardArchive(file("lesson12.zip"), {{"cards/", ""}, {"cards/1.png", card}, {"cards/2.png", card}}));
    }
    void TearDown() override {
        Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);
        LessonDetailTest::TearDown();
    }
    // Taps "开始上课" with the microphone undecided (unless a test set it) and waits until
    // everything the start sent has been answered and read.
    void start(const std::shared_ptr<QMCoursewareDetailViewController>& screen,
               AVAudioSessionRecordPermission microphone = AVAudioSessionRecordPermission::Undetermined) {
        closeAlerts();
        letHintsGo();
        AVAudioSession::sharedInstance()->setRecordPermissionForTests(microphone);
        ASSERT_EQ(driver().findOne(QMLessonDetailIds::bottomButton)->currentTitle(), "开始上课");
        ASSERT_TRUE(driver().tap(driver().findOne(QMLessonDetailIds::bottomButton)));
        driver().runUntilIdle();
        ASSERT_TRUE(waitUntilQuiet());
        // The archive's download and unpacking end the busy HUD.
        ASSERT_TRUE(runUntil([&] { return !busy(); }));
        driver().runUntilIdle();
    }
    std::shared_ptr<BVChatListModel> handedOver(const std::shared_ptr<QMCoursewareDetailViewController>& screen) {
        return screen->videoTalkLogicHandler ? screen->videoTalkLogicHandler->chatListModel() : nullptr;
    }
};

}  // namespace

TEST_F(LessonCallStartTest, RefusedPermissionsGiveTwoAlertsMicrophoneFirstAndSendNothing) {
    auto screen = open();
    DeviceInfoTestHandle::setAuthorization(AVMediaTypeVideo, AVAuthorizationStatusDenied);
    start(screen, AVAudioSessionRecordPermission::Denied);
    const auto alerts = UIAlertView::visibleAlertViews();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0]->message, kMicrophoneAlert);
    EXPECT_EQ(alerts[1]->message, kCameraAlert);
    for (const auto& a : alerts) {
        EXPECT_EQ(a->title, "提示");
        ASSERT_EQ(a->numberOfButtons(), 1);
        EXPECT_EQ(a->buttonTitleAtIndex(0), "确定");
    }
    screenshot("lesson_call_permissions");
    EXPECT_EQ(api().count("brivo_check_call"), 0u);
    EXPECT_EQ(events("course_startclass"), 0u);
    EXPECT_FALSE(handedOver(screen));
    closeAlerts();

    // Only the camera restricted: its alert alone.
    DeviceInfoTestHandle::setAuthorization(AVMediaTypeVideo, AVAuthorizationStatusRestricted);
    start(screen, AVAudioSessionRecordPermission::Granted);
    ASSERT_EQ(UIAlertView::visibleAlertViews().size(), 1u);
    EXPECT_EQ(UIAlertView::visibleAlertViews().front()->message, kCameraAlert);
    EXPECT_EQ(api().count("brivo_check_call"), 0u);
}

TEST_F(LessonCallStartTest, AnUndecidedCameraGoesOnAndTheCallModelIsHandedOverWithTheCards) {
    auto screen = open();
    start(screen);
    EXPECT_EQ(events("course_startclass"), 1u);
    const auto check = api().last("brivo_check_call");
    ASSERT_TRUE(check);
    EXPECT_EQ(check.param("tch_id"), "1077");
    EXPECT_EQ(check.param("lesson_id"), "12");
    EXPECT_EQ(check.param("uc_id"), QMLoginUser::commonUId().value_or("0"));
    EXPECT_EQ(archiveHits, 1);
    EXPECT_FALSE(busy());

    auto call = handedOver(screen);
    ASSERT_TRUE(call);
    EXPECT_EQ(call, screen->callListModel);
    const std::string cards = QMMCCacheManager::cardFolderPath();
    struct Field { const char* name; std::optional<std::string> value, expected; };
    for (const auto& f : std::vector<Field>{
             {"targetUId", call->targetUId, "1077"},
             {"targetUcid", call->targetUcid, "9077"},
             {"targetAvatarUrl", call->targetAvatarUrl, url("/anna.png")},
             {"targetNickname", call->targetNickname, "Anna"},
             {"myUId", call->myUId, "1001"},
             {"myUCID", call->myUCID, QMLoginUser::commonUId()},
             {"myNickname", call->myNickname, "Lin"},
             {"myAvatarUrl", call->myAvatarUrl, "http://img.example/lin.png"},
             {"courseID", call->courseID, "12"},
             {"courseName", call->courseName, "商务英语口语30讲：从会议到谈判"},
             {"courseDownloadUrl", call->courseDownloadUrl, url("/cards/lesson12.zip")},
         })
        EXPECT_EQ(f.value, f.expected) << f.name;
    EXPECT_EQ(call->time, 1800);
    EXPECT_EQ(call->restTime, 1800);
    EXPECT_EQ(call->isFreeChat, 1);
    EXPECT_EQ(call->cardImagePaths, (std::vector<std::string>{cards + "/cards/1.png", cards + "/cards/2.png"}));

    // Again: the stored archive, no download, unpacked afresh, a new model handed over.
    std::remove((cards + "/cards/2.png").c_str());
    start(screen);
    EXPECT_EQ(api().count("brivo_check_call"), 2u);
    EXPECT_EQ(archiveHits, 1);
    auto again = handedOver(screen);
    ASSERT_TRUE(again);
    EXPECT_NE(again, call);
    EXPECT_EQ(again->cardImagePaths, call->cardImagePaths);
    EXPECT_TRUE(NSFileManager::defaultManager()->fileExistsAtPath(cards + "/cards/2.png"));
}

TEST_F(LessonCallStartTest, NoNetworkAndRefusedOrFailedPreChecksStopWithTheirHints) {
    auto screen = open();
    Reachability::setStatusForTests(NetworkReachabilityStatus::NotReachable);
    start(screen);
    EXPECT_TRUE(hint(QMLocalization::stringForKey("mysetting_NoNetWork")));
    EXPECT_EQ(api().count("brivo_check_call"), 0u);
    EXPECT_EQ(events("course_startclass"), 1u);
    letHintsGo();
    Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);

    struct Case { const char* name; Json reply; std::string shown; };
    const std::vector<Case> cases = {
        {"call status 0", FakeApiServer::envelope(1, "老师正在通话中", {{"call_status", 0}, {"seconds", 900}}), "老师正在通话中"},
        {"status 0", FakeApiServer::envelope(0, "余额查询失败"), "余额查询失败"},
        {"failed", Json(), QMLocalization::stringForKey("tel_failure")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api().clearFaults("brivo_check_call");
        if (c.reply.is_null()) api().fail("brivo_check_call", 500);
        else api().on("brivo_check_call", c.reply);
        const auto before = api().count("brivo_check_call");
        start(screen);
        EXPECT_EQ(api().count("brivo_check_call"), before + 1);
        EXPECT_TRUE(hint(c.shown));
        EXPECT_FALSE(busy());
        EXPECT_EQ(archiveHits, 0);
        EXPECT_FALSE(handedOver(screen));
        letHintsGo();
    }
}

TEST_F(LessonCallStartTest, CardsThatDoNotComeOrDoNotUnpackStopTheStart) {
    struct Case { const char* name; std::string address; std::string body; int status; const char* shown; };
    const std::string foldersOnly = writeCardArchive(file("folders.zip"), {{"cards/", ""}, {"cards/empty/", ""}});
    const std::vector<Case> cases = {
        {"no address", "", "", 200, kDownloadFailed},
        {"missing on the server", "/cards/gone.zip", "gone", 404, kDownloadFailed},
        {"not an archive", "/cards/text.zip", "plain text", 200, kUnpackFailed},
        {"folders only", "/cards/folders.zip", foldersOnly, 200, kUnpackFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.address.empty()) serveArchive(c.address, c.body, c.status);
        lesson["file_path"] = c.address.empty() ? std::string() : url(c.address);
        auto screen = open();
        start(screen);
        EXPECT_TRUE(hint(c.shown));
        EXPECT_FALSE(busy());
        EXPECT_FALSE(handedOver(screen));
        if (std::string(c.name) == "folders only") screenshot("lesson_call_cards_failed");
        letHintsGo();
        expectReleasedAfterPop(screen);
    }
}
