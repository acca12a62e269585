// The rating screen after a call: the summary (fetched again while the call is being settled),
// stars and review, the rating sent to the right API, the report page, the skip, and the share
// screen that follows.
#include "platform/core/URL.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "src/CommonLib/api/BVUserVideoTalkServer.h"
#include "src/foundation/controls/QMPlaceholderTextView.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/controls/QMBaseButton.h"
#include "src/teachers/rating/BVStarView.h"
#include "src/publish/QMCommentTeacherShareViewController.h"
#include "src/publish/QMPublishScreens.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/teachers/rating/QMCommentTeacherViewController.h"
#include "platform/ui/UIImageView.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "src/teachers/screenshots/QMTeacherShareController.h"
#include "tests/src/teachers/TeachersFixture.h"

namespace {

std::shared_ptr<BVCallEndInfoModel> settledCall() {
    auto info = std::make_shared<BVCallEndInfoModel>();
    info->cid = 4242;
    info->callId = 4242;
    info->userID = "88";
    info->minutes = 125;
    info->amount = 12.5;
    info->nickName = "Ms Wu";
    info->avatarUrl = "avatars/wu.png";
    info->shareUrl = "http://share.example.com/call/4242";
    return info;
}

class RatingScreenTest : public TeachersScreenTest {
protected:
    void SetUp() override {
        TeachersScreenTest::SetUp();
        registerPublishRoutes();   // a rating goes on to its share page
    }
    std::shared_ptr<QMCommentTeacherViewController> open(const std::shared_ptr<BVCallEndInfoModel>& info = settledCall()) {
        auto screen = std::make_shared<QMCommentTeacherViewController>();
        screen->endInfoModel = info;
        stack = presentInStack(screen);
        return screen;
    }
    void tapStar(const std::shared_ptr<QMCommentTeacherViewController>& s, int position) {
        auto stars = driver().findAll(BVStarViewIds::star, driver().find(QMCommentTeacherIds::stars, s));
        ASSERT_LT(std::size_t(position), stars.size());
        ASSERT_TRUE(driver().tap(stars[std::size_t(position)]));
    }
    bool submit() { return driver().tap(driver().find(QMCommentTeacherIds::submitButton, top<QMCommentTeacherViewController>())); }
    // Sends a rating and waits for its request and reply.
    void rate(const std::string& api) {
        ASSERT_TRUE(submit());
        ASSERT_TRUE(runUntil([&] { return api_count(api) == sentBefore + 1; }));
        sentBefore = api_count(api);
        runUntilIdle();
    }
    std::size_t api_count(const std::string& name) { return api().count(name); }
    std::shared_ptr<QMNavigationController> stack;
    std::size_t sentBefore = 0;
};

TEST_F(RatingScreenTest, TheSummaryShowsTheTeacherTheLengthAndTheAmount) {
    auto screen = open();
    EXPECT_EQ(screen->title(), "老师评价");
    EXPECT_EQ(driver().find(QMCommentTeacherIds::teacherName, screen)->text(), "我与Ms Wu通话2分5秒");
    EXPECT_EQ(screen->moneyLabels->text(), "￥12.5");
    EXPECT_FALSE(screen->moneyLabels->isHidden());
    EXPECT_FALSE(driver().find(QMCommentTeacherIds::consume, screen)->isHidden());
    EXPECT_EQ(screen->totalWord->text(), "200");
    EXPECT_FALSE(driver().find(QMCommentTeacherIds::submitButton, screen)->isEnabled());
    EXPECT_EQ(api().count(QMTeacherEndpoints::foreignCallInfo), 0u);
    screenshot("teacher-rating-amount");
}

// On every phone the submit button stands whole on the screen as the rating opens, under the
// review box and its counter.
TEST_F(RatingScreenTest, TheSubmitButtonIsWholeOnTheScreenOnEveryPhone) {
    for (const CGFloat width : {CGFloat(320), CGFloat(375), CGFloat(414)}) {
        SCOPED_TRACE(width);
        setScreenWidth(width);
        auto screen = open();
        auto submit = driver().find(QMCommentTeacherIds::submitButton, screen);
        auto review = driver().find(QMCommentTeacherIds::comment, screen);
        ASSERT_TRUE(submit && review);
        const CGRect button = submit->convertRect(submit->bounds(), nullptr);
        EXPECT_TRUE(driver().isVisible(submit));
        EXPECT_LE(CGRectGetMaxY(button), UIScreen::mainScreen()->bounds().size.height);
        EXPECT_GE(button.origin.y, CGRectGetMaxY(review->convertRect(review->bounds(), nullptr)));
        EXPECT_GE(review->bounds().size.height, 100);
        if (width == 320) screenshot("rating_320");
        stack->dismissViewControllerAnimated(false);
        driver().runUntilIdle();
    }
}

TEST_F(RatingScreenTest, CallSentences) {
    struct Case {
        long long seconds;
        const char* text;
    };
    for (const Case& c : {Case{0, "我与Ms Wu通话0分0秒"}, Case{3599, "我与Ms Wu通话59分59秒"}, Case{3600, "我与Ms Wu通话1小时0分0秒"},
                          Case{3725, "我与Ms Wu通话1小时2分5秒"}})
        EXPECT_EQ(QMCommentTeacherViewController::callSentence("Ms Wu", c.seconds), c.text) << c.seconds;
}

// An amount still being settled, or no length yet, asks the library's call-info API once.
TEST_F(RatingScreenTest, AnUnsettledCallIsFetchedOnceAgain) {
    struct Case {
        double amount;
        long long minutes;
        bool fails;
        const char* money;
        const char* sentence;
    };
    const Case cases[] = {
        {-1, 125, false, "￥3.0", "我与Ms Wu通话1小时2分5秒"},
        {12.5, 0, false, "￥3.0", "我与Ms Wu通话1小时2分5秒"},
        {-1, 125, true, "￥结算中", "我与Ms Wu通话2分5秒"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money);
        api().clearLog();
        if (c.fails) api().fail(QMTeacherEndpoints::foreignCallInfo, 500);
        else api().onEnvelope(QMTeacherEndpoints::foreignCallInfo, 1, "ok", Json{{"cid", 4242}, {"minutes", 3725}, {"amount", 3.0}});
        auto info = settledCall();
        info->amount = c.amount;
        info->minutes = c.minutes;
        info->callId = 77;
        auto screen = open(info);
        ASSERT_TRUE(runUntil([&] { return api().count(QMTeacherEndpoints::foreignCallInfo) == 1; }));
        ASSERT_TRUE(runUntil([&] { return screen->moneyLabels->text() == c.money; }));
        EXPECT_EQ(api().last(QMTeacherEndpoints::foreignCallInfo).param("cid"), "77");
        EXPECT_EQ(driver().find(QMCommentTeacherIds::teacherName, screen)->text(), c.sentence);
        if (c.fails) screenshot("teacher-rating-settling");
        runUntil([] { return false; }, 0.2);
        EXPECT_EQ(api().count(QMTeacherEndpoints::foreignCallInfo), 1u);
        stack->dismissViewControllerAnimated(false);
        api().clearFaults(QMTeacherEndpoints::foreignCallInfo);
        runUntilIdle();
    }
}

TEST_F(RatingScreenTest, AmountsHideForLessonsAndWhileInStoreReview) {
    auto lesson = settledCall();
    lesson->miniCourseID = 9;
    auto screen = open(lesson);
    EXPECT_TRUE(screen->moneyLabels->isHidden());
    EXPECT_TRUE(driver().find(QMCommentTeacherIds::consume, screen)->isHidden());
    screenshot("teacher-rating-lesson");
    stack->dismissViewControllerAnimated(false);

    NSUserDefaults::standardUserDefaults()->setObject(Json(false), "kQMAppNotReviewStatusKey");
    screen = open();
    EXPECT_TRUE(screen->moneyLabels->isHidden());
    EXPECT_TRUE(driver().find(QMCommentTeacherIds::consume, screen)->isHidden());
}

TEST_F(RatingScreenTest, StarsLightUpToTheTappedOneAndThePlainCallRatingIsSent) {
    api().on(QMTeacherEndpoints::foreignComments, Json{{"status", 1}, {"msg", "ok"}});
    auto screen = open();
    submit();   // disabled until a star is tapped
    runUntil([] { return false; }, 0.2);
    EXPECT_EQ(api().count(QMTeacherEndpoints::foreignComments), 0u);
    tapStar(screen, 2);
    std::vector<bool> lit;
    auto stars = driver().find(QMCommentTeacherIds::stars, screen);
    for (auto& b : driver().findAll(BVStarViewIds::star, stars)) lit.push_back(b->isSelected());
    EXPECT_EQ(lit, (std::vector<bool>{true, true, true, false, false}));
    tapStar(screen, 0);
    EXPECT_EQ(screen->starIndex, 1);
    tapStar(screen, 2);
    EXPECT_TRUE(driver().find(QMCommentTeacherIds::submitButton, screen)->isEnabled());
    rate("brivo_add_coments");
    ASSERT_TRUE(runUntil([&] { return hintShown("评价成功"); }));
    const auto sent = api().last(QMTeacherEndpoints::foreignComments);
    EXPECT_EQ(sent.param("teach_star"), "3");
    EXPECT_EQ(sent.param("cid"), "4242");
    EXPECT_EQ(sent.param("tch_id"), "88");
    EXPECT_EQ(sent.param("uc_id"), "77");
    EXPECT_EQ(sent.param("uid"), "1001");
    EXPECT_FALSE(sent.hasParam("content"));   // nothing typed
    EXPECT_FALSE(sent.hasParam("u_from"));
    EXPECT_FALSE(sent.hasParam("lesson_id"));
    EXPECT_EQ(api().count(QMTeacherEndpoints::lessonComments), 0u);
    EXPECT_EQ(eventCount("Teacher_foreignerteacher_grade"), 1u);
    EXPECT_EQ(eventCount("Teacher_foreignerteacher_comment"), 1u);

    // The share screen follows 1.0 s later.
    advance(0.9);
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    advance(0.2);
    runUntilIdle();
    auto share = top<QMTeacherShareController>();
    ASSERT_TRUE(share);
    EXPECT_EQ(share->totalTime, 125);
    EXPECT_EQ(share->cid, "4242");
    ASSERT_TRUE(share->shareContent);
    EXPECT_EQ(share->shareContent->dataType, 2);
    EXPECT_EQ(share->shareContent->title, "＃跟英语老师学口语＃");
    EXPECT_EQ(share->shareContent->desc, "我在英语Tovimo和英语老师Ms Wu练习了00:02:05，英语口语又进步了！");
    EXPECT_EQ(share->shareContent->webpageUrl, "http://share.example.com/call/4242");
    EXPECT_EQ(share->shareContent->commentStr, "评论成功");
    EXPECT_TRUE(share->shareContent->thumbnailData && !share->shareContent->thumbnailData->empty());
}

TEST_F(RatingScreenTest, ALessonRatingCarriesTheLessonAndTheReview) {
    api().on(QMTeacherEndpoints::lessonComments, Json{{"status", 1}, {"msg", "ok"}, {"data", Json::object()}});
    auto lesson = settledCall();
    lesson->miniCourseID = 9;
    auto screen = open(lesson);
    tapStar(screen, 4);
    EXPECT_EQ(driver().type(driver().find(QMCommentTeacherIds::comment, screen), "Very patient"), 12u);
    rate("brivo_add_comments");
    const auto sent = api().last(QMTeacherEndpoints::lessonComments);
    EXPECT_EQ(sent.param("teach_star"), "5");
    EXPECT_EQ(sent.param("content"), "Very patient");
    EXPECT_EQ(sent.param("u_ucid"), "77");
    EXPECT_EQ(sent.param("u_from"), "1");
    EXPECT_EQ(sent.param("lesson_id"), "9");
    EXPECT_EQ(api().count(QMTeacherEndpoints::foreignComments), 0u);
    EXPECT_EQ(eventCount("Teacher_foreignerteacher_comment"), 0u);
}

// What a refused or failed rating shows; the screen stays and the learner may send again.
TEST_F(RatingScreenTest, RatingFailures) {
    struct Case {
        bool lesson;
        Json reply;       // null: the request fails
        bool offline;
        const char* hint;
    };
    const Case cases[] = {
        {false, Json{{"status", 0}, {"msg", "重复评价"}}, false, "评论失败"},
        {false, Json("not an object"), false, "评论失败"},
        {true, Json{{"status", 0}, {"msg", "课程已评价"}}, false, "课程已评价"},
        {true, Json{{"status", 0}}, false, "评论失败"},
        {false, nullptr, false, "评论失败"},
        {false, nullptr, true, "网络异常,请检查网络"},
        {true, nullptr, true, "网络异常,请检查网络"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hint);
        const char* name = c.lesson ? "brivo_add_comments" : "brivo_add_coments";
        api().clearFaults(name);
        if (c.reply.is_null()) api().fail(name, 500);
        else api().on(name, c.reply);
        auto info = settledCall();
        info->miniCourseID = c.lesson ? 9 : 0;
        auto screen = open(info);
        tapStar(screen, 3);
        sentBefore = api().count(name);
        // The network is judged when the failure comes back; the request still goes out.
        if (c.offline) Reachability::setStatusForTests(NetworkReachabilityStatus::NotReachable);
        ASSERT_TRUE(submit());
        ASSERT_TRUE(waitForRequest(name, sentBefore + 1));
        // The hint comes with the answer: once the app has read it, the hint is up.
        ASSERT_TRUE(waitUntilQuiet());
        EXPECT_TRUE(hintShown(c.hint)) << ::testing::PrintToString(driver().visibleTexts());
        advance(1.5);
        EXPECT_EQ(stack->viewControllers().size(), 1u);
        EXPECT_TRUE(driver().find(QMCommentTeacherIds::submitButton, screen)->isEnabled());
        Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);
        advance(2.5);
        stack->dismissViewControllerAnimated(false);
        runUntilIdle();
    }
}

