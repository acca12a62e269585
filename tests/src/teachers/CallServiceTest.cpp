// The teacher-call requests: each operation's API and parameters, the learner's common id put
// under "uc_id" by the pre-checks, and the replies mapped to their models (raw data when the
// server refuses), and the free-minutes reply.
#include "platform/core/Json.h"
#include "src/net/QMLoginUser.h"
#include "src/teachers/api/QMActionService.h"
#include "src/teachers/api/BVCallingServer.h"
#include "src/teachers/api/QMCallingModels.h"
#include "src/teachers/api/QMCallingServer.h"
#include "tests/support/app/ServiceTest.h"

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

struct Operation {
    const char* api;
    std::function<void(std::function<void()>)> call;
};

TEST_F(CallServiceTest, EveryOperationPostsItsApiWithTheCallersParameters) {
    auto done = [](std::function<void()> d) {
        return std::make_pair([d](auto&&...) { d(); }, [d](const QMNetReply&) { d(); });
    };
    const Json p{{"tch_id", "88"}, {"lesson_id", 5}};
    const std::vector<Operation> operations = {
        {"voiceTeacher_call_begin", [&](auto d) { auto [s, f] = done(d); server->postCallingStart(p, s, f); }},
        {"voiceTeacher_call_cancel", [&](auto d) { auto [s, f] = done(d); server->postCallingCancel(p, s, f); }},
        {"voiceTeacher_answer_begin", [&](auto d) { auto [s, f] = done(d); server->postTalkingBegin(p, s, f); }},
        {"voiceTeacher_answer_end", [&](auto d) { auto [s, f] = done(d); server->postTalkingEnd(p, s, f); }},
        {"voiceTeacher_tch_come", [&](auto d) { auto [s, f] = done(d); server->postIsTeacherComing(p, s, f); }},
        {"voiceTeacher_if_send", [&](auto d) { auto [s, f] = done(d); server->postIsVoiceTeacherIfSend(p, s, f); }},
        {"brivo_call_info", [&](auto d) { auto [s, f] = done(d); server->PostForeignTeacherEndInfo(p, s, f); }},
        {"user_callingstart", [&](auto d) { auto [s, f] = done(d); oldServer->postCallingStart(p, s, f); }},
        {"user_callingcancel", [&](auto d) { auto [s, f] = done(d); oldServer->postCallingCancel(p, s, f); }},
        {"brivo_user_chattime", [&](auto d) { auto [s, f] = done(d); oldServer->postForeignCallingChattime(p, s, f); }},
        {"voiceTeacher_user_chattime", [&](auto d) { auto [s, f] = done(d); oldServer->postChineseCallingChattime(p, s, f); }},
        {"user_chattingbegin", [&](auto d) { auto [s, f] = done(d); oldServer->postChatingBegin(p, s, f); }},
        {"user_chattingend", [&](auto d) { auto [s, f] = done(d); oldServer->postChatingEnd(p, s, f); }},
        {"user_sendmsg", [&](auto d) { auto [s, f] = done(d); oldServer->postSendMsgToTeacher(p, s, f); }},
    };
    for (const auto& op : operations) {
        SCOPED_TRACE(op.api);
        api().onEnvelope(op.api, 1, "ok", Json::object());
        ASSERT_TRUE(runWhole([&](std::function<void()> d) { op.call(d); }));
        const auto r = api().last(op.api);
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.param("tch_id"), "88");
        EXPECT_EQ(r.param("lesson_id"), "5");
        EXPECT_EQ(r.param("uid"), "1001");   // the common parameters
    }
}

