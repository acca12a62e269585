// The lesson page against the fake API server: the three requests one after the other through
// failures, the bottom button's four looks, buying, the gated slides and the block's rows, the
// bar over the cover, comments paged, and sharing to the outside targets and to a group.
#include "platform/net/HTTPClient.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/web/QMPhotosViewerModel.h"
#include "src/foundation/web/QMPhotosViewerViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/discovery/QMMyGroupsSelectViewController.h"
#include "src/im/QMChatListViewController.h"
#include "src/model/QMIMMessageModel.h"
#include "src/lessons/QMCoursewareDetailImageBrowseView.h"
#include "src/lessons/QMCoursewareDetailTeacherInfoView.h"
#include "src/lessons/api/QMCoursewareDetailModel.h"
#include "src/lessons/QMCoursewareDetailPurchaseButton.h"
#include "src/lessons/QMCoursewareJoinMembersViewController.h"
#include "src/lessons/QMCoursewarePPTViewController.h"
#include "src/lessons/api/QMLessonEndpoints.h"
#include "src/foundation/share/QMCommonShare.h"
#include "src/publish/QMShareView.h"
#include "src/teachers/foreign/BVForeignTeacherInfoViewController.h"
#include "src/wallet/QMRechargeViewController.h"
#include "tests/src/lessons/LessonDetailFixture.h"
#include "tests/support/TestResets.h"

using namespace lesson_detail;

namespace {

const bool lessonShareReset = TestResets::add("lesson-share", [] { QMCommonShare::resetForTests(); });

std::string imageName(const std::shared_ptr<UIButton>& button) {
    auto image = button ? button->imageForState(UIControlStateNormal) : nullptr;
    return image ? image->name() : std::string();
}

// The application hands every opened URL to the share facade, as the shell does.
class LessonShareHandOff : public UIApplicationDelegate, public Object {
public:
    std::optional<bool> applicationOpenURL(UIApplication&, const std::string& url, const std::string&) override {
        return QMCommonShare::handleOpenURL(url);
    }
};

}  // namespace

