// The teacher list, detail, review and voice-teacher requests against the fake API server:
// which API, method and parameters each sends, and how its reply maps.
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/model/QMTeacherCourseListModel.h"
#include "src/net/QMLoginUser.h"
#include "src/teachers/api/QMForeignerTeacherBaseService.h"
#include "src/teachers/api/QMForeignerTeacherModel.h"
#include "src/teachers/api/QMMyTeacherInfoServer.h"
#include "src/teachers/api/QMTeacherDetailModel.h"
#include "src/teachers/api/QMTeacherCommentsModel.h"
#include "src/teachers/api/QMDubTeacherModel.h"
#include "src/teachers/api/QMDubTeacherService.h"
#include "src/teachers/api/QMTeacherChangePriceServer.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/teachers/api/QMTeacherOnlineNoticeService.h"
#include "src/teachers/api/QMTeacherOnlineService.h"
#include "tests/support/app/ServiceTest.h"

#include <map>

namespace {

class TeacherServicesTest : public ServiceTest {
protected:
    // A whole-reply request: waits for its one answer.
    Outcome sendWhole(const std::function<void(Sink, Sink)>& call) { return sendTyped(call); }
    template <class M>
    std::shared_ptr<M> sendModel(const std::function<void(QMSuccess<M>, QMFailure)>& call) {
        std::shared_ptr<M> out;
        bool done = false;
        call([&](const QMReply<M>& reply) { out = reply.model; done = true; },
             [&](const QMNetReply&) { done = true; });
        EXPECT_TRUE(runUntil([&] { return done; }));
        return out;
    }
};

Json teacherRow(long id, const Json& extra = Json::object()) {
    Json row = {{"tch_id", id}, {"uc_id", 500 + id}, {"nickname", "Teacher " + std::to_string(id)}, {"is_online", 1},
                {"star", "4.85"}, {"total_online", 43200}, {"country_cn", "美国"}, {"level_name", "金牌外教"}};
    for (const auto& [k, v] : extra.items()) row[k] = v;
    return row;
}

}  // namespace

TEST_F(TeacherServicesTest, TheDetailReplyMapsPhotosLanguagesAndThePersonPageId) {
    const Json record = {{"tch_id", 77}, {"uc_id", "9077"}, {"nickname", "Anna"}, {"is_online", 2},
                         {"pics", {"http://p/1.jpg", "http://p/2.jpg", "http://p/3.jpg"}},
                         {"language", {{{"lang_str", "英语"}, {"level_str", "母语"}, {"lang", 1}},
                                       {{"lang_str", "法语"}, {"lang", 2}}}},
                         {"tvm_id", "3021"}, {"total_online", 5400}, {"star", 4.5}};
    api().on(QMTeacherEndpoints::teacherDetail, Json{{"status", 1}, {"msg", "ok"}, {"code", 7}, {"data", record}});
    auto detail = sendModel<QMTeacherDetailModel>(
        [](auto ok, auto no) { QMMyTeacherInfoServer::getTeacherInfo({"77"}, ok, no); });
    ASSERT_TRUE(detail && detail->dataModel);
    const auto& t = *detail->dataModel;
    EXPECT_EQ(detail->code, 7);
    EXPECT_EQ(detail->msg, "ok");
    EXPECT_EQ(t.tch_id, 77);
    EXPECT_EQ(t.uc_id, 9077);
    EXPECT_EQ(t.is_online, 2);
    EXPECT_EQ(t.pics, (std::vector<std::string>{"http://p/1.jpg", "http://p/2.jpg", "http://p/3.jpg"}));
    ASSERT_EQ(t.language.size(), 2u);
    EXPECT_EQ(t.language[1]->lang, 2u);
    EXPECT_EQ(t.languageLines(), "英语：母语\n");   // the language without a level is left out
    EXPECT_EQ(t.total_online, "5400");
    EXPECT_EQ(t.star, "4.5");
    EXPECT_TRUE(t.hasPersonPage());
    const auto request = api().last(QMTeacherEndpoints::teacherDetail);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.query("tch_id"), "77");
    EXPECT_TRUE(request.hasQuery("sign"));

    // No "pics" gives no photos; "tvm_id" of "0", "" or none offers no person page.
    for (const Json& tvm : {Json("0"), Json(""), Json()}) {
        Json bare = {{"tch_id", 77}};
        if (!tvm.is_null()) bare["tvm_id"] = tvm;
        api().onEnvelope(QMTeacherEndpoints::teacherDetail, 1, "ok", bare);
        auto d = sendModel<QMTeacherDetailModel>([](auto ok, auto no) { QMMyTeacherInfoServer::getTeacherInfo({}, ok, no); });
        ASSERT_TRUE(d && d->dataModel);
        EXPECT_TRUE(d->dataModel->pics.empty());
        EXPECT_FALSE(d->dataModel->hasPersonPage()) << tvm.dump();
    }
    // A reply without data: a model with no record.
    api().onEnvelope(QMTeacherEndpoints::teacherDetail, 0, "no teacher");
    auto empty = sendModel<QMTeacherDetailModel>([](auto ok, auto no) { QMMyTeacherInfoServer::getTeacherInfo({}, ok, no); });
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->dataModel);
}

