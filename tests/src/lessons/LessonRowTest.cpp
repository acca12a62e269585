// A lesson row: the price as shown (whole yuan in the larger font, a long price losing only a
// zero fraction), the struck old price, the buyer count and the bought mark.
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewController.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/lessons/QMTeacherCourseListModel.h"
#include "src/lessons/QMTeacherCourseListsCell.h"
#include "src/lessons/QMTeacherCourseTableViewCell.h"
#include "tests/support/ui/ScreenTest.h"

namespace {

class LessonRowTest : public ScreenTest {};

TEST_F(LessonRowTest, PricesAsATable) {
    struct Case {
        std::string price, oldPrice;
        std::string shown, largeDigits, oldShown;
    };
    const std::vector<Case> cases = {
        {"199.00", "299.00", "￥199", "199", "￥299"},
        {"1999.5", "0", "￥1999.5", "1999", ""},      // never less than the price
        {"1999.50", "", "￥1999.50", "1999", ""},
        {"99.5", "0.00", "￥99.5", "99", ""},
        {"12000.0", "12500.5", "￥12000", "12000", "￥12500.5"},
        {"0", "19.9", "￥0", "0", "￥19.9"},
    };
    auto css = QMStyleSheet::currentStyleSheet();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price + " / " + c.oldPrice);
        auto lesson = std::make_shared<QMTeacherCourseListModel>();
        lesson->price = c.price;
        lesson->oldPrice = c.oldPrice;
        lesson->courseBuyers = "45";
        lesson->totalTime = "60";
        lesson->isBuy = 1;
        auto cell = QMTeacherCourseListsCell::create();
        cell->setFrame({0, 0, 375, 80});
        cell->updateCellInfoWithModel(lesson);
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->realPrice->text(), c.shown);
        ASSERT_TRUE(cell->realPrice->attributedText());
        const auto runs = cell->realPrice->attributedText()->runs();
        ASSERT_GE(runs.size(), 1u);
        unsigned long large = 0;
        for (const auto& run : runs)
            if (run.attributes.font && *run.attributes.font == css->fontOfH2) large += run.range.length;
        EXPECT_EQ(large, c.largeDigits.size());
        EXPECT_EQ(cell->originalPrice->text(), c.oldShown);
        EXPECT_EQ(cell->grayLine->isHidden(), c.oldShown.empty());
        EXPECT_EQ(cell->soldCount->text(), "45人已购买");
        EXPECT_EQ(cell->timeLabel->text(), "60分钟");
        EXPECT_FALSE(cell->buyStatus->isHidden());

        auto featured = std::make_shared<QMTeacherCourseTableViewCell>();
        auto again = std::make_shared<QMTeacherCourseListModel>();
        again->price = c.price;
        featured->updateCellInfoWithModel(again);
        EXPECT_EQ(featured->priceLabel->text(), c.shown);
    }
}

TEST_F(LessonRowTest, RowsAtThreeHundredSeventyFivePoints) {
    auto host = push<UIViewController>();
    host->view()->setBackgroundColor(UIColor::whiteColor());
    const std::vector<std::pair<std::string, std::string>> prices = {{"199.00", "299.00"}, {"1999.5", "0"}, {"99.5", "120"}};
    CGFloat y = 70;
    for (std::size_t i = 0; i < prices.size(); ++i) {
        auto lesson = std::make_shared<QMTeacherCourseListModel>();
        lesson->courseTitle = "Everyday English " + std::to_string(i + 1);
        lesson->price = prices[i].first;
        lesson->oldPrice = prices[i].second;
        lesson->courseBuyers = std::to_string(12 * (i + 1));
        lesson->totalTime = "45";
        lesson->isBuy = i == 1 ? 1 : 0;
        auto cell = QMTeacherCourseListsCell::create();
        cell->setFrame({0, y, 375, 80});
        cell->updateCellInfoWithModel(lesson);
        host->view()->addSubview(cell);
        y += 80;
    }
    driver().advance(0.1);
    screenshot("lesson_rows");
}

}  // namespace