TEST_F(LessonDetailTest, OpensWithTheLessonAndLooksRightAtTheTopFoldedUnfoldedAndScrolled) {
    commentTotal = 6;
    auto screen = open(Opening{.ID = "77"});
    // One after the other: the detail, the first comments, the first buyers.
    const auto all = api().requests();
    std::vector<std::string> order;
    for (const auto& r : all)
        for (const char* name : {"brivo_lesson_detail", "brivo_lesson_comments", "brivo_lesson_join_list"})
            if (r.path == path(name)) order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{"brivo_lesson_detail", "brivo_lesson_comments", "brivo_lesson_join_list"}));
    const auto detail = api().last(QMLessonEndpoints::detail);
    EXPECT_EQ(detail.query("lesson_id"), "12");
    EXPECT_EQ(detail.query("id"), "77");
    for (const char* name : {"brivo_lesson_comments", "brivo_lesson_join_list"}) {
        const auto page = api().last(name);
        EXPECT_EQ(page.query("lesson_id"), "12");
        EXPECT_EQ(page.query("start"), "0");
        EXPECT_EQ(page.query("rows"), "20");
    }

    EXPECT_EQ(screen->title(), "课程详情");
    ASSERT_TRUE(screen->detailData);
    EXPECT_EQ(driver().findOne(QMLessonDetailIds::title)->text(), "商务英语口语30讲：从会议到谈判");
    EXPECT_EQ(driver().findOne(QMLessonDetailIds::bottomButton)->currentTitle(), "立即购买");
    EXPECT_TRUE(driver().findOne(QMLessonDetailIds::bottomButton)->isEnabled());
    EXPECT_EQ(screen->commentList.size(), 6u);
    EXPECT_EQ(driver().findOne(QMLessonDetailIds::comments)->numberOfRowsInSection(0), 6);
    EXPECT_EQ(screen->joinMemberList.size(), 5u);
    EXPECT_EQ(driver().findOne(QMLessonDetailIds::loadMoreFooter)->state(), RefreshFooterState::NoMoreData);
    // The header holds the cover and the whole block.
    const CGFloat cover = QMCoursewareDetailViewController::coverHeight(375);
    EXPECT_DOUBLE_EQ(driver().findOne(QMLessonDetailIds::cover)->frame().size.height, cover);
    EXPECT_DOUBLE_EQ(driver().findOne(QMLessonDetailIds::header)->frame().size.height, cover + driver().findOne(QMLessonDetailIds::introduction)->frame().size.height);
    // At the top the bar is see-through with white marks.
    EXPECT_EQ(imageName(driver().findOne(QMLessonDetailIds::shareButton)), "share_white");
    EXPECT_EQ(imageName(driver().findOne(QMLessonDetailIds::backButton)), "common_back_white");
    auto coverView = driver().findOne(QMLessonDetailIds::cover);
    ASSERT_TRUE(runUntil([&] { return coverView->image() && coverView->image()->size().width == 750; }));
    runUntil([&] { return HTTPClient::shared().pendingCompletions() == 0; });
    // Slide pictures (100 x 100) and buyers' avatars (60 x 60) larger than their buttons (50 and
    // 30 points) show whole, shrunk to the buttons, not a crop of their middle.
    struct Strip {
        UIViewId<QMCoursewareDetailIntroduceViewArrowCell> row;
        std::size_t buttons;
        CGFloat side;
    };
    for (const Strip& row : {Strip{QMLessonIntroduceIds::slides, 3, 50}, Strip{QMLessonIntroduceIds::buyers, 5, 30}}) {
        SCOPED_TRACE(row.row.name);
        auto strip = driver().findOne(row.row)->customView();
        ASSERT_TRUE(strip);
        ASSERT_EQ(strip->subviews().size(), row.buttons);
        for (const auto& view : strip->subviews()) {
            auto button = std::dynamic_pointer_cast<UIButton>(view);
            ASSERT_TRUE(button);
            ASSERT_TRUE(runUntil([&] {
                auto image = button->imageForState(UIControlStateNormal);
                return image && image->size().width > button->bounds().size.width;
            }));
            button->layoutIfNeeded();
            EXPECT_EQ(button->imageView()->frame(), button->bounds());
            EXPECT_DOUBLE_EQ(button->bounds().size.width, row.side);
        }
    }
    driver().advance(1);
    screenshot("lesson_detail_top");

    // Unfolding the introduction grows the header by as much as the block grew.
    const CGFloat folded = driver().findOne(QMLessonDetailIds::header)->frame().size.height;
    const CGFloat blockFolded = driver().findOne(QMLessonDetailIds::introduction)->frame().size.height;
    ASSERT_TRUE(driver().tap(driver().findOne(QMIntroduceRowIds::unfoldButton)));
    driver().advance(1);
    const CGFloat grown = driver().findOne(QMLessonDetailIds::introduction)->frame().size.height - blockFolded;
    EXPECT_GT(grown, 0);
    EXPECT_DOUBLE_EQ(driver().findOne(QMLessonDetailIds::header)->frame().size.height, folded + grown);
    EXPECT_EQ(driver().findOne(QMLessonDetailIds::comments)->tableHeaderView(), driver().findOne(QMLessonDetailIds::header));
    EXPECT_EQ(events("course_coursedetail", "introduce"), 2u);   // once after the load, once now
    screenshot("lesson_detail_unfolded");
    ASSERT_TRUE(driver().tap(driver().findOne(QMIntroduceRowIds::unfoldButton)));
    driver().advance(1);
    EXPECT_DOUBLE_EQ(driver().findOne(QMLessonDetailIds::header)->frame().size.height, folded);

    // Scrolled: the bar turns opaque once the cover is under it.
    struct Case { CGFloat y; bool clear; };
    for (const auto& c : {Case{-40, true}, Case{0, true}, Case{cover - 64, true}, Case{cover - 63, false}, Case{400, false}}) {
        SCOPED_TRACE(c.y);
        driver().findOne(QMLessonDetailIds::comments)->setContentOffset({0, c.y});
        EXPECT_EQ(imageName(driver().findOne(QMLessonDetailIds::shareButton)), c.clear ? "share_white" : "share_grey");
        EXPECT_EQ(imageName(driver().findOne(QMLessonDetailIds::backButton)), c.clear ? "common_back_white" : "common_back_gray");
        EXPECT_DOUBLE_EQ(navigation()->navigationBar()->backgroundOverlayColor.value_or(UIColor::whiteColor()).alpha(), c.clear ? 0 : 1);
        // The cover keeps to the top edge.
        EXPECT_DOUBLE_EQ(driver().findOne(QMLessonDetailIds::cover)->frame().origin.y, c.y);
        EXPECT_DOUBLE_EQ(driver().findOne(QMLessonDetailIds::cover)->frame().size.height, cover - c.y);
    }
    screenshot("lesson_detail_scrolled");
    driver().findOne(QMLessonDetailIds::comments)->setContentOffset({0, 0});
    // Leaving makes the bar opaque again.
    pushScreen(std::make_shared<QMCommonViewController>());
    EXPECT_DOUBLE_EQ(navigation()->navigationBar()->backgroundOverlayColor.value_or(UIColor::whiteColor()).alpha(), 1);
    navigation()->popViewControllerAnimated(false);
    driver().runUntilIdle();
    EXPECT_EQ(imageName(driver().findOne(QMLessonDetailIds::shareButton)), "share_white");
    expectReleasedAfterPop(screen);
}

