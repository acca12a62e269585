// The teacher-call requests: the pre-checks' parameters in the order they go, the learner's
// common id put under "uc_id", each operation's API and parameters, the replies mapped to their
// models (raw data when the server refuses), and the free-minutes reply.
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/net/QMLoginUser.h"
#include "src/teachers/api/BVCallingServer.h"
#include "src/teachers/api/QMActionService.h"
#include "src/teachers/api/QMCallingModels.h"
#include "src/teachers/api/QMCallingServer.h"
#include "src/teachers/api/QMChattingRecordService.h"
#include "src/teachers/api/QMQueryChattingBalanceService.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "tests/support/app/ServiceTest.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

class CallServiceTest : public ServiceTest {
protected:
    std::shared_ptr<QMCallingServer> server = std::make_shared<QMCallingServer>();
    std::shared_ptr<BVCallingServer> oldServer = std::make_shared<BVCallingServer>();

    // Runs a whole-reply operation and waits for either callback.
    template <class Call> bool runWhole(Call call) {
        bool done = false;
        call([&] { done = true; });
        return runUntil([&] { return done; });
    }
};

// Every caller's parameters in the order the screens give them, the learner's common id last;
// the keys a caller does not give are not sent.
TEST_F(CallServiceTest, ThePreCheckSendsItsCallersParametersAndTheLearnersCommonIdUnderUcId) {
    using Params = QMTeacherEndpoints::ForeignCheckCallParams;
    struct Case {
        const char* caller;
        Params params;
        std::vector<std::pair<std::string, std::string>> sent;
    };
    const std::vector<Case> cases = {
        {"teacher page or text chat", Params{.teacherId = "88"}, {{"tch_id", "88"}, {"uc_id", "77"}}},
        {"lesson", Params{.teacherId = "88", .lessonId = 5}, {{"tch_id", "88"}, {"lesson_id", "5"}, {"uc_id", "77"}}},
        {"recharge during a call", Params{.type = "1", .teacherId = "88"}, {{"type", "1"}, {"tch_id", "88"}, {"uc_id", "77"}}},
    };
    api().onEnvelope(QMTeacherEndpoints::foreignCheckCall, 1, "ok", Json{{"seconds", 300}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caller);
        std::vector<std::pair<std::string, std::string>> own;
        Params filled = c.params;
        filled.ucId = "77";
        const Json written = QMParams::json(filled);
        for (const auto& [key, value] : written.items()) own.emplace_back(key, stringValue(value));
        EXPECT_EQ(own, c.sent);
        sendTyped([&](auto ok, auto no) { server->postForeignTeachercallingCheckAll(c.params, ok, no); });
        const auto request = api().last(QMTeacherEndpoints::foreignCheckCall);
        for (const auto& [key, value] : c.sent) EXPECT_EQ(request.param(key), value) << key;
        for (const char* optional : {"type", "lesson_id"}) {
            const bool given = std::any_of(c.sent.begin(), c.sent.end(), [&](const auto& item) { return item.first == optional; });
            EXPECT_EQ(request.hasParam(optional), given) << optional;
        }
    }
    EXPECT_EQ(QMCallingServer::commonUserIdOrZero(), "77");
    QMLoginUser::setCommonUId(nullptr);
    EXPECT_EQ(QMCallingServer::commonUserIdOrZero(), "0");
}

