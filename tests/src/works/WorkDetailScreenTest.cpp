// The work detail screen: how it is opened and what it asks for, its header heights, a
// rejected or failed load, likes, the comment list with its menus and swipe rights, writing
// and deleting comments, the share panel and the reward, driven through the window.
#include "src/works/views/QMDubbingCommentsContentView.h"
#include "tests/src/works/WorkDetailFixture.h"

#include "platform/sdk/filestore/QNFakeStore.h"
#include "platform/core/DateFormat.h"
#include "platform/ui/UIDevice.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/wallet/api/QMWalletEndpoints.h"
#include "src/works/api/QMWorksEndpoints.h"
#include "src/works/views/AudioRecordButton.h"
#include "src/works/views/CommentAudioPlayView.h"
#include "src/works/views/QMDubScoreProgressView.h"
#include "src/works/views/QMDubbingCommentScoreView.h"
#include "tests/support/media/MediaFixtures.h"
#include "tests/support/app/HeardRoutes.h"

namespace {

using namespace work_detail_test;

TEST_F(WorkDetailTest, OpenedByIdRouteAndPushAskForTheWorkWithTheTypeOfItsList) {
    // A push's "tyid" as number or text, a route's "dubbingArtId", absent: work 0.
    QMDubbingCommentViewController byNumber, byText, byRoute, noRoute;
    byNumber.initControllerWithRemoteNotificationParameters(Json{{"tyid", 8589934599LL}});
    byText.initControllerWithRemoteNotificationParameters(Json{{"tyid", "8589934599"}});
    byRoute.initControllerWithParameters(Json{{"dubbingArtId", "77"}});
    noRoute.initControllerWithParameters(Json::object());
    EXPECT_EQ(byNumber.dubbingID(), 8589934599L);
    EXPECT_EQ(byText.dubbingID(), 8589934599L);
    EXPECT_EQ(byRoute.dubbingID(), 77);
    EXPECT_EQ(noRoute.dubbingID(), 0);

    api().onEnvelope(QMWorksEndpoints::showDetail, 1, "", workDetail());
    const std::pair<long, const char*> cases[] = {{0, nullptr}, {1, "best_show"}, {2, "best_show"}, {3, "group_show"}, {4, "top_show"}};
    std::size_t round = 0;
    for (const auto& [page, type] : cases) {
        SCOPED_TRACE(page);
        auto screen = open(8589934599L, page);
        ASSERT_TRUE(waitForRequest("show_detail", ++round));
        auto request = api().last(QMWorksEndpoints::showDetail);
        EXPECT_EQ(request.query("show_id"), "8589934599");
        EXPECT_EQ(request.hasQuery("type"), type != nullptr);
        if (type) { EXPECT_EQ(request.query("type"), type); }
        ASSERT_TRUE(waitForRequest("show_comment_list_new", round));
        ASSERT_TRUE(runUntil([&] { return !screen->commentModels.empty(); }));
        expectReleasedAfterPop(screen);
    }
}

TEST_F(WorkDetailTest, HeaderHeightFollowsScoresAndRewards) {
    logIn("1001");
    struct Case { const char* name; Json changes; double height; };
    const Case cases[] = {
        {"70", Json::object(), 70},
        {"110", Json{{"score", "88"}, {"score_show", 1}, {"accuracy", 90}, {"fluency", 80}, {"integrate", 70}}, 110},
        {"120", Json{{"is_reward", "1"}}, 120},
        {"160", Json{{"score", "88"}, {"score_show", 1}, {"is_reward", "1"}, {"accuracy", 90}, {"fluency", 80}, {"integrate", 110}}, 160},
        // Another user's work hides the scores unless he made them public; a score of 0 never shows.
        {"hidden scores", Json{{"score", "88"}}, 70},
        {"own scores", Json{{"score", "88"}, {"uid", "1001"}}, 110},
        {"zero score", Json{{"score", "0"}, {"score_show", 1}}, 70},
    };
    api().onEnvelope(QMWalletEndpoints::rewardList, 1, "", Json::array({{{"uid", "7"}, {"nickname", "r"}, {"avatar", ""}}}));
    std::size_t round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = openLoaded(workDetail(c.changes), ++round);
        EXPECT_EQ(screen->headerHeight(), c.height);
        EXPECT_EQ(header(screen)->frame().size.height, c.height);
        EXPECT_EQ(driver().find(QMWorkDetailIds::commentCount, screen)->text(), "评论    (12)");
        EXPECT_EQ(screen->title(), "Frozen");
        if (std::string(c.name).size() == 3 || std::string(c.name).size() == 2)
            screenshot(std::string("work_detail_header_") + c.name);
        if (c.height == 110 || c.height == 160) {
            // Each score column shows its title and its whole bar inside the header's score
            // block, above the block's separator line.
            auto h = header(screen);
            h->layoutIfNeeded();
            auto panel = driver().find(QMWorkHeaderIds::scorePanel, h);
            ASSERT_TRUE(panel);
            panel->layoutIfNeeded();
            const CGRect block = driver().find(QMWorkHeaderIds::scoreBlock, h)->frame();
            const std::pair<std::shared_ptr<UILabel>, std::shared_ptr<UIView>> columns[] = {
                {driver().find(QMWorkScoreIds::accuracyTitle, panel), driver().find(QMWorkScoreIds::accuracyBar, panel)},
                {driver().find(QMWorkScoreIds::fluencyTitle, panel), driver().find(QMWorkScoreIds::fluencyBar, panel)},
                {driver().find(QMWorkScoreIds::integrityTitle, panel), driver().find(QMWorkScoreIds::integrityBar, panel)}};
            for (const auto& [title, bar] : columns) {
                const CGRect t = title->convertRect(title->bounds(), h);
                const CGRect b = bar->convertRect(bar->bounds(), h);
                EXPECT_GE(t.origin.y, block.origin.y) << title->text();
                EXPECT_LE(CGRectGetMaxY(t), b.origin.y) << title->text();
                EXPECT_EQ(b.size.height, 10) << title->text();
                EXPECT_LE(CGRectGetMaxY(b), CGRectGetMaxY(block) - 0.5) << title->text();
            }
        }
        expectReleasedAfterPop(screen);
    }
}

