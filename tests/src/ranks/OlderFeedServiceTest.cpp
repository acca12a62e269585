// The older feed service and the un-pin client as the fake API server receives them: each
// request's API, method and parameters, the whole reply handed on.
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/net/QMDeviceIdentity.h"
#include "src/ranks/api/QMCacelMyShowTopService.h"
#include "src/ranks/api/QMLatestDubbingService.h"
#include "tests/support/app/ServiceTest.h"

#include <functional>
#include <map>
#include <string>

namespace {

using OlderFeedServiceTest = ServiceTest;

TEST_F(OlderFeedServiceTest, EachOperationSendsTheCallersDictionaryAndHandsOnTheWholeReply) {
    auto service = std::make_shared<QMLatestDubbingService>();
    const Json page = {{"start", 20}, {"rows", 20}};
    const Json group = {{"start", 0}, {"rows", 20}, {"group_id", 50001}};
    const Json follow = {{"fans_uid", "1002"}};
    const Json detail = {{"show_id", "12"}};
    struct Case {
        const char* api;
        const char* method;
        std::function<void(Sink, Sink)> call;
        std::map<std::string, std::string> sent;
    } cases[] = {
        {"StudyShow_follow_show", "GET", [&](auto s, auto f) { service->queryLocationDatawithDictionary(page, s, f); },
         {{"start", "20"}, {"rows", "20"}}},
        {"StudyShow_near_show", "GET", [&](auto s, auto f) { service->queryNearByShowDatawithDictionary(page, s, f); },
         {{"start", "20"}, {"rows", "20"}}},
        {"StudyShow_show_list", "GET", [&](auto s, auto f) { service->queryCountryDatawithDictionary(page, s, f); },
         {{"start", "20"}, {"rows", "20"}}},
        {"StudyShow_group_show", "GET", [&](auto s, auto f) { service->queryTeamShowWithParams(group, s, f); },
         {{"start", "0"}, {"rows", "20"}, {"group_id", "50001"}}},
        {"fans_add", "POST", [&](auto s, auto f) { service->queryLocationAddFollowDataWithData(follow, s, f); }, {{"fans_uid", "1002"}}},
        {"fans_delete", "POST", [&](auto s, auto f) { service->queryLocationDeleteFollowWithData(follow, s, f); }, {{"fans_uid", "1002"}}},
        {"show_detail", "GET", [&](auto s, auto f) { service->queryDataWithshowDict(detail, s, f); }, {{"show_id", "12"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.api);
        api().onEnvelope(c.api, 1, "ok", Json::array({Json{{"id", "7"}}}));
        auto outcome = sendTyped(c.call);
        ASSERT_FALSE(outcome.failed);
        const auto request = api().last(c.api);
        EXPECT_EQ(request.method, c.method);
        for (const auto& [key, value] : c.sent) EXPECT_EQ(request.param(key), value) << key;
        // The whole reply: the envelope with its status, message and data.
        const Json& whole = outcome.reply.json();
        EXPECT_EQ(integerValue(jsonAt(whole, "status")), 1);
        EXPECT_EQ(stringValue(jsonAt(whole, "msg")), "ok");
        EXPECT_EQ(stringValue(jsonAt(jsonAt(jsonAt(whole, "data"), 0), "id")), "7");
    }
}

TEST_F(OlderFeedServiceTest, TheLikeAddsTheDeviceTokenToTheCallersDictionary) {
    auto service = std::make_shared<QMLatestDubbingService>();
    api().onEnvelope("show_support", 1, "点赞成功");
    Json params = {{"show_id", 12}, {"show_uid", "1002"}, {"type", 1}};
    auto outcome = sendTyped([&](auto s, auto f) { service->queryLocationShowWithData(params, s, f); });
    ASSERT_FALSE(outcome.failed);
    // The caller's dictionary holds the token afterwards, and the request carried it.
    EXPECT_EQ(stringValue(jsonAt(params, "devicetoken")), QMDeviceIdentity::identifierForVendor());
    const auto sent = api().last("show_support");
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.param("devicetoken"), QMDeviceIdentity::identifierForVendor());
    EXPECT_EQ(sent.param("show_id"), "12");
    EXPECT_EQ(sent.param("type"), "1");
    EXPECT_EQ(stringValue(jsonAt(outcome.reply.json(), "msg")), "点赞成功");
}

TEST_F(OlderFeedServiceTest, FollowAndUnfollowSendTheOneParameter) {
    QMLatestDubbingService service;
    for (bool concern : {true, false}) {
        const char* name = concern ? "fans_add" : "fans_delete";
        SCOPED_TRACE(name);
        api().onEnvelope(name, 1, "ok");
        auto outcome = sendTyped([&](auto s, auto f) { service.concernUserWithUserID("1002", concern, s, f); });
        EXPECT_EQ(outcome.status, 1);
        const auto sent = api().last(name);
        EXPECT_EQ(sent.param("fans_uid"), "1002");
        EXPECT_FALSE(sent.hasParam("type"));
    }
}

TEST_F(OlderFeedServiceTest, CancellingTheTopOfAWorkSendsTheWorkIdOnlyWhenThereIsOne) {
    QMCacelMyShowTopService service;
    api().onEnvelope("show_cancel_top", 1, "已取消置顶");
    for (long long showId : {123LL, 0LL}) {
        auto outcome = sendTyped([&](auto s, auto f) { service.queryCancelMyShowTopWithToken("token", 9, showId, s, f); });
        ASSERT_FALSE(outcome.failed);
        EXPECT_EQ(stringValue(jsonAt(outcome.reply.json(), "msg")), "已取消置顶");
    }
    const auto sent = api().requests("show_cancel_top");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].param("show_id"), "123");
    EXPECT_FALSE(sent[1].hasParam("show_id"));
    // Neither the token nor the id given is sent: the request manager adds the logged-in user's.
    EXPECT_FALSE(sent[1].hasParam("token"));
    EXPECT_EQ(sent[1].param("uid"), "1001");
}

}  // namespace
