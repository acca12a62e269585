// A contest's details and its participants: the lines by code, prize and viewer, and the
// participant pages in their three modes.
#include "platform/ui/UILabel.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/activities/contests/QMAlreadyJoinListViewController.h"
#include "src/activities/contests/QMMatchDetailViewController.h"
#include "src/activities/api/QMMatchInfoModel.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "tests/src/activities/contests/ContestTestSupport.h"

namespace {

class ContestDetailsTest : public ContestScreenTest {
protected:
    static std::shared_ptr<QMMatchInfoModel> detail(const std::string& creator, const std::string& code, const std::string& prize) {
        auto m = std::make_shared<QMMatchInfoModel>();
        m->macthId = "5";
        m->userId = creator;
        m->code = code;
        m->macthPrize = prize;
        m->desc = "配出你的风采";
        m->macthrule = "每人一部";
        m->joinNums = "3";
        return m;
    }
    static Json usersJson(int count, int first = 1) {
        Json list = Json::array();
        for (int i = first; i < first + count; ++i)
            list.push_back(Json{{"uid", std::to_string(3000 + i)}, {"nickname", "报名者" + std::to_string(i)}, {"user_number", std::to_string(8000 + i)}, {"avatar", ""}});
        return list;
    }
};

TEST_F(ContestDetailsTest, TheLinesFollowTheCodeThePrizeAndTheViewer) {
    struct Case {
        const char* creator;
        const char* code;
        const char* prize;
        const char* limit;
        bool codeShown, prizeShown;
    };
    const Case cases[] = {
        {"1001", "", "", "参赛限制：所有人", false, false},
        {"1001", "AbC9", "奖杯", "参赛限制：【凭邀请码参赛】", true, true},
        {"2002", "AbC9", "奖杯", "参赛限制：【凭邀请码参赛】", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.creator) + c.code);
        auto details = std::make_shared<QMMatchDetailViewController>();
        details->detailModel = detail(c.creator, c.code, c.prize);
        pushScreen(details);
        EXPECT_EQ(details->matchLimit->text(), c.limit);
        EXPECT_EQ(details->matchDesc->text(), "比赛简介：配出你的风采");
        EXPECT_EQ(details->matchRule->text(), "比赛规则：每人一部");
        EXPECT_EQ(details->matchCode->isHidden(), !c.codeShown);
        EXPECT_EQ(details->matchPrize->isHidden(), !c.prizeShown);
        if (c.codeShown) screenshot("contest_details_creator");
        navigation()->popToRootViewControllerAnimated(false);
        details.reset();
        driver().advance(1);
    }
}

TEST_F(ContestDetailsTest, ParticipantsPageRefreshAndEnd) {
    // An empty first page: the empty state.
    api().onEnvelope("match_contest_join_list", 1, "", Json::array());
    auto people = std::make_shared<QMAlreadyJoinListViewController>();
    people->detailModel = detail("1001", "", "");
    pushScreen(people);
    ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(people) == QMLoadingView::kStatusEmpty; }));
    EXPECT_EQ(api().last("match_contest_join_list").param("contest_id"), "5");

    // A refresh with users replaces what is held; a load-more appends from the count held.
    api().onEnvelope("match_contest_join_list", 1, "", usersJson(20));
    people->requestChatRecordInfoWithType(QMAlreadyJoinListViewController::kRefresh);
    ASSERT_TRUE(runUntil([&] { return people->peopleListArray.size() == 20; }));
    EXPECT_FALSE(shownLoading(people));
    api().onEnvelope("match_contest_join_list", 1, "", usersJson(2, 21));
    people->requestChatRecordInfoWithType(QMAlreadyJoinListViewController::kLoadMore);
    ASSERT_TRUE(runUntil([&] { return people->peopleListArray.size() == 22; }));
    EXPECT_EQ(api().last("match_contest_join_list").param("start"), "20");
    api().onEnvelope("match_contest_join_list", 1, "", usersJson(1, 50));
    people->requestChatRecordInfoWithType(QMAlreadyJoinListViewController::kRefresh);
    ASSERT_TRUE(runUntil([&] { return people->peopleListArray.size() == 1; }));
    EXPECT_EQ(api().last("match_contest_join_list").param("start"), "0");

    // An empty load-more only marks the end; a refused one says the server's words.
    api().onEnvelope("match_contest_join_list", 1, "", Json::array());
    people->requestChatRecordInfoWithType(QMAlreadyJoinListViewController::kLoadMore);
    auto footer = UIScrollView_Refresh::footer(people->tableView);
    ASSERT_TRUE(runUntil([&] { return footer->state() == RefreshFooterState::NoMoreData; }));
    EXPECT_EQ(people->peopleListArray.size(), 1u);
    EXPECT_FALSE(shownLoading(people));
    api().onEnvelope("match_contest_join_list", 0, "稍后再试");
    people->requestChatRecordInfoWithType(QMAlreadyJoinListViewController::kRefresh);
    ASSERT_TRUE(runUntil([&] { return driver().findText("稍后再试") != nullptr; }));
    EXPECT_EQ(people->peopleListArray.size(), 1u);

    // A row opens the user's page.
    driver().advance(3);
    ASSERT_TRUE(tapTableRow(people->tableView, NSIndexPath::indexPathForRow(0, 0)));
    driver().advance(1);
    EXPECT_TRUE(top<QMPersonHomePageViewController>());
}

TEST_F(ContestDetailsTest, AFailedFirstLoadShowsTheFailedStateAndItsButtonTriesAgain) {
    api().fail("match_contest_join_list");
    auto people = std::make_shared<QMAlreadyJoinListViewController>();
    people->detailModel = detail("1001", "", "");
    pushScreen(people);
    ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(people) == QMLoadingView::kStatusFailed; }));
    api().clearFaults("match_contest_join_list");
    api().onEnvelope("match_contest_join_list", 1, "", usersJson(2));
    ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::retryButton, people)));
    ASSERT_TRUE(runUntil([&] { return people->peopleListArray.size() == 2; }));
    EXPECT_FALSE(shownLoading(people));
}

}  // namespace