TEST_F(WorkDetailTest, ARejectedLoadLeavesAfterOneSecondAndAFailedOneRetriesOncePerPress) {
    api().onEnvelope(QMWorksEndpoints::showDetail, 0, "作品已删除", nullptr);
    auto screen = open();
    ASSERT_TRUE(waitForRequest("show_detail"));
    ASSERT_TRUE(runUntil([&] { return driver().findText("作品已删除") != nullptr; }));
    driver().advance(1.2);
    EXPECT_NE(top<QMDubbingCommentViewController>(), screen);
    screen.reset();

    api().fail(QMWorksEndpoints::showDetail, 500);
    auto failed = open();
    ASSERT_TRUE(waitForRequest("show_detail", 2));
    ASSERT_TRUE(runUntil([&] { return driver().find(QMLoadingViewIds::loading, failed)->status == QMLoadingView::kStatusFailed; }));
    api().clearFaults(QMWorksEndpoints::showDetail);
    api().onEnvelope(QMWorksEndpoints::showDetail, 1, "", workDetail());
    auto retry = driver().find(QMLoadingViewIds::loading, failed)->clickButtonBlock;
    ASSERT_TRUE(retry);
    retry(nullptr);
    if (auto again = driver().find(QMLoadingViewIds::loading, failed)->clickButtonBlock) again(nullptr);   // a second press
    ASSERT_TRUE(waitForRequest("show_detail", 3));
    ASSERT_TRUE(runUntil([&] { return failed->detailModel != nullptr; }));
    driver().runUntilIdle();
    EXPECT_EQ(api().count(QMWorksEndpoints::showDetail), 3u);
    expectReleasedAfterPop(failed);
}

TEST_F(WorkDetailTest, LikeAndUnlikeNeedALoginAndMoveTheCount) {
    auto screen = openLoaded();
    ASSERT_TRUE(driver().tap(driver().find(QMWorkHeaderIds::likeButton, header(screen))));
    driver().advance(1);
    EXPECT_EQ(loginScreensShown(), 1u);
    EXPECT_EQ(api().count("show_support"), 0u);
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);

    logIn("1001");
    api().onEnvelope("show_support", 1, "", nullptr);
    ASSERT_TRUE(driver().tap(driver().find(QMWorkHeaderIds::likeButton, header(screen))));
    ASSERT_TRUE(waitForRequest("show_support"));
    ASSERT_TRUE(runUntil([&] { return header(screen)->liked; }));
    EXPECT_EQ(api().last("show_support").param("type"), "1");
    EXPECT_EQ(api().last("show_support").param("show_id"), "42");
    EXPECT_EQ(api().last("show_support").param("show_uid"), "900");
    EXPECT_EQ(header(screen)->model->supports, "13");
    ASSERT_TRUE(driver().tap(driver().find(QMWorkHeaderIds::likeButton, header(screen))));
    ASSERT_TRUE(waitForRequest("show_support", 2));
    ASSERT_TRUE(runUntil([&] { return !header(screen)->liked; }));
    EXPECT_EQ(api().last("show_support").param("type"), "0");
    EXPECT_EQ(header(screen)->model->supports, "12");
    expectReleasedAfterPop(screen);
}

TEST_F(WorkDetailTest, CommentPagesOfTenKeepTheFooterAndNineHideIt) {
    api().onEnvelope(QMWorksEndpoints::commentList, 1, "", workComments(10));
    auto screen = openLoaded();
    EXPECT_EQ(screen->commentModels.size(), 10u);
    EXPECT_FALSE(screen->refreshFooter->isHidden());
    EXPECT_EQ(screen->start, 10);
    api().onEnvelope(QMWorksEndpoints::commentList, 1, "", workComments(9, 11));
    screen->tableViewFooterDidRereshing();
    ASSERT_TRUE(waitForRequest("show_comment_list_new", 2));
    EXPECT_EQ(api().last(QMWorksEndpoints::commentList).query("start"), "10");
    EXPECT_EQ(api().last(QMWorksEndpoints::commentList).query("rows"), "10");
    ASSERT_TRUE(runUntil([&] { return screen->commentModels.size() == 19; }));
    EXPECT_TRUE(screen->refreshFooter->isHidden());
    EXPECT_EQ(screen->start, 19);
    expectReleasedAfterPop(screen);

    api().onEnvelope(QMWorksEndpoints::commentList, 1, "", Json::array());
    api().onEnvelope(QMWorksEndpoints::showDetail, 1, "", workDetail());
    auto empty = open();
    ASSERT_TRUE(waitForRequest("show_comment_list_new", 3));
    ASSERT_TRUE(runUntil([&] { return empty->emptyComment; }));
    EXPECT_EQ(empty->tableViewHeightForFooterInSection(*driver().find(QMWorkDetailIds::commentList, empty), 0), 120);
    EXPECT_TRUE(empty->refreshFooter->isHidden());
    expectReleasedAfterPop(empty);
}

