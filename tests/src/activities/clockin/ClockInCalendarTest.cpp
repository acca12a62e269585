// The clock-in days: the two-week strip built from a page state, its disc cells, the month
// calendar's grid and height, and the map day's pictures.
#include "platform/core/Json.h"
#include "platform/core/TimeZone.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/activities/clockin/QMClockInCalenderView.h"
#include "src/activities/clockin/QMClockInCollectionViewCell.h"
#include "src/activities/clockin/QMClockInDayView.h"
#include "src/activities/api/QMClockInModels.h"
#include "src/activities/clockin/QMClockInViewController.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "tests/src/activities/ActivitiesFixtures.h"
#include "tests/support/ui/ScreenTest.h"

#include <string>
#include <vector>

namespace {

using activities_test::kNow;
using activities_test::kToday;
constexpr long long kDay = 86400;

QMClockInNewModel page(long streak, bool clockedIn, std::vector<long long> records = {}, long long now = kNow,
                       long long registered = 1400000000) {
    Json week = {{"last_week", Json::array()}, {"this_week", Json::array()}};
    for (auto time : records) week["this_week"].push_back({{"time", time}});
    auto model = QMModelAdapter::modelOfClass<QMClockInNewModel>(Json{
        {"day", streak}, {"today_sign", clockedIn ? 1 : 0}, {"now_time", now}, {"reg_time", registered}, {"week_record", week}});
    return *model;
}

// "status:text" of each strip day ("2:" for a clocked-in day, "4:" for the chest).
std::vector<std::string> strip(const QMClockInNewModel& model) {
    std::vector<std::string> out;
    for (const auto& day : QMClockInViewController::recordArrayForModel(model))
        out.push_back(std::to_string(day->status) + ":" + day->displayString);
    return out;
}

class ClockInCalendarTest : public ScreenTest {
protected:
    void TearDown() override {
        TimeZone::setDeviceZone(kDeviceZone);
        ScreenTest::TearDown();
    }
};

TEST_F(ClockInCalendarTest, TheStripRunsFromLastWeeksMondayWithMakeUpChestAndTodayDays) {
    struct Case {
        const char* name;
        QMClockInNewModel model;
        std::vector<std::string> days;   // 3 to 16 July
    };
    const std::vector<std::string> past = {"1:7.03", "1:7.04", "1:7.05", "1:7.06", "1:7.07"};
    auto with = [&](std::vector<std::string> rest) {
        auto all = past;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    };
    const Case cases[] = {
        {"no records", page(0, false),
         with({"3:补签", "3:补签", "3:补签", "3:补签", "3:补签", "3:补签", "5:今日", "5:7.15", "5:7.16"})},
        {"streak 18, chest tomorrow", page(18, false),
         with({"3:补签", "3:补签", "3:补签", "3:补签", "3:补签", "3:补签", "5:今日", "4:", "5:7.16"})},
        {"streak 19, chest takes today", page(19, false),
         with({"3:补签", "3:补签", "3:补签", "3:补签", "3:补签", "3:补签", "4:", "5:7.15", "5:7.16"})},
        {"streak 23 clocked in, chest beyond Sunday", page(23, true, {kToday + 3600}),
         with({"3:补签", "3:补签", "3:补签", "3:补签", "3:补签", "3:补签", "2:", "5:7.15", "5:7.16"})},
        {"registered on 12 July", page(0, false, {}, kNow, 1499790000),
         with({"1:7.08", "1:7.09", "1:7.10", "1:7.11", "1:7.12", "3:补签", "5:今日", "5:7.15", "5:7.16"})},
        {"a record beats the make-up", page(2, false, {kToday - kDay + 100, kToday - 2 * kDay + 5}),
         with({"3:补签", "3:补签", "3:补签", "3:补签", "2:", "2:", "5:今日", "5:7.15", "5:7.16"})},
    };
    for (const char* zone : {"Asia/Shanghai", "America/New_York"}) {
        ASSERT_TRUE(TimeZone::setDeviceZone(zone));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(zone) + ": " + c.name);
            EXPECT_EQ(strip(c.model), c.days);
        }
    }
    // 01:00 on Saturday 15 July: the strip still runs from 3 to 16 July, today is the 15th.
    const auto saturday = QMClockInViewController::recordArrayForModel(page(0, false, {}, 1500051600));
    ASSERT_EQ(saturday.size(), 14u);
    EXPECT_EQ(saturday.front()->day, 3);
    EXPECT_EQ(saturday.back()->day, 16);
    EXPECT_EQ(saturday[12]->displayString, "今日");
    EXPECT_EQ(saturday[11]->displayString, "补签");
    // On a Sunday the strip still ends on that Sunday.
    const auto sunday = QMClockInViewController::recordArrayForModel(page(0, false, {}, kNow + 2 * kDay));
    EXPECT_EQ(sunday.front()->day, 3);
    EXPECT_EQ(sunday.back()->displayString, "今日");
    // A make-up day carries its day start in UTC+8, which a make-up sends.
    EXPECT_EQ(*QMClockInViewController::recordArrayForModel(page(0, false))[10]->timeStamp, kToday - kDay);
}

