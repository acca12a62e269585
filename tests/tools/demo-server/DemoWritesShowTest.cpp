// What a person writes through the launched app shows where it should, over the demo server:
// each road is walked with taps on what shows, the write answered by the demo server over
// 127.0.0.1, and the screens that show it afterwards are opened as a person opens them: a
// follow, a like and a comment (and the author's view of them after logging in on the same
// phone), a group joined, a recharge paid, a word added from the lookup.
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/app/QMTabBarController.h"
#include "tests/tools/demo-server/DemoAppFixture.h"

#include "platform/ui/UIButton.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/app/AppDelegate.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/people/QMUserListViewController.h"
#include "src/ranks/QMFeedAuthorTableViewCell.h"
#include "src/ranks/QMRankPageViewController.h"
#include "src/app/messages/QMMessageCenterViewController.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/works/api/QMDubbingCommentModel.h"
#include "src/works/views/QMDubbingCommentHeaderView.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/kit/PlaceholderTextView.h"
#include "src/app/QMNavigationController.h"
#include "src/activities/clockin/QMClockInCalenderView.h"
#include "src/activities/api/QMClockInModels.h"
#include "src/activities/clockin/QMClockInViewController.h"
#include "src/net/QMLoginUser.h"
#include "src/profile/centre/QMPersonCenterViewController.h"
#include "src/net/account/QMLoginViewController.h"
#include "src/app/messages/QMCommonMessageViewController.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/groups/discovery/QMDiscoverGroupViewController.h"
#include "src/groups/discovery/QMJoinGroupVerifyViewController.h"
#include "src/profile/settings/QMUserSettingViewController.h"
#include "src/studio/QMDubbingPublicViewController.h"
#include "src/search/QMMyWordBookViewController.h"
#include "src/studio/TranslationView.h"
#include "src/studio/QMMyDubbingViewController.h"
#include "src/studio/recording/QMDubbingTableViewCell.h"
#include "src/studio/drafts/QMMyDubbingMainViewController.h"
#include "src/wallet/api/QMBillRecordModel.h"
#include "src/wallet/QMMyWalletNewViewController.h"
#include "src/wallet/QMRechargeViewController.h"
#include "src/foundation/screens/QMDisableMenuTextField.h"
#include "src/app/window/LarkwellVendorApps.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITabBarController.h"
#include "platform/media/AVAudioSession.h"
#include "src/foundation/utils/QMCommonTool.h"
#include "src/app/window/LarkwellLearnerVoice.h"
#include "src/app/window/LarkwellRoad.h"

#include <filesystem>