TEST_F(CallServiceTest, TheForeignPreCheckMapsItsDataOnStatusOneAndHandsRawDataOtherwise) {
    api().onEnvelope(QMTeacherEndpoints::foreignCheckCall, 1, "ok",
                     Json{{"seconds", 299}, {"call_status", 1}, {"is_attend", 1}, {"price", 12.5}, {"level_name", "A"}, {"is_collect", "1"}});
    auto out = sendTyped([&](auto ok, auto no) { server->postForeignTeachercallingCheckAll({.teacherId = "88"}, ok, no); });
    auto model = out.data.modelAs<QMForeignTeacherCheckModel>();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->seconds, 299);
    EXPECT_EQ(model->callStatus, 1);
    EXPECT_EQ(model->isAttend, 1);
    EXPECT_EQ(model->price, "12.5");
    EXPECT_EQ(model->level_name, "A");
    EXPECT_EQ(model->is_collect, "1");

    api().onEnvelope(QMTeacherEndpoints::foreignCheckCall, 0, "老师不在线", Json{{"seconds", 5}});
    out = sendTyped([&](auto ok, auto no) { server->postForeignTeachercallingCheckAll({.teacherId = "88"}, ok, no); });
    EXPECT_EQ(out.status, 0);
    EXPECT_FALSE(out.data.model);
    EXPECT_EQ(out.data.jsonValue(), (Json{{"seconds", 5}}));
}

// Every other call operation posts its own API with the caller's parameters, the common
// parameters beside them, and hands its callbacks the reply.
TEST_F(CallServiceTest, EveryCallOperationPostsItsApiWithTheCallersParameters) {
    const QMTeacherEndpoints::CallParams call{"31"};
    const QMTeacherEndpoints::TeacherParams teacher{"88"};
    struct Operation {
        const char* api;
        const char* key;   // the caller's parameter
        const char* value;
        std::function<void(Sink, Sink)> send;
    };
    const std::vector<Operation> operations = {
        {"voiceTeacher_call_begin", "cid", "31", [&](auto ok, auto no) { server->postCallingStart(call, ok, no); }},
        {"voiceTeacher_call_cancel", "cid", "31", [&](auto ok, auto no) { server->postCallingCancel(call, ok, no); }},
        {"voiceTeacher_answer_begin", "cid", "31", [&](auto ok, auto no) { server->postTalkingBegin(call, ok, no); }},
        {"voiceTeacher_answer_end", "cid", "31", [&](auto ok, auto no) { server->postTalkingEnd(call, ok, no); }},
        {"voiceTeacher_tch_come", "cid", "31", [&](auto ok, auto no) { server->postIsTeacherComing(call, ok, no); }},
        {"voiceTeacher_if_send", "cid", "31", [&](auto ok, auto no) { server->postIsVoiceTeacherIfSend(call, ok, no); }},
        {"brivo_call_info", "cid", "31", [&](auto ok, auto no) { server->PostForeignTeacherEndInfo(call, ok, no); }},
        {"voiceTeacher_balance", "cid", "31",
         [&](auto ok, auto no) { QMQueryChattingBalanceService().queryChattingBalanceWithCid("31", ok, no); }},
        {"user_callingstart", "tch_id", "88", [&](auto ok, auto no) { oldServer->postCallingStart(teacher, ok, no); }},
        {"user_callingcancel", "tch_id", "88", [&](auto ok, auto no) { oldServer->postCallingCancel(teacher, ok, no); }},
        {"brivo_user_chattime", "tch_id", "88", [&](auto ok, auto no) { oldServer->postForeignCallingChattime(teacher, ok, no); }},
        {"voiceTeacher_user_chattime", "tch_id", "88",
         [&](auto ok, auto no) { oldServer->postChineseCallingChattime(teacher, ok, no); }},
        {"user_chattingbegin", "tch_id", "88", [&](auto ok, auto no) { oldServer->postChatingBegin(teacher, ok, no); }},
        {"user_chattingend", "tch_id", "88", [&](auto ok, auto no) { oldServer->postChatingEnd(teacher, ok, no); }},
        {"user_sendmsg", "tch_id", "88", [&](auto ok, auto no) { oldServer->postSendMsgToTeacher(teacher, ok, no); }},
    };
    for (const auto& op : operations) {
        SCOPED_TRACE(op.api);
        api().onEnvelope(op.api, 1, "ok", Json::object());
        auto out = sendTyped(op.send);
        EXPECT_FALSE(out.failed);
        EXPECT_EQ(out.status, 1);
        const auto r = api().last(op.api);
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.param(op.key), op.value);
        EXPECT_EQ(r.param("uid"), "1001");   // the common parameters
        EXPECT_TRUE(r.hasParam("sign"));
    }
}

