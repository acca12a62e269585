// A contest's page against the fake API server: the detail and the first page in either order,
// the header for the creator and for others, signing up (invite codes checked before anything
// is sent), the rank list and the newest works with their footers, a posted work, sharing into a
// group, and loads that a later appearance replaced.
#include "platform/core/Clock.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/device/UIPasteboard.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/activities/QMDCVideoListViewController.h"
#include "src/activities/QMDubMatchInfoViewController.h"
#include "src/activities/api/QMMatchDubBModel.h"
#include "src/activities/contests/QMAlreadyJoinListViewController.h"
#include "src/activities/contests/QMMatchDetailViewController.h"
#include "src/activities/contests/QMMatchInfoHeaderView.h"
#include "src/activities/api/QMMatchInfoModel.h"
#include "src/activities/contests/QMMatchRankTableViewCell.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/discovery/QMMyGroupsSelectViewController.h"
#include "src/model/QMIMMessageModel.h"
#include "src/activities/QMNewDubingTableViewCell.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "tests/src/activities/contests/ContestTestSupport.h"

namespace {

class ContestPageTest : public ContestScreenTest {
protected:
    // A running contest "5" created by `creator`, with `changes`; its end is 1天01小时01分 away for
    // the next half minute.
    Json detailJson(const std::string& creator, const Json& changes = Json::object()) {
        const long long now = static_cast<long long>(Clock::now());
        Json detail = {{"id", "5"}, {"title", "暑期配音大赛"}, {"pic", ""}, {"begin_time", std::to_string(now - 3600)},
                       {"end_time", std::to_string(now + 90061 + 30)}, {"join_nums", "12"}, {"show_nums", "30"}, {"code", ""},
                       {"rank_type", "2"}, {"desc", "配出你的风采"}, {"rule", "每人一部"}, {"prize", ""}, {"is_join", "0"},
                       {"uid", creator}, {"course", Json::array({Json{{"id", "71"}, {"title", "视频71"}}, Json{{"id", "72"}, {"title", "视频72"}}})},
                       {"share_title", "来参赛"}, {"share_content", "暑期配音大赛等你来"}, {"share_pic", "http://127.0.0.1:1/s.png"},
                       {"share_url", "http://127.0.0.1:1/c.html"}};
        for (auto it = changes.begin(); it != changes.end(); ++it) detail[it.key()] = it.value();
        return detail;
    }
    static Json worksJson(int count, int first = 1, const Json& changes = Json::object()) {
        Json list = Json::array();
        for (int i = first; i < first + count; ++i) {
            Json work = {{"id", std::to_string(900 + i)}, {"uid", std::to_string(3000 + i)}, {"contest_id", "5"}, {"pic", ""},
                         {"nickname", "选手" + std::to_string(i)}, {"avatar", ""}, {"course_title", "课" + std::to_string(i)},
                         {"score", std::to_string(100 - i)}};
            for (auto it = changes.begin(); it != changes.end(); ++it) work[it.key()] = it.value();
            list.push_back(work);
        }
        return list;
    }
    std::shared_ptr<QMDubMatchInfoViewController> openPage(const Json& detail, const Json& rank = worksJson(3)) {
        api().onEnvelope("match_contest_detail", 1, "", detail);
        api().onEnvelope("match_showTop", 1, "", rank);
        auto page = std::make_shared<QMDubMatchInfoViewController>();
        page->matchId = "5";
        const auto asked = api().count("match_contest_detail");
        pushScreen(page);
        // The detail and the first page go out together; an empty page shows no row either way,
        // so the page is read once both answers are in.
        EXPECT_TRUE(waitUntilQuiet());
        auto table = driver().find<UITableView>("matchInfo.tableView");
        EXPECT_TRUE(runUntil([&] { return api().count("match_contest_detail") > asked && page->matchInfoModel && table->numberOfRowsInSection(0) == long(rank.size()) && !UIScrollView_Refresh::footer(table)->isRefreshing(); }));
        driver().advance(0.5);
        return page;
    }
    std::shared_ptr<QMMatchRankTableViewCell> rankRow(const std::shared_ptr<QMDubMatchInfoViewController>&, NSInteger row) {
        return std::dynamic_pointer_cast<QMMatchRankTableViewCell>(driver().find<UITableView>("matchInfo.tableView")->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }
    bool hint(const std::string& text) {
        return runUntil([&] { return driver().findText(text) != nullptr; });
    }
    void typeCodeAndConfirm(const std::string& code) {
        auto alerts = UIAlertView::visibleAlertViews();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts.front()->title, "邀请码");
        alerts.front()->textFieldAtIndex(0)->setText(code);
        alerts.front()->buttonTapped(1);
        driver().advance(0.5);
    }
};

TEST_F(ContestPageTest, TheHeaderFitsTheViewerAndTheRankRowsShowTheirValues) {
    struct Case {
        const char* creator;
        const char* code;
        CGFloat height;
        bool codeShown;
    };
    const Case cases[] = {{"1001", "AbC9", 480, true}, {"1001", "", 460, false}, {"2002", "AbC9", 430, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.creator) + " " + c.code);
        auto page = openPage(detailJson(c.creator, {{"code", c.code}}),
                             worksJson(3, 1, Json::object()));
        EXPECT_EQ(page->title(), "暑期配音大赛");
        EXPECT_EQ(page->headerHeight, c.height);
        EXPECT_EQ(driver().find("matchInfo.headerView")->frame().size.height, c.height);
        EXPECT_EQ(driver().find<UILabel>("matchHeader.inviteCodeLabel")->isHidden(), !c.codeShown);
        EXPECT_EQ(driver().find<UIButton>("matchHeader.matchPersonListButton")->isHidden(), std::string(c.creator) != "1001");
        EXPECT_EQ(driver().find<UILabel>("matchHeader.endTimeLabel")->text(), " 距离结束：1天01小时01分 ");
        EXPECT_EQ(driver().find<UIButton>("matchHeader.signUpButton")->currentTitle(), "点击报名");
        if (c.codeShown) {
            EXPECT_EQ(driver().find<UILabel>("matchHeader.inviteCodeLabel")->text(), "邀请码: AbC9（长按可复制)");
            screenshot("contest_page_creator");
        }
        if (c.height == 430) screenshot("contest_page_viewer");
        navigation()->popToRootViewControllerAnimated(false);
        page.reset();
        driver().advance(3);
    }
}

