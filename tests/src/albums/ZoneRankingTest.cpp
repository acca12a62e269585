// The brand zone's ranking against the fake API server: the codes of each choice, the reply
// cases with the empty sign and the HUD, badges on reused rows, the count, time and school
// texts, where a row leads, and that a late reply of an earlier choice never fills the list.
#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/GIFRefreshHeader.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/albums/PelmoZoneTopsViewController.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/works/QMWorkScreens.h"
#include "tests/support/Gate.h"
#include "tests/support/app/ApiTest.h"

#include <cmath>

namespace {

Json works(int count, const std::string& prefix = "作品") {
    Json rows = Json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back({{"id", 900 + i}, {"pic", ""}, {"avatar", ""}, {"nickname", "用户" + std::to_string(i)},
                        {"course_title", prefix + std::to_string(i)}, {"supports", 12345}, {"comments", 8},
                        {"create_time", "2026-12-17 10:00"}, {"area", "110101"}, {"school_str", "第一中学"}});
    return rows;
}

class ZoneRankingTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerWorksRoutes();
        copyAppImages();
        copyAppResource("Unidic.plist");
        logIn();
    }
    void TearDown() override {
        StatusHUD::resetForTests();
        ScreenTest::TearDown();
    }
    std::shared_ptr<PelmoZoneTopsViewController> openRanking(const Json& rows = works(5)) {
        const auto before = api().count("show_show_top");
        api().onEnvelope("show_show_top", 1, "ok", rows);
        auto zone = std::make_shared<QMCommonViewController>();
        pushScreen(zone);
        auto tops = std::make_shared<PelmoZoneTopsViewController>();
        pushScreen(tops);
        EXPECT_TRUE(waitForRequest("show_show_top", before + 1));
        EXPECT_TRUE(runUntil([&] { return tops->courseArray().size() == rows.size() && !StatusHUD::isVisible(); }));
        driver().runUntilIdle();
        driver().find(PelmoZoneTopsIds::ranking, tops)->layoutIfNeeded();
        return tops;
    }
    std::shared_ptr<TopShowCell> row(const std::shared_ptr<PelmoZoneTopsViewController>& tops, NSInteger item) {
        auto ranking = driver().find(PelmoZoneTopsIds::ranking, tops);
        ranking->layoutIfNeeded();
        return std::dynamic_pointer_cast<TopShowCell>(ranking->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0)));
    }
};

TEST_F(ZoneRankingTest, EachChoiceAsksItsCodes) {
    auto tops = openRanking();
    auto first = api().last("show_show_top");
    EXPECT_EQ(first.method, "GET");
    EXPECT_EQ(first.query("pelmo"), "1");
    EXPECT_EQ(first.query("time_type"), "1");
    EXPECT_EQ(first.query("pelmo_type"), "0");
    EXPECT_EQ(first.query("rows"), "50");
    EXPECT_FALSE(first.hasQuery("start"));
    EXPECT_EQ(tops->segmentControl_->selectedSegmentIndex(), 1);
    EXPECT_TRUE(driver().find(PelmoZoneTopsIds::dayButton, tops)->isSelected());
    EXPECT_TRUE(driver().find(PelmoZoneTopsIds::countryButton, tops)->isSelected());
    EXPECT_DOUBLE_EQ(tops->refreshHeader->triggerDistance(), 60);
    EXPECT_DOUBLE_EQ(tops->refreshHeader->frameRate(), 30);

    struct Case { UIViewId<UIButton> button; const char* time; const char* zone; };
    const std::vector<Case> cases = {{PelmoZoneTopsIds::weekButton, "2", "0"}, {PelmoZoneTopsIds::allTimeButton, "3", "0"},
                                     {PelmoZoneTopsIds::classButton, "3", "1"}, {PelmoZoneTopsIds::schoolButton, "3", "2"},
                                     {PelmoZoneTopsIds::dayButton, "1", "2"}, {PelmoZoneTopsIds::countryButton, "1", "0"}};
    for (const auto& c : cases) {
        const auto before = api().count("show_show_top");
        auto button = driver().find(c.button, tops);
        ASSERT_TRUE(driver().tap(button));
        ASSERT_TRUE(waitForRequest("show_show_top", before + 1));
        EXPECT_EQ(api().last("show_show_top").query("time_type"), c.time);
        EXPECT_EQ(api().last("show_show_top").query("pelmo_type"), c.zone);
        EXPECT_TRUE(button->isSelected());
        ASSERT_TRUE(runUntil([&] { return !StatusHUD::isVisible(); }));
    }
    EXPECT_FALSE(driver().find(PelmoZoneTopsIds::allTimeButton, tops)->isSelected());
    EXPECT_FALSE(driver().find(PelmoZoneTopsIds::schoolButton, tops)->isSelected());
    for (long tag : {7L, -1L}) {
        EXPECT_EQ(PelmoZoneTopsViewController::timeTypeCode(tag), "1");
        EXPECT_EQ(PelmoZoneTopsViewController::zoneTypeCode(tag), "0");
    }

    // "Pelmo课程" goes back to the zone without animation.
    tops->segmentControl_->setSelectedSegmentIndex(0);
    tops->segmentControl_->sendActionsForControlEvents(UIControlEventValueChanged);
    driver().runUntilIdle();
    EXPECT_FALSE(top<PelmoZoneTopsViewController>());
    expectReleasedAfterPop(tops);
}