TEST_F(LessonDetailTest, TheThreeRequestsFollowEachOtherThroughFailuresAndRefusals) {
    struct Case {
        const char* name;
        int detail, comments, buyers;   // 1 answered, 0 refused, -1 failed
        std::vector<std::string> hints;
    };
    const std::vector<Case> cases = {
        {"detail failed", -1, 1, 1, {}},
        {"detail refused", 0, 1, 1, {}},
        {"comments failed", 1, -1, 1, {}},
        {"comments refused", 1, 0, 1, {"评论暂不可用"}},
        {"buyers refused", 1, 1, 0, {"名单暂不可用"}},
        {"buyers failed", 1, 1, -1, {}},
        {"all failed", -1, -1, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        serveLessonApis();
        for (const char* name : {"brivo_lesson_detail", "brivo_lesson_comments", "brivo_lesson_join_list"}) api().clearFaults(name);
        auto fault = [&](const char* name, int outcome, const char* refusal) {
            if (outcome < 0) api().fail(name, 500);
            if (outcome == 0) api().onEnvelope(name, 0, refusal);
        };
        fault("brivo_lesson_detail", c.detail, "课程不存在");
        fault("brivo_lesson_comments", c.comments, "评论暂不可用");
        fault("brivo_lesson_join_list", c.buyers, "名单暂不可用");
        const std::size_t before = api().count();
        auto screen = open();
        const auto sent = api().requests();
        ASSERT_EQ(sent.size(), before + 3);
        EXPECT_EQ(sent[before].path, path("brivo_lesson_detail"));
        EXPECT_EQ(sent[before + 1].path, path("brivo_lesson_comments"));
        EXPECT_EQ(sent[before + 2].path, path("brivo_lesson_join_list"));
        for (const auto& h : c.hints) EXPECT_TRUE(hint(h)) << h;
        EXPECT_FALSE(hint("课程不存在"));
        // A detail that did not come leaves the first look: the placeholder cover, "立即购买".
        const bool shown = c.detail == 1;
        EXPECT_EQ(driver().findOne(QMLessonDetailIds::title)->text(), shown ? "商务英语口语30讲：从会议到谈判" : "");
        auto cover = driver().findOne(QMLessonDetailIds::cover)->image();
        if (!shown) { EXPECT_EQ(cover ? cover->name() : "", "common_default_photo"); }
        // Over the light placeholder the bar stays solid, with its title and buttons in grey.
        if (!shown) {
            EXPECT_EQ(imageName(driver().findOne(QMLessonDetailIds::backButton)), "common_back_gray");
            EXPECT_EQ(imageName(driver().findOne(QMLessonDetailIds::shareButton)), "share_grey");
            EXPECT_DOUBLE_EQ(navigation()->navigationBar()->backgroundOverlayColor.value_or(UIColor::whiteColor()).alpha(), 1);
        }
        EXPECT_EQ(driver().findOne(QMLessonDetailIds::bottomButton)->currentTitle(), "立即购买");
        EXPECT_EQ(screen->commentList.size(), c.comments == 1 ? 3u : 0u);
        EXPECT_EQ(screen->joinMemberList.size(), c.buyers == 1 ? 5u : 0u);
        if (std::string(c.name) == "all failed") screenshot("lesson_detail_nothing_loaded");
        letHintsGo();
        expectReleasedAfterPop(screen);
    }
}

TEST_F(LessonDetailTest, TheBottomButtonTakesOneOfFourLooks) {
    struct Case {
        const char* look;
        long buyStatus, isBuy, state;
        bool showTeacher;
        bool hidden, enabled, selected;
        const char* title;
    };
    const std::vector<Case> cases = {
        {"buy", 1, 0, 1, true, false, true, false, "立即购买"},
        {"start", 1, 1, 1, true, false, true, true, "开始上课"},
        {"withdrawn", 0, 0, 1, true, false, false, false, "已下架"},
        {"withdrawn_bought", 0, 1, 1, false, false, true, true, "开始上课"},
        {"ended", 1, 1, 2, true, true, true, true, "开始上课"},
        {"ended_without_teacher", 1, 1, 3, false, false, true, true, "开始上课"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look);
        lesson["buy_status"] = c.buyStatus;
        lesson["is_buy"] = c.isBuy;
        lesson["state"] = c.state;
        lesson["end_time"] = c.isBuy ? "1798732800" : "6";   // bought: the end of validity
        auto screen = open(Opening{.showTeacher = c.showTeacher});
        EXPECT_EQ(driver().findOne(QMLessonDetailIds::bottomButton)->isHidden(), c.hidden);
        EXPECT_EQ(driver().findOne(QMLessonDetailIds::bottomButton)->isEnabled(), c.enabled);
        EXPECT_EQ(driver().findOne(QMLessonDetailIds::bottomButton)->isSelected(), c.selected);
        EXPECT_EQ(driver().findOne(QMLessonDetailIds::bottomButton)->currentTitle(), c.title);
        // Pressing shows no other look.
        const auto before = driver().findOne(QMLessonDetailIds::bottomButton)->currentBackgroundImage();
        driver().findOne(QMLessonDetailIds::bottomButton)->setHighlighted(true);
        EXPECT_EQ(driver().findOne(QMLessonDetailIds::bottomButton)->currentBackgroundImage(), before);
        if (std::string(c.look).find('_') == std::string::npos) {
            driver().advance(1);
            driver().findOne(QMLessonDetailIds::comments)->setContentOffset({0, 300});
            screenshot("lesson_detail_button_" + std::string(c.look));
        }
        expectReleasedAfterPop(screen);
    }
}

TEST_F(LessonDetailTest, BuyingNeedsALoginAsksFirstAndFollowsTheServersAnswer) {
    // A guest sees the login screen and nothing is asked.
    QMLoginUser::setAuthToken(Json());
    auto screen = open(Opening{.isFromPersonHomePage = true});
    ASSERT_TRUE(driver().tap(driver().findOne(QMLessonDetailIds::bottomButton)));
    driver().runUntilIdle();
    EXPECT_EQ(loginScreensShown(), 1u);
    EXPECT_TRUE(UIAlertView::visibleAlertViews().empty());
    navigation()->popToViewController(screen, false);
    driver().runUntilIdle();
    logIn("1001");

    const std::string question = "即将从你的Tovimo余额中扣除199元购买课程，是否确认支付？";
    auto tapBuy = [&] {
        ASSERT_TRUE(driver().tap(driver().findOne(QMLessonDetailIds::bottomButton)));
        driver().runUntilIdle();
    };
    // "取消" ends it.
    tapBuy();
    auto confirm = alertSaying(question);
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->title, "立即购买");
    EXPECT_EQ(confirm->buttonTitleAtIndex(confirm->cancelButtonIndex), "取消");
    screenshot("lesson_detail_buy_question");
    confirm->buttonTapped(confirm->cancelButtonIndex);
    driver().runUntilIdle();
    EXPECT_EQ(api().count(QMLessonEndpoints::join), 0u);
    EXPECT_EQ(events("potrait_info_course_purchase"), 1u);
    EXPECT_EQ(events("teacher_course_purchase"), 0u);

    struct Answer {
        const char* name;
        Json reply;   // null: the request fails
        const char* hintShown;
        const char* alertShown;
    };
    const std::vector<Answer> answers = {
        {"refused", FakeApiServer::envelope(0, "课程已售罄"), "课程已售罄", nullptr},
        {"failed", Json(), nullptr, nullptr},
        {"another refusal", FakeApiServer::envelope(1, "每人限购一次", Json{{"is_buy", 0}, {"error_type", 0}}), nullptr, "每人限购一次"},
        {"no reason", FakeApiServer::envelope(1, "不可购买", Json{{"is_buy", 0}}), nullptr, "不可购买"},
        {"unknown reason", FakeApiServer::envelope(1, "稍后再试", Json{{"is_buy", 0}, {"error_type", 2}}), nullptr, nullptr},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.name);
        api().clearFaults(QMLessonEndpoints::join);
        if (a.reply.is_null()) api().fail(QMLessonEndpoints::join, 500);
        else api().on(QMLessonEndpoints::join, a.reply);
        const auto before = api().count(QMLessonEndpoints::join);
        tapBuy();
        ASSERT_TRUE(alertSaying(question));
        alertSaying(question)->buttonTapped(1);
        ASSERT_TRUE(waitForRequest(QMLessonEndpoints::join, before + 1));
        driver().runUntilIdle();
        const auto sent = api().last(QMLessonEndpoints::join);
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(sent.param("lesson_id"), "12");
        EXPECT_EQ(sent.param("tch_id"), "1077");
        EXPECT_FALSE(sent.hasParam("price"));
        EXPECT_FALSE(busy());
        if (a.hintShown) { EXPECT_TRUE(hint(a.hintShown)); }
        auto alerts = UIAlertView::visibleAlertViews();
        if (a.alertShown) {
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts.front()->title, "提示");
            EXPECT_EQ(alerts.front()->message, a.alertShown);
            EXPECT_EQ(alerts.front()->numberOfButtons(), 1);
            EXPECT_EQ(alerts.front()->buttonTitleAtIndex(0), "取消");
        } else {
            EXPECT_TRUE(alerts.empty());
        }
        EXPECT_EQ(api().count(QMLessonEndpoints::detail), 1u);
        closeAlerts();
        letHintsGo();
    }
    EXPECT_EQ(events("teacher_course_purchase_determine"), answers.size());

    // A low balance offers the recharge; nothing is tried again on the way back.
    api().on(QMLessonEndpoints::join, FakeApiServer::envelope(1, "余额不足", Json{{"is_buy", 0}, {"error_type", 1}}));
    tapBuy();
    alertSaying(question)->buttonTapped(1);
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::join, answers.size() + 1));
    driver().runUntilIdle();
    auto low = alertSaying("你的Tovimo余额不足，请充值！");
    ASSERT_TRUE(low);
    EXPECT_EQ(low->buttonTitleAtIndex(low->cancelButtonIndex), "取消");
    screenshot("lesson_detail_low_balance");
    low->buttonTapped(low->firstOtherButtonIndex());
    driver().runUntilIdle();
    EXPECT_TRUE(top<QMRechargeViewController>());
    navigation()->popToViewController(screen, false);
    driver().runUntilIdle();
    EXPECT_EQ(api().count(QMLessonEndpoints::detail), 1u);

    // Bought: the page loads again and the button starts the lesson.
    api().on(QMLessonEndpoints::join, FakeApiServer::envelope(1, "ok", Json{{"is_buy", 1}}));
    lesson["is_buy"] = 1;
    lesson["lesson_time"] = "300";
    api().hold(QMLessonEndpoints::detail);
    tapBuy();
    alertSaying(question)->buttonTapped(1);
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::detail, 2));
    // The page loads again under the success hint.
    EXPECT_TRUE(hint("购买成功"));
    api().release(QMLessonEndpoints::detail);
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::buyers, 2));
    ASSERT_TRUE(waitUntilQuiet());
    driver().runUntilIdle();
    EXPECT_TRUE(driver().findOne(QMLessonDetailIds::bottomButton)->isSelected());
    EXPECT_EQ(driver().findOne(QMLessonDetailIds::bottomButton)->currentTitle(), "开始上课");
    EXPECT_EQ(api().count(QMLessonEndpoints::comments), 2u);
}