namespace {

class DemoWritesShowTest : public DemoAppFixture {
protected:
    // Home, its rankings entrance and the champion's avatar (Lucy's work, above her name).
    std::shared_ptr<QMDubbingCommentViewController> openLucysWork() {
        EXPECT_TRUE(tapTab("首页"));
        closePopUps();
        EXPECT_TRUE(tapOn("排行榜"));
        EXPECT_TRUE(waitForScreen<QMRankPageViewController>());
        auto champion = waitForText("Lucy");
        if (!champion) return nullptr;
        const CGRect name = champion->convertRect(champion->bounds(), nullptr);
        driver().tapAt({CGRectGetMidX(name), name.origin.y - 60});
        settleScreen();
        return waitForScreen<QMDubbingCommentViewController>();
    }
    // Back to the root of the selected tab, a back arrow at a time.
    void backToTabRoot() {
        auto nav = std::dynamic_pointer_cast<UINavigationController>(app->tabBarController->selectedViewController());
        for (int i = 0; i < 6 && nav && topScreen() != nav->viewControllers().front(); ++i) ASSERT_TRUE(tapBack());
    }
    // A tap on the button of this title of the action sheet in front.
    bool tapInSheet(const std::string& title) {
        auto button = visibleView([&](const UIView& v) {
            if (UIDriver::textOf(v) != title) return false;
            for (auto up = v.superview(); up; up = up->superview())
                if (std::dynamic_pointer_cast<UIActionSheet>(up)) return true;
            return false;
        });
        return button && tapOnView(button);
    }
    // The profile's settings, its log-out row and the sheet's log-out button.
    void logOutThroughSettings() {
        ASSERT_TRUE(tapTab(QMLocalization::stringForKey("person_center")));
        // The settings row is the last: the list is dragged up to it.
        auto profile = waitForScreen<QMPersonCenterViewController>();
        ASSERT_TRUE(profile);
        ASSERT_TRUE(scrollTo(profile->tableView, "设置"));
        ASSERT_TRUE(tapOn("设置"));
        ASSERT_TRUE(waitForScreen<QMUserSettingViewController>());
        ASSERT_TRUE(tapOn("退出登录"));
        ASSERT_TRUE(runUntil([&] { return tapInSheet("退出登录"); }, 10)) << "the log-out sheet";
        ASSERT_TRUE(runUntil([] { return !QMLoginUser::authToken().has_value(); }, 30)) << "the log-out did not end the session";
        settleScreen();
        picture("demo_write_logged_out");
    }
    // The author dubs the course of this title as a person does, on the studio road the tour and
    // the gallery walk: its row on the home tab, the material page's dub button, each line
    // recorded (the learner's voice, espeak-ng, a man's and a woman's by turns, says the line
    // into the microphone, and the speech engine scores it), composed with the last row's
    // button, and published from the review screen.
    void publishThroughTheStudio(const std::string& course) {
        AVAudioSession::sharedInstance()->setRecordPermissionAnswerForTests(true);
        ASSERT_TRUE(tapTab("首页"));
        closePopUps();
        // The spoken lines and the composed video go into the test's folder.
        LarkwellLearnerVoice::speakEveryTake(file("studio"));
        LarkwellRoad road("write test", file("studio"), false);
        std::string failed;
        try {
            road.openCourse(course);
            road.openRecording();
            for (std::size_t row = 0; row < road.lineCount(); ++row) road.recordLine(row);
            picture("demo_write_publish_recorded");
            road.compose();
            picture("demo_write_publish_review");
            road.publish();
        } catch (const LarkwellRoad::Failure& failure) {
            failed = failure.reason;
        }
        LarkwellLearnerVoice::stop();
        ASSERT_EQ(failed, "") << course;
        settleScreen();
        closePopUps();
        picture("demo_write_published");
    }
    void SetUp() override {
        DemoAppFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(launchApp());
        ASSERT_NO_FATAL_FAILURE(logInThroughProfile(0));   // 小云雀, who follows nobody yet
    }
};

}  // namespace

// A follow from Lucy's page: the button says so, her fans list holds the follower, the
// follower's own follows list holds her, and her work comes into the follower's follow feed.
TEST_F(DemoWritesShowTest, AFollowShowsInTheFansListsAndTheFollowFeed) {
    ASSERT_TRUE(openLucysWork());
    // Her avatar, left of her name, opens her page.
    auto author = waitForText("Lucy");
    ASSERT_TRUE(author);
    const CGRect authorName = author->convertRect(author->bounds(), nullptr);
    driver().tapAt({authorName.origin.x - 35, CGRectGetMidY(authorName) + 8});
    settleScreen();
    auto page = waitForScreen<QMPersonHomePageViewController>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(driver().tap("personHome.attentionButton", page->view()));
    settleScreen();
    EXPECT_TRUE(waitForText("已关注"));
    picture("demo_write_follow");
    ASSERT_TRUE(tapOn("粉丝"));
    ASSERT_TRUE(waitForScreen<QMUserListViewController>());
    EXPECT_TRUE(waitForText("小云雀"));
    picture("demo_write_follow_fans");

    // The follow feed of the home tab holds her work.
    for (int i = 0; i < 4 && topScreen() != app->navigationController->viewControllers().front(); ++i) ASSERT_TRUE(tapBack());
    ASSERT_TRUE(tapSegment("关注"));
    EXPECT_TRUE(waitForText("Lucy"));
    EXPECT_TRUE(waitForTextContaining("A Rainy Morning"));
    picture("demo_write_follow_feed");
}