TEST_F(TeacherServicesTest, ReviewsAndLessonGoToTheirApis) {
    api().onEnvelope(QMTeacherEndpoints::teacherComments, 1, "ok",
                     Json::array({{{"id", 1}, {"tch_id", 77}, {"uid", 31}, {"nickname", "Lin"}, {"content", "Good"},
                                   {"teach_star", "4.5"}, {"create_time", 1700000000}, {"u_from", 1}}}));
    auto page = sendModel<QMTeacherCommentsModel>([](auto ok, auto no) {
        QMMyTeacherInfoServer::getTeacherCommontsInfo({77, 10, 10}, ok, no);
    });
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->hasData);
    ASSERT_EQ(page->dataModel.size(), 1u);
    EXPECT_EQ(page->dataModel[0]->comments_id, 1);
    EXPECT_EQ(page->dataModel[0]->teacher_id, 77);
    EXPECT_EQ(page->dataModel[0]->user_id, 31);
    EXPECT_EQ(page->dataModel[0]->u_from, 1);
    EXPECT_EQ(page->dataModel[0]->create_time, 1700000000);
    auto comments = api().last(QMTeacherEndpoints::teacherComments);
    EXPECT_EQ(comments.method, "GET");
    EXPECT_EQ(comments.query("start"), "10");
    EXPECT_EQ(comments.query("rows"), "10");

    api().onEnvelope(QMTeacherEndpoints::teacherComments, 0, "refused");
    page = sendModel<QMTeacherCommentsModel>(
        [](auto ok, auto no) { QMMyTeacherInfoServer::getTeacherCommontsInfo({}, ok, no); });
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->hasData);

    api().onEnvelope(QMTeacherEndpoints::muchLesson, 1, "ok",
                     {{"id", "5"}, {"lesson_id", "88"}, {"title", "口语入门"}, {"total_time", "30"}, {"price", "19.9"},
                      {"old_price", "29.9"}, {"tch_id", "77"}, {"cur_num", "120"}, {"cover", "http://c/1.jpg"}, {"is_buy", 1}});
    auto lesson = sendTyped([](auto ok, auto no) {
        QMMyTeacherInfoServer::queryTeacherCourseWithParamters({"77"}, ok, no);
    });
    auto model = lesson.data.modelAs<QMTeacherCourseListModel>();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->ID, "5");
    EXPECT_EQ(model->oldPrice, "29.9");
    EXPECT_EQ(model->courseBuyers, "120");
    EXPECT_EQ(model->cover, "http://c/1.jpg");
    EXPECT_EQ(model->isBuy, 1);
    EXPECT_EQ(api().last(QMTeacherEndpoints::muchLesson).method, "GET");

    api().on(QMTeacherEndpoints::collectTeacher, Json{{"status", 1}, {"msg", "已收藏"}});
    auto collect = sendModel<QMBaseRootModel>(
        [](auto ok, auto no) { QMMyTeacherInfoServer::getTeacherCollect({.teacherId = "77"}, ok, no); });
    ASSERT_TRUE(collect);
    EXPECT_EQ(collect->status, 1);
    EXPECT_EQ(collect->message, "已收藏");
    EXPECT_EQ(api().last(QMTeacherEndpoints::collectTeacher).method, "POST");
    EXPECT_EQ(api().last(QMTeacherEndpoints::collectTeacher).param("tch_id"), "77");
    EXPECT_FALSE(api().last(QMTeacherEndpoints::collectTeacher).hasParam("type"));
    api().on(QMTeacherEndpoints::collectTeacher, Json{{"status", 0}, {"msg", "老师不存在"}});
    collect = sendModel<QMBaseRootModel>([](auto ok, auto no) {
        QMMyTeacherInfoServer::getTeacherCollect({.teacherId = "77", .kind = "2", .type = "2"}, ok, no);
    });
    ASSERT_TRUE(collect);
    EXPECT_EQ(collect->status, 0);
    EXPECT_EQ(collect->message, "老师不存在");
    EXPECT_EQ(api().last(QMTeacherEndpoints::collectTeacher).param("kind"), "2");
    EXPECT_EQ(api().last(QMTeacherEndpoints::collectTeacher).param("type"), "2");

}

