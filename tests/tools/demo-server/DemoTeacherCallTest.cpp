// A whole teacher call through the app's own screens against the demo server, as a learner makes
// it: the teachers list, a teacher's page and its call button, the ring and the sample teacher's
// answer over the call kit's loopback connection, the teacher's drawn video with the name and the
// call's clock (the call screen's own texts read on it), the countdown of the bought minutes to its end, the end-of-call report with the
// bill, the rating, and the call in the call records.
#include "platform/sdk/callkit/MtcLoopback.h"
#include "src/CommonLib/api/BVUserVideoTalkServer.h"
#include "tests/tools/demo-server/DemoServerFixture.h"

#include "platform/device/DeviceInfo.h"
#include "platform/media/AVAudioSession.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/callkit/Mtc.h"
#include "platform/sdk/callkit/MtcTestPeer.h"
#include "platform/sdk/callkit/Zmf.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "src/app/AppDelegate.h"
#include "src/CommonLib/QMCommonLibScreens.h"
#include "src/teachers/QMTeachersScreens.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVCallKitAccount.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVJustalkLoginHandler.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVVideoTalkSDKManager.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallDetailView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallLibraryTestReset.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallingViewController.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MtcCallGlue.h"
#include "src/foundation/controls/QMBaseButton.h"
#include "tests/support/ui/Screenshots.h"
#include "src/teacherchat/api/BVChatListModel.h"
#include "src/teachers/calls/BVVideoTalkLogicHandler.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/teachers/foreign/BVForeignTeacherInfoViewController.h"
#include "src/teachers/api/QMForeignerTeacherModel.h"
#include "src/teachers/foreign/QMForeignersTeacherViewController.h"
#include "src/teachers/rating/BVStarView.h"
#include "src/teachers/rating/QMCommentTeacherViewController.h"
#include "src/teachers/api/QMChattingRecordModel.h"
#include "src/teachers/records/QMForeignChatRecordViewController.h"
#include "src/teachers/screenshots/QMTeacherShareController.h"
#include "src/profile/centre/QMPersonCenterViewController.h"
#include "tests/support/TestResets.h"
#include "tests/support/ui/ScreenHarness.h"

#include <algorithm>
#include <cmath>

namespace {

// The call library starts each test as at process start (the tests of this program share one).
const bool callLibraryReset = TestResets::add("demo call library", [] { resetCallLibraryForTests(); });

class DemoTeacherCallTest : public BasicScreenTest<DemoServerFixture> {
protected:
    void SetUp() override {
        BasicScreenTest<DemoServerFixture>::SetUp();
        if (HasFatalFailure()) return;
        QMLocalization::loadLanguageFiles();
        registerCommonLibRoutes();   // the teacher page dials through the call library
        registerTeachersRoutes();    // the personal centre opens the call records
        AppDelegate::registerRoutes();    // the end-of-call report comes in the app's navigation stack
        MtcTestPeer::reset();
        // The teacher rings at once and answers a moment later (the demo server's own time).
        server_->setTeacherTimes(0.05, 0.3);
        AVAudioSession::sharedInstance()->setRecordPermissionForTests(AVAudioSessionRecordPermission::Granted);
        DeviceInfoTestHandle::setAuthorization(AVMediaTypeVideo, AVAuthorizationStatusAuthorized);
        Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);
        // The call library as the app sets it up at launch: its service host is the demo server,
        // and the login manager signs in to the kit through it.
        BVCallKitAccount::install();
        facade().InitTalkSDKWithApplication(UIApplication::sharedApplication(), BVVideoTalkSDKManager::kProjectType, Json::object());
        ASSERT_EQ(Mtc_ServiceHost(), server_->baseURL());
        ASSERT_NO_FATAL_FAILURE(logInAs(1));   // Lucy, 12.50 in her wallet
        // The log-in signs the kit in with the code the teacher API signs.
        QMLoginManager::sharedManager().loginJusTalk();
        ASSERT_TRUE(runUntil([&] { return facade().loginHandler && facade().loginHandler->loginType == 4; }, 30));
    }
    void TearDown() override {
        BVVideoTalkSDKManager::Logout();
        MtcTestPeer::reset();
        BasicScreenTest<DemoServerFixture>::TearDown();
    }
    static BVVideoTalkSDKManager& facade() { return *BVVideoTalkSDKManager::shareInstance(); }
    static std::shared_ptr<CallingViewController> callScreen() { return CallingViewControllerCurrent(); }
    static std::size_t rechargeAlerts() {
        std::size_t n = 0;
        for (const auto& a : UIAlertView::visibleAlertViews()) n += a->message == "通话时间只剩5分钟了，要充值吗？";
        return n;
    }
    std::shared_ptr<QMCommentTeacherViewController> rating(const std::shared_ptr<UIViewController>& caller) const {
        auto nav = std::dynamic_pointer_cast<UINavigationController>(caller->navigationController()->presentedViewController());
        return nav ? std::dynamic_pointer_cast<QMCommentTeacherViewController>(nav->viewControllers().front()) : nullptr;
    }
};

}  // namespace