// A refused voice call step still reaches the success callback with the server's status and
// message; a failed request reaches the failure callback.
TEST_F(CallServiceTest, ARefusedStepReachesSuccessAndAFailedOneFailure) {
    api().on(QMTeacherEndpoints::answerEnd, Json{{"status", 0}, {"msg", "通话已结束"}});
    auto refused = sendTyped([&](auto ok, auto no) { server->postTalkingEnd({"5"}, ok, no); });
    EXPECT_FALSE(refused.failed);
    EXPECT_EQ(refused.status, 0);
    EXPECT_EQ(refused.reply.msg, "通话已结束");
    api().fail(QMTeacherEndpoints::callBegin, 500);
    auto failed = sendTyped([&](auto ok, auto no) { server->postCallingStart({"5"}, ok, no); });
    EXPECT_TRUE(failed.failed);
}

// The voice pre-check sends the teacher and the learner's id and token as the callers give them,
// and the learner's common id under "uc_id".
TEST_F(CallServiceTest, TheVoicePreCheckSendsTheLearnersCommonIdUnderUcId) {
    api().on(QMTeacherEndpoints::checkCall, Json{{"status", 1}, {"msg", "ok"}, {"data", {{"cid", 3}}}});
    const QMTeacherEndpoints::VoiceCheckCallParams params{.teacherId = "88", .uid = "1001", .authToken = "tok"};
    std::vector<std::pair<std::string, std::string>> order;
    auto filled = params;
    filled.ucId = "77";
    const Json written = QMParams::json(filled);
    for (const auto& [key, value] : written.items()) order.emplace_back(key, stringValue(value));
    EXPECT_EQ(order, (std::vector<std::pair<std::string, std::string>>{{"tch_id", "88"}, {"uid", "1001"}, {"auth_token", "tok"}, {"uc_id", "77"}}));
    sendTyped([&](auto ok, auto no) { server->postcallingCheckAll(params, ok, no); });
    auto sent = api().last(QMTeacherEndpoints::checkCall);
    EXPECT_EQ(sent.param("tch_id"), "88");
    EXPECT_EQ(sent.param("uc_id"), "77");
    // A caller's own "uc_id" is not sent: the learner's stands in its place.
    sendTyped([&](auto ok, auto no) { server->postcallingCheckAll({.teacherId = "88", .uid = "1001"}, ok, no); });
    EXPECT_EQ(api().last(QMTeacherEndpoints::checkCall).param("uc_id"), "77");
    EXPECT_FALSE(api().last(QMTeacherEndpoints::checkCall).hasParam("auth_token") &&
                 api().last(QMTeacherEndpoints::checkCall).param("auth_token") == "tok");
}

// Without a common user id both pre-checks still send "uc_id", as "0"; another request whose
// caller writes "uc_id" sends none then, as the common parameters always did.
TEST_F(CallServiceTest, WithoutACommonUserIdThePreChecksSendZeroUnderUcId) {
    api().on(QMTeacherEndpoints::checkCall, Json{{"status", 1}, {"msg", "ok"}, {"data", {{"cid", 3}}}});
    api().onEnvelope(QMTeacherEndpoints::foreignCheckCall, 1, "ok", Json{{"seconds", 300}});
    api().onEnvelope(QMTeacherEndpoints::deleteForeignCall, 1, "ok", Json::object());
    QMLoginUser::setCommonUId(nullptr);
    sendTyped([&](auto ok, auto no) { server->postcallingCheckAll({.teacherId = "88"}, ok, no); });
    sendTyped([&](auto ok, auto no) { server->postForeignTeachercallingCheckAll({.teacherId = "88", .lessonId = 5}, ok, no); });
    QMChattingRecordService records;
    sendTyped([&](auto ok, auto no) { records.deleteForeignChattingRecordWithParams({.ucId = 9055, .cid = "7"}, ok, no); });
    for (const char* name : {"voiceTeacher_check_call", "brivo_check_call"}) {
        SCOPED_TRACE(name);
        const auto sent = api().last(name);
        ASSERT_TRUE(sent.hasParam("uc_id"));
        EXPECT_EQ(sent.param("uc_id"), "0");
        EXPECT_EQ(sent.param("tch_id"), "88");
    }
    EXPECT_FALSE(api().last(QMTeacherEndpoints::deleteForeignCall).hasParam("uc_id"));
    EXPECT_EQ(api().last(QMTeacherEndpoints::deleteForeignCall).param("cid"), "7");
    // Signed in again: the store's id goes out, the caller's "0" gives way to it.
    QMLoginUser::setCommonUId(Json("77"));
    sendTyped([&](auto ok, auto no) { server->postForeignTeachercallingCheckAll({.teacherId = "88"}, ok, no); });
    EXPECT_EQ(api().last(QMTeacherEndpoints::foreignCheckCall).param("uc_id"), "77");
}