// A like and a comment on Lucy's work: the work shows both, and Lucy's message centre lists the
// like and the comment when she looks.
TEST_F(DemoWritesShowTest, ALikeAndACommentShowOnTheWorkAndInTheAuthorsMessageCentre) {
    auto work = openLucysWork();
    ASSERT_TRUE(work);
    auto header = driver().find(QMWorkDetailIds::header, work->view());
    ASSERT_TRUE(header);
    // The work's likes so far (the community's people like it): the like adds one.
    auto likes = [&] { return header->likeButton->currentAttributedTitle().value_or(NSAttributedString()).string(); };
    const std::string before = likes();
    ASSERT_TRUE(driver().tap(header->likeButton));
    settleScreen();
    EXPECT_TRUE(runUntil([&] { return header->liked; }, 30));
    EXPECT_EQ(likes(), std::to_string(std::atoi(before.c_str()) + 1)) << before;
    // The comment button opens the input bar; the return key sends.
    ASSERT_TRUE(driver().tap(driver().find(QMWorkDetailIds::commentButton, work->view())));
    settleScreen();
    const std::string comment = "Lovely rain sounds!";
    auto input = driver().find(QMWorkDetailIds::messageText, work->view());
    ASSERT_EQ(driver().type(input, comment), comment.size());
    driver().pressReturn(input);
    settleScreen();
    // The new comment heads the list, under the commenter's name.
    ASSERT_TRUE(runUntil([&] { return !work->commentModels.empty() && work->commentModels.front()->commentComment == comment; }, 30));
    EXPECT_EQ(work->commentModels.front()->commentNickname, "小云雀");
    EXPECT_TRUE(waitForText("小云雀"));
    picture("demo_write_like_comment");

    // Lucy logs in on the same phone: her message centre's likes and comments hold both.
    ASSERT_NO_FATAL_FAILURE(backToTabRoot());
    ASSERT_NO_FATAL_FAILURE(logOutThroughSettings());
    // The app asks for a log-in again at once.
    auto login = waitForScreen<QMLoginViewController>();
    ASSERT_TRUE(login) << "no log-in screen after the log-out";
    ASSERT_NO_FATAL_FAILURE(logInOn(login, 1));
    closePopUps();
    // The messages tab: its likes, then its comments and replies.
    ASSERT_TRUE(tapTab("消息"));
    ASSERT_TRUE(tapOn(QMLocalization::stringForKey("support")));
    ASSERT_TRUE(waitForScreen<QMCommonMessageViewController>());
    EXPECT_TRUE(waitForText("小云雀"));
    picture("demo_write_like_author");
    ASSERT_TRUE(tapBack());
    ASSERT_TRUE(tapOn(QMLocalization::stringForKey("comment_reply")));
    ASSERT_TRUE(waitForScreen<QMCommonMessageViewController>());
    EXPECT_TRUE(waitForTextContaining(comment));
    EXPECT_TRUE(waitForText("小云雀"));
    picture("demo_write_comment_author");
}

// Group discovery, a group anyone may join, its join button and the request's note: the group
// comes into my groups on the messages tab.
TEST_F(DemoWritesShowTest, AJoinedGroupShowsInMyGroups) {
    ASSERT_TRUE(tapTab("消息"));
    EXPECT_FALSE(visibleView([](const UIView& v) { return UIDriver::textOf(v) == "动画配音团"; }));
    ASSERT_TRUE(tapOn("发现群组"));
    ASSERT_TRUE(waitForScreen<QMDiscoverGroupViewController>());
    picture("demo_write_join_discovery");
    ASSERT_TRUE(tapOn("动画配音团"));
    picture("demo_write_join_group");
    ASSERT_TRUE(tapOn("申请加入小组"));
    auto verify = waitForScreen<QMJoinGroupVerifyViewController>();
    ASSERT_TRUE(verify);
    const std::string note = "我也喜欢给动画配音";
    driver().type(verify->textField, note);
    ASSERT_TRUE(driver().tap(verify->sendButton));
    ASSERT_TRUE(runUntil(
        [&] {
            advance(0.5);
            return topScreen() != verify;
        },
        30))
        << "the request was not answered";
    picture("demo_write_join_sent");
    ASSERT_NO_FATAL_FAILURE(backToTabRoot());
    ASSERT_TRUE(tapTab("首页"));
    ASSERT_TRUE(tapTab("消息"));
    EXPECT_TRUE(waitForText("动画配音团"));
    EXPECT_TRUE(waitForText("云雀配音社"));
    picture("demo_write_join_my_groups");
}