TEST_F(RatingScreenTest, OneRatingAtATimeAndOneShareScreen) {
    api().on(QMTeacherEndpoints::foreignComments, Json{{"status", 1}, {"msg", "ok"}});
    api().hold(QMTeacherEndpoints::foreignComments);
    auto screen = open();
    tapStar(screen, 4);
    ASSERT_TRUE(submit());
    EXPECT_TRUE(submit()) << ::testing::PrintToString(driver().visibleTexts());
    ASSERT_TRUE(runUntil([&] { return api().waiting(QMTeacherEndpoints::foreignComments) == 1; }));
    runUntil([] { return false; }, 0.2);
    EXPECT_EQ(api().count(QMTeacherEndpoints::foreignComments), 1u);
    api().release(QMTeacherEndpoints::foreignComments);
    ASSERT_TRUE(runUntil([&] { return hintShown("评价成功"); }));
    // Once rated, neither another rating nor the skip does anything (the hint covers the
    // screen for a moment; the actions are called as the buttons would).
    screen->onSubmitEvaluateButton();
    screen->onExitBarItem();
    advance(1.1);
    runUntilIdle();
    runUntil([] { return false; }, 0.2);
    EXPECT_EQ(api().count(QMTeacherEndpoints::foreignComments), 1u);
    EXPECT_EQ(stack->viewControllers().size(), 2u);
    EXPECT_EQ(eventCount("Teacher_foreignerteacher_quit_comment"), 0u);
}

