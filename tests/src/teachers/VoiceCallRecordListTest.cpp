// The voice-teacher call records against the fake API server: the rows by call status, viewer
// and fund type, paging, deletion, the read-only conversation and the person pages.
#include "platform/core/Json.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/teacherchat/api/BVChatListModel.h"
#include "src/teacherchat/BVTextChatDetailManager.h"
#include "src/teacherchat/BVTextChatViewController.h"
#include "src/teachers/api/QMChattingRecordModel.h"
#include "src/teachers/records/QMChattingRecordTableViewCell.h"
#include "src/teachers/records/QMChattingRecordViewController.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "tests/src/teachers/TeacherPagesFixture.h"

#include <cmath>

namespace voice_call_record_test {

constexpr long kViewer = 1001;   // the logged-in user

Json voiceRecord(long id, const Json& extra = Json::object()) {
    Json row = {{"id", id}, {"tch_id", 300 + id}, {"uid", kViewer}, {"uc_id", 9000 + id}, {"nickname", "老师" + std::to_string(id)},
                {"avatar", ""}, {"price", "3.00"}, {"fund_type", 2}, {"minutes", 65}, {"create_time", 1500000000},
                {"status", 2}};
    for (const auto& [k, v] : extra.items()) row[k] = v;
    return row;
}

Json voiceRecords(long from, long count) {
    Json rows = Json::array();
    for (long i = from; i < from + count; ++i) rows.push_back(voiceRecord(i));
    return rows;
}

class VoiceCallRecordListTest : public TeacherPagesTest {
protected:
    std::shared_ptr<QMChattingRecordViewController> open(const Json& firstPage) {
        const auto before = api().count(QMTeacherEndpoints::callList);
        api().onEnvelope(QMTeacherEndpoints::callList, 1, "ok", firstPage);
        auto list = push<QMChattingRecordViewController>();
        EXPECT_TRUE(waitForRequest("voiceTeacher_call_list", before + 1));
        driver().runUntilIdle();
        return list;
    }
    std::shared_ptr<QMChattingRecordTableViewCell> row(QMChattingRecordViewController& list, NSInteger index) {
        return std::dynamic_pointer_cast<QMChattingRecordTableViewCell>(
            driver().find(QMCallRecordListIds::table, list.view())->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 0)));
    }
};

TEST_F(VoiceCallRecordListTest, RowsShowStatusOrMoneyByViewerAndFundType) {
    const UIColor red = UIColor_Hex::colorWithHex(0xFC504D), green = UIColor_Hex::colorWithHex(0x2EA457),
                  grey = UIColor_Hex::colorWithHex(0x888888), title = QMStyleSheet::currentStyleSheet()->colorOfListTitle;
    struct Case {
        const char* name;
        Json record;
        std::string duration;
        UIColor durationColour;
        std::string money;   // empty: the money label hidden
        UIColor moneyColour;
        bool disclosure;
    } cases[] = {
        {"missed, viewer taught", voiceRecord(1, {{"status", 0}, {"tch_id", kViewer}, {"uid", 55}, {"minutes", 0}}), "未接电话", red, "",
         red, false},
        {"no answer, viewer learned", voiceRecord(2, {{"status", 1}, {"minutes", 0}}), "对方无应答", grey, "", red, false},
        {"paid", voiceRecord(3, {{"minutes", 3725}, {"price", "12.50"}}), "通话时长：01:02:05", title, "消费￥12.50元", red, true},
        {"earned", voiceRecord(4, {{"fund_type", 1}, {"tch_id", kViewer}}), "通话时长：00:01:05", title, "收入￥3.00元", green, true},
        {"unknown status", voiceRecord(5, {{"status", 7}}), "通话时长：00:01:05", title, "", red, true},
        {"unknown fund type", voiceRecord(6, {{"fund_type", 3}}), "通话时长：00:01:05", title, "", red, true},
    };
    Json rows = Json::array();
    for (const auto& c : cases) rows.push_back(c.record);
    auto list = open(rows);
    screenshot("call_records_voice");
    // Each case once more on one reused row, so a row keeps nothing of what it showed before.
    auto reused = QMChattingRecordTableViewCell::create();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        reused->updateCellInfo(list->items[i]);
        for (const auto& cell : {row(*list, NSInteger(i)), reused}) {
            ASSERT_TRUE(cell);
            EXPECT_EQ(driver().find(QMChattingRecordCellIds::duration, cell)->text(), c.duration);
            EXPECT_EQ(driver().find(QMChattingRecordCellIds::duration, cell)->textColor(), c.durationColour);
            EXPECT_EQ(driver().find(QMChattingRecordCellIds::consume, cell)->isHidden(), c.money.empty());
            if (!c.money.empty()) {
                const auto& money = driver().find(QMChattingRecordCellIds::consume, cell)->attributedText();
                ASSERT_TRUE(money);
                EXPECT_EQ(money->string(), c.money);
                EXPECT_EQ(money->attributesAtIndex(2).foregroundColor, UIColor::blackColor());
                EXPECT_EQ(money->attributesAtIndex(3).foregroundColor, c.moneyColour);
            }
            EXPECT_EQ(cell->accessoryType == UITableViewCellAccessoryType::DisclosureIndicator, c.disclosure);
        }
    }
    EXPECT_EQ(list->tableViewHeightForRowAtIndexPath(*driver().find(QMCallRecordListIds::table, list), NSIndexPath::indexPathForRow(0, 0)), 70);
}

