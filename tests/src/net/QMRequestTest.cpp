// Typed requests: an endpoint's send against the fake API server, every outcome a caller can
// meet, and the screen base's stock failure.
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/QMEndpoint.h"
#include "src/net/QMNetWorkManager.h"
#include "src/net/api/QMNetEndpoints.h"
#include "tests/support/app/ApiTest.h"
#include "tests/src/net/NetTestModels.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace {

constexpr QMEndpoint<QMJsonParams, QMTestShowModel> showDetail{"show_detail", QMHTTPMethod::GET};
constexpr QMEndpoint<QMJsonParams, QMTestBestShowModel> bestShow{"show_detail", QMHTTPMethod::POST};
constexpr QMEndpoint<QMJsonParams, QMList<QMTestShowModel>> homeIndex{"home_index", QMHTTPMethod::GET};
constexpr QMEndpoint<QMJsonParams, QMList<QMTestShowModel>> cachedHome{"home_index", QMHTTPMethod::GET, QMReplyCache::Kept};
constexpr QMEndpoint<QMJsonParams, QMLenientList<QMTestShowModel>> homeRows{"home_index", QMHTTPMethod::GET};
constexpr QMEndpoint<QMJsonParams, QMLenientList<QMTestShowModel>> cachedHomeRows = homeRows.cached();
constexpr QMEndpoint<QMJsonParams, QMRawData> checkSupport{"show_check_support", QMHTTPMethod::GET};
constexpr QMEndpoint<QMJsonParams, QMTestRootModel> wholeDetail{"show_detail", QMHTTPMethod::GET, QMReplyCache::None,
                                                  QMReplyForm::Whole};
constexpr QMEndpoint<QMJsonParams, QMRawData> wholeSupport{"show_support", QMHTTPMethod::POST, QMReplyCache::None,
                                             QMReplyForm::Whole};
constexpr QMEndpoint<QMJsonParams, QMTestRootModel> accountLogin{"user_login", QMHTTPMethod::POST, QMRequestRoad::Account};
constexpr QMEndpoint<QMJsonParams, QMRawData> accountCode{"user_mobile_code", QMHTTPMethod::GET, QMRequestRoad::Account};
constexpr QMEndpoint<QMJsonParams, QMRawData> wholeAt{"", QMHTTPMethod::GET, QMReplyCache::None, QMReplyForm::Whole};
constexpr QMEndpoint<QMJsonParams, QMRawData> translation{"", QMHTTPMethod::GET, QMRequestRoad::Translation};

// A handler written for another model than the endpoint's does not compile: it is no success of
// the endpoint's model, and the send does not take it.
template <class Endpoint, class Handler>
concept Sendable = requires(const Endpoint& endpoint, const Json& parameters, Handler handler) {
    QMRequest::send(endpoint, parameters, handler);
};
using ShowHandler = decltype([](const QMReply<QMTestShowModel>&) {});
using OtherHandler = decltype([](const QMReply<QMTestOtherModel>&) {});
using ListHandler = decltype([](const QMReply<QMList<QMTestShowModel>>&) {});
static_assert(std::is_constructible_v<QMSuccess<QMTestShowModel>, ShowHandler>);
static_assert(!std::is_constructible_v<QMSuccess<QMTestShowModel>, OtherHandler>);
static_assert(!std::is_constructible_v<QMSuccess<QMTestShowModel>, ListHandler>);
static_assert(!std::is_constructible_v<QMSuccess<QMTestBestShowModel>, ShowHandler>);
static_assert(Sendable<QMEndpoint<QMJsonParams, QMTestShowModel>, ShowHandler>);
static_assert(!Sendable<QMEndpoint<QMJsonParams, QMTestShowModel>, OtherHandler>);
static_assert(!Sendable<QMEndpoint<QMJsonParams, QMTestShowModel>, QMSuccess<QMTestOtherModel>>);
static_assert(!Sendable<QMEndpoint<QMJsonParams, QMList<QMTestShowModel>>, ShowHandler>);