TEST_F(LessonDetailTest, TheBlocksRowsOpenSlidesPhotosTheTeacherAndTheBuyers) {
    // Not bought: the slides are refused, the slide pictures open all the same.
    auto screen = open();
    tapRow(driver().findOne(QMLessonIntroduceIds::slides));
    auto refusal = alertSaying("请购买课程后查看全部课件");
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->title, "提示");
    EXPECT_EQ(refusal->buttonTitleAtIndex(0), "确定");
    EXPECT_EQ(top<QMCoursewareDetailViewController>(), screen);
    EXPECT_EQ(events("course_coursedetail", "courseware"), 1u);
    closeAlerts();

    auto strip = std::dynamic_pointer_cast<QMCoursewareDetailImageBrowseView>(driver().findOne(QMLessonIntroduceIds::slides)->customView());
    ASSERT_TRUE(strip);
    ASSERT_EQ(strip->subviews().size(), 3u);
    ASSERT_TRUE(driver().tap(strip->subviews()[1]));
    driver().runUntilIdle();
    auto viewer = top<QMPhotosViewerViewController>();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->currentIndex, 1u);
    ASSERT_EQ(viewer->photosArray.size(), 3u);
    EXPECT_EQ(viewer->photosArray[2]->icon, url("/slide3.png"));
    navigation()->popToViewController(screen, false);
    driver().runUntilIdle();

    ASSERT_TRUE(driver().tap(driver().findOne(QMLessonIntroduceIds::teacher)));
    driver().runUntilIdle();
    auto teacher = top<BVForeignTeacherInfoViewController>();
    ASSERT_TRUE(teacher);
    EXPECT_EQ(teacher->teacherId, 1077);
    navigation()->popToViewController(screen, false);
    driver().runUntilIdle();

    // The buyers row opens the whole list: 45 buyers in pages of twenty.
    driver().findOne(QMLessonDetailIds::comments)->setContentOffset({0, 200});
    tapRow(driver().findOne(QMLessonIntroduceIds::buyers));
    EXPECT_EQ(events("course_coursedetail", "purchasenumber"), 1u);
    auto buyers = top<QMCoursewareJoinMembersViewController>();
    ASSERT_TRUE(buyers);
    EXPECT_EQ(buyers->lessonID, "12");
    for (std::size_t page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        // The footer's own pull (a drag to the end could pull twice while the list rests there).
        if (page > 1) driver().find(QMLessonBuyersIds::loadMoreFooter, buyers)->beginRefreshing();
        ASSERT_TRUE(waitForRequest(QMLessonEndpoints::buyers, page + 1));
        ASSERT_TRUE(runUntil([&] {
            return driver().find(QMLessonBuyersIds::list, buyers)->numberOfRowsInSection(0) == NSInteger(std::min<std::size_t>(45, page * 20));
        }));
        EXPECT_EQ(api().last(QMLessonEndpoints::buyers).query("start"), std::to_string((page - 1) * 20));
        ASSERT_TRUE(runUntil([&] { return !driver().find(QMLessonBuyersIds::loadMoreFooter, buyers)->isRefreshing(); }));
    }
    EXPECT_EQ(driver().find(QMLessonBuyersIds::loadMoreFooter, buyers)->state(), RefreshFooterState::NoMoreData);
    buyers.reset();
    navigation()->popToViewController(screen, false);
    driver().runUntilIdle();
    expectReleasedAfterPop(screen);

    // From the learner's own lessons the slides open even when the answer says not bought;
    // a bought lesson opens them too.
    serveArchive("/cards/lesson12.zip", "not yet");
    for (const bool mine : {true, false}) {
        SCOPED_TRACE(mine);
        lesson["is_buy"] = mine ? 0 : 1;
        auto page = open(Opening{.myBoughtCourse = mine});
        tapRow(driver().findOne(QMLessonIntroduceIds::slides));
        EXPECT_TRUE(UIAlertView::visibleAlertViews().empty());
        auto slides = top<QMCoursewarePPTViewController>();
        ASSERT_TRUE(slides);
        EXPECT_EQ(slides->downloadPath, url("/cards/lesson12.zip"));
        slides.reset();
        ASSERT_TRUE(waitUntilQuiet());
        navigation()->popToViewController(page, false);
        letHintsGo();
        expectReleasedAfterPop(page);
    }
}

