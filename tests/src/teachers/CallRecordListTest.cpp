// The foreign-teacher call records against the fake API server: first load, paging, refresh,
// HUDs, the rows, swipe deletion and the teacher's page from a portrait.
#include "platform/core/Json.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMCommonTool.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/net/QMLoginUser.h"
#include "src/teachers/foreign/BVForeignTeacherInfoViewController.h"
#include "src/teachers/api/QMForeignerTeacherModel.h"
#include "src/teachers/api/QMChattingRecordModel.h"
#include "src/teachers/records/QMForeignChatRecordViewController.h"
#include "src/teachers/records/QMForeignTableViewCell.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "tests/src/teachers/TeacherPagesFixture.h"

namespace call_record_list_test {

Json foreignRecord(long id, const Json& extra = Json::object()) {
    Json row = {{"id", id}, {"tch_id", 700 + id}, {"tch_nickname", "Teacher " + std::to_string(id)}, {"tch_avatar", ""},
                {"minutes", 60 * id + 5}, {"create_time", 1500000000 + id}, {"amount", 1.5 * double(id)},
                {"tch_comment", ""}, {"status", 1}};
    for (const auto& [k, v] : extra.items()) row[k] = v;
    return row;
}

Json foreignRecords(long from, long count) {
    Json rows = Json::array();
    for (long i = from; i < from + count; ++i) rows.push_back(foreignRecord(i));
    return rows;
}

std::vector<long> cidsOf(const QMForeignChatRecordViewController& list) {
    std::vector<long> ids;
    for (const auto& r : list.chatArrays) ids.push_back(r->cid);
    return ids;
}

class CallRecordListTest : public TeacherPagesTest {
protected:
    std::shared_ptr<QMForeignChatRecordViewController> open(const Json& firstPage) {
        api().onEnvelope(QMTeacherEndpoints::foreignCalls, 1, "ok", firstPage);
        return openAsCentre();
    }
    // Pushed as the personal centre pushes it.
    std::shared_ptr<QMForeignChatRecordViewController> openAsCentre() {
        auto list = std::make_shared<QMForeignChatRecordViewController>();
        list->setTitle("通话记录");
        const std::size_t before = api().count(QMTeacherEndpoints::foreignCalls);
        pushScreen(list);
        EXPECT_TRUE(waitForRequest("brivo_calls", before + 1));
        driver().runUntilIdle();
        return list;
    }
    void answered(std::size_t count) {
        EXPECT_TRUE(waitForRequest("brivo_calls", count));
        driver().runUntilIdle();
    }
    std::shared_ptr<QMForeignTableViewCell> row(QMForeignChatRecordViewController& list, NSInteger index) {
        return std::dynamic_pointer_cast<QMForeignTableViewCell>(
            driver().find(QMCallRecordListIds::table, list.view())->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 0)));
    }
    void swipeDelete(QMForeignChatRecordViewController& list, NSInteger index) {
        driver().swipe(row(list, index), UISwipeGestureRecognizerDirectionLeft);
        driver().advance(0.5);
        ASSERT_TRUE(driver().tapText("Delete"));   // the platform's own delete button
    }
};