TEST_F(WorkDetailTest, MenusOfferDeleteOnOwnCommentsAndReplyReportOnOthersAndSwipeRightsFollowTheWriter) {
    logIn("501");
    Json voice = workComment(3, 502, "");
    voice["audio"] = "http://127.0.0.1:9/voice.aac";
    voice["audio_timelen"] = "12";
    api().onEnvelope(QMWorksEndpoints::commentList, 1, "",
                     Json::array({workComment(1, 500, "别人的评论[微笑][大笑]", Json::array({workReply(9, 501, 500, "我的回复[流泪]")})),
                                  workComment(2, 501, "我的评论"), voice}));
    auto screen = openLoaded();
    screenshot("work_detail_comments");
    auto first = cellAt(screen, 0);
    ASSERT_TRUE(first);
    screen->didClickedCommentsTableViewCellReplyContent(driver().find(QMCommentCellIds::content, first), screen->commentModels[0], 0);
    EXPECT_EQ(menuTitles(), (std::vector<std::string>{"回复", "举报"}));
    screen->didClickedCommentsTableViewCellReplyContent(driver().find(QMCommentCellIds::content, first), screen->commentModels[0]->commentReply[0], 0);
    EXPECT_EQ(menuTitles(), (std::vector<std::string>{"删除"}));
    // Swipe: the writer only (another user's row stays), the author every row.
    EXPECT_EQ(screen->tableViewCanEditRowAtIndexPath(*driver().find(QMWorkDetailIds::commentList, screen), NSIndexPath::indexPathForRow(0, 0)), false);
    EXPECT_EQ(screen->tableViewCanEditRowAtIndexPath(*driver().find(QMWorkDetailIds::commentList, screen), NSIndexPath::indexPathForRow(1, 0)), true);
    logIn("900");
    EXPECT_EQ(screen->tableViewCanEditRowAtIndexPath(*driver().find(QMWorkDetailIds::commentList, screen), NSIndexPath::indexPathForRow(0, 0)), true);
    QMLoginUser::logout();
    EXPECT_EQ(screen->tableViewCanEditRowAtIndexPath(*driver().find(QMWorkDetailIds::commentList, screen), NSIndexPath::indexPathForRow(1, 0)), false);
    // A nickname tap in a reply line opens the page of the name tapped: the replier's or the
    // replied-to user's.
    for (const auto& [name, uid] : {std::pair<const char*, const char*>{"用户500", "500"}, {"用户501", "501"}}) {
        screen->didClickedCommentsTableViewCellNickName(nullptr, name, screen->commentModels[0]->commentReply[0]);
        driver().advance(1);
        auto person = top<QMPersonHomePageViewController>();
        ASSERT_TRUE(person) << name;
        EXPECT_EQ(person->userID(), uid);
        navigation()->popViewControllerAnimated(false);
        driver().advance(1);
    }
    expectReleasedAfterPop(screen);
}

// An English comment on the narrowest phone: its lines end between words, so every word of it
// is drawn whole in one run.
TEST_F(WorkDetailTest, EnglishCommentsWrapBetweenWords) {
    setScreenWidth(320);
    const std::string text = "Your intonation on the question sounds natural, and the pauses between phrases are "
                             "exactly where a native speaker would breathe.";
    api().onEnvelope(QMWorksEndpoints::commentList, 1, "", Json::array({workComment(1, 500, text)}));
    auto screen = openLoaded();
    auto cell = cellAt(screen, 0);
    ASSERT_TRUE(cell);
    auto body = driver().find(QMCommentCellIds::content, cell);
    ASSERT_TRUE(body);
    screenshot("work_detail_english_comment_320");
    std::string drawn;
    std::size_t lines = 0;
    double lastY = -1;
    for (const auto& run : body->contents) {
        if (run->frame.origin.y != lastY) ++lines;
        lastY = run->frame.origin.y;
        EXPECT_LE(CGRectGetMaxX(run->frame), body->bounds().size.width + 0.5) << run->content;
        drawn += run->content + "|";
    }
    EXPECT_GE(lines, 2u) << drawn;
    std::vector<std::string> words;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t space = text.find(' ', at);
        words.push_back(text.substr(at, space == std::string::npos ? std::string::npos : space - at));
        if (space == std::string::npos) break;
        at = space + 1;
    }
    for (const auto& word : words) {
        bool whole = false;
        for (const auto& run : body->contents) whole = whole || (" " + run->content + " ").find(" " + word + " ") != std::string::npos;
        EXPECT_TRUE(whole) << word << " in " << drawn;
    }
}

