// The date sheet on the key window: its place with and without a navigation bar, "完成" with the
// preselected date, a delegate told only by "完成", "取消" closing silently.
#include "platform/core/DateFormat.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIWindow.h"
#include "src/profile/edit/PickView.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

namespace {

class Picked : public PickViewDelegate {
public:
    void toobarDonBtnHaveClick(PickView& sheet, const std::string& result) override {
        results.push_back(result);
        tags.push_back(sheet.tag);
    }
    std::vector<std::string> results;
    std::vector<NSInteger> tags;
};

class PickViewTest : public ScreenTest {};

TEST_F(PickViewTest, PlaceDoneAndCancel) {
    const CGFloat h = UIScreen::mainScreen()->bounds().size.height;
    const Date birthday = *NSDateFormatter::parse("2001-09-14", "yyyy-MM-dd");
    auto picked = std::make_shared<Picked>();
    struct Case {
        bool nav;
        bool done;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        auto sheet = PickView::initDatePickWithDate(birthday, UIDatePickerMode::Date, c.nav);
        sheet->delegate = picked;
        sheet->tag = 1001;
        sheet->show();
        ASSERT_TRUE(sheet->superview());
        EXPECT_EQ(sheet->frame().origin.y + sheet->frame().size.height, h - (c.nav ? 50 : 0));
        EXPECT_EQ(sheet->frame().size.height, sheet->pickeviewHeight + 40);
        if (!c.nav) screenshot("pick_view");
        ASSERT_TRUE(driver().tap(driver().find(c.done ? QMPickViewIds::doneButton : QMPickViewIds::cancelButton, sheet)));
        EXPECT_FALSE(sheet->superview());
    }
    ASSERT_EQ(picked->results.size(), 1u) << "only 完成 tells the delegate";
    EXPECT_EQ(picked->results[0], "2001-09-14");
    EXPECT_EQ(picked->tags[0], 1001);
}

}  // namespace