// Mend: a failed or refused page of comments leaves the offset where it was, so the next
// pull asks for the same page again.
TEST_F(LessonDetailTest, CommentsComeInPagesOfTwentyAndAFailedPageIsAskedForAgain) {
    commentTotal = 39;
    emptyComments = {4, 9};   // not shown, yet counted for the page size
    auto screen = open();
    EXPECT_EQ(screen->commentList.size(), 18u);
    EXPECT_NE(driver().findOne(QMLessonDetailIds::loadMoreFooter)->state(), RefreshFooterState::NoMoreData);
    EXPECT_EQ(screen->start, 0);
    // Each row is as high as its comment cell measured it.
    for (std::size_t i = 0; i < screen->commentList.size(); ++i) {
        EXPECT_GT(screen->commentList[i]->cellHeight, 0);
        EXPECT_EQ(driver().findOne(QMLessonDetailIds::comments)->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(NSInteger(i), 0)).size.height,
                  screen->commentList[i]->cellHeight);
    }
    EXPECT_GT(screen->commentList[2]->cellHeight, screen->commentList[0]->cellHeight);   // a longer text, a taller row

    auto pull = [&](std::size_t requests) {
        // The footer's own pull (a drag to the end could pull again while the list rests there).
        driver().findOne(QMLessonDetailIds::loadMoreFooter)->beginRefreshing();
        ASSERT_TRUE(waitForRequest(QMLessonEndpoints::comments, requests));
        ASSERT_TRUE(runUntil([&] { return !driver().findOne(QMLessonDetailIds::loadMoreFooter)->isRefreshing(); }));
        driver().runUntilIdle();
    };
    api().onEnvelope(QMLessonEndpoints::comments, 0, "评论加载失败");
    pull(2);
    EXPECT_EQ(api().last(QMLessonEndpoints::comments).query("start"), "20");
    EXPECT_TRUE(hint("评论加载失败"));
    EXPECT_EQ(screen->start, 0);
    letHintsGo();

    api().fail(QMLessonEndpoints::comments, 500);
    pull(3);
    EXPECT_EQ(api().last(QMLessonEndpoints::comments).query("start"), "20");
    EXPECT_EQ(screen->commentList.size(), 18u);

    api().clearFaults(QMLessonEndpoints::comments);
    serveLessonApis();
    pull(4);
    EXPECT_EQ(api().last(QMLessonEndpoints::comments).query("start"), "20");
    EXPECT_EQ(api().last(QMLessonEndpoints::comments).query("rows"), "20");
    EXPECT_EQ(screen->start, 20);
    EXPECT_EQ(screen->commentList.size(), 37u);
    EXPECT_EQ(screen->commentList.back()->nickname, "学员39");
    EXPECT_EQ(driver().findOne(QMLessonDetailIds::loadMoreFooter)->state(), RefreshFooterState::NoMoreData);
}