TEST_F(RatingScreenTest, ASkipSendsNothingAndOpensTheSameShareScreen) {
    auto screen = open();
    screen->onExitBarItem();
    runUntilIdle();
    auto share = top<QMTeacherShareController>();
    ASSERT_TRUE(share);
    EXPECT_EQ(share->shareContent->desc, "我在英语Tovimo和英语老师Ms Wu练习了00:02:05，英语口语又进步了！");
    EXPECT_EQ(share->shareContent->webpageUrl, "http://share.example.com/call/4242");
    EXPECT_EQ(eventCount("Teacher_foreignerteacher_quit_comment"), 1u);
    EXPECT_EQ(api().count(), 0u);
    screen->onExitBarItem();   // a second skip pushes nothing more
    runUntilIdle();
    EXPECT_EQ(stack->viewControllers().size(), 2u);
}

TEST_F(RatingScreenTest, TheSkipIsTheBarsLeftItem) {
    open();
    ASSERT_TRUE(driver().tapText("放弃评价"));
    runUntilIdle();
    EXPECT_TRUE(top<QMTeacherShareController>());
}

TEST_F(RatingScreenTest, TheReviewKeepsTwoHundredCharactersAndTheCounterFollows) {
    auto screen = open();
    auto text = driver().find(QMCommentTeacherIds::comment, screen);
    driver().type(text, "abc");
    runUntilIdle();
    EXPECT_EQ(screen->totalWord->text(), "197");
    EXPECT_EQ(screen->evaluateContent, "abc");

    text->setText("");
    driver().type(text, std::string(200, 'a'));
    runUntilIdle();
    EXPECT_EQ(screen->totalWord->text(), "0");
    EXPECT_TRUE(text->isEditing());
    driver().type(text, "b");   // the 201st character
    runUntilIdle();
    EXPECT_FALSE(text->isEditing());
    EXPECT_TRUE(hintShown("超过限制字数"));
    EXPECT_EQ(text->text(), std::string(200, 'a'));
    EXPECT_EQ(screen->evaluateContent, std::string(200, 'a'));
    EXPECT_EQ(screen->totalWord->text(), "0");
}

