// The demo server's teachers through the app's request road: every teacher and call request
// with the parameters the app sends answers status 1 and maps into the model its service names;
// a call made through the pre-check, the kit's call id and the end-of-call report is paid from
// the wallet with a bill, lists in the call records, and its rating shows on the teacher's page;
// bad input is refused and writes nothing.
#include "tests/tools/demo-server/DemoServerFixture.h"

#include "platform/sdk/im/RCIMWire.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVJustalkLoginHandler.h"
#include "src/CommonLib/api/BVUserVideoTalkServer.h"
#include "src/model/QMTeacherCourseListModel.h"
#include "src/model/QMOtherPersonHomePagePersonModel.h"
#include "src/teachers/api/QMActionService.h"
#include "src/teachers/api/QMCallingModels.h"
#include "src/teachers/api/QMForeignerTeacherModel.h"
#include "src/teachers/api/QMTeacherDetailModel.h"
#include "src/teachers/api/QMTeacherCommentsModel.h"
#include "src/teachers/api/QMChattingRecordModel.h"
#include "src/teachers/api/QMDubTeacherModel.h"
#include "src/wallet/api/QMBillRecordModel.h"
#include "src/wallet/QMBillRecordTableViewCell.h"
#include "src/wallet/api/QMWalletAccountModels.h"

#include <algorithm>

namespace {

class DemoTeachersTest : public DemoServerFixture {
protected:
    std::string balance() {
        auto account = call("funds_myAccount", DemoRoad::Post, Json::object(), &QMMyWalletNewModel::table()).data.modelAs<QMMyWalletNewModel>();
        return account ? account->balance : std::string();
    }
};

struct TeacherCase {
    const char* api;
    DemoRoad road;
    Json params;
    const QMModelTable* cls;   // nothing: the screens read the raw reply
};

}  // namespace