TEST_F(WorkDetailTest, WritingAReplyACommentAndDeletingFollowTheCommentsByIdentity) {
    logIn("501");
    api().onEnvelope(QMWorksEndpoints::commentList, 1, "", Json::array({workComment(1, 500, "第一条"), workComment(2, 502, "第二条")}));
    auto screen = openLoaded();
    // A new comment through the return key.
    api().onEnvelope(QMWorksEndpoints::commentAdd, 1, "", workComment(30, 501, "新评论"));
    ASSERT_TRUE(driver().tap(driver().find(QMWorkDetailIds::commentButton, screen)));
    driver().advance(0.5);
    ASSERT_TRUE(input(screen)->isFirstResponder());
    screenshot("work_detail_input_keyboard");
    driver().type(input(screen), "新评论");
    driver().pressReturn(input(screen));
    ASSERT_TRUE(waitForRequest("show_comment_add"));
    EXPECT_EQ(api().last(QMWorksEndpoints::commentAdd).param("comment_text"), "新评论");
    EXPECT_EQ(api().last(QMWorksEndpoints::commentAdd).param("show_id"), "42");
    ASSERT_TRUE(runUntil([&] { return screen->commentModels.size() == 3; }));
    EXPECT_EQ(screen->commentModels[0]->commentId, 30);
    EXPECT_EQ(driver().find(QMWorkDetailIds::commentCount, screen)->text(), "评论    (13)");
    EXPECT_TRUE(input(screen)->text().empty());

    // A reply to the second comment lands under it even after the list has shifted.
    auto second = screen->commentModels[2];
    screen->didClickedCommentsTableViewCellReplyContent(driver().find(QMCommentCellIds::content, cellAt(screen, 2)), second, 2);
    ASSERT_EQ(menuTitles(), (std::vector<std::string>{"回复", "举报"}));
    screen->onReplyMenuItem();
    driver().advance(0.5);
    EXPECT_EQ(input(screen)->placeholder(), "回复用户502：");
    screen->commentModels.insert(screen->commentModels.begin(), QMDubbingCommentModel::initWithJSONDictionary(workComment(31, 1, "插入")));
    api().onEnvelope(QMWorksEndpoints::commentReply, 1, "", workReply(40, 501, 502, "回复你"));
    driver().type(input(screen), "回复你");
    screen->didClickFaceSendButton();
    ASSERT_TRUE(waitForRequest("show_comment_reply"));
    EXPECT_EQ(api().last(QMWorksEndpoints::commentReply).param("comment_id"), "2");
    ASSERT_TRUE(runUntil([&] { return second->commentReply.size() == 1; }));
    EXPECT_EQ(driver().find(QMWorkDetailIds::commentCount, screen)->text(), "评论    (13)");

    // Deleting the reply leaves the count; deleting a comment lowers it.
    api().onEnvelope(QMWorksEndpoints::commentDelete, 1, "", nullptr);
    screen->deleteComment(second->commentReply[0]);
    ASSERT_TRUE(waitForRequest("show_comment_delete"));
    ASSERT_TRUE(runUntil([&] { return second->commentReply.empty(); }));
    EXPECT_EQ(driver().find(QMWorkDetailIds::commentCount, screen)->text(), "评论    (13)");
    screen->tableViewCommitEditingStyle(*driver().find(QMWorkDetailIds::commentList, screen), UITableViewCellEditingStyle::Delete, NSIndexPath::indexPathForRow(1, 0));
    ASSERT_TRUE(waitForRequest("show_comment_delete", 2));
    ASSERT_TRUE(runUntil([&] { return screen->commentModels.size() == 3; }));
    EXPECT_EQ(driver().find(QMWorkDetailIds::commentCount, screen)->text(), "评论    (12)");
    driver().advance(3);
    expectReleasedAfterPop(screen);
}

// A comment sent before the work has loaded, or after its load failed, has nothing to go to:
// the busy HUD goes at once, the input closes, what was typed stays for the next try and
// nothing is sent.
TEST_F(WorkDetailTest, ACommentSentBeforeTheWorkHasLoadedStopsTheHudAndClosesTheInput) {
    logIn("501");
    for (const bool failed : {true, false}) {
        SCOPED_TRACE(failed ? "failed" : "loading");
        if (failed) api().fail(QMWorksEndpoints::showDetail, 500);
        else api().hold(QMWorksEndpoints::showDetail);
        auto screen = open();
        ASSERT_TRUE(waitForRequest("show_detail", failed ? 1 : 2));
        if (failed) { ASSERT_TRUE(runUntil([&] { return driver().find(QMLoadingViewIds::loading, screen)->status == QMLoadingView::kStatusFailed; })); }
        driver().advance(1.1);
        ASSERT_FALSE(screen->detailModel);
        // The loading cover takes the taps on the toolbar: the input is opened as the comment
        // button opens it.
        screen->didClickCommentButton();
        driver().advance(0.5);
        ASSERT_TRUE(input(screen)->isFirstResponder());
        driver().type(input(screen), "好听");
        driver().pressReturn(input(screen));
        driver().advance(0.1);
        EXPECT_FALSE(driver().findText("发送评论中..."));
        EXPECT_TRUE(driver().findText("评论失败,请检查网络!"));
        EXPECT_FALSE(input(screen)->isFirstResponder());
        EXPECT_TRUE(driver().find(QMWorkDetailIds::inputBar, screen)->isHidden());
        EXPECT_EQ(input(screen)->text(), "好听");
        driver().advance(3);
        EXPECT_FALSE(driver().findText("发送评论中..."));
        EXPECT_EQ(api().count(QMWorksEndpoints::commentAdd), 0u);
        if (!failed) api().release(QMWorksEndpoints::showDetail);
        api().clearFaults(QMWorksEndpoints::showDetail);
        expectReleasedAfterPop(screen);
    }
}