// A cut at 200 units never leaves half of a character that takes two.
TEST_F(RatingScreenTest, TheCutNeverSplitsACharacter) {
    auto screen = open();
    auto text = driver().find(QMCommentTeacherIds::comment, screen);
    driver().type(text, std::string(199, 'a'));
    UIKeyboard::setCurrentInputModeForTests(UITextInputMode{"en-US"});
    driver().type(text, "😀");   // units 200 and 201
    runUntilIdle();
    EXPECT_FALSE(text->isEditing());
    EXPECT_EQ(text->text(), std::string(199, 'a'));
    EXPECT_EQ(screen->evaluateContent, std::string(199, 'a'));
}

TEST_F(RatingScreenTest, TheEmojiKeyboardIsRefused) {
    auto screen = open();
    for (auto mode : {std::optional<UITextInputMode>(UITextInputMode{"emoji"}), std::optional<UITextInputMode>()}) {
        UIKeyboard::setCurrentInputModeForTests(mode);
        EXPECT_EQ(driver().type(driver().find(QMCommentTeacherIds::comment, screen), "x"), 0u);
        EXPECT_EQ(driver().find(QMCommentTeacherIds::comment, screen)->text(), "");
        EXPECT_TRUE(hintShown("不支持系统表情哦!"));
        advance(2.5);
    }
}