// On the narrowest phone the money of a long call still shows whole beside its duration.
TEST_F(VoiceCallRecordListTest, TheMoneyShowsWholeBesideALongDurationAtEveryWidth) {
    auto list = open(Json::array({voiceRecord(1, {{"minutes", 3725}, {"price", "1234.50"}})}));
    auto model = list->items[0];
    for (const CGFloat width : {320.0, 375.0, 414.0}) {
        SCOPED_TRACE(width);
        auto cell = QMChattingRecordTableViewCell::create();
        cell->updateCellInfo(model);
        cell->setFrame({0, 0, width, 70});
        cell->layoutIfNeeded();
        const auto money = driver().find(QMChattingRecordCellIds::consume, cell);
        const auto duration = driver().find(QMChattingRecordCellIds::duration, cell);
        EXPECT_GE(money->frame().size.width, std::ceil(money->intrinsicContentSize().width));
        EXPECT_GE(duration->frame().size.width, std::ceil(duration->intrinsicContentSize().width));
        EXPECT_GE(money->frame().origin.x, CGRectGetMaxX(duration->frame()));
    }
}

TEST_F(VoiceCallRecordListTest, ATapOpensTheReadOnlyConversationWithTheOtherParty) {
    auto list = open(Json::array({voiceRecord(1), voiceRecord(2, {{"fund_type", 1}, {"tch_id", kViewer}, {"uid", 55}})}));
    struct Case {
        NSInteger row;
        const char* target;
    } cases[] = {{0, "301"}, {1, "55"}};
    for (const auto& c : cases) {
        driver().find(QMCallRecordListIds::table, list)->userSelectRow(NSIndexPath::indexPathForRow(c.row, 0));
        driver().advance(1);
        auto chat = top<BVTextChatViewController>();
        ASSERT_TRUE(chat) << c.row;
        EXPECT_EQ(chat->chatRoomModel()->targetUId, std::string(c.target));
        EXPECT_EQ(chat->chatRoomModel()->targetUcid, std::to_string(9001 + c.row));
        EXPECT_EQ(chat->chatRoomModel()->targetNickname, "老师" + std::to_string(c.row + 1));
        EXPECT_EQ(chat->chatRoomModel()->myUId, std::string("1001"));
        EXPECT_TRUE(chat->hideRightButton);
        EXPECT_TRUE(chat->textChatDetailManager()->isChaneseTeacher);
        navigation()->popViewControllerAnimated(false);
        driver().advance(1);
        EXPECT_FALSE(driver().find(QMCallRecordListIds::table, list)->indexPathForSelectedRow());
    }
}