// Each request as its screen or the call library sends it (logged in as the first sample user),
// the reply mapped to the class its service names.
TEST_F(DemoTeachersTest, EveryTeacherRequestAnswersWithTheAppsModels) {
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    const std::vector<TeacherCase> cases = {
        {"brivo_teacher_list", DemoRoad::Get, Json{{"start", "0"}, {"rows", "20"}}, &QMForeignerTeacherModel::table()},
        {"brivo_teacher_list", DemoRoad::Get, Json{{"is_online", "1"}, {"q", "Emma"}, {"start", "0"}}, &QMForeignerTeacherModel::table()},
        {"brivo_teacher_detail", DemoRoad::WholeGet, Json{{"tch_id", "2001"}}, &QMTeacherDetailModel::table()},
        {"brivo_comments", DemoRoad::WholeGet, Json{{"tch_id", 2001}, {"start", 0}, {"rows", 10}}, &QMTeacherCommentsModel::table()},
        {"brivo_lesson_muchlesson", DemoRoad::Get, Json{{"tch_id", "2001"}}, &QMTeacherCourseListModel::table()},
        {"voiceTeacher_teacher_list", DemoRoad::Get, Json{{"start", 0}, {"rows", 20}}, &QMDubTeacherModel::table()},
        {"voiceTeacher_teacher_list", DemoRoad::Get, Json{{"start", 0}, {"rows", 20}, {"keyword", "配音"}}, &QMDubTeacherModel::table()},
        {"voiceTeacher_my_teacher", DemoRoad::Get, Json{{"start", 0}, {"rows", 20}}, &QMDubTeacherModel::table()},
        {"voiceTeacher_is_teacher", DemoRoad::WholePost, Json::object(), &QMTeacherStatueRootModel::table()},
        {"voiceTeacher_is_online", DemoRoad::WholePost, Json{{"tch_id", "1003"}}, nullptr},
        {"voiceTeacher_apply_privilege", DemoRoad::Get, Json::object(), nullptr},
        {"free_chat_ten_minutes", DemoRoad::WholePost, Json::object(), &QMActionModel::table()},
        {"brivo_justalksign", DemoRoad::WholePost, Json{{"nonce", "n0nce"}, {"uid", "1001"}, {"identifier", "tm_1001_1001"}},
         &BVAVCloudSignInfoTopModel::table()},
        {"brivo_calls", DemoRoad::Get, Json{{"start", 0}, {"rows", 20}}, &QMForeignChatRecordModel::table()},
        {"voiceTeacher_call_list", DemoRoad::Get, Json{{"start", 0}, {"rows", 20}}, &QMChattingRecordModel::table()},
        {"user_collect", DemoRoad::WholePost, Json{{"tch_id", "2004"}}, &QMBaseRootModel::table()},
        {"voiceTeacher_apply_privilege", DemoRoad::WholePost, Json::object(), nullptr},
        {"brivo_user_chattime", DemoRoad::WholePost, Json{{"tch_id", "2001"}}, &QMCallingTopTimeModle::table()},
        {"voiceTeacher_user_chattime", DemoRoad::WholePost, Json{{"tch_id", "1003"}}, &QMCallingTopTimeModle::table()},
        {"user_callingstart", DemoRoad::WholePost, Json{{"tch_id", "2001"}}, nullptr},
        {"user_callingcancel", DemoRoad::WholePost, Json{{"tch_id", "2001"}}, nullptr},
        {"user_chattingbegin", DemoRoad::WholePost, Json{{"tch_id", "2001"}}, nullptr},
        {"user_chattingend", DemoRoad::WholePost, Json{{"tch_id", "2001"}}, nullptr},
        {"user_sendmsg", DemoRoad::WholePost, Json{{"tch_id", "2001"}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.api) + " " + c.params.dump());
        DemoReply reply = call(c.api, c.road, c.params, c.cls);
        EXPECT_EQ(reply.status, 1) << reply.msg.value_or("");
        if (c.cls) {
            EXPECT_FALSE(reply.data.isMissing()) << "the reply does not map";
            if (reply.data.models) { EXPECT_FALSE(reply.data.models->empty()) << "an empty list"; }
        }
    }
    auto detail = call("brivo_teacher_detail", DemoRoad::WholeGet, Json{{"tch_id", "2001"}}, &QMTeacherDetailModel::table())
                      .data.modelAs<QMTeacherDetailModel>();
    ASSERT_TRUE(detail && detail->dataModel);
    EXPECT_EQ(detail->dataModel->nickname, "Emma Wilson");
    EXPECT_EQ(detail->dataModel->pics.size(), 2u);
    EXPECT_EQ(detail->dataModel->language.size(), 2u);
    EXPECT_EQ(detail->dataModel->star, "4.5");
    EXPECT_EQ(detail->dataModel->comments, 2);
    EXPECT_GT(fetch(detail->dataModel->video), 10000u);
    EXPECT_GT(fetch(detail->dataModel->pics[1]), 500u);
    auto lesson = call("brivo_lesson_muchlesson", DemoRoad::Get, Json{{"tch_id", "2001"}}, &QMTeacherCourseListModel::table())
                      .data.modelAs<QMTeacherCourseListModel>();
    ASSERT_TRUE(lesson);
    EXPECT_EQ(lesson->courseTitle, "Everyday English Conversation");
    auto online = call("voiceTeacher_is_online", DemoRoad::WholePost, Json{{"tch_id", "1003"}});
    EXPECT_EQ(integerValue(jsonAt(jsonAt(online.data.jsonValue(), "data"), "is_online")), 2);
    auto rules = call("voiceTeacher_apply_privilege", DemoRoad::Get, Json::object());
    EXPECT_EQ(integerValue(jsonAt(rules.data.jsonValue(), "need_shows")), 1);
    auto records = call("brivo_calls", DemoRoad::Get, Json{{"start", 0}, {"rows", 20}}, &QMForeignChatRecordModel::table())
                       .data.modelsAs<QMForeignChatRecordModel>();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->teacherNickName, "Emma Wilson");
    EXPECT_EQ(records[0]->teacherStar, "5");
    auto voiceRecords = call("voiceTeacher_call_list", DemoRoad::Get, Json{{"start", 0}, {"rows", 20}}, &QMChattingRecordModel::table())
                            .data.modelsAs<QMChattingRecordModel>();
    ASSERT_EQ(voiceRecords.size(), 1u);
    EXPECT_GT(fetch(voiceRecords[0]->fileAudio), 1000u);
}