// The report page: its address with the learner's id and token, or what the server said.
TEST_F(RatingScreenTest, ReportReplies) {
    QMLoginUser::setAuthToken("tok en&=1");
    struct Case {
        Json reply;   // null: the request fails
        std::string address;
        const char* hint;
    };
    const std::vector<Case> cases = {
        {FakeApiServer::envelope(1, "ok", Json{{"report_url", "http://r.example.com/report?cid=4242"}}),
         "http://r.example.com/report?cid=4242&uid=1001&auth_token=tok%20en%26%3D1", ""},
        {FakeApiServer::envelope(1, "ok", Json{{"report_url", "http://r.example.com/report"}}),
         "http://r.example.com/report?uid=1001&auth_token=tok%20en%26%3D1", ""},
        {FakeApiServer::envelope(1, "暂无举报页"), "", "暂无举报页"},
        {FakeApiServer::envelope(0, "不能举报", Json{{"report_url", "http://r"}}), "", "不能举报"},
        {nullptr, "", "网络异常，请检查网络后重试"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hint);
        api().clearFaults(QMTeacherEndpoints::report);
        if (c.reply.is_null()) api().fail(QMTeacherEndpoints::report, 500);
        else api().on(QMTeacherEndpoints::report, c.reply);
        const auto reportsBefore = eventCount("Teacher_foreignerteacher_report");
        open();
        ASSERT_TRUE(driver().tapText("举报"));
        ASSERT_TRUE(runUntil([&] { return api().count(QMTeacherEndpoints::report) > 0; }));
        EXPECT_EQ(api().last(QMTeacherEndpoints::report).param("cid"), "4242");
        EXPECT_EQ(api().last(QMTeacherEndpoints::report).param("tch_id"), "88");
        if (!c.address.empty()) {
            ASSERT_TRUE(runUntil([&] { return top<QMCommonWebViewController>() != nullptr; }));
            auto web = top<QMCommonWebViewController>();
            EXPECT_EQ(web->urlString, c.address);
            EXPECT_EQ(web->titleStr, "举报老师");
        } else {
            ASSERT_TRUE(runUntil([&] { return hintShown(c.hint); }));
            EXPECT_EQ(stack->viewControllers().size(), 1u);
        }
        EXPECT_EQ(eventCount("Teacher_foreignerteacher_report"), reportsBefore + 1);
        stack->dismissViewControllerAnimated(false);
        api().clearLog();
        advance(2.5);
        runUntilIdle();
    }
}