TEST_F(ClockInCalendarTest, StripCellsShowEachStatusAndLeaveOtherStatusesAsTheyWere) {
    auto cell = std::make_shared<QMClockInCollectionViewCell>();
    const auto css = QMStyleSheet::currentStyleSheet();
    auto day = [](unsigned long status, const char* text) {
        auto d = std::make_shared<QMClockInDayModel>();
        d->status = status;
        d->displayString = text;
        return d;
    };
    struct Case {
        unsigned long status;
        UIColor background;
        const char* icon;   // nullptr: the text shows
    };
    const Case cases[] = {
        {1, css->color_8, nullptr},
        {2, css->color_1, "clock_icon_check"},
        {3, css->color_11, nullptr},
        {4, UIColor::whiteColor(), "clock_icon_gift"},
        {5, UIColor::whiteColor(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        cell->setCellWithModel(day(c.status, "7.03"));
        EXPECT_EQ(cell->mainView->backgroundColor(), c.background);
        EXPECT_EQ(cell->clockInImageView->isHidden(), c.icon == nullptr);
        EXPECT_EQ(cell->timeLabel->isHidden(), c.icon != nullptr);
        if (c.icon) EXPECT_EQ(cell->clockInImageView->image()->name(), c.icon);
        else EXPECT_EQ(cell->timeLabel->text(), "7.03");
    }
    cell->setCellWithModel(day(3, "补签"));
    EXPECT_EQ(cell->timeLabel->textColor(), UIColor::whiteColor());
    cell->setCellWithModel(day(9, "9.09"));
    EXPECT_EQ(cell->timeLabel->text(), "补签");
    EXPECT_EQ(cell->mainView->backgroundColor(), css->color_11);
}

TEST_F(ClockInCalendarTest, TheMonthGridPlacesDaysFromSundayAndReportsItsHeight) {
    auto calendar = QMClockInCalenderView::create();
    std::vector<double> heights;
    calendar->viewHeightCallBackBlock = [&](double h) { heights.push_back(h); };
    // July 2017 (1 July is a Saturday) with records on the 3rd and the 14th.
    auto record = [](long long time) { return QMClockInDayModel::dayAt(static_cast<double>(time)); };
    calendar->renderCalendarWithList({record(kToday - 11 * kDay), record(kToday + 60)}, kNow, true, 0);
    EXPECT_EQ(calendar->monthLabel->text(), "2017年07月");
    EXPECT_EQ(calendar->firstDayWeekDay, 7);
    EXPECT_EQ(calendar->numberOfDaysInMonth, 31);
    EXPECT_EQ(calendar->calendarRows, 6);
    EXPECT_EQ(heights.back(), 345);
    ASSERT_EQ(calendar->renderArray.size(), 42u);
    for (int i : {0, 5, 37, 41}) EXPECT_EQ(calendar->renderArray[i]->status, 0u) << i;
    EXPECT_EQ(calendar->renderArray[6]->day, 1);
    EXPECT_EQ(calendar->renderArray[36]->day, 31);
    EXPECT_EQ(calendar->renderArray[8]->status, 2u);     // the 3rd
    EXPECT_EQ(calendar->renderArray[19]->status, 2u);    // the 14th
    EXPECT_EQ(calendar->renderArray[20]->status, 1u);    // a later day looks like a missed one
    EXPECT_TRUE(calendar->nextButton->isHidden());
    EXPECT_FALSE(calendar->previousButton->isHidden());

    // February 2015 begins on a Sunday and fills four rows: 310.
    calendar->renderCalendarWithList({}, 1424000000, false, 0);
    EXPECT_EQ(calendar->monthLabel->text(), "2015年02月");
    EXPECT_EQ(calendar->calendarRows, 4);
    EXPECT_EQ(heights.back(), 310);
    // Offset -1 in January 2018 is December 2017; -2 hides the previous button.
    calendar->renderCalendarWithList({}, 1516000000, false, -1);
    EXPECT_EQ(calendar->monthLabel->text(), "2017年12月");
    EXPECT_FALSE(calendar->nextButton->isHidden());
    calendar->renderCalendarWithList({}, 1516000000, false, -2);
    EXPECT_EQ(calendar->monthLabel->text(), "2017年11月");
    EXPECT_TRUE(calendar->previousButton->isHidden());
}

TEST_F(ClockInCalendarTest, MonthCellsHideBlankPlacesAndMarkClockedInDays) {
    QMClockInCalenderCollectionViewCell cell;
    const auto css = QMStyleSheet::currentStyleSheet();
    auto place = [](unsigned long status, long day) {
        auto d = std::make_shared<QMClockInDayModel>();
        d->status = status;
        d->day = day;
        return d;
    };
    cell.setCellWithModel(place(0, 0));
    EXPECT_TRUE(cell.mainView->isHidden());
    cell.setCellWithModel(place(2, 14));
    EXPECT_FALSE(cell.mainView->isHidden());
    EXPECT_EQ(cell.dateLabel->text(), "14");
    EXPECT_FALSE(cell.clockedView->isHidden());
    EXPECT_EQ(cell.dateLabel->textColor(), css->color_1);
    cell.setCellWithModel(place(1, 15));
    EXPECT_TRUE(cell.clockedView->isHidden());
    EXPECT_EQ(cell.dateLabel->textColor(), css->color_5);
}

TEST_F(ClockInCalendarTest, MapDaysShowTheirTypesPictureAndChestsAnswerTaps) {
    const char* names[] = {"date_pasttimes", "date_sameday", "date_sameday_selected", "date_future",
                           "box_small", "box_open_small", "box_small_pitchon", "box_open_small_pitchon",
                           "box_big", "box_open_big", "box_big_pitchon", "box_open_big_pitchon"};
    for (unsigned long type = 0; type < 12; ++type) {
        SCOPED_TRACE(type);
        auto day = std::make_shared<QMClockInDayView>(CGRect{0, 0, 30, 50});
        EXPECT_EQ(day->imageView->frame(), (CGRect{0, 0, 30, 30}));
        EXPECT_EQ(day->label->frame(), (CGRect{0, 33, 30, 17}));
        day->setType(type);
        EXPECT_EQ(day->imageView->image()->name(), names[type]);
        const bool tappable = type == 4 || type == 6 || type == 8 || type == 10;
        EXPECT_EQ(day->gestureRecognizers().size(), tappable ? 1u : 0u);
    }
    activities_test::startAnalytics();
    auto chest = std::make_shared<QMClockInDayView>(CGRect{0, 0, 30, 50});
    chest->setIndex(7);
    long tapped = -1;
    chest->setBoxTapBlock([&](long index) { tapped = index; });
    chest->setType(8);
    chest->tapAction();
    EXPECT_EQ(tapped, 7);
    EXPECT_TRUE(activities_test::sentEvent("clock_box"));
    chest->setType(12);
    EXPECT_EQ(chest->type(), 12u);
    EXPECT_EQ(chest->imageView->image()->name(), "box_big");
}

}  // namespace