TEST_F(WorkDetailTest, TheEmojiKeyboardIsRefusedAndLongTextIsCutWithoutSplittingACharacter) {
    logIn("501");
    auto screen = openLoaded();
    ASSERT_TRUE(driver().tap(driver().find(QMWorkDetailIds::commentButton, screen)));
    driver().advance(0.5);
    UIKeyboard::setCurrentInputModeForTests(UITextInputMode{"emoji"});
    driver().type(input(screen), "a");
    EXPECT_TRUE(input(screen)->text().empty());
    EXPECT_TRUE(driver().findText("不支持系统表情哦!"));
    UIKeyboard::setCurrentInputModeForTests(UITextInputMode{"zh-Hans"});
    // 247 units and then a character of two units: the cut keeps 247.
    input(screen)->setTextAndUpdate(std::string(247, 'x'));
    driver().type(input(screen), "😀");
    driver().runUntilIdle();
    EXPECT_EQ(Utf16::length(input(screen)->text()), 247u);
    EXPECT_TRUE(driver().findText("评论已经达到最大字数248字的限制哦!"));
    driver().advance(3);
    // The emoticon panel and its delete rules.
    input(screen)->setTextAndUpdate("");
    ASSERT_TRUE(driver().tap(driver().find(QMWorkDetailIds::faceButton, screen)));
    driver().advance(0.5);
    EXPECT_EQ(driver().find(QMWorkDetailIds::facePanel, screen)->alpha(), 1);
    screenshot("work_detail_input_emoticons_page1");
    driver().find(QMWorkDetailIds::facePages, screen)->setContentOffset({3 * driver().find(QMWorkDetailIds::facePages, screen)->bounds().size.width, 0});
    EXPECT_EQ(driver().find(QMWorkDetailIds::facePageControl, screen)->currentPage(), 3);
    screenshot("work_detail_input_emoticons_page4");
    struct Case { const char* text; const char* after; };
    const Case cases[] = {{"好[微笑]", "好"}, {"abc", "ab"}, {"]", ""}, {"", ""}, {"a]b]", ""}};
    for (const auto& c : cases) {
        input(screen)->setTextAndUpdate(c.text);
        screen->didClickFaceDeleteButton();
        EXPECT_EQ(input(screen)->text(), c.after) << c.text;
    }
    ASSERT_TRUE(driver().tap(driver().find(QMWorkDetailIds::voiceButton, screen)));
    driver().advance(0.5);
    EXPECT_FALSE(driver().find(QMWorkDetailIds::audioRecordButton, screen)->isHidden());
    screenshot("work_detail_input_voice");
    expectReleasedAfterPop(screen);
}

TEST_F(WorkDetailTest, ThePanelOffersSevenOrEightItemsAndSharesReportOnlyHandedOverShares) {
    VendorAppTestHandle::reset();
    VendorAppTestHandle::install(App::WeChat);
    QMCommonShare::sharedInstance()->setAppkey("wx0123456789abcdef", 1);
    api().onEnvelope(QMWorksEndpoints::workShareCount, 1, "", nullptr);
    logIn("1001");
    auto screen = openLoaded();
    screen->shareImageView->setImage(UIImage_Color::imageWithColor(UIColor::redColor(), {20, 20}));
    ASSERT_TRUE(driver().tap(driver().find(QMWorkDetailIds::shareButton, screen)));
    driver().advance(0.5);
    auto panel = driver().findOf<QMShareView>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->itemCount, 7);
    ASSERT_TRUE(driver().tapText("微信好友"));
    driver().advance(0.5);
    ASSERT_TRUE(waitForRequest("show_shares"));
    EXPECT_EQ(api().last(QMWorksEndpoints::workShareCount).param("show_id"), "42");
    driver().advance(2);
    EXPECT_EQ(api().count(QMWorksEndpoints::workShareCount), 1u);   // not again for the success
    expectReleasedAfterPop(screen);

    auto own = openLoaded(workDetail({{"uid", "1001"}, {"nickname", "作品上的名字"}}), 2);
    ASSERT_TRUE(driver().tap(driver().find(QMWorkDetailIds::shareButton, own)));
    driver().advance(0.5);
    panel = driver().findOf<QMShareView>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->itemCount, 8);
    EXPECT_EQ(panel->itemTitles.back(), "下载作品");
    screenshot("work_detail_share_panel_own_work");
    panel->dismissShareView(-1);
    driver().advance(0.5);
    expectReleasedAfterPop(own);
}

TEST_F(WorkDetailTest, ARewardRaisesTheCountAndTheMorePopOverShowsItsTwoActions) {
    logIn("1001");
    auto screen = openLoaded(workDetail({{"is_reward", "1"}, {"id", 8589934599LL}}));
    api().onEnvelope(QMWalletEndpoints::myAccount, 1, "ok", {{"available", "5"}});
    ASSERT_TRUE(driver().tap(driver().find(QMWorkHeaderIds::rewardButton, header(screen))));
    // The pop-up's loading HUD stays over the screen until the balance is read.
    ASSERT_TRUE(waitUntilQuiet());
    auto reward = driver().findOf<QMRewardView>();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->courseID, "8589934599");   // the whole id, never cut to 32 bits
    EXPECT_EQ(reward->authorID, "900");
    reward->rewardSucceeded();
    EXPECT_EQ(screen->detailModel->rewards, "4");
    EXPECT_EQ(driver().find(QMWorkHeaderIds::rewardButton, header(screen))->currentTitle(), "4");
    driver().advance(2.5);   // the success box closes the pop-up
    EXPECT_FALSE(reward->superview());
    ASSERT_TRUE(driver().tap(driver().find(QMWorkDetailIds::reportButton)));
    driver().advance(0.5);
    EXPECT_TRUE(driver().findText("举报作品"));
    EXPECT_TRUE(driver().findText("回到首页"));
    screenshot("work_detail_more_popover");
    expectReleasedAfterPop(screen);
}

