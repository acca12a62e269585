#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMNetWorkManager.h"
#include "src/foundation/store/QMiOSCache.h"
#include "src/net/api/QMNetEndpoints.h"
#include "tests/support/app/ApiTest.h"
#include "tests/src/net/NetTestModels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ResponseEnvelopeTest = ApiTest;

std::shared_ptr<QMNetWorkManager> networkManager() { return QMNetWorkManager::sharedInstance(); }
std::string apiUrl(const std::string& name) { return QMAPIGenerate::sharedInstance()->API(name).value_or(""); }

struct Call {
    long status = -1;
    QMNetMessage msg;
    bool fromCache = false;
    QMResponseData data;
};

struct Recorder {
    std::vector<Call> calls;
    bool failed = false;
    QMNetSuccessWithCache withCache() {
        return [this](long status, const QMNetMessage& msg, bool fromCache, const QMResponseData& data) {
            calls.push_back({status, msg, fromCache, data});
        };
    }
    QMNetSuccess plain() {
        return [this](long status, const QMNetMessage& msg, const QMResponseData& data) {
            calls.push_back({status, msg, false, data});
        };
    }
    QMNetFailure failure() {
        return [this](std::shared_ptr<const Json>, const std::optional<NSError>&) { failed = true; };
    }
};

void replyWith(FakeApiServer& server, const std::string& api, const std::string& body) {
    server.on(api, [body](const RecordedRequest&, LoopbackResponse& r) {
        r.status = 200;
        r.contentType = "text/html";   // replies are JSON whatever they claim
        r.body = body;
    });
}

TEST_F(ResponseEnvelopeTest, EnvelopesAreUnwrappedAndMappedOnlyOnSuccess) {
    struct Case {
        std::string body;
        const QMModelTable* cls;
        long status;
        QMNetMessage msg;
        std::string expect;   // "model", "models", "json", "missing"
    } cases[] = {
        {R"({"status": 1, "msg": "ok", "data": {"id": "7", "title": "T"}})", &QMTestShowModel::table(), 1, "ok",
         "model"},
        {R"({"status": "1", "msg": "ok", "data": [{"id": "7"}, {"id": "8"}]})", &QMTestShowModel::table(), 1, "ok",
         "models"},
        {R"({"status": 1, "msg": null, "data": null})", &QMTestShowModel::table(), 1, std::nullopt, "missing"},
        {R"({"status": 0, "msg": "bad", "data": {"id": "7"}})", &QMTestShowModel::table(), 0, "bad", "json"},
        {R"({"msg": "no status", "data": {"a": 1}})", nullptr, 0, "no status", "json"},
        {R"({"status": 1, "data": {"id": "7"}})", nullptr, 1, std::nullopt, "json"},
        {"", &QMTestShowModel::table(), 0, std::nullopt, "missing"},
        {R"([1, 2])", nullptr, 0, std::nullopt, "missing"},
    };
    for (const auto& c : cases) {
        replyWith(api(), "show_detail", c.body);
        Recorder r;
        networkManager()->GET(apiUrl("show_detail"), false, Json::object(), c.cls, r.plain(), r.failure());
        ASSERT_TRUE(runUntil([&] { return !r.calls.empty() || r.failed; })) << c.body;
        ASSERT_FALSE(r.failed) << c.body;
        const auto& call = r.calls.front();
        EXPECT_EQ(call.status, c.status) << c.body;
        EXPECT_EQ(call.msg, c.msg) << c.body;
        if (c.expect == "model") {
            auto model = call.data.modelAs<QMTestShowModel>();
            ASSERT_TRUE(model) << c.body;
            EXPECT_EQ(model->showId, "7");
            EXPECT_EQ(model->title, "T");
        } else if (c.expect == "models") {
            auto models = call.data.modelsAs<QMTestShowModel>();
            ASSERT_EQ(models.size(), 2u) << c.body;
            EXPECT_EQ(models[1]->showId, "8");
        } else if (c.expect == "json") {
            EXPECT_TRUE(call.data.jsonValue().is_object()) << c.body;
        } else {
            EXPECT_TRUE(call.data.isMissing()) << c.body;
        }
    }
}