TEST_F(CallServiceTest, WholeRepliesMapToTheirTopModels) {
    api().on(QMTeacherEndpoints::checkCall,
             Json{{"status", 1}, {"msg", "ok"},
                  {"data", {{"cid", 9}, {"tch_id", 88}, {"available_time", 600}, {"limit_time", 60}, {"uid", 1001},
                            {"enough_money", "1.0"}, {"total_money", "9.5"}, {"nickname", "Wu"}, {"avatar", "http://a/b.png"}}}});
    auto out = sendTyped([&](auto ok, auto no) { server->postcallingCheckAll({.teacherId = "88"}, ok, no); });
    auto top = out.data.modelAs<QMStartCallTopModel>();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->status, 1);
    EXPECT_EQ(top->message, "ok");
    ASSERT_TRUE(top->startCallModel);
    EXPECT_EQ(top->startCallModel->cid, 9);
    EXPECT_EQ(top->startCallModel->tch_id, 88);
    EXPECT_EQ(top->startCallModel->available_time, 600);
    EXPECT_EQ(top->startCallModel->limit_time, 60);
    EXPECT_EQ(top->startCallModel->userid, 1001);
    EXPECT_EQ(top->startCallModel->moneyLimit, "1.0");
    EXPECT_EQ(top->startCallModel->avaterMoney, "9.5");
    EXPECT_EQ(top->startCallModel->nickName, "Wu");
    EXPECT_EQ(top->startCallModel->avatarImageUrl, "http://a/b.png");

    // A refusal without data: the status and message, no call.
    api().on(QMTeacherEndpoints::teacherComing, Json{{"status", 0}, {"msg", "通话已结束"}});
    out = sendTyped([&](auto ok, auto no) { server->postIsTeacherComing({"9"}, ok, no); });
    top = out.data.modelAs<QMStartCallTopModel>();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->status, 0);
    EXPECT_EQ(top->message, "通话已结束");
    EXPECT_FALSE(top->startCallModel);

    api().on(QMTeacherEndpoints::foreignChattime, Json{{"status", 2}, {"msg", "no"},
                                         {"data", {{"seconds", 30}, {"limit", 20}, {"is_free", 1}, {"is_online", 1}, {"price", "3.00"},
                                                   {"star", "4.5"}, {"is_collect", "1"}, {"level_name", "A"}}}});
    out = sendTyped([&](auto ok, auto no) { oldServer->postForeignCallingChattime({"88"}, ok, no); });
    auto time = out.data.modelAs<QMCallingTopTimeModle>();
    ASSERT_TRUE(time);
    EXPECT_EQ(time->status, 2);
    ASSERT_TRUE(time->callingTimeModel);
    const auto& t = *time->callingTimeModel;
    EXPECT_EQ(t.seconds, 30);
    EXPECT_EQ(t.limit, 20);
    EXPECT_EQ(t.isFree, 1);
    EXPECT_EQ(t.isOnline, 1);
    EXPECT_EQ(t.price, "3.00");
    EXPECT_EQ(t.star, "4.5");
    EXPECT_EQ(t.is_collect, "1");
    EXPECT_EQ(t.level_name, "A");
}

