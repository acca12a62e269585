#include "src/foundation/categories/QMAttachedValue.h"
#include "src/foundation/categories/UIButton+QMGreenButton.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UILabel+VerticalAlign.h"
#include "src/foundation/categories/UITableView+horizontal.h"
#include "src/foundation/categories/UIView+QM.h"

#include "platform/graphics/CGImage.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "tests/support/ui/ScreenTest.h"

#include <cmath>

namespace {

class ViewCategoriesTest : public ScreenTest {};

TEST_F(ViewCategoriesTest, EdgeSettersMoveTheFrameOnlyWhenTheValueChanges) {
    auto view = std::make_shared<UIView>(CGRectMake(10, 20, 50, 30));
    UIView_QM::setRight(view, 100);
    EXPECT_EQ(view->frame(), CGRectMake(50, 20, 50, 30));
    UIView_QM::setBottom(view, 200);
    EXPECT_EQ(view->frame(), CGRectMake(50, 170, 50, 30));
    UIView_QM::setCenterX(view, 0);
    EXPECT_EQ(view->frame(), CGRectMake(-25, 170, 50, 30));
    UIView_QM::setSize(view, {10, 10});
    EXPECT_EQ(UIView_QM::origin(view), CGPointMake(-25, 170));
    EXPECT_EQ(UIView_QM::right(view), -15);
    EXPECT_EQ(UIView_QM::bottom(view), 180);
}

TEST_F(ViewCategoriesTest, ViewControllerStartsAtTheSuperview) {
    auto screen = std::make_shared<UIViewController>();
    auto nav = UINavigationController::create(std::make_shared<UIViewController>());
    show(nav);
    nav->pushViewController(screen, false);
    auto child = std::make_shared<UIView>(CGRectMake(0, 0, 10, 10));
    screen->view()->addSubview(child);
    EXPECT_EQ(UIView_QM::viewController(child), screen);
    // The root view's own next responder is its screen, but the search starts above it.
    EXPECT_EQ(UIView_QM::viewController(screen->view()), nav);
    EXPECT_EQ(UIView_QM::viewController(std::make_shared<UIView>()), nullptr);
}

TEST_F(ViewCategoriesTest, RemoveAllSubviewsEmptiesTheView) {
    auto view = std::make_shared<UIView>();
    for (int i = 0; i < 3; ++i) view->addSubview(std::make_shared<UIView>());
    UIView_QM::removeAllSubviews(view);
    EXPECT_TRUE(view->subviews().empty());
}

TEST_F(ViewCategoriesTest, HorizontalTableSwapsSidesAroundTheCentre) {
    auto table = UITableView_horizontal::initWithFrame(CGRectMake(0, 0, 320, 100), "horizontal");
    EXPECT_EQ(UITableView_horizontal::direction(table), "horizontal");
    EXPECT_EQ(table->bounds().size, CGSizeMake(100, 320));
    EXPECT_EQ(table->center(), CGPointMake(160, 50));
    // Turned by -pi/2 it covers the given frame.
    auto f = table->frame();
    EXPECT_NEAR(f.origin.x, 0, 1e-9);
    EXPECT_NEAR(f.origin.y, 0, 1e-9);
    EXPECT_NEAR(f.size.width, 320, 1e-9);
    EXPECT_NEAR(f.size.height, 100, 1e-9);

    auto plain = UITableView_horizontal::initWithFrame(CGRectMake(0, 0, 320, 100), "vertical");
    EXPECT_EQ(plain->frame(), CGRectMake(0, 0, 320, 100));
}

TEST_F(ViewCategoriesTest, CellsTurnOnlyOnce) {
    auto cell = std::make_shared<UITableViewCell>();
    UITableViewCell_horizontal::rotateCoordinat(cell);
    auto once = cell->transform();
    UITableViewCell_horizontal::rotateCoordinat(cell);
    EXPECT_EQ(cell->transform().a, once.a);
    EXPECT_EQ(cell->transform().b, once.b);
    EXPECT_NEAR(std::atan2(once.b, once.a), M_PI / 2, 1e-9);
    EXPECT_EQ(UITableViewCell_horizontal::haveRotated(cell), "haveRotated");
}

TEST_F(ViewCategoriesTest, AttachedValuesDieWithTheirObject) {
    auto before = QMAttachedValue::liveCount();
    {
        auto table = std::make_shared<UITableView>();
        UITableView_horizontal::setDirection(table, "horizontal");
        EXPECT_EQ(QMAttachedValue::liveCount(), before + 1);
    }
    EXPECT_EQ(QMAttachedValue::liveCount(), before);
    // A new table never sees a value of a dead one, whatever address it gets.
    auto fresh = std::make_shared<UITableView>();
    EXPECT_EQ(UITableView_horizontal::direction(fresh), "");
}

TEST_F(ViewCategoriesTest, AlignTopPadsByTheEstimatedLines) {
    struct Case {
        std::string text;
        long lines;
        int padding;
    } cases[] = {
        {"a", 3, 3},                                   // V = 1, k = 3
        {"a\nb\nc\nd", 3, 0},                          // four short pieces: nothing
        {std::string(51, 'x'), 3, 2},                  // a long piece counts twice
        {std::string(50, 'x'), 3, 3},                  // exactly 50 counts once
        {"a\n\nb", 3, 2},                              // empty pieces do not count
    };
    for (const auto& c : cases) {
        auto label = std::make_shared<UILabel>(CGRectMake(0, 0, 100, 60));
        label->setNumberOfLines(c.lines);
        label->setText(c.text);
        UILabel_VerticalAlign::alignTop(label);
        std::string expected = c.text;
        for (int i = 0; i < c.padding; ++i) expected += "\n ";
        EXPECT_EQ(label->text(), expected) << c.text;
    }
}

TEST_F(ViewCategoriesTest, AlignBottomPadsTheStartAndLeavesUnlimitedLabels) {
    auto label = std::make_shared<UILabel>(CGRectMake(0, 0, 300, 100));
    label->setNumberOfLines(0);
    label->setText("one");
    UILabel_VerticalAlign::alignBottom(label);
    EXPECT_EQ(label->text(), "one");

    label->setNumberOfLines(3);
    UILabel_VerticalAlign::alignBottom(label);
    EXPECT_EQ(label->text(), " \n \none");
}

TEST_F(ViewCategoriesTest, EllipseGreenButtonIsACapsuleWithStateColours) {
    auto button = std::make_shared<UIButton>(CGRectMake(0, 0, 120, 40));
    UIButton_QMGreenButton::applyEllipseGreenBackgroundColor(button);
    EXPECT_EQ(button->layer().cornerRadius, 20);
    EXPECT_TRUE(button->layer().masksToBounds());
    auto css = QMStyleSheet::currentStyleSheet();
    auto disabled = button->backgroundImageForState(UIControlStateDisabled);
    ASSERT_TRUE(disabled && disabled->CGImage());
    auto p = disabled->CGImage()->pixelAt(0, 0);
    EXPECT_NEAR(p.g, css->colorOfGreenButtonDisabled.green() * 255, 1);
    EXPECT_EQ(button->titleColorForState(UIControlStateNormal), UIColor::whiteColor());

    auto titled = std::make_shared<UIButton>(CGRectMake(0, 0, 120, 30));
    UIButton_QMGreenButton::applyEllipseGreenTitleColorShowBorder(titled, true);
    EXPECT_EQ(titled->layer().cornerRadius, 15);
    EXPECT_EQ(titled->layer().borderWidth, 0.5);
    EXPECT_EQ(titled->titleColorForState(UIControlStateDisabled), css->colorOfGreenButtonDisabled);
    EXPECT_FALSE(titled->backgroundImageForState(UIControlStateNormal));
}

TEST_F(ViewCategoriesTest, BlockRecognisersHandThemselvesToTheBlock) {
    std::shared_ptr<UIGestureRecognizer> received;
    auto press = UIGestureRecognizer_Blocks::instanceWithActionBlock<UILongPressGestureRecognizer>(
        [&](const std::shared_ptr<UIGestureRecognizer>& r) { received = r; });
    press->sendActions();
    EXPECT_EQ(received, press);
    EXPECT_TRUE(std::dynamic_pointer_cast<UILongPressGestureRecognizer>(received));

    // Without a block the action does nothing.
    received.reset();
    UIGestureRecognizer_Blocks::setActionBlock(press, {});
    press->sendActions();
    EXPECT_FALSE(received);
}

TEST_F(ViewCategoriesTest, RoundedBorderAndLabelMaker) {
    auto view = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100));
    EXPECT_EQ(UIView_QM::roundedCornerAndBorderView(view), view);
    EXPECT_EQ(view->layer().cornerRadius, 5);
    EXPECT_EQ(view->layer().borderWidth, 1);
    auto label = UIView_Utils::makeLabel(view, "hi", 0, UIColor::redColor(), CGRectMake(1, 2, 30, 20));
    EXPECT_EQ(label->superview(), view);
    EXPECT_EQ(label->text(), "hi");
    EXPECT_EQ(label->textColor(), UIColor::blackColor());   // the colour argument is not applied
    auto image = UIView_QM::toImage(view);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), CGSizeMake(100, 100));
    EXPECT_EQ(image->scale(), 1);
}

}  // namespace
