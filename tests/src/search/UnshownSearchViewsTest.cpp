// The older video search's pieces no screen shows: the hot tags and their categories, the
// two-slot result row and its relative time text.
#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Json.h"
#include "platform/core/TimeZone.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/search/api/QMSearchResultAlbum.h"
#include "src/search/SearchDefaultView.h"
#include "src/search/searchCells.h"
#include "tests/support/ui/ScreenTest.h"

#include <cmath>

namespace {

class UnshownSearchViewsTest : public ScreenTest {
protected:
    static bool slotHidden(const searchCells::Slot& slot) {
        return slot.title->isHidden() && slot.cover->isHidden() && slot.views->isHidden() && slot.microphone->isHidden() &&
               slot.sectionTag->isHidden();
    }
};

TEST_F(UnshownSearchViewsTest, HotTagsGiveTheirCategoriesAndAnUnknownTitleGivesNone) {
    auto view = SearchDefaultView::create();
    std::vector<std::optional<std::string>> got;
    view->hashTagBlock = [&](const std::optional<std::string>& id) { got.push_back(id); };
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"电影", "294"}, {"记录", "294"}, {"考试", "304"}, {"教育", "295"}, {"演讲", "303"}, {"旅行", std::nullopt}};
    for (const auto& [title, id] : cases) EXPECT_EQ(SearchDefaultView::categoryIDForTag(title), id) << title;
    // A tap on a tag button reports its category; a button with another title reports none.
    driver().window()->addSubview(view);
    view->layoutIfNeeded();
    ASSERT_TRUE(driver().tapText("记录"));
    auto other = std::make_shared<UIButton>();
    other->setTitle(std::string("旅行"));
    view->hashTagTap(other);
    EXPECT_EQ(got, (std::vector<std::optional<std::string>>{"294", std::nullopt}));
    view->hashTagBlock = nullptr;
    view->hashTagTap(other);   // no callback: nothing happens
    view->removeFromSuperview();
}

TEST_F(UnshownSearchViewsTest, TheRowFillsItsTwoSlotsFromTheFirstTwoItems) {
    auto cell = searchCells::create();
    EXPECT_TRUE(slotHidden(cell->slot1));
    cell->setArray(Json::array({{{"album_title", "Friends"}, {"views", 12}, {"pic", ""}},
                                {{"course_title", "Frozen"}, {"views", "30"}, {"supports", 2}}}));
    cell->reloadData();
    EXPECT_EQ(cell->slot1.title->text(), "Friends");
    EXPECT_EQ(cell->slot1.views->text(), "12");
    EXPECT_FALSE(cell->slot1.sectionTag->isHidden());
    EXPECT_EQ(cell->slot2.title->text(), "Frozen");
    EXPECT_EQ(cell->slot2.views->text(), "   30");
    EXPECT_TRUE(cell->slot2.sectionTag->isHidden());
    EXPECT_FALSE(cell->slot2.cover->isHidden());
    EXPECT_DOUBLE_EQ(cell->slot2.views->frame().origin.x, 290);
    QMSearchResultAlbum album;
    EXPECT_EQ(album.course_id, 0);
}

TEST_F(UnshownSearchViewsTest, TimeTextsCountSecondsMinutesAndHoursEitherWayRound) {
    // A server minute a little ahead of the clock, then the clock moved to known distances.
    static const TimeZone shanghai = *TimeZone::named("Asia/Shanghai");
    const double minute = (std::floor(Clock::now() / 60) + 2) * 60;
    const std::string text = NSDateFormatter::format(static_cast<Date>(minute), "yyyy-MM-dd HH:mm", shanghai, std::string("Asia/Shanghai"));
    advance(minute - 30 - Clock::now());
    EXPECT_EQ(searchCells::gettime(text), "30秒前");   // a moment ahead counts the same way
    const std::vector<std::pair<double, std::string>> cases = {
        {60, "60秒前"}, {61, "1分钟前"}, {3600, "60分钟前"}, {3601, "1小时前"}, {86400, "24小时前"}};
    for (const auto& [after, expected] : cases) {
        advance(minute + after - Clock::now());
        EXPECT_EQ(searchCells::gettime(text), expected) << after;
    }
    advance(minute + 86401 - Clock::now());
    EXPECT_EQ(searchCells::gettime(text), NSDateFormatter::format(static_cast<Date>(minute), "MM-dd HH:mm"));
}

}  // namespace