TEST_F(ResponseEnvelopeTest, A403PostsTheLogoutNoticeOnceAndStillReachesSuccess) {
    std::vector<std::string> notices;
    auto token = NSNotificationCenter::defaultCenter().addObserver(kPostLogoutNotification, [&](const NSNotification& n) {
        auto text = std::dynamic_pointer_cast<QMTextObject>(n.object);
        notices.push_back(text ? text->text : "<none>");
    });
    replyWith(api(), "show_detail", R"({"status": 403, "msg": "logged in elsewhere", "data": {"x": 1}})");
    Recorder r;
    networkManager()->GET(apiUrl("show_detail"), false, Json::object(), nullptr, r.plain(), r.failure());
    ASSERT_TRUE(runUntil([&] { return !r.calls.empty(); }));
    EXPECT_EQ(r.calls.front().status, 403);
    EXPECT_EQ(notices, std::vector<std::string>{"logged in elsewhere"});

    // The whole-reply POST checks too; the refresh road's GET does not.
    Recorder whole;
    bool wholeDone = false;
    networkManager()->POST(apiUrl("show_detail"), Json::object(), nullptr, [&](const QMResponseData&) { wholeDone = true; },
                    whole.failure());
    ASSERT_TRUE(runUntil([&] { return wholeDone; }));
    EXPECT_EQ(notices.size(), 2u);
    bool quietDone = false;
    networkManager()->GETWithNoDefaultParam(apiUrl("show_detail"), Json::object(), nullptr,
                                     [&](const QMResponseData&) { quietDone = true; }, whole.failure());
    ASSERT_TRUE(runUntil([&] { return quietDone; }));
    EXPECT_EQ(notices.size(), 2u);
}

TEST_F(ResponseEnvelopeTest, ACachedRequestAnswersFromTheCacheFirstThenFromTheNetwork) {
    logIn("1001");
    api().onEnvelope("home_index", 1, "ok", Json::array({{{"id", "1"}, {"title", "first"}}}));
    Recorder first;
    networkManager()->GETwithFromCache(apiUrl("home_index"), true, {{"start", 0}}, &QMTestShowModel::table(), first.withCache(),
                                first.failure());
    ASSERT_TRUE(runUntil([&] { return !first.calls.empty(); }));
    ASSERT_EQ(first.calls.size(), 1u);
    EXPECT_FALSE(first.calls[0].fromCache);

    api().onEnvelope("home_index", 1, "ok", Json::array({{{"id", "2"}, {"title", "second"}}}));
    Recorder second;
    networkManager()->GETwithFromCache(apiUrl("home_index"), true, {{"start", 0}}, &QMTestShowModel::table(),
                                second.withCache(), second.failure());
    // The cached answer comes at once, before anything is sent.
    ASSERT_EQ(second.calls.size(), 1u);
    EXPECT_TRUE(second.calls[0].fromCache);
    EXPECT_EQ(second.calls[0].status, 1);
    EXPECT_EQ(second.calls[0].msg, std::nullopt);
    EXPECT_EQ(second.calls[0].data.modelsAs<QMTestShowModel>().at(0)->title, "first");
    ASSERT_TRUE(runUntil([&] { return second.calls.size() == 2; }));
    EXPECT_FALSE(second.calls[1].fromCache);
    EXPECT_EQ(second.calls[1].data.modelsAs<QMTestShowModel>().at(0)->title, "second");
}

TEST_F(ResponseEnvelopeTest, ACachedReplyIsNeverServedForAnotherPage) {
    logIn("1001");
    api().on("home_index", [](const RecordedRequest& request, LoopbackResponse& r) {
        r.body = FakeApiServer::envelope(1, "ok", Json::array({{{"id", request.query("start")}}})).dump();
    });
    for (const char* start : {"0", "20"}) {
        Recorder r;
        networkManager()->GET(apiUrl("home_index"), true, {{"start", start}}, &QMTestShowModel::table(), r.plain(), r.failure());
        ASSERT_TRUE(runUntil([&] { return !r.calls.empty(); }));
        // Each page's first answer is its own network reply, never the other page's entry.
        EXPECT_EQ(r.calls.size(), 1u);
        EXPECT_EQ(r.calls.back().data.modelsAs<QMTestShowModel>().at(0)->showId, start);
    }
}