// The voice-teacher route, which no screen uses: the rating, then the share page's address
// from the report API, then the same share screen; a refusal, and no network, which sends
// nothing.
TEST_F(RatingScreenTest, TheVoiceTeacherRouteRatesThenAsksForTheSharePage) {
    api().on(QMTeacherEndpoints::voiceComments, Json{{"status", 1}, {"msg", "ok"}});
    api().onEnvelope(QMTeacherEndpoints::report, 1, "ok", Json{{"share_url", "http://share.example.com/voice/1"}});
    auto screen = open();
    screen->submitChinseTeacher(QMTeacherEndpoints::RatingParams{.cid = 4242, .teacherId = "88", .stars = 4});
    ASSERT_TRUE(runUntil([&] { return hintShown("评价成功"); }));
    EXPECT_EQ(api().last(QMTeacherEndpoints::voiceComments).param("teach_star"), "4");
    EXPECT_EQ(api().last(QMTeacherEndpoints::voiceComments).param("tch_id"), "88");
    advance(1.0);
    ASSERT_TRUE(runUntil([&] { return api().count(QMTeacherEndpoints::report) == 1; }));
    EXPECT_EQ(api().last(QMTeacherEndpoints::report).param("cid"), "4242");
    ASSERT_TRUE(runUntil([&] { return top<QMTeacherShareController>() != nullptr; }));
    EXPECT_EQ(top<QMTeacherShareController>()->shareContent->webpageUrl, "http://share.example.com/voice/1");

    stack->dismissViewControllerAnimated(false);
    screen = open();
    api().on(QMTeacherEndpoints::voiceComments, Json{{"status", 0}, {"msg", "no"}});
    screen->submitChinseTeacher({});
    ASSERT_TRUE(runUntil([&] { return hintShown("评论失败"); }));
    advance(2.5);
    Reachability::setStatusForTests(NetworkReachabilityStatus::NotReachable);
    const auto sent = api().count(QMTeacherEndpoints::voiceComments);
    screen->submitChinseTeacher({});
    EXPECT_TRUE(hintShown("网络异常,请检查网络"));
    EXPECT_EQ(api().count(QMTeacherEndpoints::voiceComments), sent);
}