// The wallet's recharge button, an amount typed and WeChat Pay, then again with Alipay: each time
// the balance grows and the recharge heads the wallet's bills. The phone has the pay apps the
// program's launch installs, as in a window of scripts/run.
TEST_F(DemoWritesShowTest, ARechargeShowsFirstInTheWalletsBills) {
    LarkwellVendorApps::install();
    ASSERT_TRUE(tapOn("我的钱包"));
    auto wallet = waitForScreen<QMMyWalletNewViewController>();
    ASSERT_TRUE(wallet);
    EXPECT_TRUE(waitForTextContaining("12.50"));
    ASSERT_TRUE(runUntil([&] { return !wallet->billsArray.empty(); }, 30));
    std::size_t bills = wallet->billsArray.size();
    const struct {
        const char* app;
        std::shared_ptr<UIButton> QMRechargeViewController::*button;
        const char* balance;
    } payments[] = {{"WeChat", &QMRechargeViewController::wxPayButton, "42.50"},
                    {"Alipay", &QMRechargeViewController::payButton, "72.50"}};
    for (const auto& pay : payments) {
        SCOPED_TRACE(pay.app);
        ASSERT_TRUE(tapOn(QMLocalization::stringForKey("recharge")));
        auto recharge = waitForScreen<QMRechargeViewController>();
        ASSERT_TRUE(recharge);
        picture(std::string("demo_write_recharge_") + pay.app);
        // The price of 30 yuan in the grid (the activity the screen offers first gives way).
        ASSERT_TRUE(tapOn("30元"));
        EXPECT_EQ(recharge->textField->text(), "30");
        ASSERT_TRUE(tapOnView((*recharge).*pay.button));
        // Paid: the screen says so and goes back to the wallet on its own.
        ASSERT_TRUE(runUntil(
            [&] {
                advance(0.5);
                return topScreen() == wallet;
            },
            60))
            << "the recharge did not come back to the wallet";
        settleScreen();
        EXPECT_TRUE(waitForTextContaining(pay.balance));
        // One bill more, the recharge's, at the head of the list.
        ASSERT_TRUE(runUntil([&] { return wallet->billsArray.size() == bills + 1; }, 30)) << wallet->billsArray.size();
        EXPECT_EQ(wallet->billsArray.front()->amountString, "30.00");
        bills = wallet->billsArray.size();
        EXPECT_NE(wallet->billsArray.front()->desc.find("充值"), std::string::npos) << wallet->billsArray.front()->desc;
        picture(std::string("demo_write_recharge_bills_") + pay.app);
    }
}