TEST_F(CallRecordListTest, AFailedFirstLoadOffersRetryAndAnEmptyOneShowsTheEmptyState) {
    api().fail(QMTeacherEndpoints::foreignCalls);
    auto list = openAsCentre();
    EXPECT_EQ(list->title(), "通话记录");
    ASSERT_TRUE(shownLoading(list));
    EXPECT_EQ(shownLoading(list)->status, QMLoadingView::kStatusFailed);

    api().clearFaults(QMTeacherEndpoints::foreignCalls);
    api().onEnvelope(QMTeacherEndpoints::foreignCalls, 0, "refused");
    shownLoading(list)->clickButtonBlock(nullptr);
    answered(2);
    ASSERT_TRUE(shownLoading(list));
    EXPECT_EQ(shownLoading(list)->status, QMLoadingView::kStatusFailed);

    api().onEnvelope(QMTeacherEndpoints::foreignCalls, 1, "ok", Json::array());
    shownLoading(list)->clickButtonBlock(nullptr);
    answered(3);
    ASSERT_TRUE(shownLoading(list));
    EXPECT_EQ(shownLoading(list)->status, QMLoadingView::kStatusEmpty);

    api().onEnvelope(QMTeacherEndpoints::foreignCalls, 1, "ok", foreignRecords(1, 3));
    shownLoading(list)->clickButtonBlock(nullptr);
    answered(4);
    EXPECT_FALSE(shownLoading(list));
    EXPECT_EQ(driver().find(QMCallRecordListIds::table, list)->numberOfRowsInSection(0), 3);
}

TEST_F(CallRecordListTest, PagesOfTwentyLoadMoreFromTheRecordsHeldAndARefreshReplacesThem) {
    {
        auto shortList = open(foreignRecords(1, 7));
        EXPECT_EQ(shortList->chatArrays.size(), 7u);
        EXPECT_EQ(shortList->refreshFooter->state(), RefreshFooterState::NoMoreData);
        navigation()->popViewControllerAnimated(false);
        driver().runUntilIdle();
    }
    auto list = open(foreignRecords(1, 20));
    EXPECT_NE(list->refreshFooter->state(), RefreshFooterState::NoMoreData);
    auto first = api().last(QMTeacherEndpoints::foreignCalls);
    EXPECT_EQ(first.method, "GET");
    EXPECT_EQ(first.query("start"), "0");
    EXPECT_EQ(first.query("rows"), "20");

    std::size_t asked = api().count(QMTeacherEndpoints::foreignCalls);
    api().onEnvelope(QMTeacherEndpoints::foreignCalls, 1, "ok", foreignRecords(21, 5));
    list->refreshFooter->beginRefreshing();
    answered(++asked);
    EXPECT_EQ(api().last(QMTeacherEndpoints::foreignCalls).query("start"), "20");
    ASSERT_EQ(list->chatArrays.size(), 25u);
    EXPECT_EQ(list->chatArrays[20]->cid, 21);
    EXPECT_EQ(list->refreshFooter->state(), RefreshFooterState::NoMoreData);

    // A refresh starts again from 0, replaces what was held and clears the footer's end.
    api().onEnvelope(QMTeacherEndpoints::foreignCalls, 1, "ok", foreignRecords(101, 20));
    list->refreshHeader->beginRefreshing();
    answered(++asked);
    EXPECT_EQ(api().last(QMTeacherEndpoints::foreignCalls).query("start"), "0");
    ASSERT_EQ(list->chatArrays.size(), 20u);
    EXPECT_EQ(list->chatArrays.front()->cid, 101);
    EXPECT_NE(list->refreshFooter->state(), RefreshFooterState::NoMoreData);
    EXPECT_FALSE(list->refreshHeader->isRefreshing());

    // Refused and failed later loads show a hint and keep the rows.
    api().onEnvelope(QMTeacherEndpoints::foreignCalls, 0, "服务器忙");
    list->refreshHeader->beginRefreshing();
    answered(++asked);
    EXPECT_TRUE(driver().findText("服务器忙"));
    driver().advance(2.5);
    api().fail(QMTeacherEndpoints::foreignCalls);
    list->refreshFooter->beginRefreshing();
    answered(++asked);
    EXPECT_TRUE(driver().findText(QMLocalization::stringForKey("network_error")));
    EXPECT_EQ(list->chatArrays.size(), 20u);
    EXPECT_FALSE(shownLoading(list));
}