TEST_F(ZoneRankingTest, OnlyTheLatestRequestsReplyFillsTheList) {
    auto tops = openRanking();
    Gate weekly;
    api().on("show_show_top", [&](const RecordedRequest& request, LoopbackResponse& response) {
        const auto time = request.query("time_type");
        if (time == "2") weekly.wait();
        FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", works(time == "2" ? 7 : 3, time == "2" ? "本周" : "总榜")));
    });
    const auto before = api().count("show_show_top");
    ASSERT_TRUE(driver().tap(driver().find(PelmoZoneTopsIds::weekButton, tops)));
    ASSERT_TRUE(waitForRequest("show_show_top", before + 1));
    ASSERT_TRUE(driver().tap(driver().find(PelmoZoneTopsIds::allTimeButton, tops)));
    ASSERT_TRUE(waitForRequest("show_show_top", before + 2));
    ASSERT_TRUE(runUntil([&] { return tops->courseArray().size() == 3; }));
    weekly.openAll();
    ASSERT_TRUE(runUntil([&] { return api().waitingTotal() == 0; }));
    driver().advance(1);
    driver().runUntilIdle();
    EXPECT_EQ(tops->courseArray().size(), 3u);
    EXPECT_EQ(tops->courseArray()[0]["course_title"], "总榜0");
    EXPECT_FALSE(StatusHUD::isVisible());
}

TEST_F(ZoneRankingTest, RepliesTheEmptySignAndTheHUD) {
    auto tops = openRanking(Json::array());
    EXPECT_TRUE(tops->onContentSign->superview() == driver().find(PelmoZoneTopsIds::ranking, tops));
    EXPECT_EQ(tops->onContentSign->image()->name(), "nocontent");
    // The next request takes the sign away before it is sent.
    api().onEnvelope("show_show_top", 1, "ok", works(4));
    api().hold("show_show_top");
    ASSERT_TRUE(driver().tap(driver().find(PelmoZoneTopsIds::weekButton, tops)));
    ASSERT_TRUE(waitForRequest("show_show_top", 2));
    EXPECT_FALSE(tops->onContentSign->superview());
    EXPECT_TRUE(StatusHUD::isVisible());
    EXPECT_EQ(StatusHUD::sharedView()->status(), "正在玩命加载...");
    api().release("show_show_top");
    ASSERT_TRUE(runUntil([&] { return tops->courseArray().size() == 4; }));

    // A refusal shows the server's words in the error HUD and keeps the works.
    api().onEnvelope("show_show_top", 0, "榜单统计中", nullptr);
    ASSERT_TRUE(driver().tap(driver().find(PelmoZoneTopsIds::allTimeButton, tops)));
    ASSERT_TRUE(runUntil([&] { return StatusHUD::isVisible() && StatusHUD::sharedView()->style() == StatusHUDStyle::Error; }));
    EXPECT_EQ(StatusHUD::sharedView()->status(), "榜单统计中");
    EXPECT_EQ(tops->courseArray().size(), 4u);

    // A failure: the hint, the works kept.
    api().fail("show_show_top", 500);
    ASSERT_TRUE(driver().tap(driver().find(PelmoZoneTopsIds::classButton, tops)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("加载失败") != nullptr; }));
    EXPECT_EQ(tops->courseArray().size(), 4u);
}

