// The course entrance and the lesson list of one kind: tiles from the server, the list's pages
// of twenty, the order switch and its pop-up, and the analytics events of each.
#include "platform/core/Json.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/PopTipView.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/lessons/QMCommonCourseListViewController.h"
#include "src/lessons/QMCoursewareDetailViewController.h"
#include "src/lessons/QMMainCourseEntranceViewController.h"
#include "src/model/QMTeacherCourseListModel.h"
#include "src/lessons/api/QMLessonEndpoints.h"
#include "tests/support/app/ApiTest.h"

namespace {

std::vector<std::string> events() {
    std::vector<std::string> out;
    for (const auto& e : AnalyticsRecorder::entries("MobClick", "event")) out.push_back(e.name);
    return out;
}

class LessonListsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        logIn();
        restartAnalytics();
    }
    static void restartAnalytics() {
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
    }
    void serveLessons(int total) {
        api().on(QMLessonEndpoints::items, [total](const RecordedRequest& request, LoopbackResponse& response) {
            const int start = std::stoi(request.query("start"));
            const std::string order = request.query("order");
            Json list = Json::array();
            for (int i = start; i < std::min(total, start + 20); ++i)
                list.push_back({{"id", std::to_string(i + 1)}, {"title", (order == "new" ? "New " : "Hot ") + std::to_string(i + 1)},
                                {"total_time", "30"}, {"price", "99.5"}, {"old_price", "120"}, {"cur_num", "8"}});
            FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", list));
        });
    }
    // The lessons the list shows.
    NSInteger rows(const std::shared_ptr<QMCommonCourseListViewController>& list) {
        return driver().find(QMLessonListIds::list, list)->numberOfRowsInSection(0);
    }
};

TEST_F(LessonListsTest, TheEntranceShowsTilesAndOpensTheirLists) {
    api().onEnvelope(QMLessonEndpoints::blocks, 1, "ok",
                     Json::array({{{"pic", ""}, {"title", "中教课程"}, {"type", 1}}, {{"pic", ""}, {"title", "外教课程"}, {"type", 2}},
                                  {{"pic", ""}, {"title", "其他"}, {"type", 3}}}));
    serveLessons(5);
    auto entrance = push<QMMainCourseEntranceViewController>();
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::blocks));
    ASSERT_TRUE(runUntil([&] { return driver().find(QMLessonEntranceIds::list, entrance)->numberOfRowsInSection(0) == 3; }));
    EXPECT_DOUBLE_EQ(QMMainCourseEntranceViewController::rowHeightForWidth(375), 195);
    driver().advance(1);
    screenshot("course_entrance");

    for (const auto& [title, type, event] : std::vector<std::tuple<std::string, long, std::string>>{
             {"外教课程", 2, "study_course_foreign_teacher"}, {"其他", 3, ""}}) {
        restartAnalytics();
        ASSERT_TRUE(driver().tapText(title));
        ASSERT_TRUE(runUntil([&] { return top<QMCommonCourseListViewController>() != nullptr; }));
        auto list = top<QMCommonCourseListViewController>();
        EXPECT_EQ(list->type, type);
        EXPECT_EQ(list->title(), title);
        EXPECT_EQ(events(), event.empty() ? std::vector<std::string>{} : std::vector<std::string>{event});
        list.reset();
        navigation()->popViewControllerAnimated(false);
        ASSERT_TRUE(runUntil([&] { return top<QMMainCourseEntranceViewController>() != nullptr; }));
    }
}

TEST_F(LessonListsTest, TheEntranceFailsOnAReplyThatIsNoList) {
    api().onEnvelope(QMLessonEndpoints::blocks, 1, "ok", {{"pic", "x"}});
    auto entrance = push<QMMainCourseEntranceViewController>();
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::blocks));
    const auto loading = driver().find(QMLoadingViewIds::loading, entrance);
    ASSERT_TRUE(loading);
    ASSERT_TRUE(runUntil([&] { return loading->status != QMLoadingView::kStatusLoading; }));
    EXPECT_EQ(driver().find(QMLessonEntranceIds::list, entrance)->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(driver().findText("重新加载"));
}

TEST_F(LessonListsTest, TheOrderSwitchAsksForTheNewestFromTheStart) {
    serveLessons(40);
    auto list = std::make_shared<QMCommonCourseListViewController>();
    list->setType(1);
    list->setTitle("中教课程");
    pushScreen(list);
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::items));
    ASSERT_TRUE(runUntil([&] { return rows(list) == 20; }));
    auto first = api().last(QMLessonEndpoints::items);
    EXPECT_EQ(first.query("order"), "hot");
    EXPECT_EQ(first.query("start"), "0");
    EXPECT_EQ(first.query("rows"), "20");
    EXPECT_EQ(first.query("type"), "1");
    driver().find(QMLessonListIds::loadMoreFooter, list)->beginRefreshing();
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::items, 2));
    ASSERT_TRUE(runUntil([&] { return rows(list) == 40; }));
    EXPECT_EQ(api().last(QMLessonEndpoints::items).query("start"), "20");

    ASSERT_TRUE(driver().tap(driver().findOne(QMLessonListIds::orderButton)));
    EXPECT_EQ(events(), (std::vector<std::string>{"potrait_more"}));
    driver().advance(0.5);
    screenshot("lesson_list_order_popup");
    ASSERT_TRUE(driver().tapText("最新"));
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::items, 3));
    auto latest = api().last(QMLessonEndpoints::items);
    EXPECT_EQ(latest.query("order"), "new");
    EXPECT_EQ(latest.query("start"), "0");
    ASSERT_TRUE(runUntil([&] { return driver().findText("New 1") != nullptr; }));
    EXPECT_EQ(rows(list), 20);
    EXPECT_EQ(events(), (std::vector<std::string>{"potrait_more", "study_course_chinese_teacher_new"}));
    driver().advance(1);
    screenshot("lesson_list");
}

}  // namespace
