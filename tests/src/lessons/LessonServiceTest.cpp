// The lesson requests against the fake API server and the lesson record's derived texts.
#include "platform/core/Json.h"
#include "platform/core/TimeZone.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/lessons/api/QMCoursewareDetailModel.h"
#include "src/lessons/api/QMCoursewareDetailServer.h"
#include "src/lessons/api/QMLessonEndpoints.h"
#include "tests/support/app/ServiceTest.h"

namespace {

class LessonServiceTest : public ServiceTest {};

std::shared_ptr<QMCoursewareDetailModel> lessonFrom(const Json& json) {
    return std::dynamic_pointer_cast<QMCoursewareDetailModel>(
        QMModelAdapter::modelOfClass(QMCoursewareDetailModel::table(), json));
}

TEST_F(LessonServiceTest, TheDetailSendsWhatIsGivenAndMapsTheLesson) {
    api().onEnvelope(QMLessonEndpoints::detail, 1, "ok",
                     {{"id", 9007199254740993LL}, {"title", "Small talk"}, {"description", "Intro"}, {"price", "199.00"},
                      {"old_price", "299"}, {"buy_status", 1}, {"is_buy", 0}, {"total_time", 60}, {"end_time", "6"},
                      {"file", Json::array({"http://f/1.png", "http://f/2.png", ""})}, {"file_path", "http://f/c.zip"},
                      {"cur_num", 45}, {"tch_id", 77}, {"nickname", "Anna"}, {"share_url", "http://s/1"}});
    auto out = sendTyped([](auto ok, auto no) {
        QMCoursewareDetailServer::getCoursewareDetailWithID(std::nullopt, std::string("12"), ok, no);
    });
    EXPECT_EQ(out.status, 1);
    auto lesson = out.data.modelAs<QMCoursewareDetailModel>();
    ASSERT_TRUE(lesson);
    EXPECT_EQ(lesson->courseID, 9007199254740993LL) << "never cut to 32 bits";
    EXPECT_EQ(lesson->desc, "Intro");
    EXPECT_EQ(lesson->file, (std::vector<std::string>{"http://f/1.png", "http://f/2.png"}));
    EXPECT_EQ(lesson->filePath, "http://f/c.zip");
    EXPECT_EQ(lesson->curNum, 45);
    auto request = api().last(QMLessonEndpoints::detail);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.query("lesson_id"), "12");
    EXPECT_FALSE(request.hasQuery("id"));

    sendTyped([](auto ok, auto no) {
        QMCoursewareDetailServer::getCoursewareDetailWithID(std::string("5"), std::string("12"), ok, no);
    });
    EXPECT_EQ(api().last(QMLessonEndpoints::detail).query("id"), "5");

    api().fail(QMLessonEndpoints::detail, 500);
    auto failed = sendTyped([](auto ok, auto no) {
        QMCoursewareDetailServer::getCoursewareDetailWithID(std::nullopt, std::string("12"), ok, no);
    });
    EXPECT_TRUE(failed.failed);
}

TEST_F(LessonServiceTest, PagesAndThePurchaseGoToTheirApis) {
    api().onEnvelope(QMLessonEndpoints::buyers, 1, "ok",
                     Json::array({{{"id", 3}, {"uid", 31}, {"nickname", "Lin"}, {"avatar", "http://a/1.jpg"}, {"create_time", 1700000000}}}));
    auto buyers = sendTyped([](auto ok, auto no) {
        QMCoursewareDetailServer::getLessionJoinListWithParamters({.lessonId = "12", .start = "0", .rows = "20"}, ok, no);
    });
    auto rows = buyers.data.modelsAs<QMCoursewareDetailJoinMemberModel>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->nickname, "Lin");
    EXPECT_EQ(rows[0]->uid, 31);
    EXPECT_EQ(api().last(QMLessonEndpoints::buyers).query("rows"), "20");

    api().onEnvelope(QMLessonEndpoints::comments, 1, "ok",
                     Json::array({{{"uid", "31"}, {"nickname", "Lin"}, {"content", "Great"}, {"create_time", "2026-01-02 08:09:10"}}}));
    auto comments = sendTyped([](auto ok, auto no) {
        QMCoursewareDetailServer::getCoursewareDetailCommentListWithParamters({.lessonId = "12", .start = "0", .rows = "10"}, ok, no);
    });
    auto list = comments.data.modelsAs<QMCoursewareDetailCommentModel>();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->convertCreateTime, "01-02 08:09");
    EXPECT_EQ(api().last(QMLessonEndpoints::comments).method, "GET");

    api().onEnvelope(QMLessonEndpoints::join, 1, "ok", {{"is_buy", 0}, {"error_type", 1}});
    auto buy = sendTyped([](auto ok, auto no) {
        QMCoursewareDetailServer::buyCoursewareWithParamters({.lessonId = "12", .teacherId = 77}, ok, no);
    });
    EXPECT_EQ(buy.status, 1);
    EXPECT_EQ(buy.data.jsonValue()["error_type"], 1);
    auto post = api().last(QMLessonEndpoints::join);
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.param("tch_id"), "77");
    EXPECT_FALSE(post.hasParam("price"));
}

