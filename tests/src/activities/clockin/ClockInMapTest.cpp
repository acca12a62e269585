// The clock-in map: which page of the streak shows, each day's type, where the days stand and
// the road drawn under them.
#include "platform/core/Json.h"
#include "platform/ui/UILabel.h"
#include "src/activities/clockin/QMClockInDayView.h"
#include "src/activities/clockin/QMClockInMapView.h"
#include "tests/support/ui/ScreenTest.h"

#include <cmath>
#include <string>

namespace {

std::shared_ptr<QMClockInMapView> map(long perPage, long streak, long today, std::string big = "", std::string small = "") {
    auto view = std::make_shared<QMClockInMapView>(CGRect{0, 0, 375, 450});
    view->daysPerpage = perPage;
    view->continuousClockInDays = streak;
    view->todayClockInStatus = today;
    view->bigChestLocation = std::move(big);
    view->smallChestLocation = std::move(small);
    view->showContent();
    return view;
}

std::string types(const QMClockInMapView& view) {
    std::string out;
    for (const auto& day : view.clockInDayViewArray) out += (out.empty() ? "" : ",") + std::to_string(day->type());
    return out;
}

using ClockInMapTest = ScreenTest;

TEST_F(ClockInMapTest, ThePageAndDayTypesFollowTheStreakAndTodaysClockIn) {
    struct Case {
        long perPage, streak, today;
        const char *big, *small;
        long page;
        const char* firstLabel;
        std::string types;   // of the first six days
    };
    const Case cases[] = {
        {30, 0, 0, "", "", 0, "第1天", "1,3,3,3,3,3"},
        {30, 0, 0, "1", "", 0, "第1天", "10,3,3,3,3,3"},
        {30, 30, 1, "", "", 0, "第1天", "0,0,0,0,0,0"},
        {30, 30, 0, "", "", 1, "第31天", "1,3,3,3,3,3"},
        {30, 3, 0, "", "3,5", 0, "第1天", "0,0,5,1,4,3"},
        {30, 3, 1, "4", "3,4", 0, "第1天", "0,0,7,8,3,3"},
        {30, 33, 1, "", "", 1, "第31天", "0,0,2,3,3,3"},
        {6, 12, 1, "6", "6", 1, "第7天", "0,0,0,0,0,11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.perPage) + "/" + std::to_string(c.streak) + "/" + std::to_string(c.today));
        auto view = map(c.perPage, c.streak, c.today, c.big, c.small);
        EXPECT_EQ(view->pageIndex(), c.page);
        ASSERT_EQ(view->clockInDayViewArray.size(), static_cast<std::size_t>(c.perPage));
        EXPECT_EQ(view->clockInDayViewArray[0]->label->text(), c.firstLabel);
        EXPECT_EQ(types(*view).substr(0, c.types.size()), c.types);
    }
    // Streak 30 with today clocked in: the last day is today, done.
    EXPECT_EQ(map(30, 30, 1)->clockInDayViewArray[29]->type(), 2u);
    EXPECT_EQ(map(30, 30, 1, "30")->clockInDayViewArray[29]->type(), 11u);
    EXPECT_EQ(map(30, 0, 0)->clockInDayViewArray[1]->label->text(), "2");
}

TEST_F(ClockInMapTest, DaysStandInRowsOfSixWithTheSixthOnTheTurn) {
    auto view = map(30, 8, 0, "10,20", "5,15");
    const double w = std::ceil(375 * 0.04), margin = (375 - 150 - 4 * w) / 2;
    auto origin = [&](int i) { return view->clockInDayViewArray[i]->frame().origin; };
    EXPECT_EQ(origin(0), (CGPoint{margin, 12.5}));
    EXPECT_EQ(origin(1), (CGPoint{margin + 30 + w, 12.5}));
    EXPECT_EQ(origin(4), (CGPoint{margin + 4 * (30 + w), 12.5}));
    EXPECT_EQ(origin(5), (CGPoint{margin + 4 * (30 + w) + 52.5, 50}));
    EXPECT_EQ(origin(6), (CGPoint{375 - 30 - margin, 87.5}));
    EXPECT_EQ(origin(7), (CGPoint{375 - 30 - margin - 30 - w, 87.5}));
    EXPECT_EQ(origin(11), (CGPoint{origin(10).x - 52.5, 125}));
    EXPECT_EQ(origin(12), (CGPoint{margin, 162.5}));
    // The 30th keeps to the last row instead of standing on a turn.
    EXPECT_EQ(origin(29), (CGPoint{origin(28).x + 30 + w, origin(28).y}));
    // The first label is widened under its day.
    EXPECT_EQ(view->clockInDayViewArray[0]->label->frame().origin.x, -15);
    EXPECT_EQ(view->clockInDayViewArray[0]->label->frame().size.width, 60);
    EXPECT_EQ(view->getContentHeight(), 375);
    EXPECT_EQ(map(32, 0, 0)->getContentHeight(), 450);
    // A rebuild leaves only the new days on the map.
    view->daysPerpage = 12;
    view->showContent();
    std::size_t days = 0;
    for (const auto& sub : view->subviews()) days += std::dynamic_pointer_cast<QMClockInDayView>(sub) ? 1 : 0;
    EXPECT_EQ(days, 12u);
    screenshot("clockin_map_rebuilt");
}

TEST_F(ClockInMapTest, APageOfNoDaysBuildsNothingWhateverTheStreak) {
    for (long streak : {0L, 5L, 30L}) {
        SCOPED_TRACE(streak);
        auto view = map(0, streak, 1);
        EXPECT_TRUE(view->clockInDayViewArray.empty());
        EXPECT_EQ(view->pageIndex(), 0);
        EXPECT_TRUE(view->pathView->rowLines().empty());
        EXPECT_TRUE(view->pathView->rightTurns().empty());
        EXPECT_TRUE(view->pathView->leftTurns().empty());
    }
    EXPECT_TRUE(map(-3, 5, 0)->clockInDayViewArray.empty());
}

TEST_F(ClockInMapTest, TheRoadOfThirtyDaysHasFiveRowsAndFourTurns) {
    auto view = map(30, 8, 0, "10,20,30", "5,15,25");
    const auto& path = *view->pathView;
    const auto rows = path.rowLines();
    ASSERT_EQ(rows.size(), 5u);
    const double w = std::ceil(375 * 0.04);
    EXPECT_EQ(path.firstPoint, (CGPoint{(375 - 150 - 4 * w) / 2 + 15, 36.5}));
    EXPECT_DOUBLE_EQ(rows[0].to.x - rows[0].from.x, 4 * (w + 30) + 15);
    EXPECT_DOUBLE_EQ(rows[1].to.x - rows[1].from.x, 4 * (w + 30) + 30);
    EXPECT_DOUBLE_EQ(rows[4].to.x - rows[4].from.x, 5 * (w + 30) + 15);
    EXPECT_EQ(path.rightTurns().size(), 2u);
    EXPECT_EQ(path.leftTurns().size(), 2u);
    EXPECT_DOUBLE_EQ(path.leftTurns()[1].center.y, 36.5 + 3 * 75 + 37.5);
    // One day: neither a line nor a turn.
    QMClockInPathView single;
    single.points = 1;
    EXPECT_TRUE(single.rowLines().empty());
    EXPECT_TRUE(single.rightTurns().empty());
    EXPECT_TRUE(single.leftTurns().empty());

    // The page as it looks, on a white ground.
    auto holder = std::make_shared<UIViewController>();
    holder->view()->setBackgroundColor(UIColor::whiteColor());
    view->setFrame(CGRect{0, 70, 375, view->getContentHeight()});
    holder->view()->addSubview(view);
    pushScreen(holder);
    view->layoutIfNeeded();
    screenshot("clockin_map_30_days");
}

}  // namespace