using RequestTest = ApiTest;

template <class M> struct Sent {
    std::vector<QMReply<M>> replies;
    std::vector<QMNetReply> failures;
    bool done() const { return !replies.empty() || !failures.empty(); }
};

template <class P, class M> Sent<M>& send(const QMEndpoint<P, M>& endpoint, const Json& parameters, Sent<M>& sent) {
    QMRequest::send(
        endpoint, parameters, [&sent](const QMReply<M>& reply) { sent.replies.push_back(reply); },
        [&sent](const QMNetReply& failure) { sent.failures.push_back(failure); });
    return sent;
}

TEST_F(RequestTest, AnAcceptedReplyHandsBackTheEndpointsModelOverTheApiRoad) {
    logIn("1001");
    api().onEnvelope("show_detail", 1, "ok", {{"id", "9"}, {"title", "t"}, {"score", 80}});
    Sent<QMTestShowModel> show;
    send(showDetail, {{"show_id", "9"}}, show);
    ASSERT_TRUE(runUntil([&] { return show.done(); }));
    ASSERT_EQ(show.replies.size(), 1u);
    const auto& reply = show.replies[0];
    EXPECT_TRUE(reply.ok());
    EXPECT_EQ(reply.status, 1);
    EXPECT_EQ(reply.msg, "ok");
    ASSERT_TRUE(reply.model);
    EXPECT_EQ(reply.model->showId, "9");
    EXPECT_EQ(reply.data, nullptr);   // mapped, so no JSON besides the model
    EXPECT_FALSE(reply.fromCache);
    auto request = api().last("show_detail");
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.param("show_id"), "9");
    EXPECT_EQ(request.param("uid"), "1001");   // the request manager's common parameters and signature
    EXPECT_FALSE(request.param("sign").empty());

    Sent<QMTestBestShowModel> best;
    send(bestShow, {{"show_id", "9"}}, best);
    ASSERT_TRUE(runUntil([&] { return best.done(); }));
    ASSERT_TRUE(best.replies.at(0).model);
    EXPECT_EQ(best.replies[0].model->score, 80);
    EXPECT_EQ(api().last("show_detail").method, "POST");
}

TEST_F(RequestTest, RefusedMisshapenAndFailedRepliesEachReachTheirOwnSide) {
    logIn("1001");
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool failed;
        long status;
        QMNetMessage msg;
        Json data;          // the reply's JSON as the caller reads it
        bool error;
        long errorCode;     // 0: any code
    } cases[] = {
        {"status other than 1", [this] { api().onEnvelope("show_detail", 0, "no such show", {{"reason", "gone"}}); },
         false, 0, "no such show", {{"reason", "gone"}}, false, 0},
        {"status 1 with data of the wrong shape",
         [this] { api().onEnvelope("show_detail", 1, "ok", Json::array({{{"id", "1"}}})); }, false, 1, "ok", nullptr, false, 0},
        {"status 1 without data", [this] { api().onEnvelope("show_detail", 1, "ok"); }, false, 1, "ok", nullptr, false, 0},
        {"a body that is not JSON", [this] { api().on("show_detail", [](const RecordedRequest&, LoopbackResponse& r) {
                                              r.status = 200;
                                              r.body = "<html>busy</html>";
                                          }); },
         true, 0, std::nullopt, nullptr, true, 3840},
        {"http 500", [this] { api().fail(path("show_detail"), 500, "oops"); }, true, 0, std::nullopt, nullptr, true,
         NSURLErrorBadServerResponse},
        {"connection dropped", [this] { api().drop(path("show_detail")); }, true, 0, std::nullopt, nullptr, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api().clearFaults(path("show_detail"));
        c.arrange();
        Sent<QMTestShowModel> sent;
        send(showDetail, {{"show_id", "9"}}, sent);
        ASSERT_TRUE(runUntil([&] { return sent.done(); }));
        ASSERT_EQ(sent.failures.size(), c.failed ? 1u : 0u);
        ASSERT_EQ(sent.replies.size(), c.failed ? 0u : 1u);
        const QMNetReply& reply = c.failed ? sent.failures[0] : static_cast<const QMNetReply&>(sent.replies[0]);
        EXPECT_EQ(reply.failed, c.failed);
        EXPECT_EQ(reply.ok(), !c.failed && c.status == 1);   // the shape is the caller's to judge
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.msg, c.msg);
        EXPECT_EQ(reply.json(), c.data);
        if (!c.failed) { EXPECT_EQ(sent.replies[0].model, nullptr); }
        ASSERT_EQ(reply.error.has_value(), c.error);
        if (c.errorCode != 0) { EXPECT_EQ(reply.error->code, c.errorCode); }
    }

    // A number the model cannot hold fails the model, not the reply.
    api().clearFaults(path("show_detail"));
    api().onEnvelope("show_detail", 1, "ok", {{"id", "1"}, {"score", nullptr}});
    Sent<QMTestBestShowModel> best;
    send(bestShow, Json::object(), best);
    ASSERT_TRUE(runUntil([&] { return best.done(); }));
    EXPECT_TRUE(best.replies.at(0).ok());
    EXPECT_EQ(best.replies[0].model, nullptr);
}