// A word of a line tapped on the recording screen, its lookup's add button: the word book lists
// it with the meaning the lookup found.
TEST_F(DemoWritesShowTest, AWordAddedFromTheLookupShowsInTheWordBook) {
    ASSERT_TRUE(tapTab("首页"));
    closePopUps();
    ASSERT_TRUE(tapOn("A Rainy Morning"));
    ASSERT_TRUE(waitForScreen<QMDubbingPublicViewController>());
    closePopUps();
    ASSERT_TRUE(tapOn("开启配音"));
    auto recording = waitForScreen<QMMyDubbingViewController>();
    ASSERT_TRUE(recording);
    ASSERT_TRUE(runUntil([&] { return recording->subtileArray.has_value() && recording->targetCell; }, 90)) << "the lines";
    closePopUps();
    // The line's first word, as a finger taps it.
    auto text = driver().find(QMDubbingCellIds::subtitleText, recording->targetCell);
    ASSERT_TRUE(text);
    const CGRect frame = text->convertRect(text->bounds(), nullptr);
    driver().tapAt({frame.origin.x + 12, frame.origin.y + 12});
    settleScreen();
    // The tapped word opens its lookup at once.
    auto lookup = driver().find(QMRecordingIds::wordLookup, recording->view());
    ASSERT_TRUE(lookup) << "no lookup";
    ASSERT_TRUE(runUntil([&] { return !driver().find(TranslationViewIds::wordLabel, lookup)->text().empty(); }, 30)) << "no lookup";
    const std::string word = driver().find(TranslationViewIds::wordLabel, lookup)->text();
    ASSERT_TRUE(runUntil([&] { return !lookup->explain.empty(); }, 30)) << "no meaning for " << word;
    picture("demo_write_word_lookup");
    ASSERT_TRUE(driver().tap(driver().find(TranslationViewIds::addWordButton, lookup)));
    settleScreen();
    EXPECT_TRUE(lookup->addWordButton->isSelected());
    lookup.reset();

    // The dimmed screen above the lookup closes it; the back arrow leaves the clip undubbed.
    driver().tapAt({100, 160});
    settleScreen();
    tapBack();
    if (auto alerts = UIAlertView::visibleAlertViews(); !alerts.empty()) alerts.front()->buttonTapped(2);
    settleScreen();
    ASSERT_FALSE(top<QMMyDubbingViewController>()) << "the recording screen did not close";
    ASSERT_NO_FATAL_FAILURE(backToTabRoot());
    ASSERT_TRUE(tapTab(QMLocalization::stringForKey("person_center")));
    ASSERT_TRUE(tapOn("生词本"));
    ASSERT_TRUE(waitForScreen<QMCommonWordViewController>());
    EXPECT_TRUE(waitForText(word)) << word;
    picture("demo_write_word_book");
}

// A work dubbed and published through the studio's screens clocks its author in: the home's clock-in entrance shows today clocked in, and the month
// calendar marks today's date. The server dates the clock-in by its clock in UTC+8 and hands the
// app its time with the page; the calendar's today is the server's.
TEST_F(DemoWritesShowTest, APublishedWorkClocksItsAuthorInOnTodaysDateInTheCalendar) {
    ASSERT_TRUE(tapTab("首页"));
    closePopUps();
    ASSERT_TRUE(tapOn("每日打卡"));
    auto clockIn = waitForScreen<QMClockInViewController>();
    ASSERT_TRUE(clockIn);
    ASSERT_TRUE(runUntil([&] { return clockIn->model != nullptr; }, 30));
    EXPECT_EQ(clockIn->model->todayClockIn, 0);
    // The sample user has clock-ins of earlier days.
    const long long before = clockIn->model->totalClockInCount;
    ASSERT_TRUE(tapBack());

    ASSERT_NO_FATAL_FAILURE(publishThroughTheStudio("A Rainy Morning"));

    // Published, the home opens on the follow feed; the clock-in entrance is on the dubbing page.
    ASSERT_TRUE(tapSegment("配音"));
    ASSERT_TRUE(tapOn("每日打卡"));
    clockIn = waitForScreen<QMClockInViewController>();
    ASSERT_TRUE(clockIn);
    ASSERT_TRUE(runUntil([&] { return clockIn->model && clockIn->model->todayClockIn != 0; }, 30)) << "not clocked in";
    EXPECT_EQ(clockIn->model->totalClockInCount, before + 1);
    picture("demo_write_publish_clock_in");
    // The server tells the time by the clock it was started with (here the test's, the one the
    // app keeps): its today is the app's.
    const long long serverNow = clockIn->model->nowTime;
    EXPECT_LT(std::llabs(serverNow - static_cast<long long>(Clock::now())), 5);
    const auto today = QMClockInDayModel::dayAt(double(serverNow));
    // The details row opens the month calendar.
    ASSERT_TRUE(driver().tap(clockIn->detailView));
    settleScreen();
    ASSERT_TRUE(runUntil([&] { return clockIn->recordModel != nullptr && !clockIn->maskView->isHidden(); }, 30));
    const auto& days = clockIn->calendarView->renderArray;
    auto marked = std::find_if(days.begin(), days.end(), [&](const auto& d) {
        return d && d->day == today->day && d->status == QMClockInDayStatusClockedIn;
    });
    EXPECT_NE(marked, days.end()) << "today " << today->year << "-" << today->month << "-" << today->day << " is not marked";
    EXPECT_EQ(clockIn->calendarView->monthLabel->text(), std::to_string(today->year) + "年" + (today->month < 10 ? "0" : "") + std::to_string(today->month) + "月");
    picture("demo_write_publish_calendar");
}