TEST_F(TeacherServicesTest, TheListQuerySendsOnlyWhatIsSetAndAllAsTexts) {
    struct Case {
        const char* name;
        int teachType;
        std::optional<std::string> keyWord;
        long start, rows;
        std::map<std::string, std::string> sent;
    };
    for (const auto& c : {Case{"start alone", 0, std::nullopt, 0, 0, {{"start", "0"}}},
                          Case{"page", 0, std::nullopt, 20, 10, {{"start", "20"}, {"rows", "10"}}},
                          Case{"everything", 2, std::string("anna"), 10, 10,
                               {{"is_online", "2"}, {"q", "anna"}, {"start", "10"}, {"rows", "10"}}}}) {
        SCOPED_TRACE(c.name);
        auto query = std::make_shared<QMSearchQuery>();
        query->teachType = c.teachType;
        query->keyWord = c.keyWord;
        query->start = c.start;
        query->rows = c.rows;
        const Json parameters = QMParams::json(QMForeignerTeacherBaseService::parametersOfQuery(*query));
        EXPECT_EQ(parameters.size(), c.sent.size());
        for (const auto& [k, v] : parameters.items()) EXPECT_TRUE(v.is_string()) << k;

        api().onEnvelope(QMTeacherEndpoints::foreignTeacherList, 1, "ok", Json::array({teacherRow(1)}));
        std::optional<QMResponseData> page;
        QMForeignerTeacherBaseService().getResultTeachers(
            query, [&](const QMReply<QMList<QMForeignerTeacherModel>>& r) { page = AnyReply::payload(r); }, nullptr);
        ASSERT_TRUE(runUntil([&] { return page.has_value(); }));
        const auto request = api().last(QMTeacherEndpoints::foreignTeacherList);
        EXPECT_EQ(request.method, "GET");
        for (const auto& [name, value] : c.sent) EXPECT_EQ(request.query(name), value) << name;
        for (const char* absent : {"is_online", "q", "rows"})
            if (!c.sent.count(absent)) { EXPECT_FALSE(request.hasQuery(absent)) << absent; }
    }
}

TEST_F(TeacherServicesTest, AListReplyMapsItsRowsAndARefusedOneStillReachesSuccessWithItsRawData) {
    Json rows = Json::array({teacherRow(1, {{"is_top", 1}, {"country_en", "USA"}, {"is_examine", 1}}), teacherRow(2)});
    rows[1].erase("star");
    rows[1]["star"] = "4.85";
    api().onEnvelope(QMTeacherEndpoints::foreignTeacherList, 1, "ok", rows);
    auto query = std::make_shared<QMSearchQuery>();
    std::optional<QMResponseData> page;
    bool failed = false;
    auto service = std::make_shared<QMForeignerTeacherBaseService>();
    auto receive = [&](const QMReply<QMList<QMForeignerTeacherModel>>& r) { page = AnyReply::payload(r); };
    service->getResultTeachers(query, receive, [&](const QMNetReply&) { failed = true; });
    ASSERT_TRUE(runUntil([&] { return page.has_value(); }));
    auto teachers = page->modelsAs<QMForeignerTeacherModel>();
    ASSERT_EQ(teachers.size(), 2u);
    EXPECT_EQ(teachers[0]->teacherId, 1);
    EXPECT_EQ(teachers[0]->commonId, 501);
    EXPECT_EQ(teachers[0]->is_top, 1);
    EXPECT_EQ(teachers[0]->countryEnstr, "USA");
    EXPECT_EQ(teachers[0]->isexamine, 1);
    EXPECT_EQ(teachers[1]->is_top, 0);          // no "is_top"
    EXPECT_EQ(teachers[1]->star, "4.85");       // two decimals kept
    EXPECT_EQ(QMForeignerTeacherModel::table().properties.size(), 27u);

    page.reset();
    api().onEnvelope(QMTeacherEndpoints::foreignTeacherList, 0, "维护中", Json{{"reason", "x"}});
    service->getResultTeachers(query, receive, [&](const QMNetReply&) { failed = true; });
    ASSERT_TRUE(runUntil([&] { return page.has_value(); }));
    EXPECT_FALSE(failed);
    EXPECT_FALSE(page->models);
    EXPECT_EQ(stringValue(jsonAt(page->jsonValue(), "reason")), "x");
}