TEST_F(ZoneRankingTest, RowsBadgesCountsAndWhereTheyLead) {
    Json rows = works(6);
    rows[1]["area"] = "11";                   // too short: no province
    rows[2].erase("supports");                 // no counts: the author's name
    rows[3]["area"] = "990101";               // a province the table lacks
    auto tops = openRanking(rows);
    auto first = row(tops, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ranklabel->text(), "1");
    EXPECT_EQ(first->ranklabel->backgroundColor(), TopShowCell::rankColor(1));
    EXPECT_EQ(row(tops, 1)->ranklabel->backgroundColor(), TopShowCell::rankColor(2));
    EXPECT_EQ(row(tops, 2)->ranklabel->backgroundColor(), TopShowCell::rankColor(3));
    EXPECT_EQ(row(tops, 3)->ranklabel->backgroundColor(), TopShowCell::rankColor(4));
    EXPECT_EQ(first->hotLabel->text(), " 1.23w");
    EXPECT_EQ(first->commentNum->text(), "   8");
    EXPECT_EQ(first->collegeName->text(), "北京.第一中学");
    EXPECT_EQ(row(tops, 1)->collegeName->text(), "第一中学");
    EXPECT_EQ(row(tops, 2)->collegeName->text(), "用户2");
    EXPECT_EQ(row(tops, 2)->hotLabel->text(), "");
    EXPECT_EQ(row(tops, 2)->timeMark->text(), "");
    EXPECT_EQ(row(tops, 3)->collegeName->text(), "第一中学");
    EXPECT_DOUBLE_EQ(first->avatar->frame().origin.x, (320.0 / 3 - 96) / 2 + 16);
    EXPECT_DOUBLE_EQ(first->ranklabel->frame().size.width, 96.0 / 5);
    screenshot("zone_ranking");

    // A reused row of rank 1 shows the grey badge for rank 4 and beyond.
    first->clearContents();
    EXPECT_EQ(first->ranklabel->backgroundColor(), TopShowCell::rankColor(0));
    Json many = works(30);
    api().onEnvelope("show_show_top", 1, "ok", many);
    ASSERT_TRUE(driver().tap(driver().find(PelmoZoneTopsIds::weekButton, tops)));
    ASSERT_TRUE(runUntil([&] { return tops->courseArray().size() == 30; }));
    driver().find(PelmoZoneTopsIds::ranking, tops)->setContentOffset({0, 96.8 * 20});
    driver().runUntilIdle();
    driver().find(PelmoZoneTopsIds::ranking, tops)->layoutIfNeeded();
    for (NSInteger i = 20; i < 26; ++i)
        if (auto cell = row(tops, i)) { EXPECT_EQ(cell->ranklabel->backgroundColor(), TopShowCell::rankColor(0)) << i; }

    // A row opens the work's detail.
    driver().find(PelmoZoneTopsIds::ranking, tops)->setContentOffset({0, 0});
    driver().runUntilIdle();
    api().onEnvelope("show_detail", 1, "ok", Json::object());
    ASSERT_TRUE(driver().tap(row(tops, 1)));
    driver().advance(1);
    driver().runUntilIdle();
    auto detail = top<QMDubbingCommentViewController>();
    ASSERT_TRUE(detail);
}