// A foreign-teacher call: the pre-check, the kit's call id, the report that settles it from the
// wallet (with a bill), the record, the rating on the teacher's page and the screenshot.
TEST_F(DemoTeachersTest, ACallIsPaidRecordedAndRated) {
    ASSERT_NO_FATAL_FAILURE(logInAs(1));   // Lucy: 12.50 in her wallet
    EXPECT_EQ(balance(), "12.50");
    DemoReply check = call("brivo_check_call", DemoRoad::Post, Json{{"tch_id", "2004"}, {"uc_id", "1002"}}, &QMForeignTeacherCheckModel::table());
    ASSERT_EQ(check.status, 1);
    auto checked = check.data.modelAs<QMForeignTeacherCheckModel>();
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->callStatus, 1);
    EXPECT_EQ(checked->seconds, 6 * 60);   // 12.50 at 2 a minute
    auto id = call("brivo_my_callid", DemoRoad::WholeGet, Json{{"justalkid", "kit-call-1"}}, &BVGetMyCallIdTopModel::table())
                  .data.modelAs<BVGetMyCallIdTopModel>();
    ASSERT_TRUE(id && id->myCallModel);
    const long long cid = id->myCallModel->myCallId;
    ASSERT_GT(cid, 0);
    // Asked again (the library repeats on errors), the same call.
    auto again = call("brivo_my_callid", DemoRoad::WholeGet, Json{{"justalkid", "kit-call-1"}}, &BVGetMyCallIdTopModel::table())
                     .data.modelAs<BVGetMyCallIdTopModel>();
    EXPECT_EQ(again->myCallModel->myCallId, cid);
    // The call has talked for two minutes and a bit.
    ASSERT_TRUE(server_->store().update("UPDATE teacher_calls SET begin_time = begin_time - 115 WHERE id = ?", {cid}));
    auto report = call("brivo_call_info", DemoRoad::WholePost, Json{{"cid", std::to_string(cid)}}, &BVCallEndInfoTopModel::table())
                      .data.modelAs<BVCallEndInfoTopModel>();
    ASSERT_TRUE(report && report->infoModel);
    EXPECT_TRUE(report->infoModel->isComplate());
    // Two minutes and ten seconds ("minutes" counts seconds), billed as three minutes.
    EXPECT_GE(report->infoModel->minutes, 130);
    EXPECT_LT(report->infoModel->minutes, 180);
    EXPECT_DOUBLE_EQ(report->infoModel->amount, 6.0);
    EXPECT_EQ(report->infoModel->nickName, "Sophie Martin");
    EXPECT_EQ(balance(), "6.50");
    // Asked again (the library repeats on errors), the same settled call, paid once.
    auto reportAgain = call("brivo_call_info", DemoRoad::WholePost, Json{{"cid", std::to_string(cid)}}, &BVCallEndInfoTopModel::table())
                           .data.modelAs<BVCallEndInfoTopModel>();
    ASSERT_TRUE(reportAgain && reportAgain->infoModel);
    EXPECT_EQ(reportAgain->infoModel->minutes, report->infoModel->minutes);
    EXPECT_DOUBLE_EQ(reportAgain->infoModel->amount, 6.0);
    EXPECT_EQ(balance(), "6.50");   // settled once
    auto bills = call("funds_myBill", DemoRoad::Get, Json{{"start", 0}, {"rows", 20}}, &QMBillRecordModel::table()).data.modelsAs<QMBillRecordModel>();
    ASSERT_FALSE(bills.empty());
    EXPECT_NE(bills[0]->desc.find("Sophie Martin"), std::string::npos);
    // The call's minutes are a purchase: the bill list draws them with the purchase icon.
    EXPECT_EQ(QMBillRecordTableViewCell::iconNameForType(bills[0]->type), "dubbing_icon_buying");

    auto records = call("brivo_calls", DemoRoad::Get, Json{{"start", 0}, {"rows", 20}}, &QMForeignChatRecordModel::table())
                       .data.modelsAs<QMForeignChatRecordModel>();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0]->cid, cid);
    EXPECT_EQ(records[0]->minutes, report->infoModel->minutes);
    EXPECT_DOUBLE_EQ(records[0]->amount, 6.0);

    // The rating, once.
    const Json rating{{"cid", cid}, {"tch_id", "2004"}, {"content", "Sophie is lovely"}, {"uc_id", "1002"}, {"teach_star", 4}};
    auto rated = call("brivo_add_coments", DemoRoad::WholePost, rating, &QMBaseRootModel::table()).data.modelAs<QMBaseRootModel>();
    ASSERT_TRUE(rated);
    EXPECT_EQ(rated->status, 1);
    EXPECT_EQ(call("brivo_add_coments", DemoRoad::WholePost, rating).status, 0);
    auto reviews = call("brivo_comments", DemoRoad::WholeGet, Json{{"tch_id", 2004}, {"start", 0}, {"rows", 10}}, &QMTeacherCommentsModel::table())
                       .data.modelAs<QMTeacherCommentsModel>();
    ASSERT_TRUE(reviews);
    ASSERT_EQ(reviews->dataModel.size(), 1u);
    EXPECT_EQ(reviews->dataModel[0]->content, "Sophie is lovely");
    auto page = call("brivo_teacher_detail", DemoRoad::WholeGet, Json{{"tch_id", "2004"}}, &QMTeacherDetailModel::table())
                    .data.modelAs<QMTeacherDetailModel>();
    EXPECT_EQ(page->dataModel->star, "4.0");
    EXPECT_EQ(page->dataModel->comments, 1);

    // The rating screen's report page of the teacher.
    DemoReply pages = call("voiceTeacher_report", DemoRoad::Post, Json{{"cid", cid}, {"tch_id", "2004"}});
    ASSERT_EQ(pages.status, 1);
    EXPECT_GT(fetch(stringValue(jsonAt(pages.data.jsonValue(), "report_url"))), 0u);

    // A screenshot of the call, then the record leaves the list.
    const std::string key = upload("shot.png", "screens/1002-" + std::to_string(cid) + ".png");
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(call("brivo_screenPic", DemoRoad::Post, Json{{"uid", "1002"}, {"cid", cid}, {"pic_url", key}}).status, 1);
    EXPECT_EQ(call("brivo_del_call", DemoRoad::Post, Json{{"uc_id", "1002"}, {"cid", std::to_string(cid)}}).status, 1);
    auto after = call("brivo_calls", DemoRoad::Get, Json{{"start", 0}, {"rows", 20}}, &QMForeignChatRecordModel::table())
                     .data.modelsAs<QMForeignChatRecordModel>();
    EXPECT_TRUE(std::none_of(after.begin(), after.end(), [&](const auto& r) { return r->cid == cid; }));
}