TEST_F(LessonDetailTest, SharesGoToTheChosenTargetWithTheLessonsPage) {
    auto handOff = std::make_shared<LessonShareHandOff>();
    UIApplication::sharedApplication().setDelegate(handOff);
    auto share = QMCommonShare::sharedInstance();
    share->setAppkey("wx0123456789abcdef", 1);
    share->setAppkey("1234567890", 2);
    share->setAppkey("1105000000", 3);
    auto screen = open(Opening{.isFromPersonHomePage = true});
    ASSERT_TRUE(runUntil([&] { return screen->detailData->avatarImage() && screen->detailData->avatarImage()->size().width == 80; }));

    ASSERT_TRUE(driver().tap(driver().findOne(QMLessonDetailIds::shareButton)));
    driver().advance(1);
    ASSERT_TRUE(screen->shareView);
    EXPECT_EQ(driver().find(QMShareViewIds::panel)->itemTitles,
              (std::vector<std::string>{"微信好友", "微信朋友圈", "新浪微博", "QQ好友", "QQ空间", "小组"}));
    EXPECT_TRUE(hint("分享至"));
    screenshot("lesson_detail_share_panel");
    ASSERT_TRUE(driver().tap(driver().find(QMShareViewIds::cancelButton)));
    driver().advance(1);
    EXPECT_FALSE(screen->shareView);
    EXPECT_EQ(events("user_interface_share", "sharecancel"), 1u);
    EXPECT_EQ(events("potrait_info_course_purchase_share"), 1u);

    using App = VendorAppTestHandle::App;
    struct Target {
        const char* item;
        const char* event;
        App app;
        bool installed;
        const char* shown;        // hint; null: none
        const char* descSent;     // a fragment of what the app received
    };
    const std::vector<Target> targets = {
        {"微信好友", "wechat", App::WeChat, true, "分享成功", "\"title\":\"跟外教学地道商务英语\",\"description\":\"商务英语口语30讲：从会议到谈判\""},
        {"微信朋友圈", "friendgroup", App::WeChat, true, "分享成功", "share.example/lesson/12"},
        {"新浪微博", "weibo", App::Weibo, true, "分享成功", "share.example/lesson/12"},
        {"QQ好友", "qq", App::QQ, false, "您的手机不支持分享到该APP", nullptr},
        {"QQ空间", "qqzone", App::QQ, true, "分享成功", "商务英语口语30讲：从会议到谈判 作品（来自英语Tovimo)"},
    };
    for (const auto& t : targets) {
        SCOPED_TRACE(t.item);
        if (t.installed) VendorAppTestHandle::install(t.app);
        else VendorAppTestHandle::uninstall(t.app);
        const auto received = VendorAppTestHandle::requests(t.app).size();
        ASSERT_TRUE(driver().tap(driver().findOne(QMLessonDetailIds::shareButton)));
        driver().advance(1);
        ASSERT_TRUE(driver().tapText(t.item));
        driver().advance(2);
        driver().runUntilIdle();
        EXPECT_EQ(events("course_share", std::string("\"") + t.event + "\""), 1u);
        EXPECT_TRUE(hint(t.shown));
        if (t.descSent) {
            const auto requests = VendorAppTestHandle::requests(t.app);
            ASSERT_EQ(requests.size(), received + 1);
            EXPECT_NE(requests.back().payload.find(t.descSent), std::string::npos) << requests.back().payload;
        }
        letHintsGo();
    }
    UIApplication::sharedApplication().setDelegate(nullptr);
}