TEST_F(TeacherServicesTest, TheClassOperationsSendNumbersAndAKeywordOnlyWhenGiven) {
    struct Case {
        const char* api;
        std::function<void(Sink, Sink)> call;
        std::map<std::string, std::string> sent;
        std::vector<std::string> absent;
    };
    const std::vector<Case> cases = {
        {"voiceTeacher_teacher_list",
         [](auto ok, auto no) { QMDubbingTeacherInfoService::queryTeachersWithStart(0, 21, std::nullopt, ok, no); },
         {{"start", "0"}, {"rows", "21"}}, {"keyword"}},
        {"voiceTeacher_teacher_list",
         [](auto ok, auto no) { QMDubbingTeacherInfoService::queryTeachersWithStart(21, 21, std::string("王"), ok, no); },
         {{"start", "21"}, {"rows", "21"}, {"keyword", "王"}}, {}},
        {"voiceTeacher_my_teacher", [](auto ok, auto no) { QMDubbingTeacherInfoService::queryFollowTeachersWithStart(0, 21, ok, no); },
         {{"start", "0"}, {"rows", "21"}}, {"keyword"}},
        {"brivo_teacher_list",
         [](auto ok, auto no) {
             QMDubbingTeacherInfoService::searchTeacherListWithParamters({10, "ann", 10}, ok, no);
         },
         {{"start", "10"}, {"q", "ann"}, {"rows", "10"}}, {}},
        {"voiceTeacher_teacher_list", [](auto ok, auto no) { QMDubTeacherService().queryTeachersWithStart(0, 20, ok, no); },
         {{"start", "0"}, {"rows", "20"}}, {"keyword"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.api);
        api().onEnvelope(c.api, 1, "ok", Json::array({{{"tch_id", "8"}, {"is_online", "2"}, {"dav", ""}}}));
        auto out = sendTyped(c.call);
        EXPECT_EQ(out.status, 1);
        EXPECT_TRUE(out.data.models);
        const auto request = api().last(c.api);
        EXPECT_EQ(request.method, "GET");
        for (const auto& [name, value] : c.sent) EXPECT_EQ(request.query(name), value) << name;
        for (const auto& name : c.absent) EXPECT_FALSE(request.hasQuery(name)) << name;
    }
    // A refused voice-teacher list passes its data unmapped with its status.
    api().onEnvelope(QMTeacherEndpoints::voiceTeacherList, 3, "no", Json::array({{{"tch_id", "8"}}}));
    auto refused = sendTyped([](auto ok, auto no) {
        QMDubbingTeacherInfoService::queryTeachersWithStart(0, 21, std::nullopt, ok, no);
    });
    EXPECT_EQ(refused.status, 3);
    EXPECT_FALSE(refused.data.models);
    EXPECT_TRUE(refused.data.jsonValue().is_array());
}

TEST_F(TeacherServicesTest, VoiceTeacherRowsKeepTheOnlineStateAsTextAndTheCertifiedMarkByDav) {
    struct Case { Json row; std::string online; bool certified; long sex; };
    for (const auto& c : {Case{{{"is_online", "1"}, {"dav", "v"}, {"sex", 1}}, "1", true, 1},
                          Case{{{"is_online", 2}, {"dav", ""}, {"sex", 2}}, "2", false, 2},
                          Case{{{"is_online", "0"}}, "0", false, 0}}) {
        auto model = QMModelAdapter::modelOfClass<QMDubTeacherModel>(c.row);
        ASSERT_TRUE(model) << c.row.dump();
        EXPECT_EQ(model->onlineStatus, c.online);
        EXPECT_EQ(!model->dav.empty(), c.certified);
        EXPECT_EQ(model->sex, c.sex);
    }
    auto full = QMModelAdapter::modelOfClass<QMDubTeacherModel>(
        Json{{"tch_id", 8}, {"uc_id", "u8"}, {"total_time", 7200}, {"top", 1}, {"rank", "12"}, {"is_talent", 2}});
    ASSERT_TRUE(full);
    EXPECT_EQ(full->teacherID, "8");
    EXPECT_EQ(full->commonID, "u8");
    EXPECT_EQ(full->totalTime, "7200");
    EXPECT_EQ(full->top, 1);
    EXPECT_EQ(full->dubbingRank, "12");
    EXPECT_EQ(full->talentStatus, 2);
    auto root = QMModelAdapter::modelOfClass<QMDubTeacherRootModel>(Json{{"status", 1}, {"msg", "ok"}, {"data", {{{"tch_id", "3"}}}}});
    ASSERT_TRUE(root);
    EXPECT_EQ(root->message, "ok");
    ASSERT_EQ(root->datas.size(), 1u);
    EXPECT_EQ(root->datas[0]->teacherID, "3");
}

// The voice teacher's online switch: "type" 1 to go online, 2 to go offline, signed; the online
// notice and the teacher's price go to their own APIs and hand back the whole reply.
TEST_F(TeacherServicesTest, TheOnlineSwitchTheNoticeAndThePriceRequests) {
    QMTeacherOnlineService online;
    struct Switch { bool on; const char* type; };
    for (const auto& c : {Switch{true, "1"}, Switch{false, "2"}}) {
        api().on(QMTeacherEndpoints::switchOnline, Json{{"status", 1}, {"msg", "ok"}});
        auto out = sendWhole([&](auto ok, auto no) { online.setTeacherOnline(c.on, ok, no); });
        EXPECT_FALSE(out.failed);
        EXPECT_EQ(integerValue(jsonAt(out.data.jsonValue(), "status")), 1);
        const auto request = api().last(QMTeacherEndpoints::switchOnline);
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.param("type"), c.type);
        EXPECT_TRUE(request.hasParam("sign"));
    }

    struct Plain { const char* api; const char* method; const char* key; const char* value; std::function<void(Sink, Sink)> call; };
    for (const auto& c : std::vector<Plain>{
             {"voiceTeacher_onlineNotice", "POST", "is_notice", "0",
              [](auto ok, auto no) { QMTeacherOnlineNoticeService().setTeacherOnlineNotice(QMTeacherEndpoints::OnlineNoticeParams::told(false), ok, no); }},
             {"voiceTeacher_up_price", "POST", "amount", "4.5",
              [](auto ok, auto no) { QMTeacherChangePriceServer().postTeacherChangePrice({4.5}, ok, no); }},
             {"voiceTeacher_priceList", "GET", "uid", "1001",
              [](auto ok, auto no) { QMTeacherChangePriceServer().queryTeacherPriceList(ok, no); }}}) {
        SCOPED_TRACE(c.api);
        api().on(c.api, Json{{"status", 1}, {"data", {{"x", 1}}}});
        auto out = sendWhole(c.call);
        EXPECT_EQ(integerValue(jsonAt(jsonAt(out.data.jsonValue(), "data"), "x")), 1);
        EXPECT_EQ(api().last(c.api).method, c.method);
        EXPECT_EQ(api().last(c.api).param(c.key), c.value);
    }
    // A refusal is handed over whole, with the server's message.
    api().on(QMTeacherEndpoints::onlineNotice, Json{{"status", 0}, {"msg", "你还不是配音老师"}});
    auto refused = sendWhole([](auto ok, auto no) { QMTeacherOnlineNoticeService().setTeacherOnlineNotice(QMTeacherEndpoints::OnlineNoticeParams::told(true), ok, no); });
    EXPECT_FALSE(refused.failed);
    EXPECT_EQ(stringValue(jsonAt(refused.data.jsonValue(), "msg")), "你还不是配音老师");
    EXPECT_EQ(api().last(QMTeacherEndpoints::onlineNotice).param("is_notice"), "1");
}