TEST_F(ResponseEnvelopeTest, ACachedReplyIsNeverServedToAnotherUser) {
    logIn("1001");
    api().onEnvelope(QMNetEndpoints::memberIndex, 1, "ok", {{"name", "private of 1001"}});
    Recorder mine;
    networkManager()->GET(apiUrl("member_index"), true, Json::object(), nullptr, mine.plain(), mine.failure());
    ASSERT_TRUE(runUntil([&] { return !mine.calls.empty(); }));

    // Someone else logs in (without a logout in between): the old entries are gone.
    logIn("2002");
    Recorder theirs;
    networkManager()->GET(apiUrl("member_index"), true, Json::object(), nullptr, theirs.plain(), theirs.failure());
    EXPECT_TRUE(theirs.calls.empty());
    ASSERT_TRUE(runUntil([&] { return !theirs.calls.empty(); }));
    EXPECT_EQ(theirs.calls.size(), 1u);

    // The first user, back again, still finds his own entry.
    logIn("1001");
    Recorder back;
    networkManager()->GET(apiUrl("member_index"), true, Json::object(), nullptr, back.plain(), back.failure());
    ASSERT_EQ(back.calls.size(), 1u);
    EXPECT_EQ(back.calls[0].data.jsonValue()["name"], "private of 1001");
    ASSERT_TRUE(runUntil([&] { return back.calls.size() == 2; }));
}

TEST_F(ResponseEnvelopeTest, OnlyASuccessfulReplyIsKeptAndARefusedOneLeavesTheLastGoodEntry) {
    logIn("1001");
    auto fetch = [&](const QMModelTable* cls) {
        Recorder r;
        networkManager()->GET(apiUrl("home_vip"), true, Json::object(), cls, r.plain(), r.failure());
        const std::size_t fromCache = r.calls.size();
        EXPECT_TRUE(runUntil([&] { return r.calls.size() == fromCache + 1; }));
        r.calls.resize(fromCache);   // keep only what the cache answered
        return r.calls;
    };
    // A refused reply is never stored, with or without a class.
    api().onEnvelope("home_vip", 0, "busy", Json::array({{{"id", "refused"}}}));
    EXPECT_TRUE(fetch(&QMTestShowModel::table()).empty());
    EXPECT_TRUE(fetch(nullptr).empty());
    EXPECT_TRUE(fetch(nullptr).empty());

    for (const QMModelTable* cls : {&QMTestShowModel::table(), static_cast<const QMModelTable*>(nullptr)}) {
        QMiOSCache::removeAllObjects();
        api().onEnvelope("home_vip", 1, "ok", Json::array({{{"id", "good"}}}));
        fetch(cls);
        for (long refused : {0L, 2L}) {
            api().onEnvelope("home_vip", refused, "refused", Json::array({{{"id", "bad"}}}));
            fetch(cls);
            auto served = fetch(cls);
            ASSERT_EQ(served.size(), 1u) << refused;
            EXPECT_EQ(served[0].status, 1);
            if (cls) {
                EXPECT_EQ(served[0].data.modelsAs<QMTestShowModel>().at(0)->showId, "good") << refused;
            } else {
                EXPECT_EQ(served[0].data.jsonValue()[0]["id"], "good") << refused;
            }
        }
    }
}