// Mend: a group share says "分享成功" only when the IM service reports the card sent, and the
// card carries the lesson's whole 64-bit id.
TEST_F(LessonDetailTest, AGroupShareSendsALessonCardAndSaysSharedOnlyWhenItLeft) {
    lesson["id"] = 4294967309LL;   // above 32 bits: cut, it would name lesson 13
    auto screen = open();
    ASSERT_TRUE(driver().tap(driver().findOne(QMLessonDetailIds::shareButton)));
    driver().advance(1);
    ASSERT_TRUE(driver().tapText("小组"));
    driver().advance(1);
    driver().runUntilIdle();
    EXPECT_EQ(events("course_share", "sharetogroup"), 1u);
    auto picker = top<QMMyGroupsSelectViewController>();
    ASSERT_TRUE(picker);
    auto group = QMModelAdapter::modelOfClass<QMHotGroupModel>(Json{{"id", "g1"}, {"name", "口语小组"}, {"image", "https://pic.example.com/g.png"}});
    ASSERT_TRUE(group);
    // Not connected to the IM service: the card never leaves.
    picker->chooseGroup(group);
    picker.reset();
    driver().runUntilIdle();
    ASSERT_TRUE(runUntil([&] { return hint("分享失败"); }));
    EXPECT_FALSE(hint("分享成功"));
    letHintsGo();

    RCIMServer::shared().registerUser("im-1001", "1001");
    RCIMServer::shared().setGroupMembers("g1", {"1001", "2002"});
    auto connected = std::make_shared<std::atomic<bool>>(false);
    auto client = RCIMClient::sharedRCIMClient();
    client->initWithAppKey("test-im-app-key");
    client->connectWithToken("im-1001", [connected](const std::string&) { *connected = true; }, nullptr, nullptr);
    ASSERT_TRUE(runUntil([&] { return connected->load(); }));
    screen->groupsSelectViewControllerDidSelectGroup(*std::make_shared<QMMyGroupsSelectViewController>(), group);
    ASSERT_TRUE(runUntil([&] { return hint("分享成功"); }));
    auto stored = client->getLatestMessages(ConversationType_GROUP, "g1", 5);
    ASSERT_EQ(stored.size(), 1u);
    auto card = QMIMMessageModel::initWithRCMessage(*stored.front());
    EXPECT_EQ(card->type, 0);
    EXPECT_EQ(card->dataId, "4294967309");
    EXPECT_EQ(card->dataName, "快来和Anna老师一起学英语吧！&商务英语口语30讲：从会议到谈判");
    EXPECT_EQ(card->content, "当前版本不支持该消息");
    EXPECT_EQ(card->dataUrl, url("/anna.png"));
    EXPECT_EQ(card->receiveUserId, "g1");
    EXPECT_EQ(card->receiveUserName, "口语小组");
    EXPECT_EQ(card->senderUserId, "1001");
    EXPECT_EQ(card->senderUserName, "Lin");
    // A chat reads it back as a lesson card that opens this lesson.
    auto shown = QMChatListViewController::sizedMessageModel(card);
    EXPECT_EQ(shown->imMessage->type, 7);
    EXPECT_EQ(shown->imMessage->dataId, "4294967309");
    client->logout();
}

