// The buyers list: pages of twenty from the lesson's buyers, the footer's end, and a failed
// or refused page asked for again on the next pull.
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/lessons/api/QMCoursewareDetailModel.h"
#include "src/lessons/QMCoursewareJoinMembersViewController.h"
#include "src/lessons/api/QMLessonEndpoints.h"
#include "tests/support/app/ApiTest.h"

#include <atomic>

namespace {

class BuyersListTest : public ScreenTest {
protected:
    LoopbackHTTPServer pictures;
    std::atomic<int> avatarHits{0};
    void TearDown() override {
        pictures.stop();
        ScreenTest::TearDown();
    }
    void SetUp() override {
        ScreenTest::SetUp();
        logIn();
    }
    // `total` buyers, served by "start" and "rows".
    void serve(int total) {
        auto png = UIImagePNGRepresentation(UIImage_Color::imageWithColor(UIColor::colorWithRed(0.35, 0.6, 0.9, 1), {80, 80}));
        const std::string body(png->begin(), png->end());
        std::atomic<int>* hits = &avatarHits;
        pictures.route("GET", "/buyer.png", [body, hits](const LoopbackRequest&, LoopbackResponse& response) {
            ++*hits;
            response.contentType = "image/png";
            response.body = body;
        });
        if (!pictures.isRunning()) pictures.start();
        const std::string avatar = pictures.baseURL() + "/buyer.png";
        api().on(QMLessonEndpoints::buyers, [total, avatar](const RecordedRequest& request, LoopbackResponse& response) {
            const int start = std::stoi(request.query("start"));
            const int rows = std::stoi(request.query("rows"));
            Json list = Json::array();
            for (int i = start; i < std::min(total, start + rows); ++i)
                list.push_back({{"id", i + 1}, {"uid", 500 + i}, {"nickname", "学员" + std::to_string(i + 1)}, {"avatar", avatar}});
            FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", list));
        });
    }
    std::shared_ptr<QMCoursewareJoinMembersViewController> open() {
        auto screen = std::make_shared<QMCoursewareJoinMembersViewController>();
        screen->setLessonID("12");
        pushScreen(screen);
        return screen;
    }
    // The buyers the list shows.
    NSInteger rows(const std::shared_ptr<QMCoursewareJoinMembersViewController>& screen) {
        return driver().find(QMLessonBuyersIds::list, screen)->numberOfRowsInSection(0);
    }
    // The name the list's row shows (built as the list builds it, on screen or not).
    std::string nameAt(const std::shared_ptr<QMCoursewareJoinMembersViewController>& screen, NSInteger row) {
        auto table = driver().find(QMLessonBuyersIds::list, screen);
        auto cell = screen->tableViewCellForRowAtIndexPath(*table, NSIndexPath::indexPathForRow(row, 0));
        return cell ? driver().find(QMLessonBuyersIds::name, cell)->text() : std::string();
    }
    // Drags the list up until its footer starts the next page, or starts it by hand at the end
    // (after a failed page the end stays in view and a drag starts nothing).
    void pull(const std::shared_ptr<QMCoursewareJoinMembersViewController>& screen, std::size_t requests) {
        auto started = [&] {
            return driver().find(QMLessonBuyersIds::loadMoreFooter, screen)->isRefreshing() || api().count(QMLessonEndpoints::buyers) >= requests;
        };
        if (!driver().dragUpUntil(driver().find(QMLessonBuyersIds::list, screen), started)) driver().find(QMLessonBuyersIds::loadMoreFooter, screen)->beginRefreshing();
        ASSERT_TRUE(waitForRequest(QMLessonEndpoints::buyers, requests));
        ASSERT_TRUE(runUntil([&] { return !driver().find(QMLessonBuyersIds::loadMoreFooter, screen)->isRefreshing(); }));
    }
};

TEST_F(BuyersListTest, FortyFiveBuyersComeInThreePages) {
    serve(45);
    auto screen = open();
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::buyers));
    ASSERT_TRUE(runUntil([&] { return rows(screen) == 20; }));
    EXPECT_EQ(screen->title(), "已购");
    auto first = api().last(QMLessonEndpoints::buyers);
    EXPECT_EQ(first.query("lesson_id"), "12");
    EXPECT_EQ(first.query("start"), "0");
    EXPECT_EQ(first.query("rows"), "20");
    EXPECT_NE(driver().find(QMLessonBuyersIds::loadMoreFooter, screen)->state(), RefreshFooterState::NoMoreData);
    ASSERT_TRUE(runUntil([&] { return avatarHits > 0; }));
    runUntil([&] { return HTTPClient::shared().pendingCompletions() == 0; });
    driver().advance(1);
    screenshot("lesson_buyers");
    EXPECT_TRUE(driver().findText("学员1"));

    pull(screen, 2);
    EXPECT_EQ(api().last(QMLessonEndpoints::buyers).query("start"), "20");
    EXPECT_EQ(rows(screen), 40);
    pull(screen, 3);
    EXPECT_EQ(api().last(QMLessonEndpoints::buyers).query("start"), "40");
    EXPECT_EQ(rows(screen), 45);
    EXPECT_EQ(driver().find(QMLessonBuyersIds::loadMoreFooter, screen)->state(), RefreshFooterState::NoMoreData);
    EXPECT_EQ(nameAt(screen, 44), "学员45");
}

TEST_F(BuyersListTest, NoBuyersEndTheListAtOnce) {
    serve(0);
    auto screen = open();
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::buyers));
    ASSERT_TRUE(runUntil([&] { return driver().find(QMLessonBuyersIds::loadMoreFooter, screen)->state() == RefreshFooterState::NoMoreData; }));
    EXPECT_EQ(rows(screen), 0);
}

// A page that failed or was refused is asked for again; no rows are skipped.
TEST_F(BuyersListTest, AFailedOrRefusedPageIsAskedForAgain) {
    serve(45);
    auto screen = open();
    ASSERT_TRUE(waitForRequest(QMLessonEndpoints::buyers));
    ASSERT_TRUE(runUntil([&] { return rows(screen) == 20; }));

    api().fail(QMLessonEndpoints::buyers, 500);
    pull(screen, 2);
    EXPECT_EQ(api().last(QMLessonEndpoints::buyers).query("start"), "20");
    EXPECT_EQ(rows(screen), 20);
    api().clearFaults(QMLessonEndpoints::buyers);

    api().onEnvelope(QMLessonEndpoints::buyers, 0, "稍后再试");
    pull(screen, 3);
    EXPECT_EQ(api().last(QMLessonEndpoints::buyers).query("start"), "20");
    EXPECT_TRUE(driver().findText("稍后再试"));
    EXPECT_EQ(rows(screen), 20);

    serve(45);
    pull(screen, 4);
    EXPECT_EQ(api().last(QMLessonEndpoints::buyers).query("start"), "20");
    ASSERT_EQ(rows(screen), 40);
    EXPECT_EQ(nameAt(screen, 20), "学员21");
}

}  // namespace
