// The work detail, comment and own-works services as the fake API server receives them.
#include "src/net/QMDeviceIdentity.h"
#include "src/works/api/QMDubbingCommentModel.h"
#include "src/works/api/QMDubbingDetailModel.h"
#include "src/model/QMHomeShowRecommendModel.h"
#include "src/net/api/QMNetEndpoints.h"
#include "src/works/api/QMMyDubbingService.h"
#include "src/works/api/QMShowDubbingDetailService.h"
#include "src/works/api/QMWorksEndpoints.h"
#include "tests/support/app/ServiceTest.h"

#include <map>

namespace {

namespace works = QMWorksEndpoints;

using Params = std::map<std::string, std::string>;

using WorkServicesTest = ServiceTest;

TEST_F(WorkServicesTest, DetailServiceSendsEachOperationsParameters) {
    for (const char* name : {works::checkSupport.route.apiName, QMNetEndpoints::showSupport.route.apiName, works::commentList.route.apiName, works::showDetail.route.apiName,
                            works::commentDelete.route.apiName, works::commentAdd.route.apiName, works::commentReply.route.apiName}) {
        api().onEnvelope(name, 1, "ok", Json::object());
    }
    using S = QMShowDubbingDetailService;
    struct Case {
        const char* name;
        std::function<void(Sink, Sink)> call;
        const char* api;
        const char* method;
        Params params;
        std::vector<std::string> absent;
    } cases[] = {
        {"check like", [](auto s, auto f) { S::checkSupportWithShowId("12", s, f); }, works::checkSupport.route.apiName, "GET",
         {{"show_id", "12"}}, {}},
        {"like", [](auto s, auto f) { S::supportDubbingWithShowId("12", "77", "1", s, f); }, QMNetEndpoints::showSupport.route.apiName, "POST",
         {{"show_id", "12"}, {"show_uid", "77"}, {"type", "1"}, {"devicetoken", QMDeviceIdentity::identifierForVendor()}},
         {}},
        {"comment page", [](auto s, auto f) { S::queryDubbingCommentWithShowId("12", "10", "10", s, f); },
         works::commentList.route.apiName, "GET", {{"show_id", "12"}, {"start", "10"}, {"rows", "10"}}, {}},
        {"detail from a list names the list",
         [](auto s, auto f) { S::queryShowDetailWithShowId({"best_show", "12"}, s, f); }, works::showDetail.route.apiName, "GET",
         {{"type", "best_show"}, {"show_id", "12"}}, {}},
        {"detail from no list sends no type",
         [](auto s, auto f) { S::queryShowDetailWithShowId({std::nullopt, "12"}, s, f); }, works::showDetail.route.apiName, "GET",
         {{"show_id", "12"}}, {"type"}},
        {"delete comment", [](auto s, auto f) { S::deleteCommentWithCommentId("5", "12", s, f); }, works::commentDelete.route.apiName,
         "POST", {{"comment_id", "5"}, {"show_id", "12"}}, {}},
        {"text comment", [](auto s, auto f) { S::addCommentWithShowId("12", "77", "好", "{\"k\":1}", "3", s, f); },
         works::commentAdd.route.apiName, "POST", {{"show_id", "12"}, {"show_uid", "77"}, {"comment_text", "好"}},
         {"comment_audio", "comment_audio_timelen"}},
        {"empty text is still a text comment",
         [](auto s, auto f) { S::addCommentWithShowId("12", "77", "", "{\"k\":1}", "3", s, f); }, works::commentAdd.route.apiName,
         "POST", {{"comment_text", ""}}, {"comment_audio", "comment_audio_timelen"}},
        {"voice comment",
         [](auto s, auto f) { S::addCommentWithShowId("12", "77", std::nullopt, "{\"key\":\"a.amr\"}", "4", s, f); },
         works::commentAdd.route.apiName, "POST",
         {{"comment_text", "语音评论"}, {"comment_audio", "{\"key\":\"a.amr\"}"}, {"comment_audio_timelen", "4"}}, {}},
        {"voice comment without audio",
         [](auto s, auto f) { S::addCommentWithShowId("12", "77", std::nullopt, std::nullopt, std::nullopt, s, f); },
         works::commentAdd.route.apiName, "POST", {{"comment_text", "语音评论"}}, {"comment_audio", "comment_audio_timelen"}},
        {"voice reply",
         [](auto s, auto f) { S::replyCommentWithCommentId("5", "77", 12, std::nullopt, "{}", "2", s, f); },
         works::commentReply.route.apiName, "POST",
         {{"comment_id", "5"}, {"show_uid", "77"}, {"show_id", "12"}, {"comment_text", "语音评论"},
          {"comment_audio", "{}"}, {"comment_audio_timelen", "2"}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = api().count(c.api);
        auto outcome = sendTyped(c.call);
        EXPECT_EQ(outcome.status, 1);
        ASSERT_EQ(api().count(c.api), before + 1);
        const auto request = api().last(c.api);
        EXPECT_EQ(request.method, c.method);
        for (const auto& [key, value] : c.params) EXPECT_EQ(request.param(key), value) << key;
        for (const auto& key : c.absent) EXPECT_FALSE(request.hasParam(key)) << key;
        EXPECT_EQ(request.param("uid"), "1001");   // the common parameters come from the manager
    }
}

TEST_F(WorkServicesTest, DetailRepliesMap) {
    api().onEnvelope(works::showDetail, 1, "ok",
                     Json::parse(R"({"id":"12","uid":"77","audio":"","video":"http://v/w.mp4","score":"88","is_reward":"1",
                                     "accuracy":90,"score_show":1,"supports":"3"})"));
    auto outcome = sendTyped([](auto s, auto f) { QMShowDubbingDetailService::queryShowDetailWithShowId({std::nullopt, "12"}, s, f); });
    auto detail = outcome.data.modelAs<QMDubbingDetailModel>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->dubbingId, 12);
    EXPECT_FALSE(detail->playsCourseVideoWithVoice());
    EXPECT_TRUE(detail->showsRewardStrip());
    EXPECT_EQ(detail->accuracyScore, 90);
    EXPECT_TRUE(detail->modelDictionary.is_null());   // only initWithJSONDictionary keeps the source
}

TEST_F(WorkServicesTest, TokenGateFailsWithoutErrorAndSendsNothing) {
    logIn("1001", -60);
    api().onEnvelope(works::commentAdd, 1, "ok", Json::object());
    auto outcome = sendTyped([](auto s, auto f) {
        QMShowDubbingDetailService::addCommentWithShowId("12", "77", "hi", std::nullopt, std::nullopt, s, f);
    });
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(api().count(works::commentAdd), 0u);
}

TEST_F(WorkServicesTest, OlderServiceMapsWholeReplies) {
    api().on(works::showDetail, FakeApiServer::envelope(1, "ok", Json{{"id", "12"}, {"nickname", "n"}}));
    api().on(works::commentListV313,
             FakeApiServer::envelope(1, "ok", Json{{"id", "3"}, {"comment", "top"}, {"reply", Json::array({Json{{"id", "4"}, {"to_nickname", "m"}}})}}));
    api().on(works::commentAdd, Json{{"id", "5"}, {"comment", "c"}, {"audio_timelen", 3}});
    auto service = std::make_shared<QMOtherDubbingService>();
    std::shared_ptr<QMOtherDubbingModel> detail;
    service->queryOtherDubbingForIndex("12", [&](const QMReply<QMOtherDubbingModel>& r) { detail = r.model; }, {});
    ASSERT_TRUE(runUntil([&] { return detail != nullptr; }));
    EXPECT_EQ(detail->status, "1");
    EXPECT_EQ(detail->message, "ok");
    ASSERT_TRUE(detail->videoShowModel);
    EXPECT_EQ(detail->videoShowModel->nickname, "n");
    EXPECT_EQ(api().last(works::showDetail).query("show_id"), "12");
    EXPECT_EQ(api().last(works::showDetail).method, "GET");

    // The comment list and the comment add send the caller's dictionary as it stands.
    std::shared_ptr<QMOtherDubbingDiscussInfoModel> info;
    service->queryOtherDubbingDicussInfoForIndex(Json{{"show_id", "12"}, {"start", "0"}, {"extra", "x"}},
                                                 [&](const QMReply<QMOtherDubbingDiscussInfoModel>& r) { info = r.model; }, {});
    ASSERT_TRUE(runUntil([&] { return info != nullptr; }));
    EXPECT_EQ(api().last(works::commentListV313).method, "GET");
    EXPECT_EQ(api().last(works::commentListV313).query("start"), "0");
    EXPECT_EQ(api().last(works::commentListV313).query("extra"), "x");

    std::shared_ptr<QMOtherDubbingDiscussReplayInfoModel> posted;
    service->commitDiscussSever(Json{{"show_id", "12"}, {"comment_text", "c"}},
                                [&](const QMReply<QMOtherDubbingDiscussReplayInfoModel>& r) { posted = r.model; }, {});
    ASSERT_TRUE(runUntil([&] { return posted != nullptr; }));
    EXPECT_EQ(posted->infoId, "5");
    EXPECT_EQ(posted->comment, "c");
    EXPECT_EQ(posted->audioTimelen, "3");
    EXPECT_EQ(api().last(works::commentAdd).method, "POST");
    EXPECT_EQ(api().last(works::commentAdd).param("comment_text"), "c");
}

TEST(OlderCommentModels, TheReplyRowsAndTheTopCommentReadTheirTwelveKeysAndTheRepliesUnderIt) {
    const Json json = {{"id", 3},           {"pid", "0"},         {"uid", "7"},      {"to_uid", "8"},
                       {"first_id", "3"},   {"create_time", "t"}, {"comment", "好"}, {"audio", "a.mp3"},
                       {"audio_timelen", 4}, {"to_nickname", "B"}, {"nickname", "A"}, {"avatar", "p.png"},
                       {"reply", Json::array({Json{{"id", "4"}, {"pid", "3"}, {"first_id", "3"}, {"to_nickname", "A"}}, Json{{"id", "5"}}})}};
    auto top = QMModelAdapter::modelOfClass<QMOtherDubbingDiscussInfoModel>(json);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->infoId, "3");
    EXPECT_EQ(top->infoPid, "0");
    EXPECT_EQ(top->infoUid, "7");
    EXPECT_EQ(top->infoToUid, "8");
    EXPECT_EQ(top->firstId, "3");
    EXPECT_EQ(top->createTime, "t");
    EXPECT_EQ(top->comment, "好");
    EXPECT_EQ(top->audio, "a.mp3");
    EXPECT_EQ(top->audioTimelen, "4");
    EXPECT_EQ(top->toNickname, "B");
    EXPECT_EQ(top->nickName, "A");
    EXPECT_EQ(top->avatar, "p.png");
    ASSERT_EQ(top->replyArray.size(), 2u);
    EXPECT_EQ(top->replyArray[0]->infoPid, "3");
    EXPECT_EQ(top->replyArray[0]->toNickname, "A");
    EXPECT_EQ(top->replyArray[1]->infoId, "5");
    EXPECT_TRUE(top->replyArray[1]->comment.empty());
    // Without replies the list is empty.
    auto alone = QMModelAdapter::modelOfClass<QMOtherDubbingDiscussInfoModel>(Json{{"id", "9"}});
    ASSERT_TRUE(alone);
    EXPECT_TRUE(alone->replyArray.empty());
}

TEST_F(WorkServicesTest, MyWorksServiceSendsTheCallersParametersAndMapsRows) {
    auto service = std::make_shared<QMMyDubbingService>();
    api().onEnvelope(works::showDelete, 1, "ok");
    sendTyped([&](auto s, auto f) { service->deleteMyDubbingWithParams({"1,2,3"}, s, f); });
    EXPECT_EQ(api().last(works::showDelete).param("show_id"), "1,2,3");
    EXPECT_EQ(api().count(works::showDelete), 1u);

    struct Case {
        const char* api;
        std::function<void(Sink, Sink)> call;
        const char* method;
        const char* key = "course_id";
    } cases[] = {
        {works::showAdd.route.apiName, [&](auto s, auto f) { service->uploadDubbingWithParams({.courseId = "9"}, s, f); }, "POST"},
        {works::personTopWorks.route.apiName, [&](auto s, auto f) { service->getMyTopDubbingListWithParameters({"9"}, s, f); }, "POST", "member_id"},
        {works::personWorks.route.apiName, [&](auto s, auto f) { service->getMyNormalDubbingWithParameters({.uid = "9", .rows = "10"}, s, f); }, "POST", "member_id"},
        {works::placeTop.route.apiName, [&](auto s, auto f) { service->placeMyDubbingTopWithParams({"9"}, s, f); }, "POST", "show_id"},
        {works::cancelTop.route.apiName, [&](auto s, auto f) { service->cancelMyDubbingTopWithParams({"9"}, s, f); }, "POST", "show_id"},
        {works::memberShows.route.apiName, [&](auto s, auto f) { service->getMemberDubbingWithParams(Json{{"course_id", "9"}}, s, f); }, "GET"},
        {works::version.route.apiName, [&](auto s, auto f) { service->getVersionWithParams(Json{{"course_id", "9"}}, s, f); }, "GET"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.api);
        api().onEnvelope(c.api, 1, "ok", Json::array({Json{{"id", "1"}, {"sort", 1}}}));
        auto outcome = sendTyped(c.call);
        EXPECT_EQ(api().last(c.api).method, c.method);
        EXPECT_EQ(api().last(c.api).param(c.key), "9");
        const bool rows = std::string(c.api).find("list") != std::string::npos;
        EXPECT_EQ(outcome.data.modelsAs<QMHomeShowRecommendModel>().size(), rows ? 1u : 0u);
    }

    api().onEnvelope(works::personWorks, 1, "ok", Json::array());
    auto empty = sendTyped([&](auto s, auto f) { service->getMyNormalDubbingWithParameters({}, s, f); });
    ASSERT_TRUE(empty.data.models.has_value());
    EXPECT_TRUE(empty.data.models->empty());
    api().onEnvelope(works::personWorks, 1, "ok");
    auto none = sendTyped([&](auto s, auto f) { service->getMyNormalDubbingWithParameters({}, s, f); });
    EXPECT_TRUE(none.data.isMissing());
    api().onEnvelope(works::showAdd, 0, "failed");
    auto refused = sendTyped([&](auto s, auto f) { service->uploadDubbingWithParams({}, s, f); });
    EXPECT_EQ(refused.status, 0);
}

TEST(WorkDetailModel, DetailFieldsReadAsTheScreenNeedsThem) {
    struct Case {
        const char* json;
        bool courseVideoWithVoice;
        bool rewardStrip;
    } cases[] = {
        {R"({"audio":"http://a/v.aac","is_reward":1})", true, true},
        {R"({"audio":"","is_reward":"0"})", false, false},
        {R"({"is_reward":"1"})", false, true},
        {R"({"is_reward":null})", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto detail = QMDubbingDetailModel::initWithJSONDictionary(Json::parse(c.json));
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->playsCourseVideoWithVoice(), c.courseVideoWithVoice);
        EXPECT_EQ(detail->showsRewardStrip(), c.rewardStrip);
        EXPECT_EQ(detail->modelDictionary, Json::parse(c.json));
        EXPECT_EQ(detail->rewards, "");
        EXPECT_EQ(detail->area, 0);
    }
    EXPECT_FALSE(QMDubbingDetailModel::initWithJSONDictionary(Json::parse(R"([1,2])")));
    auto full = QMDubbingDetailModel::initWithJSONDictionary(Json::parse(R"({"id":3,"rewards":"2","dav":"d","show_vip":1})"));
    auto restored = QMModelAdapter::unarchive(Json::parse(QMModelAdapter::archive(*full).dump()));
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->dictionaryValue(), full->dictionaryValue());
}

}  // namespace