TEST_F(ContestPageTest, RankRowsTitleTheirValueByTheRankTypeAndOpenTheWork) {
    for (const char* type : {"2", "0", "5"}) {
        SCOPED_TRACE(type);
        auto page = openPage(detailJson("2002", {{"rank_type", type}}), worksJson(2, 1, {{"score", ""}}));
        auto row = rankRow(page, 1);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->orderLabel->text(), "2");
        EXPECT_EQ(row->dubbingScore->text(), "-");
        EXPECT_EQ(row->rankTitleLabel->text(), std::string(type) == "2" ? "点赞" : "热度");   // the column's own title stays
        EXPECT_EQ(page->rankModelArray[1]->rankType, type);
        if (std::string(type) == "2") {
            ASSERT_TRUE(driver().tapText("选手2"));
            driver().advance(1);
            auto work = top<QMDubbingCommentViewController>();
            ASSERT_TRUE(work);
        }
        navigation()->popToRootViewControllerAnimated(false);
        page.reset();
        driver().advance(1);
    }
}

TEST_F(ContestPageTest, SigningUpChecksTheInviteCodeBeforeSending) {
    const long long now = static_cast<long long>(Clock::now());
    struct Case {
        const char* name;
        Json detail;
        std::optional<std::string> typed;   // typed into the code alert
        std::optional<std::string> sentCode;   // nothing: no request
        const char* shown;
    };
    const Case cases[] = {
        {"no code", Json{{"code", ""}}, std::nullopt, std::string(""), "报名成功"},
        {"other case", Json{{"code", "AbC9"}}, std::string("abc9"), std::string("abc9"), "报名成功"},
        {"spaces", Json{{"code", "AbC9"}}, std::string("  ABC9 "), std::string("ABC9"), "报名成功"},
        {"empty", Json{{"code", "AbC9"}}, std::string("   "), std::nullopt, "邀请码错误"},
        {"wrong", Json{{"code", "AbC9"}}, std::string("abc8"), std::nullopt, "邀请码错误"},
        {"ended", Json{{"end_time", std::to_string(now - 1)}, {"begin_time", std::to_string(now - 100)}}, std::nullopt, std::nullopt, "比赛已经结束"},
        {"joined, not started", Json{{"is_join", "1"}, {"begin_time", std::to_string(now + 100)}}, std::nullopt, std::nullopt, "比赛还未开始"},
    };
    api().onEnvelope("match_contest_join", 1, "报名成功");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = openPage(detailJson("2002", c.detail));
        const auto joins = api().count("match_contest_join");
        ASSERT_TRUE(driver().tap("matchHeader.signUpButton"));
        driver().advance(0.5);
        if (c.typed) typeCodeAndConfirm(*c.typed);
        if (c.sentCode) {
            ASSERT_TRUE(runUntil([&] { return api().count("match_contest_join") == joins + 1; }));
            EXPECT_EQ(api().last("match_contest_join").param("contest_id"), "5");
            EXPECT_EQ(api().last("match_contest_join").param("code"), *c.sentCode);
        }
        if (std::string(c.shown) == "邀请码错误") {
            auto alerts = UIAlertView::visibleAlertViews();
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts.front()->title, "邀请码错误");
            EXPECT_EQ(alerts.front()->message, "请重新输入正确的邀请码");
            alerts.front()->buttonTapped(0);
        } else {
            EXPECT_TRUE(hint(c.shown));
        }
        driver().advance(0.5);
        EXPECT_EQ(api().count("match_contest_join"), joins + (c.sentCode ? 1 : 0));
        if (c.sentCode) {
            EXPECT_EQ(driver().find<UIButton>("matchHeader.signUpButton")->currentTitle(), "立即参赛");
            EXPECT_EQ(page->matchInfoModel->macthIsJoin, "1");
        }
        navigation()->popToRootViewControllerAnimated(false);
        page.reset();
        driver().advance(3);
    }
}