TEST_F(CallRecordListTest, RowsShowDurationStatusAmountAndComment) {
    const std::string twoLines = "A very kind learner who spoke a lot and asked many good questions about the lesson today.";
    auto list = open(Json::array({foreignRecord(1, {{"minutes", 0}, {"status", -1}, {"amount", 0}}),
                                  foreignRecord(2, {{"minutes", 0}, {"status", 0}}),
                                  foreignRecord(3, {{"minutes", 61}, {"tch_comment", twoLines}}),
                                  foreignRecord(4, {{"minutes", 3725}, {"amount", 12.345}})}));
    auto css = QMStyleSheet::currentStyleSheet();
    struct Case {
        NSInteger row;
        const char* duration;
        bool subtitleColour;
        const char* spend;
    } cases[] = {{0, "未接通", true, "消费0.00元"},
                 {1, "通话时长：00:00:00", true, "消费3.00元"},
                 {2, "通话时长：00:01:01", false, "消费4.50元"},
                 {3, "通话时长：01:02:05", false, "消费12.35元"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        auto cell = row(*list, c.row);
        ASSERT_TRUE(cell);
        EXPECT_EQ(driver().find(QMForeignRecordCellIds::duration, cell)->text(), c.duration);
        EXPECT_EQ(driver().find(QMForeignRecordCellIds::duration, cell)->textColor(), c.subtitleColour ? css->colorOfListSubtitle : css->colorOfListTitle);
        EXPECT_EQ(driver().find(QMForeignRecordCellIds::spend, cell)->text(), c.spend);
        EXPECT_EQ(driver().find(QMForeignRecordCellIds::name, cell)->text(), "Teacher " + std::to_string(c.row + 1));
        EXPECT_EQ(driver().find(QMForeignRecordCellIds::date, cell)->text(), "2017-07-14 10:40");
    }
    // Row heights: 70 without a comment, 70 + 15 + the comment's height with one.
    const CGFloat commentHeight = QMCommonTool::getRectwithString(twoLines, 14, QMUtils::GetScreeWidth() - 89).size.height;
    EXPECT_GT(commentHeight, 20);
    EXPECT_EQ(list->tableViewHeightForRowAtIndexPath(*driver().find(QMCallRecordListIds::table, list), NSIndexPath::indexPathForRow(0, 0)), 70);
    EXPECT_EQ(list->tableViewHeightForRowAtIndexPath(*driver().find(QMCallRecordListIds::table, list), NSIndexPath::indexPathForRow(2, 0)), 85 + commentHeight);
    EXPECT_EQ(driver().find(QMForeignRecordCellIds::comment, row(*list, 2))->text(), twoLines);
    screenshot("call_records_foreign");

    // A reused row that showed an unconnected call shows a connected one in the title colour.
    auto reused = QMForeignTableViewCell::create();
    reused->setChatRecordModel(list->chatArrays[0]);
    reused->setChatRecordModel(list->chatArrays[2]);
    EXPECT_EQ(driver().find(QMForeignRecordCellIds::duration, reused)->text(), "通话时长：00:01:01");
    EXPECT_EQ(driver().find(QMForeignRecordCellIds::duration, reused)->textColor(), css->colorOfListTitle);
}

TEST_F(CallRecordListTest, SwipingDeletesTheRecordItCameFrom) {
    auto list = open(foreignRecords(1, 5));
    api().onEnvelope(QMTeacherEndpoints::deleteForeignCall, 1, "ok");
    swipeDelete(*list, 2);
    EXPECT_TRUE(waitForRequest("brivo_del_call"));
    driver().runUntilIdle();
    const auto sent = api().last(QMTeacherEndpoints::deleteForeignCall);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.param("cid"), "3");
    EXPECT_EQ(sent.param("uc_id"), QMLoginUser::commonUId().value_or(""));
    EXPECT_EQ(cidsOf(*list), (std::vector<long>{1, 2, 4, 5}));
    EXPECT_EQ(driver().find(QMCallRecordListIds::table, list)->numberOfRowsInSection(0), 4);

    api().onEnvelope(QMTeacherEndpoints::deleteForeignCall, 0, "no");
    swipeDelete(*list, 0);
    EXPECT_TRUE(waitForRequest("brivo_del_call", 2));
    driver().runUntilIdle();
    EXPECT_TRUE(driver().findText("请求删除通话记录出错"));
    driver().advance(2.5);
    api().fail(QMTeacherEndpoints::deleteForeignCall);
    swipeDelete(*list, 0);
    EXPECT_TRUE(waitForRequest("brivo_del_call", 3));
    driver().runUntilIdle();
    EXPECT_TRUE(driver().findText(QMLocalization::stringForKey("network_error")));
    EXPECT_EQ(cidsOf(*list), (std::vector<long>{1, 2, 4, 5}));
}

