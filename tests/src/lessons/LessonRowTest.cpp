// A lesson row, in the lesson lists and on a teacher's page: the price as shown (whole yuan in
// the larger font, a price longer than five characters cut to its whole yuan), the struck old
// price, the buyer count and the bought mark.
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewController.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/model/QMTeacherCourseListModel.h"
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
        {"1999.5", "0", "￥1999", "1999", ""},
        {"1999.50", "", "￥1999", "1999", ""},
        {"99.5", "0.00", "￥99.5", "99", ""},
        {"12000.0", "12500.5", "￥12000", "12000", "￥12500"},
        {"0", "19.9", "￥0", "0", "￥19.9"},
        {"19.90", "-1", "￥19.90", "19", ""},
    };
    auto css = QMStyleSheet::currentStyleSheet();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price + " / " + c.oldPrice);
        auto lesson = std::make_shared<QMTeacherCourseListModel>();
        lesson->courseBuyers = "45";
        lesson->totalTime = "60";
        lesson->isBuy = 1;
        auto cell = QMTeacherCourseListsCell::create();
        cell->setFrame({0, 0, 375, 80});
        // The list's row and the teacher page's row show a lesson alike.
        auto featured = std::make_shared<QMTeacherCourseTableViewCell>();
        featured->setFrame({0, 0, 375, 130});
        for (const std::shared_ptr<QMTeacherCourseListsCell>& row : {cell, std::static_pointer_cast<QMTeacherCourseListsCell>(featured)}) {
            auto shown = std::make_shared<QMTeacherCourseListModel>(*lesson);
            shown->price = c.price;
            shown->oldPrice = c.oldPrice;
            row->updateCellInfoWithModel(shown);
            row->layoutIfNeeded();
            EXPECT_EQ(driver().find(QMLessonRowIds::price, row)->text(), c.shown);
            ASSERT_TRUE(driver().find(QMLessonRowIds::price, row)->attributedText());
            unsigned long large = 0;
            for (const auto& run : driver().find(QMLessonRowIds::price, row)->attributedText()->runs())
                if (run.attributes.font && *run.attributes.font == css->fontOfH2) large += run.range.length;
            EXPECT_EQ(large, c.largeDigits.size());
            EXPECT_EQ(driver().find(QMLessonRowIds::oldPrice, row)->text(), c.oldShown);
            EXPECT_EQ(driver().find(QMLessonRowIds::strikeLine, row)->isHidden(), c.oldShown.empty());
            if (!c.oldShown.empty()) {
                EXPECT_EQ(driver().find(QMLessonRowIds::strikeLine, row)->frame().size.width, driver().find(QMLessonRowIds::oldPrice, row)->frame().size.width);
                EXPECT_EQ(driver().find(QMLessonRowIds::strikeLine, row)->frame().origin.x, driver().find(QMLessonRowIds::oldPrice, row)->frame().origin.x);
            }
            EXPECT_EQ(driver().find(QMLessonRowIds::buyers, row)->text(), "45人已购买");
            EXPECT_EQ(driver().find(QMLessonRowIds::length, row)->text(), "60分钟");
            EXPECT_FALSE(driver().find(QMLessonRowIds::boughtMark, row)->isHidden());
            EXPECT_EQ(driver().find(QMLessonRowIds::boughtMark, row)->text(), "已购买");
        }
    }
}

TEST_F(LessonRowTest, TheTeacherPageRowIsTheListRowWithItsOwnCoverButtonAndNoSeparator) {
    auto css = QMStyleSheet::currentStyleSheet();
    auto list = QMTeacherCourseListsCell::create();
    auto featured = std::make_shared<QMTeacherCourseTableViewCell>();
    for (const std::shared_ptr<QMTeacherCourseListsCell>& row : {list, std::static_pointer_cast<QMTeacherCourseListsCell>(featured)}) {
        EXPECT_EQ(driver().find(QMLessonRowIds::cover, row)->layer().cornerRadius, 2);
        EXPECT_TRUE(driver().find(QMLessonRowIds::cover, row)->clipsToBounds());
        EXPECT_EQ(driver().find(QMLessonRowIds::length, row)->textColor(), css->color_3);
        EXPECT_EQ(driver().find(QMLessonRowIds::buyers, row)->textColor(), css->color_5);
        EXPECT_EQ(driver().find(QMLessonRowIds::boughtMark, row)->backgroundColor(), css->color_1);
        EXPECT_EQ(driver().find(QMLessonRowIds::boughtMark, row)->textColor(), css->colorOfLighterText);
        EXPECT_EQ(driver().find(QMLessonRowIds::boughtMark, row)->font(), css->fontOfH6);
        EXPECT_EQ(driver().find(QMLessonRowIds::price, row)->textColor(), css->color_10);
        EXPECT_TRUE(driver().find(QMLessonRowIds::boughtMark, row)->isHidden());
    }
    ASSERT_TRUE(driver().find(QMLessonRowIds::separator, list));
    EXPECT_TRUE(driver().findAll(QMLessonRowIds::separator, featured).empty());
    EXPECT_EQ(featured->css, css);
    EXPECT_EQ(driver().find(QMLessonRowIds::allLessons, featured)->titleLabel()->font(), css->fontOfH3);
    EXPECT_EQ(driver().find(QMLessonRowIds::allLessons, featured)->titleColorForState(UIControlStateNormal), css->color_5);

    // A lesson without a cover: the list's row shows the avatar placeholder, the teacher page's
    // row nothing.
    auto lesson = std::make_shared<QMTeacherCourseListModel>();
    lesson->price = "10";
    list->updateCellInfoWithModel(lesson);
    featured->updateCellInfoWithModel(lesson);
    EXPECT_TRUE(driver().find(QMLessonRowIds::cover, list)->image());
    EXPECT_FALSE(driver().find(QMLessonRowIds::cover, featured)->image());

    int opened = 0;
    featured->toTeacherCourseListController = [&] { ++opened; };
    driver().find(QMLessonRowIds::allLessons, featured)->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(opened, 1);
}