TEST_F(TeacherServicesTest, TheFireAndForgetSwitchIsSentUnsignedEvenWhenTheTokenIsDueForRefresh) {
    // A token that expires within three days holds every gated request back, but not this one.
    QMLoginUser::setAuthTokenExpire(Json(static_cast<long long>(Clock::now() + 3600)));
    api().on(QMTeacherEndpoints::switchOnline, Json{{"status", 1}});
    bool called = false;
    QMTeacherOnlineService().setSycTeacherOnline(false, [&](const QMReply<QMRawData>&) { called = true; },
                                                 [&](const QMNetReply&) { called = true; });
    // Blocking: the request has been answered when the call returns.
    ASSERT_EQ(api().count(QMTeacherEndpoints::switchOnline), 1u);
    const auto request = api().last(QMTeacherEndpoints::switchOnline);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.param("type"), "2");
    for (const char* name : {"uid", "uc_id", "auth_token"}) EXPECT_TRUE(request.hasParam(name)) << name;
    for (const char* name : {"timestamp", "sign"}) EXPECT_FALSE(request.hasParam(name)) << name;

    // A failed request is lost as well: nothing is called back, nothing is retried.
    api().fail(QMTeacherEndpoints::switchOnline, 500);
    QMTeacherOnlineService().setSycTeacherOnline(true, [&](const QMReply<QMRawData>&) { called = true; },
                                                 [&](const QMNetReply&) { called = true; });
    EXPECT_EQ(api().count(QMTeacherEndpoints::switchOnline), 2u);
    EXPECT_EQ(api().last(QMTeacherEndpoints::switchOnline).param("type"), "1");
    EXPECT_TRUE(runUntil([] { return true; }));
    EXPECT_FALSE(called);
}

