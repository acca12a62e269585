// The comment, like and fan lists: paging, the comment split and row heights, the empty and
// failed states, following one fan or all of them, and what rows open.
#include "platform/core/Json.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/app/api/QMCommonMessageModel.h"
#include "src/app/messages/QMCommonMessageTableViewCell.h"
#include "src/app/messages/QMCommonMessageViewController.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/app/api/QMAppEndpoints.h"
#include "tests/src/app/messages/MessagesTestSupport.h"

namespace {
const char* const kListWireTypes[] = {"comments", "supports", "fans"};

Json listMessage(int i, unsigned long type, const std::string& from, long following = 0, long followed = 0) {
    return {{"id", std::to_string(900 + i)}, {"from_uid", from}, {"status", i % 2}, {"content", "用户" + std::to_string(i) + ":很好听"},
            {"msg_type", 1}, {"type", kListWireTypes[type]}, {"tyid", type == 2 ? from : std::to_string(5000 + i)},
            {"comment_id", "77"}, {"create_time", 1772416000}, {"avatar", ""}, {"nickname", "用户" + std::to_string(i)},
            {"is_following", following}, {"is_follow", followed}};
}

class MessageListsTest : public MessagesTest {
protected:
    // Serves `total` messages of the type in pages of "rows" from "start".
    void serve(unsigned long type, int total) {
        api().on(QMAppEndpoints::messageList, [type, total](const RecordedRequest& request, LoopbackResponse& response) {
            const int start = std::stoi(request.query("start"));
            const int rows = std::stoi(request.query("rows"));
            Json page = Json::array();
            for (int i = start; i < std::min(total, start + rows); ++i) page.push_back(listMessage(i, type, std::to_string(2000 + i)));
            FakeApiServer::reply(response, FakeApiServer::envelope(1, "", page));
        });
    }
    std::shared_ptr<QMCommonMessageViewController> open(unsigned long type) {
        auto list = std::make_shared<QMCommonMessageViewController>();
        list->setType(type);
        list->setTitle(type == 0 ? "评论回复" : type == 1 ? "新增点赞" : "新增粉丝");
        pushScreen(list);
        driver().advance(0.5);
        return list;
    }
};
}  // namespace

TEST_F(MessageListsTest, PagesOfTwentyKeepTheFooterAndStartFollowsTheRowsHeld) {
    logIn("1001");
    serve(1, 27);
    auto list = open(1);
    ASSERT_TRUE(waitFor([&] { return list->dataArray.size() == 20; }));
    EXPECT_EQ(api().last(QMAppEndpoints::messageList).query("type"), "supports");
    EXPECT_EQ(api().last(QMAppEndpoints::messageList).query("start"), "0");
    EXPECT_EQ(api().last(QMAppEndpoints::messageList).query("rows"), "20");
    EXPECT_NE(list->footer->state(), RefreshFooterState::NoMoreData);
    list->footer->beginRefreshing();
    ASSERT_TRUE(waitFor([&] { return list->dataArray.size() == 27; }));
    EXPECT_EQ(api().last(QMAppEndpoints::messageList).query("start"), "20");
    EXPECT_EQ(list->footer->state(), RefreshFooterState::NoMoreData);

    // An empty later page changes nothing.
    serve(1, 20);
    auto second = open(1);
    ASSERT_TRUE(waitFor([&] { return second->dataArray.size() == 20; }));
    second->footer->beginRefreshing();
    ASSERT_TRUE(waitFor([&] { return api().last(QMAppEndpoints::messageList).query("start") == "20"; }));
    driver().advance(1);
    EXPECT_EQ(second->dataArray.size(), 20u);
    EXPECT_NE(second->footer->state(), RefreshFooterState::NoMoreData);
    EXPECT_FALSE(shownLoading(second));
}