TEST_F(RequestTest, ARequestRefusedBeforeSendingFailsWithoutAnErrorAndSendsNothing) {
    logIn("1001", -60);   // the access token has run out: the gate refreshes it first
    api().onEnvelope("show_detail", 1, "ok", {{"id", "9"}});
    Sent<QMTestShowModel> sent;
    send(showDetail, Json::object(), sent);
    ASSERT_TRUE(runUntil([&] { return sent.done(); }));
    ASSERT_EQ(sent.failures.size(), 1u);
    EXPECT_TRUE(sent.failures[0].failed);
    EXPECT_FALSE(sent.failures[0].error);
    EXPECT_EQ(api().count("show_detail"), 0u);
}

TEST_F(RequestTest, ListAndRawEndpointsHandBackTheListOrTheJson) {
    logIn("1001");
    struct Case {
        const char* name;
        Json data;
        std::optional<std::vector<std::string>> ids;
    } cases[] = {
        {"two rows", Json::array({{{"id", "1"}}, {{"id", "2"}}}), std::vector<std::string>{"1", "2"}},
        {"no rows", Json::array(), std::vector<std::string>{}},
        {"no data", nullptr, std::nullopt},
        {"one object instead of a list", {{"id", "1"}}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api().onEnvelope("home_index", 1, "ok", c.data);
        Sent<QMList<QMTestShowModel>> sent;
        send(homeIndex, Json::object(), sent);
        ASSERT_TRUE(runUntil([&] { return sent.done(); }));
        const auto& list = sent.replies.at(0).list;
        ASSERT_EQ(list.has_value(), c.ids.has_value());
        if (!list) continue;
        std::vector<std::string> ids;
        for (const auto& row : *list) ids.push_back(row->showId);
        EXPECT_EQ(ids, *c.ids);
    }

    api().onEnvelope("show_check_support", 1, "ok", {{"is_support", 1}});
    Sent<QMRawData> raw;
    send(checkSupport, Json::object(), raw);
    ASSERT_TRUE(runUntil([&] { return raw.done(); }));
    EXPECT_EQ(raw.replies.at(0).json(), Json({{"is_support", 1}}));
}

// A lenient list leaves out the entries that are no record of its model and keeps the others in
// order, where a list endpoint drops the whole list; anything else than a list is no list to both.
TEST_F(RequestTest, ALenientListLeavesOutTheEntriesThatDoNotFitWhereAListDropsTheList) {
    logIn("1001");
    using Ids = std::optional<std::vector<std::string>>;
    struct Case {
        const char* name;
        long status;
        Json data;
        Ids list, lenient;
    } cases[] = {
        {"two rows", 1, Json::array({{{"id", "1"}}, {{"id", "2"}}}), Ids{{"1", "2"}}, Ids{{"1", "2"}}},
        {"a text among the rows", 1, Json::array({{{"id", "1"}}, "2", {{"id", "3"}}}), std::nullopt, Ids{{"1", "3"}}},
        {"nothing but texts", 1, Json::array({"1", "2"}), std::nullopt, Ids{std::vector<std::string>{}}},
        {"no rows", 1, Json::array(), Ids{std::vector<std::string>{}}, Ids{std::vector<std::string>{}}},
        {"no data", 1, nullptr, std::nullopt, std::nullopt},
        {"one object instead of a list", 1, {{"id", "1"}}, std::nullopt, std::nullopt},
        {"a refused reply", 0, Json::array({{{"id", "1"}}}), std::nullopt, std::nullopt},
    };
    auto idsOf = [](const auto& list) -> Ids {
        if (!list) return std::nullopt;
        std::vector<std::string> ids;
        for (const auto& row : *list) ids.push_back(row->showId);
        return ids;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api().onEnvelope("home_index", c.status, "ok", c.data);
        Sent<QMList<QMTestShowModel>> strict;
        Sent<QMLenientList<QMTestShowModel>> lenient;
        send(homeIndex, Json::object(), strict);
        send(homeRows, Json::object(), lenient);
        ASSERT_TRUE(runUntil([&] { return strict.done() && lenient.done(); }));
        const auto& reply = lenient.replies.at(0);
        EXPECT_EQ(idsOf(strict.replies.at(0).list), c.list);
        EXPECT_EQ(idsOf(reply.list), c.lenient);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.dataMissing, !reply.list && c.status == 1);
        // A list read leaves no JSON beside it; a refused reply keeps its data as JSON.
        EXPECT_EQ(reply.json(), reply.list ? Json() : c.data);
    }

    // Kept in the response cache, the list is read again entry by entry.
    api().onEnvelope("home_index", 1, "ok", Json::array({{{"id", "1"}}, 2}));
    Sent<QMLenientList<QMTestShowModel>> first;
    send(cachedHomeRows, Json::object(), first);
    ASSERT_TRUE(runUntil([&] { return first.done(); }));
    Sent<QMLenientList<QMTestShowModel>> again;
    send(cachedHomeRows, Json::object(), again);
    ASSERT_EQ(again.replies.size(), 1u);
    EXPECT_TRUE(again.replies[0].fromCache);
    EXPECT_EQ(idsOf(again.replies[0].list), Ids{{"1"}});
    ASSERT_TRUE(runUntil([&] { return again.replies.size() == 2; }));
}