TEST_F(DemoTeacherCallTest, ALearnerCallsASampleTeacherUntilTheBoughtMinutesRunOutThenRatesAndFindsTheRecord) {
    // The teachers list, and Sophie Martin's row.
    auto list = push<QMForeignersTeacherViewController>();
    std::size_t row = 0;
    auto findRow = [&] {
        for (row = 0; row < list->teacherArray.size(); ++row)
            if (list->teacherArray[row] && list->teacherArray[row]->nickName == "Sophie Martin") return true;
        return false;
    };
    ASSERT_TRUE(runUntil(findRow, 30));
    waitUntilQuiet(30);
    driver().runUntilIdle();
    ASSERT_TRUE(findRow());
    ASSERT_LT(row, list->teacherArray.size());
    // The list's pop-up activity comes first; the learner closes it.
    if (auto close = driver().find([](const UIView& v) { return v.accessibilityLabel == "close"; })) {
        ASSERT_TRUE(driver().tap(close));
        advance(0.5);
    }
    screenshot("demo_call_teachers");
    ASSERT_TRUE(tapTableRow(list->tableView, NSIndexPath::indexPathForRow(long(row), 0)));
    ASSERT_TRUE(runUntil([&] { return top<BVForeignTeacherInfoViewController>() != nullptr; }, 10));
    auto page = top<BVForeignTeacherInfoViewController>();
    ASSERT_TRUE(runUntil([&] { return page->chatButton && page->teacherDetailDataModel; }, 30));
    waitUntilQuiet(30);
    driver().runUntilIdle();
    screenshot("demo_call_teacher_page");

    // The call button: six minutes are bought with the wallet, so the dial goes out at once.
    ASSERT_TRUE(driver().tap(page->chatButton));
    ASSERT_TRUE(runUntil([&] { return page->videoTalkLogicHandler && page->videoTalkLogicHandler->chatListModel(); }, 30));
    EXPECT_EQ(page->videoTalkLogicHandler->chatListModel()->restTime, 6 * 60);
    driver().runUntilIdle();
    advance(0.6);   // the call screen comes in, then dials
    ASSERT_TRUE(runUntil([] { return callScreen() && callScreen()->sessState >= 4; }, 30));
    auto screen = callScreen();
    const ZUINT sess = screen->getCallId();
    // It rings, then the sample teacher answers with video.
    ASSERT_TRUE(runUntil([&] { return screen->sessState == 7; }, 30));
    ASSERT_TRUE(MtcTestPeer::call(sess));
    EXPECT_EQ(MtcTestPeer::toneHistory().empty(), false);
    ASSERT_TRUE(runUntil([&] { return Zmf_VideoSourceFrameCount(SessGetRenderId(sess)) >= 2; }, 30));
    driver().runUntilIdle();
    screenshot("demo_call_talking");
    EXPECT_EQ(screen->callDetailView->countTimeLabel->text().empty(), false);

    // The library asks the server for its id of the call 15 s into the talk. The server dates the
    // talk's start by its own clock when the request arrives, so the clock stands still until then.
    advance(15);
    const std::string kitCall = SessGetCallId(sess);
    std::optional<Json> joined;
    ASSERT_TRUE(runUntil([&] { return (joined = server_->store().row("SELECT id, state FROM teacher_calls WHERE kit_call = ?", {kitCall})).has_value(); }, 30));
    const long long cid = longLongValue(jsonAt(*joined, "id"));
    // Five minutes before the end the recharge question comes once; the learner declines it.
    advance(45);
    ASSERT_EQ(rechargeAlerts(), 1u);
    screenshot("demo_call_five_minutes_left");
    ASSERT_TRUE(driver().tapText("取消"));
    EXPECT_EQ(screen->sessState, 7);
    // The minutes left (red) and the teacher's name (white) stand on a plain, dark part of her
    // video, where both read: the ground beside each text is one colour, on which white has a
    // contrast of at least 4.5 and the red at least 2.
    {
        driver().runUntilIdle();
        auto shown = snapshot();
        ASSERT_TRUE(shown);
        auto luminance = [](long rgb) {
            auto channel = [](long c) {
                const double v = double(c) / 255;
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel(rgb & 0xFF);
        };
        auto contrast = [&](long a, long b) {
            const double la = luminance(a), lb = luminance(b);
            return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
        };
        auto detail = screen->callDetailView;
        const CGRect rest = detail->restTimelabel->convertRect(detail->restTimelabel->bounds(), nullptr);
        const CGRect title = detail->titlelabel->convertRect(detail->titlelabel->bounds(), nullptr);
        const long ground = Screenshots::rgbAt(shown, rest.origin.x + rest.size.width - 4, rest.origin.y + rest.size.height / 2);
        for (const CGPoint at : {CGPoint{rest.origin.x + rest.size.width - 12, rest.origin.y + 3}, CGPoint{title.origin.x + 3, title.origin.y + 5},
                                 CGPoint{title.origin.x + title.size.width - 3, title.origin.y + title.size.height - 5}})
            EXPECT_TRUE(Screenshots::nearColour(Screenshots::rgbAt(shown, at.x, at.y), ground, 6)) << at.x << ", " << at.y;
        EXPECT_GE(contrast(ground, 0xFFFFFF), 4.5);
        EXPECT_GE(contrast(ground, 0xFF3B3B), 2.0);
    }
    advance(299);
    EXPECT_EQ(screen->sessState, 7);
    EXPECT_EQ(screen->callDetailView->restTimelabel->text(), "1s");
    advance(1);   // nothing left: the app hangs up, and the hang-up reaches the teacher
    EXPECT_EQ(screen->sessState, 9);
    ASSERT_TRUE(runUntil([&] { return MtcTestPeer::call(sess) && MtcTestPeer::call(sess)->ended; }, 10));
    EXPECT_EQ(MtcTestPeer::call(sess)->endedByApplicationWith, EN_MTC_CALL_TERM_STATUS_NORMAL);
    // The hang-up sent the call's report, and the server bills the talk up to the moment it
    // arrives: the clock stands still until the call is settled, so no waiting is billed.
    ASSERT_TRUE(runUntil([&] {
        auto call = server_->store().row("SELECT state FROM teacher_calls WHERE id = ?", {cid});
        return call && longLongValue(jsonAt(*call, "state")) == 3;
    }, 30));

    // The end-of-call report: six minutes at 2 a minute, paid from the wallet.
    std::shared_ptr<QMCommentTeacherViewController> rated;
    ASSERT_TRUE(runUntil([&] {
        advance(0.5);
        return (rated = rating(page)) != nullptr;
    }, 60));
    ASSERT_TRUE(runUntil([&] { return rated->endInfoModel != nullptr; }, 30));
    driver().runUntilIdle();
    EXPECT_EQ(rated->endInfoModel->cid, cid);
    EXPECT_EQ(rated->moneyLabels->text(), "￥12.0");
    EXPECT_NE(rated->teacherNameLabel->text().find("Sophie Martin"), std::string::npos);
    screenshot("demo_call_report");
    auto settled = server_->store().row("SELECT state, amount, seconds FROM teacher_calls WHERE id = ?", {cid});
    ASSERT_TRUE(settled);
    EXPECT_EQ(longLongValue(jsonAt(*settled, "amount")), 1200);
    EXPECT_EQ(longLongValue(jsonAt(*settled, "seconds")), 6 * 60);   // the talk, and no waiting

    // Four stars, sent.
    ASSERT_TRUE(driver().tap(rated->starView->starButtons.at(3)));
    ASSERT_TRUE(driver().tap(std::static_pointer_cast<UIView>(rated->submitCommentButton)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("评价成功") != nullptr; }, 30));
    EXPECT_TRUE(server_->store().row("SELECT id FROM teacher_ratings WHERE cid = ? AND uid = 1002 AND teach_star = 4", {cid}).has_value());
    // The share screen follows; its close takes the modal stack away.
    advance(1.05);
    driver().runUntilIdle();
    auto share = std::dynamic_pointer_cast<QMTeacherShareController>(rated->navigationController()->topViewController());
    ASSERT_TRUE(share);
    ASSERT_TRUE(driver().tap(std::dynamic_pointer_cast<UIView>(share->navigationItem()->leftBarButtonItem()->customView)));
    driver().runUntilIdle();
    advance(1);
    EXPECT_FALSE(page->navigationController()->presentedViewController());

    // The call is in the call records of the personal centre.
    push<QMPersonCenterViewController>();
    waitUntilQuiet(30);
    driver().runUntilIdle();
    ASSERT_TRUE(runUntil([&] { return driver().tapText("通话记录"); }, 30));
    advance(0.5);
    std::shared_ptr<QMForeignChatRecordViewController> records;
    ASSERT_TRUE(runUntil([&] { return (records = top<QMForeignChatRecordViewController>()) && !records->chatArrays.empty(); }, 30));
    waitUntilQuiet(30);
    driver().runUntilIdle();
    EXPECT_EQ(records->chatArrays.front()->cid, cid);
    EXPECT_EQ(records->chatArrays.front()->teacherNickName, "Sophie Martin");
    EXPECT_TRUE(driver().findTextContaining("Sophie Martin"));
    screenshot("demo_call_records");
}