TEST_F(MessageListsTest, CommentRowsSplitAtTheFirstColonAndGrowWithTheComment) {
    TextMeasurer::setCurrent(std::make_shared<FixedAdvanceTextMeasurer>(1.0));
    const CGFloat line = QMStyleSheet::currentStyleSheet()->fontOfH3->lineHeight();
    struct Case {
        const char* content;
        const char* text;
        const char* comment;
        double height;   // 0: the plain 70
    } cases[] = {
        {"小明:第一段:第二段", "小明：", "第一段:第二段", 5 + 70 + line},
        {"小明：全角冒号", "小明：全角冒号", "", 0},
        {"没有冒号", "没有冒号", "", 0},
        {"小明:", "小明：", "", 5 + 70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        Json json = listMessage(1, 0, "2001");
        json["content"] = c.content;
        auto message = QMModelAdapter::modelOfClass<QMCommonMessageModel>(json);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->type, 0u);
        message->splitComment();
        EXPECT_EQ(message->desc, c.text);
        EXPECT_EQ(message->commentContent, c.comment);
        EXPECT_EQ(message->heightNumber.value_or(0), c.height);
    }
    TextMeasurer::resetToDefault();

    logIn("1001");
    serve(0, 3);
    auto list = open(0);
    ASSERT_TRUE(waitFor([&] { return list->dataArray.size() == 3; }));
    EXPECT_EQ(list->dataArray[0]->desc, "用户0：");
    EXPECT_EQ(list->dataArray[0]->commentContent, "很好听");
    auto cell = std::dynamic_pointer_cast<QMCommonMessageTableViewCell>(driver().find(QMMessageListIds::list, list)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(driver().find(QMMessageRowIds::comment, cell)->isHidden());
    EXPECT_FALSE(driver().find(QMMessageRowIds::unreadDot, cell)->isHidden());   // status 0: unread
    EXPECT_EQ(list->footer->state(), RefreshFooterState::NoMoreData);
    driver().advance(1);
    screenshot("message_list_comments");
}

TEST_F(MessageListsTest, EmptyAndFailedFirstPagesShowTheirStates) {
    logIn("1001");
    const char* titles[] = {"您暂时还没有评论回复", "您暂时还没有新增点赞", "您暂时还没有新增粉丝"};
    for (unsigned long type = 0; type <= 2; ++type) {
        SCOPED_TRACE(type);
        serve(type, 0);
        auto list = open(type);
        ASSERT_TRUE(waitFor([&] { return shownLoading(list) && shownLoading(list)->status == QMLoadingView::kStatusEmpty; }));
        EXPECT_EQ(driver().find(QMLoadingViewIds::title, list)->text(), titles[type]);
        if (type == 2) EXPECT_FALSE(driver().find(QMMessageListIds::followAllButton, navigation()->navigationBar())->isEnabled());
        else EXPECT_TRUE(driver().findAll(QMMessageListIds::followAllButton).empty());
    }
    api().onEnvelope(QMAppEndpoints::messageList, 0, "请稍后再试");
    auto refused = open(0);
    ASSERT_TRUE(waitFor([&] { return shownLoading(refused) && shownLoading(refused)->status == QMLoadingView::kStatusFailed; }));
    EXPECT_EQ(driver().find(QMLoadingViewIds::title, refused)->text(), "请稍后再试");

    api().fail(QMAppEndpoints::messageList, 500);
    auto failed = open(1);
    ASSERT_TRUE(waitFor([&] { return shownLoading(failed) && shownLoading(failed)->status == QMLoadingView::kStatusFailed; }));
    EXPECT_EQ(driver().find(QMLoadingViewIds::title, failed)->text(), "fail");
    // The failed state's button asks for the first page again.
    api().clearFaults(QMAppEndpoints::messageList);
    serve(1, 5);
    ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::retryButton, failed)));
    ASSERT_TRUE(waitFor([&] { return failed->dataArray.size() == 5; }));
    EXPECT_EQ(api().last(QMAppEndpoints::messageList).query("start"), "0");

    // A failed later page keeps the rows and shows a hint.
    serve(1, 20);
    auto later = open(1);
    ASSERT_TRUE(waitFor([&] { return later->dataArray.size() == 20; }));
    api().fail(QMAppEndpoints::messageList, 500);
    later->footer->beginRefreshing();
    ASSERT_TRUE(waitFor([&] { return showsText("fail"); }));
    EXPECT_EQ(later->dataArray.size(), 20u);
}