TEST_F(ZoneRankingTest, LikeAndTimeTexts) {
    struct Likes { Json value; const char* text; };
    for (const auto& c : {Likes{9999, "9999"}, Likes{10000, " 1.00w"}, Likes{0, "0"}, Likes{"12345", " 1.23w"}})
        EXPECT_EQ(PelmoZoneTopsViewController::likesText(c.value), c.text) << c.value.dump();
    const auto zone = TimeZone::named("Asia/Shanghai");
    // Server times are whole minutes: move the clock to one so the differences are exact.
    driver().advance(60 - std::fmod(Clock::now(), 60));
    const double minute = std::round(Clock::now());
    struct Time { double ago; std::string text; };
    const std::vector<Time> cases = {
        {60, "60秒前"}, {120, "2分钟前"}, {3600, "60分钟前"}, {3660, "1小时前"}, {86400, "24小时前"},
        {86460, NSDateFormatter::format(minute - 86460, "MM-dd HH:mm")}, {-120, "2分钟前"}};
    for (const auto& c : cases) {
        const std::string text = NSDateFormatter::format(minute - c.ago, "yyyy-MM-dd HH:mm", zone);
        EXPECT_EQ(PelmoZoneTopsViewController::returnShowTime(text), c.text) << c.ago;
    }
    EXPECT_EQ(PelmoZoneTopsViewController::returnShowTime("昨天"), "");
}

// The ranking's pull-down plays the bundle's "Miniballs" animation: a frame for every step of
// the pull, then the frames over and over while it refreshes, each as large as the header allows.
TEST_F(ZoneRankingTest, ThePullDownShowsTheMiniballsFrames) {
    auto tops = openRanking();
    const auto& progress = tops->refreshHeader->progressImages();
    ASSERT_GE(progress.size(), 12u);
    EXPECT_EQ(tops->refreshHeader->loadingImages().size(), progress.size());
    for (const auto& frame : progress) {
        ASSERT_TRUE(frame);
        EXPECT_LE(frame->size().height, tops->refreshHeader->triggerDistance());
        EXPECT_LE(frame->size().width, driver().find(PelmoZoneTopsIds::ranking, tops)->bounds().size.width);
    }
    // A pull halfway shows a frame from the middle of the animation.
    driver().find(PelmoZoneTopsIds::ranking, tops)->setContentOffset({0, -30});
    tops->refreshHeader->scrollViewStateDidChange();
    EXPECT_EQ(tops->refreshHeader->imageView()->image(), progress[std::size_t(std::lround(0.5 * double(progress.size() - 1)))]);
    driver().find(PelmoZoneTopsIds::ranking, tops)->setContentOffset({0, 0});
    const auto asked = api().count("show_show_top");
    tops->refreshHeader->beginRefreshing();
    EXPECT_TRUE(tops->refreshHeader->imageView()->isAnimating());
    EXPECT_EQ(tops->refreshHeader->imageView()->animationImages.size(), progress.size());
    EXPECT_TRUE(runUntil([&] { return api().count("show_show_top") > asked; }));
}

TEST_F(ZoneRankingTest, TheGIFHeaderShowsThePullAndLoadsAtItsRate) {
    auto header = GIFRefreshHeader::headerWithRefreshingBlock(nullptr);
    std::vector<std::shared_ptr<UIImage>> frames;
    for (int i = 0; i < 5; ++i) frames.push_back(std::make_shared<UIImage>());
    header->setProgressImages(frames);
    header->setLoadingImages({frames[0], frames[1]});
    header->setFrameRate(20);
    auto scroll = std::make_shared<UIScrollView>(CGRect{0, 0, 320, 400});
    scroll->setContentSize({320, 1000});
    window->addSubview(scroll);
    UIScrollView_Refresh::setHeader(scroll, header);
    EXPECT_DOUBLE_EQ(header->frame().size.height, 60);
    for (const auto& [y, index] : std::vector<std::pair<CGFloat, int>>{{0, 0}, {-30, 2}, {-60, 4}, {-90, 4}}) {
        scroll->setContentOffset({0, y});
        header->scrollViewStateDidChange();
        EXPECT_EQ(header->imageView()->image(), frames[static_cast<std::size_t>(index)]) << y;
    }
    header->beginRefreshing();
    EXPECT_TRUE(header->imageView()->isAnimating());
    EXPECT_DOUBLE_EQ(header->imageView()->animationDuration, 0.1);
    header->endRefreshing();
    EXPECT_FALSE(header->imageView()->isAnimating());
    scroll->removeFromSuperview();
}

}  // namespace