class LessonRowWidthTest : public ScreenWidthTest<LessonRowTest> {};

TEST_P(LessonRowWidthTest, ListRowsAndTheTeacherPageRowFitTheScreen) {
    const CGFloat W = screenWidth();
    auto host = push<UIViewController>();
    host->view()->setBackgroundColor(UIColor::whiteColor());
    const std::vector<std::pair<std::string, std::string>> prices = {{"199.00", "299.00"}, {"1999.5", "0"}, {"99.5", "120"}};
    CGFloat y = 70;
    std::vector<std::shared_ptr<QMTeacherCourseListsCell>> rows;
    for (std::size_t i = 0; i <= prices.size(); ++i) {
        const bool featured = i == prices.size();
        auto lesson = std::make_shared<QMTeacherCourseListModel>();
        lesson->courseTitle = featured ? "Business English for the Office: Meetings, Mail and Small Talk" : "Everyday English " + std::to_string(i + 1);
        lesson->price = featured ? "1280.00" : prices[i].first;
        lesson->oldPrice = featured ? "1999" : prices[i].second;
        lesson->courseBuyers = std::to_string(12 * (i + 1));
        lesson->totalTime = "45";
        lesson->isBuy = i == 1 || featured ? 1 : 0;
        std::shared_ptr<QMTeacherCourseListsCell> cell =
            featured ? std::make_shared<QMTeacherCourseTableViewCell>() : QMTeacherCourseListsCell::create();
        const CGFloat h = featured ? 130 : 80;
        cell->setFrame({0, y + (featured ? 10 : 0), W, h});
        cell->updateCellInfoWithModel(lesson);
        host->view()->addSubview(cell);
        rows.push_back(cell);
        y += h;
    }
    driver().advance(0.1);
    // Nothing of a row runs past its right edge or into the next label of its line.
    for (const auto& row : rows) {
        row->layoutIfNeeded();
        for (const auto& id : {QMLessonRowIds::title, QMLessonRowIds::length, QMLessonRowIds::price, QMLessonRowIds::oldPrice,
                               QMLessonRowIds::buyers}) {
            const auto label = driver().find(id, row);
            EXPECT_LE(CGRectGetMaxX(label->frame()), W - 15 + 0.5) << label->text();
        }
        EXPECT_LE(CGRectGetMaxX(driver().find(QMLessonRowIds::price, row)->frame()), driver().find(QMLessonRowIds::oldPrice, row)->frame().origin.x);
    }
    auto featured = std::dynamic_pointer_cast<QMTeacherCourseTableViewCell>(rows.back());
    ASSERT_TRUE(featured);
    EXPECT_FALSE(CGRectIntersectsRect(driver().find(QMLessonRowIds::allLessons, featured)->frame(), driver().find(QMLessonRowIds::oldPrice, featured)->frame()));
    EXPECT_FALSE(CGRectIntersectsRect(driver().find(QMLessonRowIds::boughtMark, featured)->frame(), driver().find(QMLessonRowIds::oldPrice, featured)->frame()));
    EXPECT_FALSE(CGRectIntersectsRect(driver().find(QMLessonRowIds::length, featured)->frame(), driver().find(QMLessonRowIds::title, featured)->frame()));
    screenshot("lesson_rows_" + std::to_string(int(W)));
}

INSTANTIATE_TEST_SUITE_P(Widths, LessonRowWidthTest, kScreenWidths);

}  // namespace