TEST_F(WorkDetailTest, MixedPlaybackForAVoiceTrackAndTheCoverOnMobileDataWithTheSwitch) {
    auto mixed = openLoaded(workDetail({{"audio", "http://127.0.0.1:9/voice.aac"}, {"course_video", "http://127.0.0.1:9/clip.mp4"}}));
    EXPECT_TRUE(player()->isMixPlay);
    expectReleasedAfterPop(mixed);
    EXPECT_FALSE(QMVideoPlayerView::sharedInstance()->isMixPlay);

    NSUserDefaults::standardUserDefaults()->setBool(true, "VideoAutoPlay");
    Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWWAN);
    auto cover = openLoaded(workDetail(), 2);
    auto playIcon = driver().find(QMWorkDetailIds::playIcon, cover);
    ASSERT_TRUE(playIcon);
    EXPECT_FALSE(playIcon->isHidden());
    EXPECT_TRUE(player()->isHidden());
    // The video area's tap (a recogniser of the window's stack takes the driver's tap here).
    driver().find(QMWorkDetailIds::videoButton, cover)->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_TRUE(playIcon->isHidden());
    EXPECT_FALSE(player()->isHidden());
    expectReleasedAfterPop(cover);
}

}  // namespace

namespace {

TEST_F(WorkDetailTest, OwnWorkSharesUnderTheViewersNameAndTheAlbumPromptOpensOnlyOnItsButton) {
    VendorAppTestHandle::reset();
    VendorAppTestHandle::install(App::WeChat);
    QMCommonShare::sharedInstance()->setAppkey("wx0123456789abcdef", 1);
    logIn("1001");
    QMLoginUser::setNickname("我自己");
    auto screen = openLoaded(workDetail({{"uid", "1001"}, {"nickname", "作品上的名字"}, {"album_id", 7}}));
    screen->shareImageView->setImage(UIImage_Color::imageWithColor(UIColor::redColor(), {20, 20}));
    ASSERT_TRUE(driver().tap(driver().find(QMWorkDetailIds::shareButton, screen)));
    driver().advance(0.5);
    ASSERT_TRUE(driver().tapText("微信好友"));
    driver().advance(0.6);
    auto sent = VendorAppTestHandle::requests(App::WeChat);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Json::parse(sent[0].payload)["title"], "我自己的配音作品《Frozen》");
    driver().advance(3);

    // An album's material: the prompt instead of the material page; "取消" stays.
    ASSERT_TRUE(driver().tap(driver().find(QMWorkDetailIds::dubbingButton, screen)));
    driver().advance(0.3);
    auto alerts = UIAlertView::visibleAlertViews();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->message, "专辑课程需要系统学习呦！");
    alerts[0]->buttonTapped(0);
    driver().advance(1);
    EXPECT_EQ(top<QMDubbingCommentViewController>(), screen);
    ASSERT_TRUE(driver().tap(driver().find(QMWorkDetailIds::dubbingButton, screen)));
    driver().advance(0.3);
    UIAlertView::visibleAlertViews().at(0)->buttonTapped(1);
    driver().advance(1);
    EXPECT_NE(top<QMDubbingCommentViewController>(), screen);
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);
    expectReleasedAfterPop(screen);
}

}  // namespace