TEST_F(MessageListsTest, FollowingFansUpdatesEveryRowOfThatUser) {
    logIn("1001");
    api().on(QMAppEndpoints::messageList, FakeApiServer::envelope(1, "", Json::array({listMessage(0, 2, "3001", 0, 1), listMessage(1, 2, "3002", 1, 1),
                                                                            listMessage(2, 2, "3001", 0, 1), listMessage(3, 2, "3003", 1, 0),
                                                                            listMessage(4, 2, "3004", 0, 0)})));
    auto list = open(2);
    ASSERT_TRUE(waitFor([&] { return list->dataArray.size() == 5; }));
    driver().advance(1);
    auto titleOf = [&](int row) {
        auto cell = std::dynamic_pointer_cast<QMCommonMessageTableViewCell>(driver().find(QMMessageListIds::list, list)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
        return cell ? driver().find(QMMessageRowIds::followButton, cell)->titleForState(UIControlStateNormal).value_or("") : std::string("no row");
    };
    // The three follow states.
    EXPECT_EQ(titleOf(0), "加关注");
    EXPECT_EQ(titleOf(1), "相互关注");
    EXPECT_EQ(titleOf(3), "已关注");
    screenshot("message_list_fans");

    // One fan: every row of that user follows after the server's success; a refusal changes nothing.
    api().onEnvelope("fans_add", 0, "no");
    auto row0 = std::dynamic_pointer_cast<QMCommonMessageTableViewCell>(driver().find(QMMessageListIds::list, list)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(driver().tap(driver().find(QMMessageRowIds::followButton, row0)));
    ASSERT_TRUE(waitForRequest("fans_add"));
    driver().advance(1);
    EXPECT_EQ(titleOf(0), "加关注");
    api().onEnvelope("fans_add", 1, "ok");
    ASSERT_TRUE(driver().tap(driver().find(QMMessageRowIds::followButton, row0)));
    ASSERT_TRUE(waitForRequest("fans_add", 2));
    EXPECT_EQ(api().last("fans_add").form("fans_uid"), "3001");
    ASSERT_TRUE(waitFor([&] { return titleOf(2) == "相互关注"; }));
    EXPECT_EQ(titleOf(0), "相互关注");

    // All: the one fan left, sent once with its comma.
    api().onEnvelope("fans_batchAdd", 1, "ok");
    ASSERT_TRUE(driver().tap(driver().find(QMMessageListIds::followAllButton, navigation()->navigationBar())));
    ASSERT_TRUE(waitForRequest("fans_batchAdd"));
    EXPECT_EQ(api().last("fans_batchAdd").form("fans_uid"), "3004,");
    ASSERT_TRUE(waitFor([&] { return showsText("关注成功"); }));
    EXPECT_EQ(titleOf(4), "已关注");
    driver().advance(3);
    ASSERT_TRUE(driver().tap(driver().find(QMMessageListIds::followAllButton, navigation()->navigationBar())));
    EXPECT_TRUE(showsText("已经全部关注"));
    EXPECT_EQ(api().count("fans_batchAdd"), 1u);
}

TEST_F(MessageListsTest, FollowAllSendsEachUnfollowedIdOnceAndReportsFailure) {
    logIn("1001");
    api().on(QMAppEndpoints::messageList, FakeApiServer::envelope(1, "", Json::array({listMessage(0, 2, "3001"), listMessage(1, 2, "3002"),
                                                                            listMessage(2, 2, "3001"), listMessage(3, 2, "3003", 1)})));
    auto list = open(2);
    ASSERT_TRUE(waitFor([&] { return list->dataArray.size() == 4; }));
    api().fail("fans_batchAdd", 500);
    ASSERT_TRUE(driver().tap(driver().find(QMMessageListIds::followAllButton, navigation()->navigationBar())));
    ASSERT_TRUE(waitFor([&] { return showsText("关注失败"); }));
    EXPECT_EQ(api().last("fans_batchAdd").form("fans_uid"), "3001,3002,");
    EXPECT_EQ(list->dataArray[0]->isFollowing.value_or(0), 0);
    driver().advance(3);
    api().clearFaults("fans_batchAdd");
    api().onEnvelope("fans_batchAdd", 1, "ok");
    ASSERT_TRUE(driver().tap(driver().find(QMMessageListIds::followAllButton, navigation()->navigationBar())));
    ASSERT_TRUE(waitFor([&] { return list->dataArray[2]->isFollowing.value_or(0) == 1; }));
    EXPECT_EQ(list->dataArray[1]->isFollowing.value_or(0), 1);
}

TEST_F(MessageListsTest, RowsOpenTheWorkOrTheUserButNeverOnesOwnPage) {
    logIn("1001");
    api().on(QMAppEndpoints::messageList, FakeApiServer::envelope(1, "", Json::array({listMessage(0, 0, "2001"), listMessage(1, 0, "1001")})));
    auto comments = open(0);
    ASSERT_TRUE(waitFor([&] { return comments->dataArray.size() == 2; }));
    driver().advance(1);
    auto cell = driver().find(QMMessageListIds::list, comments)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(driver().tap(std::dynamic_pointer_cast<QMCommonMessageTableViewCell>(cell)->descLabel));
    driver().advance(1);
    EXPECT_TRUE(top<QMDubbingCommentViewController>());
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);
    // The avatar opens its user's page; one's own avatar opens nothing.
    auto first = std::dynamic_pointer_cast<QMCommonMessageTableViewCell>(driver().find(QMMessageListIds::list, comments)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(driver().tap(driver().find(QMMessageRowIds::avatar, first)));
    driver().advance(1);
    auto page = top<QMPersonHomePageViewController>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->userID(), "2001");
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);
    auto own = std::dynamic_pointer_cast<QMCommonMessageTableViewCell>(driver().find(QMMessageListIds::list, comments)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(driver().tap(driver().find(QMMessageRowIds::avatar, own)));
    driver().advance(1);
    EXPECT_EQ(top<QMCommonMessageViewController>(), comments);

    api().on(QMAppEndpoints::messageList, FakeApiServer::envelope(1, "", Json::array({listMessage(0, 2, "2005")})));
    auto fans = open(2);
    ASSERT_TRUE(waitFor([&] { return fans->dataArray.size() == 1; }));
    driver().advance(1);
    auto fanRow = std::dynamic_pointer_cast<QMCommonMessageTableViewCell>(driver().find(QMMessageListIds::list, fans)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(driver().tap(driver().find(QMMessageRowIds::name, fanRow)));
    driver().advance(1);
    auto fanPage = top<QMPersonHomePageViewController>();
    ASSERT_TRUE(fanPage);
    EXPECT_EQ(fanPage->userID(), "2005");
}