TEST_F(CallRecordListTest, ARefreshLandingDuringADeleteKeepsTheOtherRecords) {
    auto list = open(foreignRecords(1, 5));
    api().hold(QMTeacherEndpoints::deleteForeignCall);
    api().onEnvelope(QMTeacherEndpoints::deleteForeignCall, 1, "ok");
    swipeDelete(*list, 2);   // record 3
    ASSERT_TRUE(waitForRequest("brivo_del_call"));
    // Meanwhile a refresh puts two newer records in front.
    api().onEnvelope(QMTeacherEndpoints::foreignCalls, 1, "ok", Json::array({foreignRecord(9), foreignRecord(8), foreignRecord(1),
                                                          foreignRecord(2), foreignRecord(3), foreignRecord(4)}));
    list->requestChatRecordInfoWithType(QMForeignChatRecordViewController::kRefresh);
    answered(2);
    EXPECT_EQ(cidsOf(*list), (std::vector<long>{9, 8, 1, 2, 3, 4}));
    api().release(QMTeacherEndpoints::deleteForeignCall);
    driver().runUntilIdle();
    ASSERT_TRUE(runUntil([&] { return list->chatArrays.size() == 5; }));
    EXPECT_EQ(cidsOf(*list), (std::vector<long>{9, 8, 1, 2, 4}));
}

TEST_F(CallRecordListTest, APortraitOpensTheTeachersPageAndTheTabBarsStayHidden) {
    api().onEnvelope(QMTeacherEndpoints::teacherDetail, 0, "later");
    auto list = open(foreignRecords(1, 3));
    if (auto tabs = list->tabBarController()) { EXPECT_TRUE(tabs->tabBar()->isHidden()); }
    ASSERT_TRUE(driver().tap(row(*list, 1)->avatarImageView));
    driver().advance(1);
    auto page = top<BVForeignTeacherInfoViewController>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->teacherId, 702);
    ASSERT_TRUE(page->foreignerTeacherModel);
    EXPECT_EQ(page->foreignerTeacherModel->teacherId, 702);
    EXPECT_EQ(page->foreignerTeacherModel->nickName, "Teacher 2");
    // A tap on the row elsewhere opens nothing.
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);
    ASSERT_TRUE(driver().tap(row(*list, 0)->spendLabel));
    driver().advance(1);
    EXPECT_EQ(topScreen(), list);
}

TEST_F(CallRecordListTest, AReplyAfterThePageClosedChangesNothing) {
    api().onEnvelope(QMTeacherEndpoints::foreignCalls, 1, "ok", foreignRecords(1, 3));
    api().hold(QMTeacherEndpoints::foreignCalls);
    std::weak_ptr<QMForeignChatRecordViewController> weak;
    {
        auto list = std::make_shared<QMForeignChatRecordViewController>();
        weak = list;
        pushScreen(list);
        ASSERT_TRUE(waitForRequest("brivo_calls"));
        navigation()->popViewControllerAnimated(false);
        driver().runUntilIdle();
    }
    api().release(QMTeacherEndpoints::foreignCalls);
    driver().advance(1);
    EXPECT_TRUE(weak.expired());
}

}  // namespace call_record_list_test
