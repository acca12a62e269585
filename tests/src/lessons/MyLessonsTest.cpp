// My lessons: pages of ten reloaded on every appearance, the running and ended looks, the
// empty state, failures as hints, and rows and start buttons opening the lesson's page.
#include "platform/core/Json.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/lessons/QMCoursewareDetailViewController.h"
#include "src/lessons/api/QMMyCourseListModel.h"
#include "src/lessons/QMMyCourseListViewController.h"
#include "src/lessons/api/QMLessonEndpoints.h"
#include "tests/support/app/ApiTest.h"

namespace {

class MyLessonsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        logIn();
    }
    void serve(int total) {
        api().on(QMLessonEndpoints::myLessons, [total](const RecordedRequest& request, LoopbackResponse& response) {
            const int start = std::stoi(request.query("start"));
            const int rows = std::stoi(request.query("rows"));
            Json list = Json::array();
            for (int i = start; i < std::min(total, start + rows); ++i)
                list.push_back({{"id", std::to_string(300 + i)}, {"lesson_id", std::to_string(900 + i)},
                                {"title", "Bought " + std::to_string(i + 1)}, {"total_time", "60"}, {"lesson_time", "35"},
                                {"end_time", "1775000000"}, {"state", i == 1 ? "3" : "1"}, {"cover", ""}});
            FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", list));
        });
    }
    std::shared_ptr<QMMyCourseListViewController> open() {
        auto screen = std::make_shared<QMMyCourseListViewController>();
        screen->setTitle("已购课程");
        pushScreen(screen);
        return screen;
    }
    // The rows the list shows.
    NSInteger rows(const std::shared_ptr<QMMyCourseListViewController>& screen) {
        return driver().find(QMMyLessonsIds::list, screen)->numberOfRowsInSection(0);
    }
    // Pulls the list down for the first page again.
    void pullDown(const std::shared_ptr<QMMyCourseListViewController>& screen) {
        UIScrollView_Refresh::header(driver().find(QMMyLessonsIds::list, screen))->beginRefreshing();
    }
    // Asks for the next page as the list's footer does.
    void loadMore(const std::shared_ptr<QMMyCourseListViewController>& screen) {
        driver().find(QMMyLessonsIds::loadMoreFooter, screen)->beginRefreshing();
    }
    std::shared_ptr<QMMyCourseListTableViewCell> row(const std::shared_ptr<QMMyCourseListViewController>& screen, NSInteger n) {
        return std::dynamic_pointer_cast<QMMyCourseListTableViewCell>(
            driver().find(QMMyLessonsIds::list, screen)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(n, 0)));
    }
};

TEST_F(MyLessonsTest, RowsShowMinutesExpiryAndState) {
    serve(12);
    auto screen = open();
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::myLessons));
    ASSERT_TRUE(runUntil([&] { return rows(screen) == 10; }));
    auto first = api().last(QMLessonEndpoints::myLessons);
    EXPECT_EQ(first.method, "GET");
    EXPECT_EQ(first.query("start"), "0");
    EXPECT_EQ(first.query("rows"), "10");
    EXPECT_EQ(first.query("uid"), "1001");
    driver().advance(1);
    screenshot("my_lessons");
    auto running = row(screen, 0), ended = row(screen, 1);
    ASSERT_TRUE(running && ended);
    EXPECT_EQ(driver().find(QMMyLessonRowIds::minutes, running)->text(), "60分钟(剩余35分钟)");
    EXPECT_EQ(driver().find(QMMyLessonRowIds::expiry, running)->text(), "2026-04-01 07:33过期");
    EXPECT_FALSE(driver().find(QMMyLessonRowIds::startButton, running)->isHidden());
    EXPECT_TRUE(driver().find(QMMyLessonRowIds::ended, running)->isHidden());
    EXPECT_TRUE(driver().find(QMMyLessonRowIds::startButton, ended)->isHidden());
    EXPECT_FALSE(driver().find(QMMyLessonRowIds::ended, ended)->isHidden());
    EXPECT_EQ(driver().find(QMMyLessonRowIds::ended, ended)->text(), "课程结束");

    // A short page keeps the footer, saying there is no more; only an empty one hides it.
    loadMore(screen);
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::myLessons, 2));
    ASSERT_TRUE(runUntil([&] { return rows(screen) == 12; }));
    EXPECT_EQ(api().last(QMLessonEndpoints::myLessons).query("start"), "10");
    EXPECT_FALSE(driver().find(QMMyLessonsIds::loadMoreFooter, screen)->isHidden());
    EXPECT_EQ(driver().find(QMMyLessonsIds::loadMoreFooter, screen)->state(), RefreshFooterState::NoMoreData);
    // Ten lessons in all: the page after the first is empty.
    serve(10);
    pullDown(screen);
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::myLessons, 3));
    ASSERT_TRUE(runUntil([&] { return rows(screen) == 10; }));
    loadMore(screen);
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::myLessons, 4));
    EXPECT_EQ(api().last(QMLessonEndpoints::myLessons).query("start"), "10");
    ASSERT_TRUE(runUntil([&] { return driver().find(QMMyLessonsIds::loadMoreFooter, screen)->isHidden(); }));
    EXPECT_EQ(rows(screen), 10);
}

TEST_F(MyLessonsTest, TheStartButtonOpensTheLessonAsARowTapDoesAndComingBackReloads) {
    serve(3);
    auto screen = open();
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::myLessons));
    ASSERT_TRUE(runUntil([&] { return rows(screen) == 3; }));
    auto cell = row(screen, 2);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver().tap(driver().find(QMMyLessonRowIds::startButton, cell)));
    ASSERT_TRUE(runUntil([&] { return top<QMCoursewareDetailViewController>() != nullptr; }));
    auto detail = top<QMCoursewareDetailViewController>();
    EXPECT_EQ(detail->lessonID, "902");
    EXPECT_EQ(detail->ID, "302");
    EXPECT_TRUE(detail->showTeacher);
    EXPECT_TRUE(detail->myBoughtCourse);
    detail.reset();
    // The push ends its transition before the way back.
    advance(1);
    runUntilIdle();
    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(runUntil([&] { return top<QMMyCourseListViewController>() != nullptr; }));
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::myLessons, 2));
    EXPECT_EQ(api().last(QMLessonEndpoints::myLessons).query("start"), "0");
    EXPECT_FALSE(driver().find(QMMyLessonsIds::list, screen)->indexPathForSelectedRow());
    // The reload has filled the rows before the tap.
    waitUntilQuiet();

    ASSERT_TRUE(driver().tapText("Bought 1"));
    ASSERT_TRUE(runUntil([&] { return top<QMCoursewareDetailViewController>() != nullptr; }));
    EXPECT_EQ(top<QMCoursewareDetailViewController>()->lessonID, "900");
}

TEST_F(MyLessonsTest, EmptyRefusedAndFailed) {
    serve(0);
    auto screen = open();
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::myLessons));
    ASSERT_TRUE(runUntil([&] { return driver().findText("您还没有购买课程") != nullptr; }));
    EXPECT_TRUE(driver().findText("快去购买吧！"));
    screenshot("my_lessons_empty");

    api().onEnvelope(QMLessonEndpoints::myLessons, 0, "请先登录");
    pullDown(screen);
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::myLessons, 2));
    ASSERT_TRUE(runUntil([&] { return driver().findText("请先登录") != nullptr; }));

    api().fail(QMLessonEndpoints::myLessons, 500);
    pullDown(screen);
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::myLessons, 3));
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络错误") != nullptr; }));
}

}  // namespace