// Lucy dubs and publishes on the phone through the studio's screens: her works list holds the
// work; 配音达人, who follows her, logs in on it next: the home's follow feed opens with her new
// work, published just now, and her avatar over it opens her page, whose works list it heads.
TEST_F(DemoWritesShowTest, APublishedWorkHeadsTheFollowFeedOfTheAuthorsFollower) {
    ASSERT_NO_FATAL_FAILURE(logOutThroughSettings());
    auto login = waitForScreen<QMLoginViewController>();
    ASSERT_TRUE(login) << "no log-in screen after the log-out";
    ASSERT_NO_FATAL_FAILURE(logInOn(login, 1));
    ASSERT_NO_FATAL_FAILURE(publishThroughTheStudio("The Lost Key"));
    // Her own works, from the profile's works count, hold it.
    closePopUps();
    ASSERT_TRUE(tapTab(QMLocalization::stringForKey("person_center")));
    // (The list may still stand where the log-out left it: the count is scrolled back to.)
    ASSERT_TRUE(tapOn("作品", 1));
    ASSERT_TRUE(waitForScreen<QMMyDubbingMainViewController>());
    EXPECT_TRUE(waitForTextContaining("The Lost Key"));
    picture("demo_write_publish_my_works");
    ASSERT_TRUE(tapBack());

    ASSERT_NO_FATAL_FAILURE(logOutThroughSettings());
    login = waitForScreen<QMLoginViewController>();
    ASSERT_TRUE(login) << "no log-in screen after the log-out";
    ASSERT_NO_FATAL_FAILURE(logInOn(login, 2));
    closePopUps();
    ASSERT_TRUE(tapTab("首页"));
    closePopUps();
    ASSERT_TRUE(tapSegment("关注"));
    closePopUps();
    // The new work (on "The Lost Key", seconds old) stands above her older one.
    auto fresh = waitForText("The Lost Key");
    auto older = waitForText("A Rainy Morning");
    ASSERT_TRUE(fresh && older);
    EXPECT_LT(fresh->convertRect(fresh->bounds(), nullptr).origin.y, older->convertRect(older->bounds(), nullptr).origin.y);
    auto justNow = [](const UIView& v) {
        const std::string text = UIDriver::textOf(v);
        return text == "刚刚" || (text.size() > 6 && text.compare(text.size() - 6, 6, "秒前") == 0);
    };
    EXPECT_TRUE(runUntil([&] { return visibleView(justNow) != nullptr; }, 30)) << "no work of just now in the follow feed";
    picture("demo_write_publish_follow_feed");

    // Her avatar over the new work opens her page, whose works list it heads.
    std::shared_ptr<QMFeedAuthorTableViewCell> row;
    for (auto up = fresh->superview(); up && !row; up = up->superview()) row = std::dynamic_pointer_cast<QMFeedAuthorTableViewCell>(up);
    ASSERT_TRUE(row && row->avatarImageView) << "the new work is in no feed row";
    const CGRect avatar = row->avatarImageView->convertRect(row->avatarImageView->bounds(), nullptr);
    driver().tapAt({CGRectGetMidX(avatar), CGRectGetMidY(avatar)});
    settleScreen();
    auto page = waitForScreen<QMPersonHomePageViewController>();
    ASSERT_TRUE(page) << "her page did not open";
    closePopUps();
    auto onPage = [&](const std::string& text) {
        std::shared_ptr<UIView> found;
        runUntil(
            [&] {
                found = visibleView([&](const UIView& v) { return UIDriver::textOf(v) == text && v.isDescendantOfView(page->view()); });
                return found != nullptr;
            },
            30);
        return found;
    };
    auto first = onPage("The Lost Key");
    auto second = onPage("A Rainy Morning");
    ASSERT_TRUE(first && second) << "her page does not list both works";
    EXPECT_LT(first->convertRect(first->bounds(), nullptr).origin.y, second->convertRect(second->bounds(), nullptr).origin.y);
    picture("demo_write_publish_authors_page");
}