// The end info's table leaves out the root's keys: "status" and "message" are read under their
// own names, "msg" is not.
TEST_F(CallServiceTest, TheEndInfoReadsStatusAndMessageUnderTheirOwnNames) {
    api().onEnvelope(QMTeacherEndpoints::foreignCallInfo, 1, "ok",
                     Json{{"status", 3}, {"message", "settled"}, {"msg", "other"}, {"userID", "2001"}, {"cid", 4242},
                          {"total_online", 5400}, {"star", "4.8"}, {"minutes", 125}, {"amount", "3.5"}, {"price", 1.5},
                          {"prize", 0.5}, {"stu_avatar", "http://a/s.png"}, {"stu_nickname", "Lin"}, {"share_url", "http://s/1"},
                          {"share_title", "T"}, {"share_content", "C"}, {"share_pic", "http://s/p.png"}, {"callId", 7}});
    auto out = sendTyped([&](auto ok, auto no) { server->PostForeignTeacherEndInfo({"4242"}, ok, no); });
    auto info = out.data.modelAs<QMForeignTeacherEndInfoModel>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->status, 3);
    EXPECT_EQ(info->message, "settled");
    EXPECT_EQ(info->userID, "2001");
    EXPECT_EQ(info->cid, 4242);
    EXPECT_EQ(info->totalOnline, 5400);
    EXPECT_EQ(info->star, "4.8");
    EXPECT_EQ(info->minutes, "125");
    EXPECT_EQ(info->amount, "3.5");
    EXPECT_EQ(info->price, 1.5);
    EXPECT_EQ(info->prize, 0.5);
    EXPECT_EQ(info->avatarUrl, "http://a/s.png");
    EXPECT_EQ(info->nickName, "Lin");
    EXPECT_EQ(info->shareUrl, "http://s/1");
    EXPECT_EQ(info->shareTitle, "T");
    EXPECT_EQ(info->shareContent, "C");
    EXPECT_EQ(info->sharePicUrl, "http://s/p.png");
    EXPECT_EQ(info->callId, 7);
    EXPECT_EQ(api().last(QMTeacherEndpoints::foreignCallInfo).param("cid"), "4242");

    // Refused: the raw data, no model.
    api().onEnvelope(QMTeacherEndpoints::foreignCallInfo, 0, "通话不存在", Json{{"cid", 1}});
    out = sendTyped([&](auto ok, auto no) { server->PostForeignTeacherEndInfo({"1"}, ok, no); });
    EXPECT_EQ(out.status, 0);
    EXPECT_FALSE(out.data.model);
}

// The free-minutes offer: "is_attend" 0 (or no data at all) means it is still open.
TEST_F(CallServiceTest, FreeMinutesReplies) {
    struct Case {
        Json reply;
        long isAttend, status;
    };
    const std::vector<Case> cases = {
        {Json{{"status", 1}, {"msg", "ok"}, {"data", {{"is_attend", 1}}}}, 1, 1},
        {Json{{"status", 1}, {"msg", "ok"}, {"data", {{"is_attend", 0}}}}, 0, 1},
        {Json{{"status", 1}, {"msg", "ok"}}, 0, 1},
        {Json{{"status", 0}, {"msg", "no"}, {"data", nullptr}}, 0, 0},
    };
    auto service = std::make_shared<QMActionService>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        api().on(QMTeacherEndpoints::freeChat, c.reply);
        std::shared_ptr<QMActionModel> model;
        bool done = false;
        service->isAttendFreeChatActionWithParam([&](auto& reply) { model = reply.model; done = true; },
                                                 [&](auto&) { done = true; });
        ASSERT_TRUE(runUntil([&] { return done; }));
        ASSERT_TRUE(model);
        EXPECT_EQ(model->is_attend, c.isAttend);
        EXPECT_EQ(model->status, c.status);
    }
    EXPECT_EQ(api().last(QMTeacherEndpoints::freeChat).method, "POST");
}

}  // namespace