TEST_F(VoiceCallRecordListTest, APortraitOpensTheOtherPartysPage) {
    auto list = open(Json::array({voiceRecord(1), voiceRecord(2, {{"tch_id", kViewer}, {"uid", 55}})}));
    struct Case {
        NSInteger row;
        const char* user;
    } cases[] = {{0, "301"}, {1, "55"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(driver().tap(row(*list, c.row)->iconImageView));
        driver().advance(1);
        auto page = top<QMPersonHomePageViewController>();
        ASSERT_TRUE(page) << c.row;
        EXPECT_EQ(page->userID(), c.user);
        navigation()->popViewControllerAnimated(false);
        driver().advance(1);
    }
}

TEST_F(VoiceCallRecordListTest, PagesLikeTheForeignListAndEmptyStates) {
    api().onEnvelope(QMTeacherEndpoints::callList, 1, "ok", Json::array());
    auto empty = push<QMChattingRecordViewController>();
    ASSERT_TRUE(waitForRequest("voiceTeacher_call_list"));
    driver().runUntilIdle();
    ASSERT_TRUE(shownLoading(empty));
    EXPECT_EQ(shownLoading(empty)->status, QMLoadingView::kStatusEmpty);
    EXPECT_TRUE(empty->refreshFooter->isHidden());
    navigation()->popViewControllerAnimated(false);
    driver().runUntilIdle();

    auto list = open(voiceRecords(1, 20));
    ASSERT_TRUE(waitForRequest("voiceTeacher_call_list", 2));
    EXPECT_FALSE(list->refreshFooter->isHidden());
    EXPECT_NE(list->refreshFooter->state(), RefreshFooterState::NoMoreData);
    api().onEnvelope(QMTeacherEndpoints::callList, 1, "ok", voiceRecords(21, 4));
    list->refreshFooter->beginRefreshing();
    ASSERT_TRUE(waitForRequest("voiceTeacher_call_list", 3));
    driver().runUntilIdle();
    EXPECT_EQ(api().last(QMTeacherEndpoints::callList).query("start"), "20");
    EXPECT_EQ(api().last(QMTeacherEndpoints::callList).query("rows"), "20");
    EXPECT_EQ(list->items.size(), 24u);
    EXPECT_EQ(list->refreshFooter->state(), RefreshFooterState::NoMoreData);

    // A refresh without records keeps the rows; one with records replaces them.
    api().onEnvelope(QMTeacherEndpoints::callList, 1, "ok", Json::array());
    list->refreshHeader->beginRefreshing();
    ASSERT_TRUE(waitForRequest("voiceTeacher_call_list", 4));
    driver().runUntilIdle();
    EXPECT_EQ(list->items.size(), 24u);
    EXPECT_FALSE(shownLoading(list));
    api().onEnvelope(QMTeacherEndpoints::callList, 1, "ok", voiceRecords(50, 2));
    list->refreshHeader->beginRefreshing();
    ASSERT_TRUE(waitForRequest("voiceTeacher_call_list", 5));
    driver().runUntilIdle();
    EXPECT_EQ(api().last(QMTeacherEndpoints::callList).query("start"), "0");
    ASSERT_EQ(list->items.size(), 2u);
    EXPECT_EQ(list->items[0]->cid, 50);
}

TEST_F(VoiceCallRecordListTest, SwipingDeletesByTheRecordsId) {
    auto list = open(voiceRecords(1, 3));
    api().onEnvelope(QMTeacherEndpoints::deleteCall, 1, "ok");
    driver().swipe(row(*list, 1), UISwipeGestureRecognizerDirectionLeft);
    driver().advance(0.5);
    ASSERT_TRUE(driver().tapText("Delete"));
    ASSERT_TRUE(waitForRequest("voiceTeacher_deleteCall"));
    driver().runUntilIdle();
    const auto sent = api().last(QMTeacherEndpoints::deleteCall);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.param("cid"), "2");
    ASSERT_EQ(list->items.size(), 2u);
    EXPECT_EQ(list->items[1]->cid, 3);
}

}  // namespace voice_call_record_test