TEST_F(RequestTest, ACachedEndpointAnswersFromTheCacheFirstThenFromTheNetwork) {
    logIn("1001");
    api().onEnvelope("home_index", 1, "ok", Json::array({{{"id", "1"}, {"title", "first"}}}));
    Sent<QMList<QMTestShowModel>> first;
    send(cachedHome, {{"start", 0}}, first);
    ASSERT_TRUE(runUntil([&] { return first.done(); }));
    EXPECT_FALSE(first.replies.at(0).fromCache);

    api().onEnvelope("home_index", 1, "ok", Json::array({{{"id", "2"}, {"title", "second"}}}));
    Sent<QMList<QMTestShowModel>> second;
    send(cachedHome, {{"start", 0}}, second);
    ASSERT_EQ(second.replies.size(), 1u);   // at once, before anything is sent
    EXPECT_TRUE(second.replies[0].fromCache);
    EXPECT_TRUE(second.replies[0].ok());
    EXPECT_EQ(second.replies[0].list->at(0)->title, "first");
    ASSERT_TRUE(runUntil([&] { return second.replies.size() == 2; }));
    EXPECT_FALSE(second.replies[1].fromCache);
    EXPECT_EQ(second.replies[1].list->at(0)->title, "second");
}

TEST_F(RequestTest, AWholeReplyEndpointMapsTheWholeReplyAndReadsItsStatus) {
    logIn("1001");
    api().on("show_detail", FakeApiServer::envelope(1, "fine", {{"token", "abc"}}));
    Sent<QMTestRootModel> whole;
    send(wholeDetail, Json::object(), whole);
    ASSERT_TRUE(runUntil([&] { return whole.done(); }));
    const auto& reply = whole.replies.at(0);
    EXPECT_TRUE(reply.ok());
    EXPECT_EQ(reply.msg, "fine");
    ASSERT_TRUE(reply.model);
    EXPECT_EQ(reply.model->token, "abc");

    // A whole-reply POST hands the failed reply's body to the failure.
    api().on(QMNetEndpoints::showSupport, [](const RecordedRequest&, LoopbackResponse& r) {
        r.status = 500;
        r.body = R"({"status": 0, "msg": "down"})";
    });
    Sent<QMRawData> failed;
    send(wholeSupport, Json::object(), failed);
    ASSERT_TRUE(runUntil([&] { return failed.done(); }));
    ASSERT_EQ(failed.failures.size(), 1u);
    EXPECT_EQ(jsonAt(failed.failures[0].json(), "msg"), "down");
}