// A voice teacher's call lists in the records of both sides; the learner who deletes it loses it
// from his list while the teacher keeps it, and the teacher stays among the learner's teachers.
TEST_F(DemoTeachersTest, AVoiceCallRecordListsForBothSidesUntilOneDeletesIt) {
    auto records = [&] {
        return call("voiceTeacher_call_list", DemoRoad::Get, Json{{"start", 0}, {"rows", 20}}, &QMChattingRecordModel::table())
            .data.modelsAs<QMChattingRecordModel>();
    };
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    auto mine = records();
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0]->cid, 5);
    EXPECT_EQ(mine[0]->teacherId, 1003);
    EXPECT_EQ(mine[0]->minutes, 4 * 60 + 30);   // seconds
    EXPECT_EQ(mine[0]->connectStatus, 2);   // connected and billed
    EXPECT_EQ(mine[0]->fundType, 2);        // the learner paid
    EXPECT_EQ(call("voiceTeacher_deleteCall", DemoRoad::Post, Json{{"cid", 5}}).status, 1);
    EXPECT_TRUE(records().empty());
    auto teachers = call("voiceTeacher_my_teacher", DemoRoad::Get, Json{{"start", 0}, {"rows", 20}}, &QMDubTeacherModel::table())
                        .data.modelsAs<QMDubTeacherModel>();
    ASSERT_EQ(teachers.size(), 1u);
    EXPECT_EQ(teachers[0]->nickname, "配音达人");
    EXPECT_EQ(teachers[0]->onlineStatus, "2");

    // The teacher still sees the call, and is a voice teacher.
    ASSERT_NO_FATAL_FAILURE(logInAs(2));
    auto theirs = records();
    ASSERT_EQ(theirs.size(), 1u);
    EXPECT_EQ(theirs[0]->cid, 5);
    EXPECT_EQ(theirs[0]->uid, 1001);
    EXPECT_EQ(theirs[0]->connectStatus, 2);
    EXPECT_EQ(theirs[0]->fundType, 1);   // the teacher earned it
    auto statue = call("voiceTeacher_is_teacher", DemoRoad::WholePost, Json::object(), &QMTeacherStatueRootModel::table())
                      .data.modelAs<QMTeacherStatueRootModel>();
    ASSERT_TRUE(statue && statue->teacherStatueModel);
    EXPECT_EQ(statue->teacherStatueModel->isTeacher, 1);
}

