// The teacher-call requests: the foreign pre-check's parameters in the order they go, the
// learner's common id put under "uc_id", the reply mapped to its model (raw data when the
// server refuses), and the free-minutes reply.
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/net/QMLoginUser.h"
#include "src/teachers/api/QMActionService.h"
#include "src/teachers/api/QMCallingModels.h"
#include "src/teachers/api/QMCallingServer.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "tests/support/app/ServiceTest.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

class CallServiceTest : public ServiceTest {
protected:
    std::shared_ptr<QMCallingServer> server = std::make_shared<QMCallingServer>();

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
    api().onEnvelope("brivo_check_call", 1, "ok", Json{{"seconds", 300}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caller);
        std::vector<std::pair<std::string, std::string>> own;
        const Json written = c.params.json();
        for (const auto& [key, value] : written.items()) own.emplace_back(key, stringValue(value));
        own.emplace_back("uc_id", "77");
        EXPECT_EQ(own, c.sent);
        sendTyped([&](auto ok, auto no) { server->postForeignTeachercallingCheckAll(c.params, ok, no); });
        const auto request = api().last("brivo_check_call");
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
    api().onEnvelope("brivo_check_call", 1, "ok",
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

    api().onEnvelope("brivo_check_call", 0, "老师不在线", Json{{"seconds", 5}});
    out = sendTyped([&](auto ok, auto no) { server->postForeignTeachercallingCheckAll({.teacherId = "88"}, ok, no); });
    EXPECT_EQ(out.status, 0);
    EXPECT_FALSE(out.data.model);
    EXPECT_EQ(out.data.jsonValue(), (Json{{"seconds", 5}}));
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
        service->isAttendFreeChatActionWithParam([&](auto& reply) { model = reply.model; done = true; },
                                                 [&](auto&) { done = true; });
        ASSERT_TRUE(runUntil([&] { return done; }));
        ASSERT_TRUE(model);
        EXPECT_EQ(model->is_attend, c.isAttend);
        EXPECT_EQ(model->status, c.status);
    }
    EXPECT_EQ(api().last("free_chat_ten_minutes").method, "POST");
}

}  // namespace