TEST_F(CallServiceTest, ThePreChecksPutTheLearnersCommonIdUnderUcId) {
    api().onEnvelope("brivo_check_call", 1, "ok", Json{{"seconds", 300}});
    api().onEnvelope("voiceTeacher_check_call", 1, "ok", Json{{"cid", 3}});
    // A lesson screen's own value is replaced.
    sendTyped([&](auto ok, auto no) { server->postForeignTeachercallingCheckAll(Json{{"tch_id", "88"}, {"uc_id", "999"}}, ok, no); });
    EXPECT_EQ(api().last("brivo_check_call").param("uc_id"), "77");
    bool done = false;
    server->postcallingCheckAll(Json{{"tch_id", "88"}, {"uc_id", "999"}}, [&](auto&) { done = true; }, [&](auto&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(api().last("voiceTeacher_check_call").param("uc_id"), "77");
    EXPECT_EQ(QMCallingServer::commonUserIdOrZero(), "77");
    QMLoginUser::setCommonUId(nullptr);
    EXPECT_EQ(QMCallingServer::commonUserIdOrZero(), "0");
}

TEST_F(CallServiceTest, TheForeignPreCheckMapsItsDataOnStatusOneAndHandsRawDataOtherwise) {
    api().onEnvelope("brivo_check_call", 1, "ok",
                     Json{{"seconds", 299}, {"call_status", 1}, {"is_attend", 1}, {"price", 12.5}, {"level_name", "A"}, {"is_collect", "1"}});
    auto out = sendTyped([&](auto ok, auto no) { server->postForeignTeachercallingCheckAll(Json{{"tch_id", "88"}}, ok, no); });
    auto model = out.data.modelAs<QMForeignTeacherCheckModel>();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->seconds, 299);
    EXPECT_EQ(model->callStatus, 1);
    EXPECT_EQ(model->isAttend, 1);
    EXPECT_EQ(model->price, "12.5");
    EXPECT_EQ(model->level_name, "A");
    EXPECT_EQ(model->is_collect, "1");

    api().onEnvelope("brivo_check_call", 0, "老师不在线", Json{{"seconds", 5}});
    out = sendTyped([&](auto ok, auto no) { server->postForeignTeachercallingCheckAll(Json{{"tch_id", "88"}}, ok, no); });
    EXPECT_EQ(out.status, 0);
    EXPECT_FALSE(out.data.model);
    EXPECT_EQ(out.data.jsonValue(), (Json{{"seconds", 5}}));
}

TEST_F(CallServiceTest, WholeRepliesMapToTheirTopModels) {
    api().on("voiceTeacher_check_call",
             Json{{"status", 1}, {"msg", "ok"},
                  {"data", {{"cid", 9}, {"tch_id", 88}, {"available_time", 600}, {"limit_time", 60}, {"uid", 1001},
                            {"enough_money", "1.0"}, {"total_money", "9.5"}, {"nickname", "Wu"}, {"avatar", "http://a/b.png"}}}});
    std::shared_ptr<QMStartCallTopModel> top;
    server->postcallingCheckAll(Json{{"tch_id", "88"}}, [&](auto& reply) { top = reply.model; }, nullptr);
    ASSERT_TRUE(runUntil([&] { return top != nullptr; }));
    EXPECT_EQ(top->status, 1);
    EXPECT_EQ(top->message, "ok");
    ASSERT_TRUE(top->startCallModel);
    EXPECT_EQ(top->startCallModel->tch_id, 88);
    EXPECT_EQ(top->startCallModel->available_time, 600);
    EXPECT_EQ(top->startCallModel->userid, 1001);
    EXPECT_EQ(top->startCallModel->moneyLimit, "1.0");
    EXPECT_EQ(top->startCallModel->avaterMoney, "9.5");
    EXPECT_EQ(top->startCallModel->avatarImageUrl, "http://a/b.png");

    api().on("brivo_user_chattime", Json{{"status", 2}, {"msg", "no"}, {"data", {{"seconds", 30}, {"is_online", 1}}}});
    std::shared_ptr<QMCallingTopTimeModle> time;
    oldServer->postForeignCallingChattime(Json::object(), [&](auto& reply) { time = reply.model; }, nullptr);
    ASSERT_TRUE(runUntil([&] { return time != nullptr; }));
    EXPECT_EQ(time->status, 2);
    ASSERT_TRUE(time->callingTimeModel);
    EXPECT_EQ(time->callingTimeModel->seconds, 30);
    EXPECT_EQ(time->callingTimeModel->isOnline, 1);
}

TEST_F(CallServiceTest, TheEndInfoReadsStatusAndMessageUnderTheirOwnNames) {
    api().onEnvelope("brivo_call_info", 1, "ok",
                     Json{{"status", 3}, {"message", "settled"}, {"msg", "other"}, {"cid", 4242}, {"minutes", 125}, {"amount", "3.5"},
                          {"stu_nickname", "Lin"}, {"share_url", "http://s/1"}, {"callId", 7}, {"price", 1.5}});
    auto out = sendTyped([&](auto ok, auto no) { server->PostForeignTeacherEndInfo(Json{{"cid", "4242"}}, ok, no); });
    auto info = out.data.modelAs<QMForeignTeacherEndInfoModel>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->status, 3);
    EXPECT_EQ(info->message, "settled");
    EXPECT_EQ(info->cid, 4242);
    EXPECT_EQ(info->minutes, "125");
    EXPECT_EQ(info->amount, "3.5");
    EXPECT_EQ(info->nickName, "Lin");
    EXPECT_EQ(info->shareUrl, "http://s/1");
    EXPECT_EQ(info->callId, 7);
    EXPECT_EQ(info->price, 1.5);
}

TEST_F(CallServiceTest, TheBalanceQuerySendsTheCallId) {
    api().onEnvelope("voiceTeacher_balance", 1, "ok");
    bool done = false;
    QMQueryChattingBalanceService().queryChattingBalanceWithCid("31", [&](auto&) { done = true; }, nullptr);
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(api().last("voiceTeacher_balance").param("cid"), "31");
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
        api().on("free_chat_ten_minutes", c.reply);
        std::shared_ptr<QMActionModel> model;
        bool done = false;
        service->isAttendFreeChatActionWithParam(Json(), [&](auto& reply) { model = reply.model; done = true; },
                                                 [&](auto&) { done = true; });
        ASSERT_TRUE(runUntil([&] { return done; }));
        ASSERT_TRUE(model);
        EXPECT_EQ(model->is_attend, c.isAttend);
        EXPECT_EQ(model->status, c.status);
    }
    EXPECT_EQ(api().last("free_chat_ten_minutes").method, "POST");
}

}  // namespace