TEST_F(ResponseEnvelopeTest, CacheServesOnlyEntriesOfTheExpectedClass) {
    struct Case {
        std::string name;
        Json data;
        long status;
        const QMModelTable* writeClass;
        const QMModelTable* readClass;
        bool served;
    } cases[] = {
        {"empty list", Json::array(), 1, &QMTestShowModel::table(), &QMTestShowModel::table(), false},
        {"text read with a class", "", 1, nullptr, &QMTestShowModel::table(), false},
        {"text read without a class", "", 1, nullptr, nullptr, true},
        {"another class", {{"id", "1"}}, 1, &QMTestShowModel::table(), &QMTestOtherModel::table(), false},
        {"derived class", {{"id", "1"}, {"score", 3}}, 1, &QMTestBestShowModel::table(), &QMTestShowModel::table(),
         true},
        {"list of the class", Json::array({{{"id", "1"}}}), 1, &QMTestShowModel::table(), &QMTestShowModel::table(),
         true},
    };
    for (const auto& c : cases) {
        QMiOSCache::removeAllObjects();
        api().onEnvelope("home_vip", c.status, "m", c.data);
        Recorder warm;
        networkManager()->GET(apiUrl("home_vip"), true, Json::object(), c.writeClass, warm.plain(), warm.failure());
        ASSERT_TRUE(runUntil([&] { return !warm.calls.empty(); })) << c.name;
        Recorder again;
        networkManager()->GET(apiUrl("home_vip"), true, Json::object(), c.readClass, again.plain(), again.failure());
        std::size_t fromCache = again.calls.size();
        ASSERT_TRUE(runUntil([&] { return again.calls.size() == fromCache + 1; })) << c.name;
        EXPECT_EQ(fromCache, c.served ? 1u : 0u) << c.name;
        if (c.served) {
            EXPECT_EQ(again.calls[0].status, 1) << c.name;
        }
    }
}

TEST_F(ResponseEnvelopeTest, TheCacheSurvivesARestart) {
    logIn("1001");
    api().onEnvelope("home_index", 1, "ok", {{"id", "5"}, {"title", "kept"}});
    Recorder r;
    networkManager()->GET(apiUrl("home_index"), true, Json::object(), &QMTestShowModel::table(), r.plain(), r.failure());
    ASSERT_TRUE(runUntil([&] { return !r.calls.empty(); }));
    auto key = QMNetWorkManager::cacheKeyForRequest(
        apiUrl("home_index"), QMNetWorkManager::urlStringAddCommonParamForSourceURLString({}), "1001");
    // Read from the disk as a new process would (the file, not the memory copy).
    QMiOSCache::clearMemoryForTests();
    auto stored = QMiOSCache::objectForKey(key);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->modelAs<QMTestShowModel>()->title, "kept");
}

TEST_F(ResponseEnvelopeTest, WholeReplyVariantsMapTheWholeReply) {
    api().on("show_detail", Json::array({{{"id", "1"}}, {{"id", "2"}}}));
    QMResponseData result;
    bool done = false;
    networkManager()->GET(apiUrl("show_detail"), Json::object(), &QMTestShowModel::table(), [&](const QMResponseData& d) {
        result = d;
        done = true;
    }, nullptr);
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(result.modelsAs<QMTestShowModel>().size(), 2u);

    api().on("show_detail", FakeApiServer::envelope(1, "fine", {{"token", "abc"}}));
    done = false;
    networkManager()->GET(apiUrl("show_detail"), Json::object(), &QMTestRootModel::table(), [&](const QMResponseData& d) {
        result = d;
        done = true;
    }, nullptr);
    ASSERT_TRUE(runUntil([&] { return done; }));
    auto root = result.modelAs<QMTestRootModel>();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->status, 1);
    EXPECT_EQ(root->message, "fine");
    EXPECT_EQ(root->token, "abc");
}

TEST_F(ResponseEnvelopeTest, AccountPostsPassAnEmptyMessageAsNothingAndSendOnlyTheCallersParameters) {
    logIn("1001");
    api().onEnvelope(QMNetEndpoints::userLogin, 1, "", {{"uid", "1001"}});
    Recorder r;
    networkManager()->POSTNODefaultParamWithUrl(apiUrl("user_login"), {{"mobile", "13800000000"}}, nullptr, r.plain(),
                                         r.failure());
    ASSERT_TRUE(runUntil([&] { return !r.calls.empty(); }));
    EXPECT_EQ(r.calls[0].msg, std::nullopt);
    auto request = api().last(QMNetEndpoints::userLogin);
    EXPECT_EQ(request.form("mobile"), "13800000000");
    EXPECT_FALSE(request.hasForm("uid"));
    EXPECT_FALSE(request.hasForm("sign"));
    EXPECT_FALSE(request.hasForm("timestamp"));
    EXPECT_EQ(request.header("User-Agent"), "iOS");
}

}  // namespace
