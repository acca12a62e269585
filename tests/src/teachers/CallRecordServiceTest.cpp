// The call record requests against the fake API server: which API, method and parameters
// each sends, and how the records map.
#include "platform/core/Json.h"
#include "src/teachers/api/QMChattingRecordModel.h"
#include "src/teachers/api/QMChattingRecordService.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "tests/support/app/ServiceTest.h"

#include <map>

namespace {
using CallRecordServiceTest = ServiceTest;
}  // namespace

TEST_F(CallRecordServiceTest, EachOperationGoesToItsApiWithItsParameters) {
    struct Case {
        const char* api;
        const char* method;
        std::function<void(QMChattingRecordService&, Sink, Sink)> call;
        std::map<std::string, std::string> sent;
    };
    const Case cases[] = {
        {"voiceTeacher_call_list", "GET",
         [](auto& s, auto ok, auto no) { s.queryChattingRecordWithStart(20, 20, ok, no); },
         {{"start", "20"}, {"rows", "20"}}},
        {"brivo_calls", "GET", [](auto& s, auto ok, auto no) { s.queryForeignChattingRecordWithStart(0, 20, ok, no); },
         {{"start", "0"}, {"rows", "20"}}},
        {"voiceTeacher_deleteCall", "POST",
         [](auto& s, auto ok, auto no) { s.deleteChattingRecordWithParams({41}, ok, no); },
         {{"cid", "41"}}},
        {"brivo_del_call", "POST",
         [](auto& s, auto ok, auto no) {
             s.deleteForeignChattingRecordWithParams({7, "42"}, ok, no);
         },
         {{"cid", "42"}}},
    };
    QMChattingRecordService service;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.api);
        api().onEnvelope(c.api, 1, "ok", Json::array());
        auto outcome = sendTyped([&](Sink ok, Sink no) { c.call(service, ok, no); });
        EXPECT_EQ(outcome.status, 1);
        const auto request = api().last(c.api);
        ASSERT_TRUE(request);
        EXPECT_EQ(request.method, c.method);
        for (const auto& [name, value] : c.sent) EXPECT_EQ(request.param(name), value) << name;
        EXPECT_TRUE(request.hasParam("sign"));
    }
}

TEST_F(CallRecordServiceTest, VoiceRecordsKeepSecondsAndTextPrices) {
    api().onEnvelope(QMTeacherEndpoints::callList, 1, "ok",
                     Json::array({{{"id", 7}, {"tch_id", 301}, {"room_id", "r-7"}, {"uid", 55}, {"uc_id", 9055},
                                   {"price", "12.50"}, {"fund_type", 2}, {"begin_time", 1700000000},
                                   {"end_time", 1700003725}, {"create_time", 1700003800}, {"nickname", "王老师"},
                                   {"minutes", 3725}, {"avatar", "http://a/7.jpg"}, {"share_url", "http://s/7"},
                                   {"file_audio", "http://f/7.mp3"}, {"status", 2}},
                                  {{"id", 8}}}));
    auto outcome = sendTyped([](auto ok, auto no) { QMChattingRecordService().queryChattingRecordWithStart(0, 20, ok, no); });
    auto records = outcome.data.modelsAs<QMChattingRecordModel>();
    ASSERT_EQ(records.size(), 2u);
    const auto& r = *records[0];
    EXPECT_EQ(r.cid, 7);
    EXPECT_EQ(r.teacherId, 301);
    EXPECT_EQ(r.roomId, "r-7");
    EXPECT_EQ(r.uid, 55);
    EXPECT_EQ(r.ucId, 9055);
    EXPECT_EQ(r.price, "12.50");   // kept as sent, trailing zero included
    EXPECT_EQ(r.fundType, 2);
    EXPECT_EQ(r.endTime - r.beginTime, 3725);
    EXPECT_EQ(r.createTime, 1700003800);
    EXPECT_EQ(r.nickname, "王老师");
    EXPECT_EQ(r.minutes, 3725);   // seconds: 1 h 2 min 5 s
    EXPECT_EQ(r.shareURL, "http://s/7");
    EXPECT_EQ(r.fileAudio, "http://f/7.mp3");
    EXPECT_EQ(r.connectStatus, 2);
    // Missing keys leave texts empty and numbers 0.
    EXPECT_EQ(records[1]->cid, 8);
    EXPECT_TRUE(records[1]->price.empty());
    EXPECT_EQ(records[1]->minutes, 0);
}

TEST_F(CallRecordServiceTest, ForeignRecordsMapEveryField) {
    api().onEnvelope(QMTeacherEndpoints::foreignCalls, 1, "ok",
                     Json::array({{{"id", 11}, {"tch_id", 77}, {"tch_ucid", 9077}, {"tch_nickname", "Anna"},
                                   {"tch_avatar", "http://t/77.jpg"}, {"uid", 55}, {"avatar", "http://u/55.jpg"},
                                   {"content", "hi"}, {"teach_star", "4.5"}, {"minutes", 61},
                                   {"create_time", 1700000000}, {"amount", 3.5}, {"tch_comment", "Nice talk"},
                                   {"status", -1}}}));
    auto outcome = sendTyped([](auto ok, auto no) { QMChattingRecordService().queryForeignChattingRecordWithStart(0, 20, ok, no); });
    auto records = outcome.data.modelsAs<QMForeignChatRecordModel>();
    ASSERT_EQ(records.size(), 1u);
    const auto& r = *records[0];
    EXPECT_EQ(r.cid, 11);
    EXPECT_EQ(r.teacherId, 77);
    EXPECT_EQ(r.teacherUcid, 9077);
    EXPECT_EQ(r.teacherNickName, "Anna");
    EXPECT_EQ(r.teacherAvatar, "http://t/77.jpg");
    EXPECT_EQ(r.uid, 55);
    EXPECT_EQ(r.userAvatar, "http://u/55.jpg");
    EXPECT_EQ(r.content, "hi");
    EXPECT_EQ(r.teacherStar, "4.5");
    EXPECT_EQ(r.minutes, 61);
    EXPECT_EQ(r.creatTime, 1700000000);
    EXPECT_DOUBLE_EQ(r.amount, 3.5);
    EXPECT_EQ(r.teacherComment, "Nice talk");
    EXPECT_EQ(r.status, -1);
}

TEST_F(CallRecordServiceTest, RepliesWithoutDataRefusalsAndFailuresReachTheCaller) {
    api().onEnvelope(QMTeacherEndpoints::foreignCalls, 1, "ok");
    auto bare = sendTyped([](auto ok, auto no) { QMChattingRecordService().queryForeignChattingRecordWithStart(0, 20, ok, no); });
    EXPECT_EQ(bare.status, 1);
    EXPECT_FALSE(bare.failed);
    EXPECT_TRUE(bare.data.modelsAs<QMForeignChatRecordModel>().empty());

    api().onEnvelope(QMTeacherEndpoints::deleteCall, 0, "不能删除");
    auto refused = sendTyped([](auto ok, auto no) { QMChattingRecordService().deleteChattingRecordWithParams({1}, ok, no); });
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.failed);

    api().fail(QMTeacherEndpoints::callList);
    auto failed = sendTyped([](auto ok, auto no) { QMChattingRecordService().queryChattingRecordWithStart(0, 20, ok, no); });
    EXPECT_TRUE(failed.failed);
}