// The comment share page, which no screen opens: the end info's texts, the header picture of a
// rating or of a skip, the call's screenshots, and a close that ends the whole flow.
TEST_F(RatingScreenTest, TheCommentSharePageTakesTheCallsShareTexts) {
    const std::string folder = NSHomeDirectory() + "/Documents/screenShots";
    ASSERT_TRUE(NSFileManager::defaultManager()->createDirectoryAtPath(folder, true));
    ASSERT_TRUE(NSFileManager::defaultManager()->createFileAtPath(folder + "/image1.png", Bytes{1, 2}));
    auto info = settledCall();
    info->shareTitle = "我的外教课";
    info->shareContent = "和Ms Wu聊了两分钟";
    info->sharePicUrl = "http://img.example.com/share.png";
    for (bool giveUp : {false, true}) {
        SCOPED_TRACE(giveUp);
        auto screen = open(info);
        screen->gotoShareViewControll(giveUp);
        runUntilIdle();
        auto page = top<QMCommentTeacherShareViewController>();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->shareContent->title, "我的外教课");
        EXPECT_EQ(page->shareContent->desc, "和Ms Wu聊了两分钟");
        EXPECT_EQ(page->shareContent->webpageUrl, "http://share.example.com/call/4242");
        EXPECT_EQ(page->shareContent->commentStr, "评论成功");
        EXPECT_FALSE(page->shareContent->thumbnailData);   // the picture is not in the cache
        EXPECT_TRUE(page->isHideBottomView);
        EXPECT_FALSE(page->isHaveGroup);
        auto picture = driver().find(QMSharePageIds::header, page->view());
        ASSERT_TRUE(picture && picture->image());
        EXPECT_EQ(picture->image()->name(), giveUp ? "share_no_comment" : "share_comment_success");
        EXPECT_EQ(driver().find(QMSharePageIds::caption, page->view())->isHidden(), giveUp);
        EXPECT_EQ(page->screenShotsArray, std::vector<std::string>{folder + "/image1.png"});
        if (giveUp) {
            EXPECT_EQ(picture->frame().size, (CGSize{100, 164}));
            screenshot("teacher-comment-share-skipped");
        }
        page->closeButtonAction();
        runUntilIdle();
        advance(1);
        EXPECT_FALSE(navigation()->presentedViewController());
    }
    // An alert's second button (of an alert not tagged 10) leaves the flow as well.
    auto screen = open();
    UIAlertView alert("", "", nullptr, std::string("取消"), {"确定"});
    screen->alertViewDidDismissWithButtonIndex(alert, 0);
    alert.tag = 10;
    screen->alertViewDidDismissWithButtonIndex(alert, 1);
    runUntilIdle();
    EXPECT_TRUE(navigation()->presentedViewController());
    alert.tag = 0;
    screen->alertViewDidDismissWithButtonIndex(alert, 1);
    runUntilIdle();
    advance(1);
    EXPECT_FALSE(navigation()->presentedViewController());
}

TEST_F(RatingScreenTest, TheKeyboardMakesRoomBelowThePage) {
    auto screen = open();
    UIKeyboard::show();
    advance(0.3);
    EXPECT_EQ(driver().find(QMCommentTeacherIds::scroll, screen)->contentInset().bottom, 100);
    EXPECT_EQ(driver().find(QMCommentTeacherIds::scroll, screen)->scrollIndicatorInsets.bottom, 100);
    UIKeyboard::hide();
    advance(0.3);
    EXPECT_EQ(driver().find(QMCommentTeacherIds::scroll, screen)->contentInset().bottom, 0);
    EXPECT_EQ(driver().find(QMCommentTeacherIds::scroll, screen)->scrollIndicatorInsets.bottom, 0);
    // Gone from the screen, it no longer follows the keyboard.
    stack->pushViewController(std::make_shared<QMCommonViewController>(), false);
    runUntilIdle();
    UIKeyboard::show();
    advance(0.3);
    EXPECT_EQ(driver().find(QMCommentTeacherIds::scroll, screen)->contentInset().bottom, 0);
    UIKeyboard::hide();
    advance(0.3);
}

}  // namespace