TEST_F(RequestTest, AnAccountEndpointSendsOnlyTheCallersParametersEvenWhileTheTokenIsRenewed) {
    logIn("1001", -60);   // a run-out access token holds back the API road, not the account road
    api().onEnvelope(QMNetEndpoints::userLogin, 1, "", {{"token", "abc"}});
    Sent<QMTestRootModel> login;
    send(accountLogin, {{"mobile", "13800000000"}}, login);
    ASSERT_TRUE(runUntil([&] { return login.done(); }));
    const auto& reply = login.replies.at(0);
    EXPECT_TRUE(reply.ok());
    EXPECT_EQ(reply.msg, std::nullopt);   // an empty message is none
    ASSERT_TRUE(reply.model);             // the model maps the whole reply
    EXPECT_EQ(reply.model->status, 1);
    EXPECT_EQ(reply.model->token, "abc");
    auto request = api().last(QMNetEndpoints::userLogin);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.form("mobile"), "13800000000");
    for (const char* key : {"uid", "auth_token", "sign", "timestamp"}) EXPECT_FALSE(request.hasForm(key)) << key;
    EXPECT_EQ(request.header("User-Agent"), "iOS");

    api().onEnvelope(QMNetEndpoints::mobileCode, 0, "", {{"left", 3}});
    Sent<QMRawData> code;
    send(accountCode, {{"mobile", "13800000000"}}, code);
    ASSERT_TRUE(runUntil([&] { return code.done(); }));
    EXPECT_EQ(code.replies.at(0).status, 0);
    EXPECT_EQ(code.replies[0].msg, "");   // a GET keeps the message as sent
    EXPECT_EQ(jsonAt(code.replies[0].json(), "left"), 3);
    EXPECT_EQ(api().last(QMNetEndpoints::mobileCode).method, "GET");
    EXPECT_FALSE(api().last(QMNetEndpoints::mobileCode).hasParam("sign"));
}