// The sample user who teaches as a foreign teacher: his person page names the teacher and the
// teacher's page names him back; another user and another teacher name nobody.
TEST_F(DemoTeachersTest, TheTeachingSampleUserAndHisTeacherPageNameEachOther) {
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    struct Case { const char* member; long teacher; };
    for (const auto& c : {Case{"1006", 2004}, Case{"1002", 0}}) {
        SCOPED_TRACE(c.member);
        auto person = call("member_index", DemoRoad::Get, Json{{"member_id", c.member}}, &QMOtherPersonHomePagePersonModel::table())
                          .data.modelAs<QMOtherPersonHomePagePersonModel>();
        ASSERT_TRUE(person);
        EXPECT_EQ(person->teacherId, c.teacher);
    }
    struct Page { const char* teacher; bool personPage; const char* member; };
    for (const auto& c : {Page{"2004", true, "1006"}, Page{"2001", false, "0"}}) {
        SCOPED_TRACE(c.teacher);
        auto detail = call("brivo_teacher_detail", DemoRoad::WholeGet, Json{{"tch_id", c.teacher}}, &QMTeacherDetailModel::table())
                          .data.modelAs<QMTeacherDetailModel>();
        ASSERT_TRUE(detail && detail->dataModel);
        EXPECT_EQ(detail->dataModel->hasPersonPage(), c.personPage);
        EXPECT_EQ(detail->dataModel->tvm_id, c.member);
    }
}

// The voice-teacher road: pre-check, ringing, the teacher coming, answer, balance, end (settled
// once), rating; a call that never rings is cancelled without a charge; the teacher goes offline
// and is called no more.
TEST_F(DemoTeachersTest, AVoiceCallSettlesThroughItsRoad) {
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    auto start = call("voiceTeacher_check_call", DemoRoad::WholePost, Json{{"tch_id", "1003"}, {"uid", "1001"}}, &QMStartCallTopModel::table())
                     .data.modelAs<QMStartCallTopModel>();
    ASSERT_TRUE(start && start->startCallModel);
    EXPECT_EQ(start->status, 1);
    const std::string cid = std::to_string(start->startCallModel->cid);
    EXPECT_EQ(start->startCallModel->tch_id, 1003);
    EXPECT_EQ(start->startCallModel->available_time, 4 * 60);   // 12.50 at 3.00 a minute
    EXPECT_EQ(start->startCallModel->nickName, "配音达人");
    EXPECT_EQ(call("voiceTeacher_call_begin", DemoRoad::WholePost, Json{{"cid", cid}}).status, 1);
    EXPECT_EQ(call("voiceTeacher_tch_come", DemoRoad::WholePost, Json{{"cid", cid}}, &QMStartCallTopModel::table()).status, 1);
    EXPECT_EQ(call("voiceTeacher_if_send", DemoRoad::WholePost, Json{{"cid", cid}}, &QMStartCallTopModel::table()).status, 1);
    EXPECT_EQ(call("voiceTeacher_answer_begin", DemoRoad::WholePost, Json{{"cid", cid}}).status, 1);
    auto busy = call("voiceTeacher_is_online", DemoRoad::WholePost, Json{{"tch_id", "1003"}});
    EXPECT_EQ(integerValue(jsonAt(jsonAt(busy.data.jsonValue(), "data"), "is_online")), 1);
    auto left = call("voiceTeacher_balance", DemoRoad::WholePost, Json{{"cid", cid}});
    EXPECT_EQ(left.status, 1);
    EXPECT_EQ(stringValue(jsonAt(jsonAt(left.data.jsonValue(), "data"), "balance")), "12.50");
    ASSERT_TRUE(server_->store().update("UPDATE teacher_calls SET begin_time = begin_time - 61 WHERE id = ?", {cid}));
    EXPECT_EQ(call("voiceTeacher_answer_end", DemoRoad::WholePost, Json{{"cid", cid}}).status, 1);
    EXPECT_EQ(balance(), "6.50");
    EXPECT_EQ(call("voiceTeacher_answer_end", DemoRoad::WholePost, Json{{"cid", cid}}).status, 0);   // ended already
    EXPECT_EQ(balance(), "6.50");
    auto rated = call("voiceTeacher_add_comments", DemoRoad::WholePost, Json{{"cid", cid}, {"tch_id", "1003"}, {"teach_star", 5}},
                      &QMBaseRootModel::table()).data.modelAs<QMBaseRootModel>();
    ASSERT_TRUE(rated);
    EXPECT_EQ(rated->status, 1);
    // A call that never rings is cancelled without a charge.
    auto second = call("voiceTeacher_check_call", DemoRoad::WholePost, Json{{"tch_id", "1003"}}, &QMStartCallTopModel::table())
                      .data.modelAs<QMStartCallTopModel>();
    ASSERT_TRUE(second && second->startCallModel);
    EXPECT_EQ(call("voiceTeacher_call_cancel", DemoRoad::WholePost, Json{{"cid", std::to_string(second->startCallModel->cid)}}).status, 1);
    EXPECT_EQ(balance(), "6.50");
    auto mine = call("voiceTeacher_call_list", DemoRoad::Get, Json{{"start", 0}, {"rows", 20}}, &QMChattingRecordModel::table())
                    .data.modelsAs<QMChattingRecordModel>();
    auto settled = std::find_if(mine.begin(), mine.end(), [&](const auto& r) { return std::to_string(r->cid) == cid; });
    ASSERT_NE(settled, mine.end());
    EXPECT_GE((*settled)->minutes, 61);   // seconds
    EXPECT_EQ((*settled)->price, "6.00");   // what the call cost
    EXPECT_EQ((*settled)->connectStatus, 2);
    auto cancelled = std::find_if(mine.begin(), mine.end(), [&](const auto& r) { return r->cid == second->startCallModel->cid; });
    ASSERT_NE(cancelled, mine.end());
    EXPECT_EQ((*cancelled)->connectStatus, 0);   // never connected

    // The teacher goes offline, turns the notice off, and the learner's pre-check is refused.
    ASSERT_NO_FATAL_FAILURE(logInAs(2));
    EXPECT_EQ(call("voiceTeacher_tch_online", DemoRoad::WholePost, Json{{"type", 2}}).status, 1);
    EXPECT_EQ(call("voiceTeacher_onlineNotice", DemoRoad::WholePost, Json{{"is_notice", "0"}}).status, 1);
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    auto offline = call("voiceTeacher_check_call", DemoRoad::WholePost, Json{{"tch_id", "1003"}}, &QMStartCallTopModel::table());
    EXPECT_EQ(offline.status, 0);
    ASSERT_TRUE(offline.data.modelAs<QMStartCallTopModel>());
    EXPECT_EQ(offline.data.modelAs<QMStartCallTopModel>()->message, "老师现在不在线");
}

