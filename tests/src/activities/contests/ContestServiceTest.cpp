// The contest APIs and models: what each operation sends and maps, and the rules of a contest's
// state by time and its countdown text.
#include "platform/core/Json.h"
#include "src/model/QMDubCompetitionListModel.h"
#include "src/activities/api/QMMatchDubBModel.h"
#include "src/activities/api/QMActivityEndpoints.h"
#include "src/activities/api/QMDubCompetitionService.h"
#include "src/activities/api/QMMatchInfoModel.h"
#include "src/model/QMHomeCourseModel.h"
#include "tests/support/app/ServiceTest.h"

#include <functional>
#include <string>

namespace {

using Service = QMDubCompetitionService;

class ContestServiceTest : public ServiceTest {};

TEST_F(ContestServiceTest, EachOperationSendsItsApiAndMapsItsReply) {
    const Json rows = Json::array({Json{{"id", 5}, {"title", "配音大赛"}, {"url", "http://x/m.html"}, {"is_join", 1}, {"uid", 77},
                                        {"contest_id", "5"}, {"nickname", "Ann"}, {"score", "98"}, {"user_number", "1234"}}});
    struct Case {
        const char* api;
        const char* method;
        std::function<void(Sink, Sink)> call;
        Json data;
        std::function<bool(const QMResponseData&)> mapped;
        Json sent;   // parameters expected on the wire, as text
    };
    const QMActivityEndpoints::ContestPageParams page{"5", 10, 10};
    const Case cases[] = {
        {"match_matchList", "GET", [](auto s, auto f) { Service::getOfficialCompetitionWithStart(20, 20, s, f); }, rows,
         [](const QMResponseData& d) {
             auto m = d.modelsAs<QMOfficialDubCopetitionListModel>();
             return m.size() == 1 && m[0]->urlString == "http://x/m.html" && m[0]->isJoin == 1 && m[0]->identifierText() == "5";
         },
         Json{{"start", "20"}, {"rows", "20"}}},
        {"match_contestList", "GET", [](auto s, auto f) { Service::getOriginalCompetitionWithMemberID("77", 0, 20, s, f); },
         rows,
         [](const QMResponseData& d) {
             auto m = d.modelsAs<QMOriginalDubCompetitionListModel>();
             return m.size() == 1 && m[0]->creatorIdText() == "77" && m[0]->title == "配音大赛";
         },
         Json{{"member_id", "77"}, {"start", "0"}, {"rows", "20"}}},
        {"match_contest_detail", "GET", [](auto s, auto f) { Service::getMatchInfo({"5"}, s, f); },
         Json{{"id", "5"}, {"title", "配音大赛"}, {"rank_type", "2"}, {"course", Json::array({Json{{"id", "11"}, {"title", "课"}}})}},
         [](const QMResponseData& d) {
             auto m = d.modelAs<QMMatchInfoModel>();
             return m && m->macthId == "5" && m->rankType == "2" && m->courseList.size() == 1 && m->courseList[0]->identifier == "11" &&
                    !m->hasInviteCode();
         },
         Json{{"contest_id", "5"}}},
        {"match_showTop", "GET", [page](auto s, auto f) { Service::getMatchShowTop(page, s, f); }, rows,
         [](const QMResponseData& d) {
             auto m = d.modelsAs<QMMatchDubBModel>();
             return m.size() == 1 && m[0]->dubbingScore == "98" && m[0]->rankType.empty();
         },
         Json{{"contest_id", "5"}, {"start", "10"}, {"rows", "10"}}},
        {"match_newShow", "GET", [page](auto s, auto f) { Service::getMatchNewShow(page, s, f); }, rows,
         [](const QMResponseData& d) { return d.modelsAs<QMMatchDubBModel>().size() == 1; },
         Json{{"contest_id", "5"}, {"start", "10"}, {"rows", "10"}}},
        {"match_contest_join_list", "GET", [page](auto s, auto f) { Service::getJoinMatchPersonList(page, s, f); }, rows,
         [](const QMResponseData& d) {
             auto m = d.modelsAs<QMDubMatchUserModel>();
             return m.size() == 1 && m[0]->userID == "77" && m[0]->peiyinNumber == "1234";
         },
         Json{{"contest_id", "5"}, {"start", "10"}, {"rows", "10"}}},
        {"match_contest_join", "POST", [](auto s, auto f) { Service::postJoinMatch({"5", "AbC"}, s, f); },
         nullptr, [](const QMResponseData&) { return true; }, Json{{"contest_id", "5"}, {"code", "AbC"}}},
        {"match_contestadd", "POST",
         [](auto s, auto f) { Service::createDCWithParams({.title = "赛", .courseIds = "7,8,9,"}, s, f); }, nullptr,
         [](const QMResponseData&) { return true; }, Json{{"title", "赛"}, {"course_id", "7,8,9,"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.api);
        // Two identical calls both reach the server: nothing is answered from a cache.
        api().onEnvelope(c.api, 1, "ok", c.data);
        const auto before = api().count(c.api);
        for (int i = 0; i < 2; ++i) {
            auto out = sendTyped(c.call);
            EXPECT_EQ(out.status, 1);
            EXPECT_TRUE(c.mapped(out.data));
        }
        EXPECT_EQ(api().count(c.api), before + 2);
        const auto request = api().last(c.api);
        EXPECT_EQ(request.method, c.method);
        for (auto it = c.sent.begin(); it != c.sent.end(); ++it) EXPECT_EQ(request.param(it.key()), it.value().get<std::string>()) << it.key();
    }
}

TEST_F(ContestServiceTest, EmptyListsRefusalsAndFailuresReachTheCaller) {
    api().onEnvelope("match_contestList", 1, "", Json::array());
    auto empty = sendTyped([](auto s, auto f) { Service::getOriginalCompetitionWithMemberID("1001", 0, 20, s, f); });
    EXPECT_EQ(empty.status, 1);
    EXPECT_TRUE(empty.data.modelsAs<QMOriginalDubCompetitionListModel>().empty());

    api().onEnvelope("match_contest_join", 0, "大赛已结束", Json{{"x", 1}});
    auto refused = sendTyped([](auto s, auto f) { Service::postJoinMatch({"5", ""}, s, f); });
    EXPECT_EQ(refused.status, 0);

    api().fail("match_contest_detail");
    auto failed = sendTyped([](auto s, auto f) { Service::getMatchInfo({"5"}, s, f); });
    EXPECT_TRUE(failed.failed);
}

TEST(ContestTimeTest, StateAndCountdownFollowTheClock) {
    using S = Service::MatchState;
    struct Case {
        long long begin, end;
        double now;
        S state;
        long seconds;
    };
    const Case cases[] = {
        {1000, 2000, 1000, S::NotStarted, 0},      // at the start: not yet started
        {1000, 2000, 900.6, S::NotStarted, 99},    // truncated toward zero
        {1000, 2000, 1000.5, S::Running, 999},
        {1000, 2000, 2000, S::Running, 0},         // at the end: still running
        {1000, 2000, 2000.1, S::Ended, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        auto t = Service::matchTimeAt(c.begin, c.end, c.now);
        EXPECT_EQ(t.state, c.state);
        EXPECT_EQ(t.seconds, c.seconds);
    }
    const std::pair<long, const char*> texts[] = {
        {90061, "1天01小时01分"}, {59, "0天00小时00分"}, {36000, "0天10小时00分"}, {35999, "0天09小时59分"},
        {600, "0天00小时10分"}, {599, "0天00小时09分"}, {0, "0天00小时00分"}, {86400 * 12 + 3600 * 23 + 60 * 59, "12天23小时59分"},
    };
    for (const auto& [seconds, text] : texts) EXPECT_EQ(Service::countdownText(seconds), text) << seconds;
    const std::pair<const char*, const char*> titles[] = {{"1", "热度"}, {"2", "点赞"}, {"3", "打赏"}, {"4", "评分"}, {"0", ""}, {"5", ""}, {"", ""}};
    for (const auto& [code, title] : titles) EXPECT_EQ(Service::rankTitle(code), title) << code;
}

}  // namespace