TEST_F(TeacherServicesTest, TheTeacherQueries) {
    QMTeacherOnlineService online;
    api().on(QMTeacherEndpoints::onlineState, Json{{"status", 1}, {"data", {{"is_online", 2}}}});
    auto state = sendWhole([&](auto ok, auto no) { online.queryIsOnlineTeacherID("1001", ok, no); });
    EXPECT_EQ(integerValue(jsonAt(jsonAt(state.data.jsonValue(), "data"), "is_online")), 2);
    EXPECT_EQ(api().last(QMTeacherEndpoints::onlineState).param("tch_id"), "1001");

    // With no parameters of its own the user is known by the common ones.
    api().on(QMTeacherEndpoints::teacherState, Json{{"status", 1}, {"data", {{"is_teacher", 1}, {"status", 3}}}});
    auto standing = sendWhole([&](auto ok, auto no) { online.queryIsTeacherOrStudent(ok, no); });
    auto root = standing.data.modelAs<QMTeacherStatueRootModel>();
    ASSERT_TRUE(root && root->teacherStatueModel);
    EXPECT_EQ(root->teacherStatueModel->isTeacher, 1);
    EXPECT_EQ(root->teacherStatueModel->teacheStatus, 3);
    const auto asked = api().last(QMTeacherEndpoints::teacherState);
    for (const char* name : {"uid", "uc_id", "auth_token", "timestamp", "sign"}) EXPECT_TRUE(asked.hasParam(name)) << name;
    api().on(QMTeacherEndpoints::teacherState, Json{{"status", 1}});
    standing = sendWhole([&](auto ok, auto no) { online.queryIsTeacherOrStudent(ok, no); });
    root = standing.data.modelAs<QMTeacherStatueRootModel>();
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->teacherStatueModel);
}

TEST_F(TeacherServicesTest, TheOnlineQueryIsHeldBackWhileTheTokenIsDueForRefresh) {
    // A token that expires within three days holds every gated request back.
    QMLoginUser::setAuthTokenExpire(Json(static_cast<long long>(Clock::now() + 3600)));
    api().on(QMTeacherEndpoints::onlineState, Json{{"status", 1}});
    bool refused = false;
    QMTeacherOnlineService().queryIsOnlineTeacherID("1", nullptr, [&](const QMNetReply& failure) {
        refused = failure.failed && !failure.data && !failure.error;
    });
    EXPECT_TRUE(runUntil([&] { return refused; }));
    EXPECT_EQ(api().count(QMTeacherEndpoints::onlineState), 0u);
}