TEST_F(RequestTest, AnAddressFollowsOrReplacesTheApiUrlAndTheApiRoadGoesOnlyToTheApiHost) {
    logIn("1001");
    struct Sent {
        std::optional<QMReply<QMRawData>> reply;
        std::optional<QMNetReply> failure;
    };
    auto sendTo = [](const QMEndpoint<QMJsonParams, QMRawData>& endpoint, const QMRequestAddress& address, const Json& parameters) {
        auto sent = std::make_shared<Sent>();
        QMRequest::send(
            endpoint, address, parameters, [sent](const QMReply<QMRawData>& reply) { sent->reply = reply; },
            [sent](const QMNetReply& failure) { sent->failure = failure; });
        return sent;
    };

    // A suffix follows the API's URL, outside the signature: the server reads its pairs as
    // sent, and the sign covers the parameters only.
    api().on("show_check_support", Json{{"status", 1}, {"data", {{"n", 2}}}});
    constexpr QMEndpoint<QMJsonParams, QMRawData> support{"show_check_support", QMHTTPMethod::GET, QMReplyCache::None,
                                            QMReplyForm::Whole};
    auto suffixed = sendTo(support, {.suffix = "&level=2&kind=a%26b"}, {{"start", 0}});
    ASSERT_TRUE(runUntil([&] { return suffixed->reply || suffixed->failure; }));
    ASSERT_TRUE(suffixed->reply);
    EXPECT_EQ(jsonAt(jsonAt(suffixed->reply->json(), "data"), "n"), 2);
    auto request = api().last("show_check_support");
    EXPECT_EQ(request.query("level"), "2");
    EXPECT_EQ(request.query("kind"), "a&b");
    EXPECT_EQ(request.query("start"), "0");
    Json signedParams = Json::object();
    for (const auto& [key, value] : request.queryItems) {
        if (key != "sign" && key != "level" && key != "kind") signedParams[key] = value;
    }
    EXPECT_EQ(request.query("sign"), QMNetWorkManager::generateSignatureByApiKey(signingKey(), signedParams));

    // A whole address on the API host is sent on the API road, with the common parameters.
    api().on("/album/lookup", Json{{"status", 1}, {"data", {{"id", "77"}}}});
    auto onHost = sendTo(wholeAt, {.url = api().url("/album/lookup")}, Json::object());
    ASSERT_TRUE(runUntil([&] { return onHost->reply || onHost->failure; }));
    ASSERT_TRUE(onHost->reply);
    EXPECT_EQ(stringValue(jsonAt(jsonAt(onHost->reply->json(), "data"), "id")), "77");
    EXPECT_EQ(api().last("/album/lookup").query("uid"), "1001");

    // Elsewhere the API road would hand the user's token to another server: refused before
    // sending, as a failure without an error. The translation road goes where it is sent.
    for (const char* address : {"http://elsewhere.example.com/album/lookup", "not an address", "/album/lookup"}) {
        SCOPED_TRACE(address);
        auto refused = sendTo(wholeAt, {.url = address}, Json::object());
        ASSERT_TRUE(runUntil([&] { return refused->reply || refused->failure; }));
        ASSERT_TRUE(refused->failure);
        EXPECT_TRUE(refused->failure->failed);
        EXPECT_FALSE(refused->failure->error);
    }
    EXPECT_EQ(api().count("/album/lookup"), 1u);
    api().on("/words/api", Json{{"status", 1}, {"data", {{"meaning", "n. 雨"}}}});
    auto word = sendTo(translation, {.url = api().url("/words/api")}, {{"word", "rain"}});
    ASSERT_TRUE(runUntil([&] { return word->reply || word->failure; }));
    ASSERT_TRUE(word->reply);
    EXPECT_TRUE(word->reply->ok());
    EXPECT_FALSE(api().last("/words/api").hasQuery("uid"));
    EXPECT_TRUE(api().last("/words/api").hasQuery("sign"));
}

using StockFailureTest = ScreenTest;

TEST_F(StockFailureTest, TheStockFailureStopsTheBusyHudAndSaysTheNetworkFailedWhileTheScreenLives) {
    logIn("1001");
    api().drop(path("show_detail"));
    auto screen = push<QMCommonViewController>();
    screen->startProgressHUD();
    ASSERT_TRUE(shownBusyHUD(screen));
    QMRequest::send(showDetail, Json::object(), nullptr, screen->networkFailure());
    const std::string text = QMLocalization::stringForKey("network_error");
    ASSERT_TRUE(runUntil([&] { return driver().findText(text) != nullptr; }));
    EXPECT_TRUE(runUntil([&] { return !shownBusyHUD(screen); }));
    advance(QMCommonViewController::kHintDuration + 0.5);
    EXPECT_FALSE(driver().findText(text));

    // A failure that comes after the screen has gone does nothing.
    auto failure = screen->networkFailure();
    expectReleasedAfterPop(screen);
    failure(QMNetReply{});
    EXPECT_FALSE(driver().findText(text));
}

}  // namespace