namespace {

using namespace work_detail_test;

TEST_F(WorkDetailTest, AVoiceCommentUploadsItsTakeUnderADatedKeyAndShortOrCancelledTakesSendNothing) {
    QNFakeStore store;
    setSetting("fileStoreUploadHost", store.url());
    logIn("501");
    QMLoginUser::setUploadToken("general-token");
    auto screen = openLoaded();
    ASSERT_TRUE(driver().tap(driver().find(QMWorkDetailIds::commentButton, screen)));
    driver().advance(0.5);
    ASSERT_TRUE(driver().tap(driver().find(QMWorkDetailIds::voiceButton, screen)));
    driver().advance(0.5);
    ASSERT_FALSE(driver().find(QMWorkDetailIds::audioRecordButton, screen)->isHidden());
    EXPECT_EQ(driver().find(QMWorkDetailIds::audioRecordButton, screen)->currentTitle(), QMLocalization::stringForKey("person_clickToTalk"));

    // Under a second: the too-short sign, nothing uploaded.
    driver().longPress(driver().find(QMWorkDetailIds::audioRecordButton, screen), 0.5);
    EXPECT_TRUE(driver().findText("说话时间太短"));
    EXPECT_EQ(driver().find(QMWorkDetailIds::audioRecordButton, screen)->currentTitle(), QMLocalization::stringForKey("person_clickToTalk"));
    // Released outside the button: cancelled.
    auto talk = driver().find(QMWorkDetailIds::audioRecordButton, screen);
    const CGRect button = talk->convertRect(talk->bounds(), nullptr);
    driver().dragFrom({CGRectGetMidX(button), CGRectGetMidY(button)}, {CGRectGetMidX(button), CGRectGetMinY(button) - 150}, 3.0);
    driver().advance(2);
    driver().runUntilIdle();
    EXPECT_EQ(store.uploadCount(), 0u);
    EXPECT_EQ(api().count(QMWorksEndpoints::commentAdd), 0u);

    // Held past 60 s: one take of 60.0 s, sent when the recorder stops by itself.
    Json answer = workComment(31, 501, "语音评论");
    answer["audio"] = "http://127.0.0.1:9/v.aac";
    answer["audio_timelen"] = "60.0";
    api().onEnvelope(QMWorksEndpoints::commentAdd, 1, "", answer);
    ASSERT_FALSE(driver().find(QMWorkDetailIds::audioRecordButton, screen)->isHidden());   // the bar stays in voice mode
    const long begun = long(Clock::now());
    driver().longPress(driver().find(QMWorkDetailIds::audioRecordButton, screen), 62);
    ASSERT_TRUE(runUntil([&] { return store.uploadCount() == 1; }));
    const auto upload = store.uploads().at(0);
    const std::string day = NSDateFormatter::format(Clock::now(), "yyyy-MM-dd");
    const std::string prefix = day + "_AudioComment";
    ASSERT_EQ(upload.key.rfind(prefix, 0), 0u) << upload.key;
    ASSERT_TRUE(upload.key.ends_with("u501.aac")) << upload.key;
    const long stamp = std::stol(upload.key.substr(prefix.size()));
    EXPECT_GE(stamp, begun + 59);
    EXPECT_LE(stamp, begun + 62);
    EXPECT_EQ(upload.token, "general-token");
    ASSERT_TRUE(waitForRequest("show_comment_add"));
    const auto sent = api().last(QMWorksEndpoints::commentAdd);
    EXPECT_EQ(sent.param("comment_text"), "语音评论");
    EXPECT_EQ(sent.param("comment_audio_timelen"), "60.0");
    EXPECT_TRUE(Json::parse(sent.param("comment_audio")).is_object());
    ASSERT_TRUE(runUntil([&] { return screen->commentModels.size() == 4; }));
    driver().advance(3);
    EXPECT_EQ(store.uploadCount(), 1u);   // the late release sent nothing more
    EXPECT_EQ(api().count(QMWorksEndpoints::commentAdd), 1u);
    expectReleasedAfterPop(screen);
}

TEST_F(WorkDetailTest, ShareReportsGoOutOnlyForHandedOverSharesOfSharedWorks) {
    VendorAppTestHandle::reset();
    QMCommonShare::sharedInstance()->setAppkey("wx0123456789abcdef", 1);
    api().onEnvelope(QMWorksEndpoints::workShareCount, 1, "", nullptr);
    logIn("1001");
    struct Case {
        const char* name;
        long isShare;
        bool installed;
        std::size_t reports;
        const char* hint;
    };
    const Case cases[] = {
        {"shared work", 1, true, 1, nullptr},
        {"work not shared", 0, true, 0, nullptr},
        {"app missing", 1, false, 0, "您的手机不支持分享到该APP"},
    };
    std::size_t round = 0, reports = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.installed) VendorAppTestHandle::install(App::WeChat);
        else VendorAppTestHandle::uninstall(App::WeChat);
        auto screen = openLoaded(workDetail({{"is_share", c.isShare}}), ++round);
        screen->shareImageView->setImage(UIImage_Color::imageWithColor(UIColor::redColor(), {20, 20}));
        ASSERT_TRUE(driver().tap(driver().find(QMWorkDetailIds::shareButton, screen)));
        driver().advance(0.5);
        ASSERT_TRUE(driver().tapText("微信好友"));
        driver().advance(0.5);
        if (c.hint) { EXPECT_TRUE(driver().findText(c.hint)); }
        reports += c.reports;
        if (c.reports) { ASSERT_TRUE(waitForRequest("show_shares", reports)); }
        driver().advance(3);
        driver().runUntilIdle();
        EXPECT_EQ(api().count(QMWorksEndpoints::workShareCount), reports);
        expectReleasedAfterPop(screen);
    }
}

