// One teacher's lessons: pages of ten, the footer gone after a short page, failures as hints,
// and a row opening the lesson's page without the teacher strip.
#include "platform/core/Json.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/lessons/QMCoursewareDetailViewController.h"
#include "src/model/QMTeacherCourseListModel.h"
#include "src/lessons/QMTeacherCourseViewController.h"
#include "src/lessons/api/QMLessonEndpoints.h"
#include "tests/support/app/ApiTest.h"

namespace {

class TeacherLessonsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        logIn();
    }
    void serve(int total) {
        api().on(QMLessonEndpoints::teacherLessons, [total](const RecordedRequest& request, LoopbackResponse& response) {
            const int start = std::stoi(request.query("start"));
            const int rows = std::stoi(request.query("rows"));
            Json list = Json::array();
            for (int i = start; i < std::min(total, start + rows); ++i)
                list.push_back({{"id", std::to_string(100 + i)}, {"lesson_id", std::to_string(900 + i)},
                                {"title", "Lesson " + std::to_string(i + 1)}, {"total_time", "30"}, {"price", "199.00"},
                                {"old_price", "0"}, {"cur_num", "3"}, {"is_buy", i == 0 ? 1 : 0}});
            FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", list));
        });
    }
    std::shared_ptr<QMTeacherCourseViewController> open() {
        auto screen = std::make_shared<QMTeacherCourseViewController>();
        screen->setTeacherId("77");
        screen->setTitle("Anna 的课程");
        pushScreen(screen);
        return screen;
    }
    // The rows the list shows.
    NSInteger rows(const std::shared_ptr<QMTeacherCourseViewController>& screen) {
        return driver().find(QMTeacherLessonsIds::list, screen)->numberOfRowsInSection(0);
    }
    // Pulls the list down for the first page again.
    void pullDown(const std::shared_ptr<QMTeacherCourseViewController>& screen) {
        UIScrollView_Refresh::header(driver().find(QMTeacherLessonsIds::list, screen))->beginRefreshing();
    }
    // Asks for the next page as the list's footer does.
    void loadMore(const std::shared_ptr<QMTeacherCourseViewController>& screen) {
        driver().find(QMTeacherLessonsIds::loadMoreFooter, screen)->beginRefreshing();
    }
};

TEST_F(TeacherLessonsTest, PagesOfTenUntilAShortPage) {
    serve(13);
    auto screen = open();
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::teacherLessons));
    ASSERT_TRUE(runUntil([&] { return rows(screen) == 10; }));
    auto first = api().last(QMLessonEndpoints::teacherLessons);
    EXPECT_EQ(first.method, "GET");
    EXPECT_EQ(first.query("tch_id"), "77");
    EXPECT_EQ(first.query("start"), "0");
    EXPECT_EQ(first.query("rows"), "10");
    EXPECT_FALSE(driver().find(QMTeacherLessonsIds::loadMoreFooter, screen)->isHidden());
    driver().advance(1);
    screenshot("teacher_lessons");

    driver().dragToBottom(driver().find(QMTeacherLessonsIds::list, screen));
    if (api().count(QMLessonEndpoints::teacherLessons) < 2) driver().find(QMTeacherLessonsIds::loadMoreFooter, screen)->beginRefreshing();
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::teacherLessons, 2));
    ASSERT_TRUE(runUntil([&] { return rows(screen) == 13; }));
    EXPECT_EQ(api().last(QMLessonEndpoints::teacherLessons).query("start"), "10");
    EXPECT_TRUE(driver().find(QMTeacherLessonsIds::loadMoreFooter, screen)->isHidden());

    // A pull-down starts again from the first page and replaces the rows.
    pullDown(screen);
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::teacherLessons, 3));
    EXPECT_EQ(api().last(QMLessonEndpoints::teacherLessons).query("start"), "0");
    ASSERT_TRUE(runUntil([&] { return rows(screen) == 10; }));
    EXPECT_FALSE(driver().find(QMTeacherLessonsIds::loadMoreFooter, screen)->isHidden());
}

TEST_F(TeacherLessonsTest, NineRowsHideTheFooterAndARowOpensItsLesson) {
    serve(9);
    auto screen = open();
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::teacherLessons));
    ASSERT_TRUE(runUntil([&] { return rows(screen) == 9; }));
    EXPECT_TRUE(driver().find(QMTeacherLessonsIds::loadMoreFooter, screen)->isHidden());
    ASSERT_TRUE(driver().tapText("Lesson 2"));
    ASSERT_TRUE(runUntil([&] { return top<QMCoursewareDetailViewController>() != nullptr; }));
    auto detail = top<QMCoursewareDetailViewController>();
    EXPECT_EQ(detail->lessonID, "101");
    EXPECT_FALSE(detail->showTeacher);
}

TEST_F(TeacherLessonsTest, RefusalsAndFailuresAreHints) {
    api().onEnvelope(QMLessonEndpoints::teacherLessons, 0, "老师已下架");
    auto screen = open();
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::teacherLessons));
    ASSERT_TRUE(runUntil([&] { return driver().findText("老师已下架") != nullptr; }));
    EXPECT_EQ(rows(screen), 0);

    api().fail(QMLessonEndpoints::teacherLessons, 500);
    pullDown(screen);
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::teacherLessons, 2));
    const std::string hint = QMLocalization::stringForKey("mysetting_NoNetWork");
    ASSERT_TRUE(runUntil([&] { return driver().findText(hint) != nullptr; }));
}

}  // namespace