TEST_F(ContestPageTest, ARefusedOrFailedSignUpSaysSoAndAJoinedViewerGoesOnToTheMaterials) {
    api().onEnvelope("match_contest_join", 0, "名额已满");
    auto page = openPage(detailJson("2002"));
    ASSERT_TRUE(driver().tap("matchHeader.signUpButton"));
    EXPECT_TRUE(hint("名额已满"));
    EXPECT_EQ(driver().find<UIButton>("matchHeader.signUpButton")->currentTitle(), "点击报名");
    driver().advance(3);
    api().fail("match_contest_join");
    ASSERT_TRUE(driver().tap("matchHeader.signUpButton"));
    EXPECT_TRUE(hint("报名失败"));
    navigation()->popToRootViewControllerAnimated(false);
    page.reset();
    driver().advance(3);

    auto joined = openPage(detailJson("2002", {{"is_join", "1"}}));
    EXPECT_EQ(driver().find<UIButton>("matchHeader.signUpButton")->currentTitle(), "立即参赛");
    ASSERT_TRUE(driver().tap("matchHeader.signUpButton"));
    driver().advance(1);
    auto list = top<QMDCVideoListViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), "选择比赛视频");
    EXPECT_EQ(list->contestId, "5");
    ASSERT_EQ(list->items.size(), 2u);
    EXPECT_EQ(list->items[1]->identifier, "72");
}

