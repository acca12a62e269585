// Parameters described once: what a struct's field table writes (keys, order, left-out fields,
// lists), what it reads back from a form, and a declared endpoint sending it over the API road
// and listing itself in the table of requests.
#include "platform/core/Json.h"
#include "src/net/QMEndpoint.h"
#include "tests/src/net/NetTestModels.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

struct UserPart {
    std::string uid;
    std::string token;
    QM_PARAMS(QMParam("uid", &UserPart::uid), QMParam("auth_token", &UserPart::token))
};

struct FormParams {
    UserPart user;
    std::string title;
    long rows = 0;
    double at = 0;
    bool open = false;
    std::optional<std::string> code;
    std::string note;
    std::vector<std::string> tags;
    QM_PARAMS(QMParamsOf(&FormParams::user), QMParam("title", &FormParams::title), QMParam("rows", &FormParams::rows),
              QMParam("at", &FormParams::at), QMParam("open", &FormParams::open), QMParam("code", &FormParams::code),
              QMParam("note", &FormParams::note, QMParamRule::OmitEmpty),
              QMParam("tags", &FormParams::tags, QMParamRule::OmitEmpty))
};

QM_ENDPOINT(testFormPost, QMEndpoint<FormParams, QMTestShowModel>{"show_detail", QMHTTPMethod::POST});
QM_ENDPOINT(testFormList, testFormPost.as<QMList<QMTestShowModel>>().sentBy(QMHTTPMethod::GET));

TEST(ParamsTest, TheTableWritesItsFieldsInOrderAndLeavesOutWhatIsNotSet) {
    struct Case {
        const char* name;
        FormParams params;
        Json written;
    };
    const std::vector<Case> cases = {
        {"only what is always sent", FormParams{{"7", "t"}, "赛", 20, 1.5, false, std::nullopt, "", {}},
         Json{{"uid", "7"}, {"auth_token", "t"}, {"title", "赛"}, {"rows", 20}, {"at", 1.5}, {"open", false}}},
        {"every field set", FormParams{{"7", "t"}, "", 0, 0, true, "AB", "n", {"a", "b"}},
         Json{{"uid", "7"}, {"auth_token", "t"}, {"title", ""}, {"rows", 0}, {"at", 0.0}, {"open", true}, {"code", "AB"},
              {"note", "n"}, {"tags", {"a", "b"}}}},
        {"an empty code is still sent", FormParams{{}, "x", 1, 0, false, "", "", {}},
         Json{{"uid", ""}, {"auth_token", ""}, {"title", "x"}, {"rows", 1}, {"at", 0.0}, {"open", false}, {"code", ""}}},
    };
    for (const auto& c : cases) {
        const Json written = QMParams::json(c.params);
        EXPECT_EQ(written.dump(), c.written.dump()) << c.name;   // dump compares the order too
    }
    EXPECT_EQ(QMParams::json(QMNoParams{}).dump(), "{}");
}

// A server's form: "key=value" pairs in order, lists as "key[]".
QMParams::Received formOf(const std::vector<std::pair<std::string, std::string>>& form) {
    return {[form](const std::string& key) -> std::optional<std::string> {
                for (const auto& [k, v] : form) {
                    if (k == key) return v;
                }
                return std::nullopt;
            },
            [form](const std::string& key) {
                std::vector<std::string> out;
                for (const auto& [k, v] : form) {
                    if (k == key + "[]") out.push_back(v);
                }
                return out;
            }};
}

TEST(ParamsTest, AServerReadsBackWhatTheTableWroteAndNamesTheKeysThatDoNotRead) {
    QMParams::UnreadKeys bad;
    const auto read = QMParams::read<FormParams>(
        formOf({{"uid", "7"}, {"auth_token", "t"}, {"title", "赛"}, {"rows", "20"}, {"at", "1.5"}, {"open", "1"},
                {"code", "AB"}, {"tags[]", "a"}, {"tags[]", "b"}}),
        &bad);
    EXPECT_TRUE(bad.empty());
    EXPECT_EQ(read.user.uid, "7");
    EXPECT_EQ(read.user.token, "t");
    EXPECT_EQ(read.title, "赛");
    EXPECT_EQ(read.rows, 20);
    EXPECT_DOUBLE_EQ(read.at, 1.5);
    EXPECT_TRUE(read.open);
    EXPECT_EQ(read.code, std::optional<std::string>("AB"));
    EXPECT_EQ(read.tags, (std::vector<std::string>{"a", "b"}));

    // Left out: the field keeps its first value; a value of the wrong kind is named, not taken.
    const auto sparse = QMParams::read<FormParams>(formOf({{"rows", "abc"}, {"open", "maybe"}, {"at", "1e"}}), &bad);
    EXPECT_EQ(sparse.rows, 0);
    EXPECT_FALSE(sparse.open);
    EXPECT_EQ(sparse.code, std::nullopt);
    EXPECT_EQ(bad, (QMParams::UnreadKeys{"rows", "at", "open"}));
}

TEST(ParamsTest, EveryDeclaredEndpointAndViewIsListedOnce) {
    std::map<std::string, int> listed;
    // The test's endpoints borrow the work detail's API name, which the app declares too: they
    // are told apart by their model.
    for (const auto& row : QMEndpointRegistry::rows()) {
        if (row.model && row.model() == &QMTestShowModel::table()) {
            listed[row.route.method == QMHTTPMethod::GET ? "GET" : "POST"] += 1;
            EXPECT_STREQ(row.route.apiName, "show_detail");
            EXPECT_EQ(row.list, row.route.method == QMHTTPMethod::GET);
        }
    }
    EXPECT_EQ(listed, (std::map<std::string, int>{{"GET", 1}, {"POST", 1}}));
}

using ParamsSendTest = ApiTest;

TEST_F(ParamsSendTest, AnEndpointSendsItsParametersAsTheTableWritesThem) {
    logIn("1001");
    api().onEnvelope("show_detail", 1, "ok", {{"id", "9"}, {"title", "t"}});
    std::optional<QMReply<QMTestShowModel>> reply;
    testFormPost.send(FormParams{{"1001", "t"}, "赛", 20, 0, true, std::nullopt, "", {"a", "b"}},
                      [&](const QMReply<QMTestShowModel>& r) { reply = r; });
    ASSERT_TRUE(runUntil([&] { return reply.has_value(); }));
    EXPECT_TRUE(reply->ok());
    ASSERT_TRUE(reply->model);
    EXPECT_EQ(reply->model->title, "t");
    const auto sent = api().last(testFormPost);
    EXPECT_EQ(sent.param("open"), "1");
    EXPECT_FALSE(sent.hasParam("code"));
    EXPECT_FALSE(sent.hasParam("note"));
    const auto read = sent.as<FormParams>();
    EXPECT_EQ(read.user.uid, "1001");
    EXPECT_EQ(read.title, "赛");
    EXPECT_EQ(read.rows, 20);
    EXPECT_EQ(read.tags, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