// Refusals: missing and malformed ids, another user's call, a rating out of range, an
// unqualified application. Nothing is written.
TEST_F(DemoTeachersTest, BadInputIsRefusedAndWritesNothing) {
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    const std::vector<std::string> tables = {"teacher_calls", "teacher_ratings", "voice_teachers", "teacher_collects", "call_screenshots"};
    std::vector<long long> before;
    for (const auto& t : tables) before.push_back(rows(t));
    const std::string balanceBefore = balance();
    const std::vector<std::tuple<const char*, DemoRoad, Json, const char*>> cases = {
        {"brivo_teacher_detail", DemoRoad::Get, Json::object(), "缺少老师编号"},
        {"brivo_teacher_detail", DemoRoad::Get, Json{{"tch_id", "2001 OR 1"}}, "缺少老师编号"},
        {"brivo_teacher_detail", DemoRoad::Get, Json{{"tch_id", "9999"}}, "老师不存在"},
        {"brivo_check_call", DemoRoad::Post, Json{{"tch_id", "9999"}}, "老师不存在"},
        {"brivo_check_call", DemoRoad::Post, Json{{"tch_id", "2001"}, {"lesson_id", "3"}}, "请先购买这个课程"},
        {"brivo_call_info", DemoRoad::Post, Json{{"cid", "0"}}, "通话不存在"},
        {"brivo_call_info", DemoRoad::Post, Json{{"cid", "2"}}, "通话不存在"},   // Lucy's call
        {"brivo_my_callid", DemoRoad::Get, Json{{"justalkid", "no-pending-call"}}, "通话不存在"},
        {"brivo_add_coments", DemoRoad::Post, Json{{"cid", "4"}, {"teach_star", 9}}, "请选择评分"},
        {"brivo_add_coments", DemoRoad::Post, Json{{"cid", "1"}, {"teach_star", 5}}, "这次通话已经评价过了"},
        {"brivo_add_coments", DemoRoad::Post, Json{{"cid", "3"}, {"teach_star", 5}}, "通话不存在"},
        {"brivo_del_call", DemoRoad::Post, Json{{"cid", "3"}}, "通话记录不存在"},
        {"voiceTeacher_check_call", DemoRoad::Post, Json{{"tch_id", "1002"}}, "老师现在不在线"},
        {"voiceTeacher_check_call", DemoRoad::Post, Json{{"tch_id", "1001"}}, "不能呼叫自己"},
        {"voiceTeacher_check_call", DemoRoad::Post, Json{{"tch_id", "1003 OR 1"}}, "缺少老师编号"},
        {"voiceTeacher_answer_end", DemoRoad::Post, Json{{"cid", "5"}}, "通话已结束"},
        {"voiceTeacher_balance", DemoRoad::Post, Json{{"cid", "1"}}, "通话不存在"},   // a foreign teacher's call
        {"voiceTeacher_tch_online", DemoRoad::Post, Json{{"type", 1}}, "你还不是配音老师"},
        {"voiceTeacher_onlineNotice", DemoRoad::Post, Json{{"is_notice", "1"}}, "你还不是配音老师"},
        {"voiceTeacher_add", DemoRoad::Post, Json::object(), "配音作品数量不够"},
        {"user_collect", DemoRoad::Post, Json{{"tch_id", "77"}}, "老师不存在"},
        {"brivo_user_chattime", DemoRoad::Post, Json{{"tch_id", "9999"}}, "老师不存在"},
        {"brivo_screenPic", DemoRoad::Post, Json{{"cid", "1"}, {"pic_url", "clips/1/cover.png"}}, "截图尚未上传"},
        {"brivo_justalksign", DemoRoad::Post, Json{{"nonce", "x"}, {"uid", "1002"}, {"identifier", "tm_1002_1002"}}, "账号不匹配"},
    };
    for (const auto& [api, road, params, message] : cases) {
        SCOPED_TRACE(std::string(api) + " " + params.dump());
        DemoReply reply = call(api, road, params);
        EXPECT_EQ(reply.status, 0);
        EXPECT_EQ(reply.msg.value_or(""), message);
    }
    // An offline or busy teacher: the pre-check answers with the reason and makes no call.
    DemoReply busy = call("brivo_check_call", DemoRoad::Post, Json{{"tch_id", "2002"}}, &QMForeignTeacherCheckModel::table());
    EXPECT_EQ(busy.status, 1);
    ASSERT_TRUE(busy.data.modelAs<QMForeignTeacherCheckModel>());
    EXPECT_EQ(busy.data.modelAs<QMForeignTeacherCheckModel>()->callStatus, 3);
    EXPECT_EQ(busy.msg.value_or(""), "老师正在通话中，请稍后再拨");
    for (std::size_t i = 0; i < tables.size(); ++i) EXPECT_EQ(rows(tables[i]), before[i]) << tables[i];
    EXPECT_EQ(balance(), balanceBefore);
}

// A teacher's text chat is blocked for the student once the teacher has put him on his IM
// blacklist, and open again when he takes him off; a teacher id that is no number blocks nobody.
TEST_F(DemoTeachersTest, TheChatBlockFollowsTheTeachersBlacklist) {
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    EXPECT_EQ(call("brivo_blocked", DemoRoad::Post, Json{{"tch_id", "2001"}}).status, 1);
    ASSERT_EQ(RCIMService::blacklist("2001", "1001", 0, nullptr), 0);
    EXPECT_EQ(call("brivo_blocked", DemoRoad::Post, Json{{"tch_id", "2001"}}).status, 0);
    EXPECT_EQ(call("brivo_blocked", DemoRoad::Post, Json{{"tch_id", "2002"}}).status, 1);
    EXPECT_EQ(call("brivo_blocked", DemoRoad::Post, Json{{"tch_id", "2001; DROP TABLE"}}).status, 1);
    ASSERT_EQ(RCIMService::blacklist("2001", "1001", 1, nullptr), 0);
    EXPECT_EQ(call("brivo_blocked", DemoRoad::Post, Json{{"tch_id", "2001"}}).status, 1);
}