TEST(LessonRecordTest, SlideListsAsATable) {
    struct Case {
        Json files;
        std::vector<std::string> stored, simple;
    };
    const std::vector<Case> cases = {
        {Json::array({"a", "b", ""}), {"a", "b"}, {"a", "b"}},
        {Json::array({"a", "b", "c", "d", ""}), {"a", "b", "c", "d"}, {"a", "b", "c"}},
        {Json::array({"a", "", ""}), {"a", ""}, {"a", ""}},
        {nullptr, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files.dump());
        Json json = {{"title", "t"}};
        if (!c.files.is_null()) json["file"] = c.files;
        auto lesson = lessonFrom(json);
        ASSERT_TRUE(lesson);
        EXPECT_EQ(lesson->file, c.stored);
        EXPECT_EQ(lesson->simpleFiles, c.simple);
    }
}

TEST(LessonRecordTest, DerivedTextsAsATable) {
    TimeZone::setDeviceZone("Asia/Shanghai");
    struct Case {
        long isBuy, state;
        bool showTeacher;
        std::string oldPrice;
        std::string lessonTime, expiration, oldPriceText;
    };
    // end_time 6 for a lesson not bought; 1772416859 (2026-03-02 10:00:59 in China) once bought.
    const std::vector<Case> cases = {
        {0, 1, false, "0", "60分钟", "6个月", ""},
        {0, 1, true, "0.5", "60分钟", "6个月", ""},
        {0, 2, false, "99", "25分钟", "6个月", "¥99"},
        {0, 3, true, "99", "25分钟", "date", "¥99"},
        {1, 1, false, "", "25分钟", "date", ""},
    };
    for (const auto& c : cases) {
        auto lesson = lessonFrom({{"is_buy", c.isBuy}, {"state", c.state}, {"total_time", 60}, {"lesson_time", "25"},
                                  {"old_price", c.oldPrice}, {"price", "199"},
                                  {"end_time", c.expiration == "date" ? "1772416859" : "6"}});
        ASSERT_TRUE(lesson);
        lesson->showTeacher = c.showTeacher;
        SCOPED_TRACE(c.isBuy * 10 + c.state);
        EXPECT_EQ(lesson->displayLessonTime(), c.lessonTime);
        EXPECT_EQ(lesson->displayExpiration(), c.expiration == "date" ? "2026-03-02 10:00" : c.expiration);
        EXPECT_EQ(lesson->displayOldPrice(), c.oldPriceText);
        EXPECT_EQ(lesson->displayPrice(), "¥199");
    }
    TimeZone::setDeviceZone("America/New_York");
    auto comment = std::dynamic_pointer_cast<QMCoursewareDetailCommentModel>(QMModelAdapter::modelOfClass(
        QMCoursewareDetailCommentModel::table(), Json{{"create_time", "2025-12-31 23:59:58"}}));
    ASSERT_TRUE(comment);
    EXPECT_EQ(comment->convertCreateTime, "12-31 23:59");
    TimeZone::setDeviceZone("Asia/Shanghai");
}

}  // namespace