TEST_F(ContestPageTest, FootersTellAnEmptyListFromItsEndAndOddWorksShareTheLastRow) {
    auto page = openPage(detailJson("2002"), Json::array());
    auto footer = UIScrollView_Refresh::footer(driver().find<UITableView>("matchInfo.tableView"));
    EXPECT_EQ(footer->state(), RefreshFooterState::NoMoreData);
    EXPECT_EQ(footer->titleForState(RefreshFooterState::NoMoreData), "暂未有排行");

    // The works tab: three works make two rows, the second holding one.
    api().onEnvelope("match_newShow", 1, "", worksJson(3));
    auto strip = driver().find<QMCMTabControlView>("matchHeader.tabControlView")->tabControl;
    CGRect r = strip->frameForSegment(1);
    driver().tapAt(strip->convertPoint({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr));
    ASSERT_TRUE(runUntil([&] { return page->matchNewDubbArray.size() == 3; }));
    EXPECT_EQ(page->tabType, QMDubMatchInfoViewController::kWorksTab);
    EXPECT_EQ(api().last("match_newShow").param("contest_id"), "5");
    EXPECT_EQ(api().last("match_newShow").param("start"), "0");
    EXPECT_EQ(driver().find<UITableView>("matchInfo.tableView")->numberOfRowsInSection(0), 2);
    EXPECT_EQ(driver().find<UITableView>("matchInfo.tableView")->separatorStyle, UITableViewCellSeparatorStyle::None);
    screenshot("contest_page_works");

    // Three works, fewer than the ten of a page: everything has been loaded.
    EXPECT_EQ(footer->state(), RefreshFooterState::NoMoreData);
    EXPECT_EQ(footer->titleForState(RefreshFooterState::NoMoreData), "已经全部加载完毕");

    // A later empty page says the same.
    api().onEnvelope("match_newShow", 1, "", Json::array());
    const auto asked = api().count("match_newShow");
    page->loadMoreData();
    ASSERT_TRUE(waitForRequest("match_newShow", asked + 1));
    driver().runUntilIdle();
    EXPECT_EQ(footer->state(), RefreshFooterState::NoMoreData);
    EXPECT_EQ(api().last("match_newShow").param("start"), "3");
    EXPECT_EQ(footer->titleForState(RefreshFooterState::NoMoreData), "已经全部加载完毕");
}

TEST_F(ContestPageTest, APostedWorkBringsTheNewestWorksOnTheNextAppearance) {
    auto page = openPage(detailJson("2002"));
    api().onEnvelope("match_newShow", 1, "", worksJson(1, 7));
    pushScreen(std::make_shared<QMCommonViewController>());
    NSNotificationCenter::defaultCenter().post("QMUserDubbingDidUploadSuccessNotification");
    EXPECT_EQ(page->tabType, QMDubMatchInfoViewController::kWorksTab);
    EXPECT_EQ(driver().find<QMCMTabControlView>("matchHeader.tabControlView", page->view())->selectedSegmentIndex(), 1);
    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(runUntil([&] { return page->matchNewDubbArray.size() == 1; }));
    EXPECT_EQ(page->matchNewDubbArray[0]->dubbingId, "907");
    EXPECT_TRUE(page->rankModelArray.empty());
}

// A reply of a load that a later appearance replaced is dropped: the rows are not appended twice.
TEST_F(ContestPageTest, RepliesOfAReplacedLoadAreDropped) {
    api().onEnvelope("match_contest_detail", 1, "", detailJson("2002"));
    api().onEnvelope("match_showTop", 1, "", worksJson(3));
    api().hold("match_showTop");
    auto page = std::make_shared<QMDubMatchInfoViewController>();
    page->matchId = "5";
    pushScreen(page);
    ASSERT_TRUE(runUntil([&] { return api().waiting("match_showTop") == 1; }));
    // Away and back before the first page came: a second load starts.
    pushScreen(std::make_shared<QMCommonViewController>());
    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(runUntil([&] { return api().waiting("match_showTop") == 2; }));
    api().release("match_showTop");
    ASSERT_TRUE(runUntil([&] { return api().waiting("match_showTop") == 0 && page->rankModelArray.size() >= 3; }));
    driver().advance(1);
    EXPECT_EQ(page->rankModelArray.size(), 3u);
    EXPECT_EQ(page->rankStart, 3u);
}

// Before any detail arrived the newest works ask for the page's own contest, not an empty id.
TEST_F(ContestPageTest, TheNewestWorksAskForThePagesContestBeforeADetailCame) {
    api().hold("match_contest_detail");
    api().onEnvelope("match_contest_detail", 1, "", detailJson("2002"));
    api().onEnvelope("match_newShow", 1, "", worksJson(1));
    api().onEnvelope("match_showTop", 1, "", worksJson(1));
    auto page = std::make_shared<QMDubMatchInfoViewController>();
    page->matchId = "5";
    pushScreen(page);
    ASSERT_TRUE(runUntil([&] { return api().waiting("match_contest_detail") == 1; }));
    driver().find<QMCMTabControlView>("matchHeader.tabControlView")->tabControlDidChangeSelectedIndex(1, 0);
    ASSERT_TRUE(runUntil([&] { return api().count("match_newShow") == 1; }));
    EXPECT_EQ(api().last("match_newShow").param("contest_id"), "5");
    api().release("match_contest_detail");
    ASSERT_TRUE(runUntil([&] { return api().waiting("match_contest_detail") == 0; }));
}

TEST_F(ContestPageTest, AGroupShareSaysSharedOnlyWhenTheCardWasSent) {
    auto group = QMModelAdapter::modelOfClass<QMHotGroupModel>(Json{{"id", "g1"}, {"name", "配音小组"}, {"image", "https://pic.example.com/g.png"}});
    ASSERT_TRUE(group);
    // Without an IM connection the card never leaves.
    {
        auto page = openPage(detailJson("2002"));
        auto picker = std::make_shared<QMMyGroupsSelectViewController>();
        page->groupsSelectViewControllerDidSelectGroup(*picker, group);
        EXPECT_TRUE(hint("分享失败"));
        EXPECT_FALSE(driver().findText("分享成功"));
        navigation()->popToRootViewControllerAnimated(false);
        page.reset();
        driver().advance(3);
    }
    connectIM();
    RCIMServer::shared().setGroupMembers("g1", {"1001", "2002"});
    auto page = openPage(detailJson("2002"));
    std::shared_ptr<UIView> shareButton;
    for (const auto& item : page->navigationItem()->rightBarButtonItems())
        if (item->customView) shareButton = item->customView;
    ASSERT_TRUE(shareButton);
    ASSERT_TRUE(driver().tap(shareButton));
    driver().advance(1);
    ASSERT_TRUE(page->shareView);
    ASSERT_TRUE(driver().tapText("小组"));
    driver().advance(1);
    auto picker = top<QMMyGroupsSelectViewController>();
    ASSERT_TRUE(picker);
    picker->chooseGroup(group);
    EXPECT_TRUE(hint("分享成功"));
    auto stored = RCIMClient::sharedRCIMClient()->getLatestMessages(ConversationType_GROUP, "g1", 5);
    ASSERT_EQ(stored.size(), 1u);
    auto card = QMIMMessageModel::initWithRCMessage(*stored.front());
    EXPECT_EQ(card->type, 10);
    EXPECT_EQ(card->dataId, "5");
    EXPECT_EQ(card->dataName, "来参赛");
    EXPECT_EQ(card->content, "暑期配音大赛等你来");
    EXPECT_EQ(card->dataUrl, "http://127.0.0.1:1/s.png");
    EXPECT_EQ(card->receiveUserName, "配音小组");
    EXPECT_EQ(card->senderUserId, "1001");
}

TEST_F(ContestPageTest, DetailsAndParticipantsOpenFromTheHeader) {
    api().onEnvelope("match_contest_join_list", 1, "", Json::array({Json{{"uid", "3001"}, {"nickname", "报名者"}, {"user_number", "8888"}, {"avatar", ""}}}));
    auto page = openPage(detailJson("1001", {{"code", "AbC9"}, {"prize", "奖杯"}}));
    ASSERT_TRUE(driver().tap("matchHeader.matchInfoButton"));
    driver().advance(1);
    auto details = top<QMMatchDetailViewController>();
    ASSERT_TRUE(details);
    EXPECT_EQ(details->title(), "比赛详情");
    EXPECT_EQ(details->matchLimit->text(), "参赛限制：【凭邀请码参赛】");
    EXPECT_EQ(details->matchPrize->text(), "比赛奖品：奖杯");
    EXPECT_EQ(details->matchCode->text(), "你的邀请码是:AbC9（长按可复制)");
    ASSERT_TRUE(driver().longPress(details->matchCode));
    EXPECT_EQ(UIPasteboard::generalPasteboard()->string(), "AbC9");
    details.reset();
    navigation()->popViewControllerAnimated(false);
    driver().advance(3);

    ASSERT_TRUE(driver().tap("matchHeader.matchPersonListButton"));
    driver().advance(1);
    auto people = top<QMAlreadyJoinListViewController>();
    ASSERT_TRUE(people);
    EXPECT_EQ(people->title(), "已报名用户（12）");
    ASSERT_TRUE(runUntil([&] { return people->peopleListArray.size() == 1; }));
    EXPECT_EQ(api().last("match_contest_join_list").param("rows"), "20");
    ASSERT_TRUE(driver().findText("ID:8888"));
}

}  // namespace