// A purchase loads the page again from the first comments: the next pull asks for the second
// page, not the one after the pages read before.
TEST_F(LessonDetailTest, AReloadAfterBuyingStartsTheCommentsOver) {
    commentTotal = 45;
    auto screen = open();
    for (std::size_t requests : {2u, 3u}) {
        driver().findOne(QMLessonDetailIds::loadMoreFooter)->beginRefreshing();
        ASSERT_TRUE(waitForRequest(QMLessonEndpoints::comments, requests));
        ASSERT_TRUE(runUntil([&] { return !driver().findOne(QMLessonDetailIds::loadMoreFooter)->isRefreshing(); }));
    }
    driver().runUntilIdle();
    EXPECT_EQ(screen->commentList.size(), 45u);
    EXPECT_EQ(driver().findOne(QMLessonDetailIds::loadMoreFooter)->state(), RefreshFooterState::NoMoreData);

    api().on(QMLessonEndpoints::join, FakeApiServer::envelope(1, "ok", Json{{"is_buy", 1}}));
    lesson["is_buy"] = 1;
    ASSERT_TRUE(driver().tap(driver().findOne(QMLessonDetailIds::bottomButton)));
    driver().runUntilIdle();
    auto confirm = UIAlertView::visibleAlertViews();
    ASSERT_EQ(confirm.size(), 1u);
    confirm.front()->buttonTapped(confirm.front()->firstOtherButtonIndex());
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::buyers, 2));
    ASSERT_TRUE(runUntil([&] { return HTTPClient::shared().pendingCompletions() == 0 && api().waitingTotal() == 0; }));
    driver().runUntilIdle();
    EXPECT_EQ(screen->commentList.size(), 20u);
    EXPECT_EQ(screen->start, 0);
    EXPECT_NE(driver().findOne(QMLessonDetailIds::loadMoreFooter)->state(), RefreshFooterState::NoMoreData);

    driver().findOne(QMLessonDetailIds::loadMoreFooter)->beginRefreshing();
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::comments, 5));
    ASSERT_TRUE(runUntil([&] { return !driver().findOne(QMLessonDetailIds::loadMoreFooter)->isRefreshing(); }));
    EXPECT_EQ(api().last(QMLessonEndpoints::comments).query("start"), "20");
    EXPECT_EQ(screen->commentList.size(), 40u);
}