TEST_F(WorkDetailTest, BackLeavesFullScreenFirstTurnsRelayTheVideoAndBackHomeShowsTheFirstTab) {
    auto screen = openLoaded();
    const CGSize portrait = screen->view()->bounds().size;
    EXPECT_EQ(driver().find(QMWorkDetailIds::videoButton, screen)->frame(), (CGRect{0, 22, portrait.width, portrait.width / 1.777777777}));
    // Full screen turns the interface: the video covers the screen and the table reaches the bottom.
    player()->toChangePlayerOritation();
    driver().advance(0.5);
    ASSERT_TRUE(player()->isFullScreen());
    screen->view()->layoutIfNeeded();
    const CGSize landscape = screen->view()->bounds().size;
    EXPECT_GT(landscape.width, landscape.height);
    EXPECT_EQ(driver().find(QMWorkDetailIds::videoButton, screen)->frame(), (CGRect{0, 0, landscape.width, landscape.height}));
    EXPECT_EQ(CGRectGetMaxY(driver().find(QMWorkDetailIds::commentList, screen)->frame()), landscape.height);
    // Back only leaves full screen: the video is 16:9 at the top edge and the table stops above
    // the toolbar.
    screen->doBack();
    driver().advance(0.5);
    EXPECT_FALSE(player()->isFullScreen());
    EXPECT_EQ(top<QMDubbingCommentViewController>(), screen);
    screen->view()->layoutIfNeeded();
    EXPECT_EQ(driver().find(QMWorkDetailIds::videoButton, screen)->frame(), (CGRect{0, 0, portrait.width, portrait.width / 1.777777777}));
    EXPECT_EQ(CGRectGetMaxY(driver().find(QMWorkDetailIds::commentList, screen)->frame()), portrait.height - 44);
    // A second back leaves the screen.
    screen->doBack();
    driver().advance(1);
    EXPECT_NE(top<QMDubbingCommentViewController>(), screen);
    std::weak_ptr<QMDubbingCommentViewController> left = screen;
    screen.reset();
    driver().advance(1);
    EXPECT_TRUE(left.expired());

    auto shell = HeardAppRoutes::install();
    auto fromShare = openLoaded(workDetail(), 2);
    fromShare->setIsBackToHome(true);
    fromShare->doBack();
    EXPECT_EQ(shell->firstTabReturns, 1);
    EXPECT_EQ(top<QMDubbingCommentViewController>(), fromShare);
    expectReleasedAfterPop(fromShare);
}

TEST_F(WorkDetailTest, AReplyOrDeletedReplyWhoseCommentLeftTheListReloadsItFromTheTop) {
    logIn("501");
    api().onEnvelope(QMWorksEndpoints::commentList, 1, "",
                     Json::array({workComment(1, 500, "第一条", Json::array({workReply(9, 501, 500, "我的回复")})), workComment(2, 502, "第二条")}));
    auto screen = openLoaded();
    auto first = screen->commentModels[0];
    auto myReply = first->commentReply[0];
    // The answered comment is taken out of the list before the reply's answer comes.
    screen->didClickedCommentsTableViewCellReplyContent(driver().find(QMCommentCellIds::content, cellAt(screen, 0)), first, 0);
    screen->onReplyMenuItem();
    driver().advance(0.5);
    api().onEnvelope(QMWorksEndpoints::commentReply, 1, "", workReply(40, 501, 500, "回复"));
    api().hold(QMWorksEndpoints::commentReply);
    driver().type(input(screen), "回复");
    screen->didClickFaceSendButton();
    ASSERT_TRUE(waitForRequest("show_comment_reply"));
    screen->commentModels.erase(screen->commentModels.begin());
    driver().find(QMWorkDetailIds::commentList, screen)->reloadData();
    api().release(QMWorksEndpoints::commentReply);
    ASSERT_TRUE(waitForRequest("show_comment_list_new", 2));
    EXPECT_EQ(api().last(QMWorksEndpoints::commentList).query("start"), "0");
    ASSERT_TRUE(runUntil([&] { return screen->commentModels.size() == 2; }));
    EXPECT_TRUE(first->commentReply.size() == 1);   // nothing added to the comment that left
    driver().advance(3);

    // Deleting a reply whose comment is no longer listed does the same.
    screen->commentModels.erase(screen->commentModels.begin());
    api().onEnvelope(QMWorksEndpoints::commentDelete, 1, "", nullptr);
    screen->deleteComment(myReply);
    ASSERT_TRUE(waitForRequest("show_comment_delete"));
    ASSERT_TRUE(waitForRequest("show_comment_list_new", 3));
    EXPECT_EQ(api().last(QMWorksEndpoints::commentList).query("start"), "0");
    ASSERT_TRUE(runUntil([&] { return screen->commentModels.size() == 2; }));
    EXPECT_EQ(driver().find(QMWorkDetailIds::commentCount, screen)->text(), "评论    (12)");
    driver().advance(3);
    expectReleasedAfterPop(screen);
}

TEST_F(WorkDetailTest, APlainWorkPlaysItsVideoAndAVoiceCommentPausesItUntilItEnds) {
    const std::string clip = file("work.mp4");
    media_fixtures::writeVideo(clip, {20.0, 160, 120, 25, true, {20.0}});
    const std::string video = serveFile(clip, "work.mp4", "video/mp4");
    const std::string voiceFile = file("voice.wav");
    media_fixtures::writeAudio(voiceFile, "wav", {1.0, 8000, 1, media_fixtures::Signal::Voice, 200, 0.5});
    Json voice = workComment(3, 502, "");
    voice["audio"] = serveFile(voiceFile, "voice.wav", "audio/wav");
    voice["audio_timelen"] = "1";
    api().onEnvelope(QMWorksEndpoints::commentList, 1, "", Json::array({voice}));
    auto screen = openLoaded(workDetail({{"video", video}, {"audio", ""}}));
    EXPECT_FALSE(player()->isMixPlay);
    ASSERT_TRUE(runUntil([&] { return player()->isPlaying(); }, 30));
    auto bubble = driver().findOf<CommentAudioPlayView>();
    ASSERT_TRUE(bubble);
    ASSERT_TRUE(driver().tap(bubble->playButton()));
    EXPECT_FALSE(player()->isPlaying());
    ASSERT_TRUE(runUntil([&] {
        driver().advance(0.25);
        return !bubble->isPlaying();
    }, 30));
    EXPECT_TRUE(player()->isPlaying());
    expectReleasedAfterPop(screen);
}

}  // namespace
