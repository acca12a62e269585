// The icon image view, the placeholder text view and the small carrier controls.
#include "tests/support/ui/ScreenTest.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/controls/FLUITapGestureRecognizer.h"
#include "src/foundation/controls/QMBaseButton.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/controls/QMPlaceholderTextView.h"
#include "src/foundation/controls/QMUILabel.h"

namespace {

TEST(QMIconImageViewTest, CircleWithARingAndTheInnerPictureInset) {
    auto icon = QMIconImageView::create({0, 0, 60, 60});
    icon->layoutIfNeeded();
    EXPECT_EQ(icon->layer().cornerRadius, 30);
    EXPECT_EQ(icon->contentImageView()->frame(), (CGRect{3, 3, 54, 54}));
    EXPECT_EQ(icon->contentImageView()->layer().cornerRadius, 27);
    auto ring = icon->borderLayer();
    EXPECT_EQ(ring->frame(), (CGRect{0, 0, 60, 60}));
    EXPECT_EQ(ring->cornerRadius, 30);
    EXPECT_EQ(ring->borderWidth, 3);
    EXPECT_NEAR(ring->borderColor->alpha(), 0.15, 1e-6);
    EXPECT_EQ(icon->layer().sublayers().front(), ring);

    auto picture = UIImage_Color::imageWithColor(UIColor::redColor(), {10, 10});
    icon->setImage(picture);
    EXPECT_EQ(icon->currentImage(), picture);
    EXPECT_FALSE(icon->image());
    EXPECT_TRUE(icon->layer().animationKeys().empty());
    icon->shouldTransitionAnimation = true;
    icon->setImage(picture);
    EXPECT_EQ(icon->layer().animationKeys().size(), 1u);

    icon->setBorderWidth(0);
    icon->layoutIfNeeded();
    EXPECT_EQ(icon->contentImageView()->frame(), (CGRect{0, 0, 60, 60}));
}

TEST(QMIconImageViewTest, StylesAndALateBorderColour) {
    auto rounded = QMIconImageView::create({0, 0, 40, 40}, QMIconImageView::RoundedSquare);
    rounded->layoutIfNeeded();
    EXPECT_EQ(rounded->layer().cornerRadius, 4);
    EXPECT_EQ(rounded->contentImageView()->layer().cornerRadius, 4);

    auto icon = QMIconImageView::create({0, 0, 60, 60});
    icon->layoutIfNeeded();
    icon->setIconStyle(QMIconImageView::Square);
    EXPECT_EQ(icon->layer().cornerRadius, 0);
    EXPECT_EQ(icon->contentImageView()->layer().cornerRadius, 27);   // kept as it was

    icon->setBorderColor(UIColor::redColor());
    EXPECT_NEAR(icon->borderLayer()->borderColor->red(), 1, 1e-6);   // unchanged white
    EXPECT_NEAR(icon->borderLayer()->borderColor->green(), 1, 1e-6);
    icon->setNeedsLayout();
    icon->layoutIfNeeded();
    EXPECT_NEAR(icon->borderLayer()->borderColor->green(), 0, 1e-6);

    icon->tag = 7;
    auto twin = icon->copy();
    EXPECT_EQ(twin->frame(), icon->frame());
    EXPECT_EQ(twin->iconStyle(), QMIconImageView::Square);
    EXPECT_EQ(twin->tag, 7);
}

class PlaceholderTextViewTest : public ScreenTest {};

TEST_F(PlaceholderTextViewTest, HintShowsWhileEmptyAndFollowsTyping) {
    auto vc = std::make_shared<UIViewController>();
    show(vc);
    auto input = QMPlaceholderTextView::create({0, 100, 300, 120});
    input->setPlaceholder("说点什么");
    vc->view()->addSubview(input);
    EXPECT_EQ(driver().find(QMPlaceholderTextIds::placeholder, input)->frame(), (CGRect{5, 5, 290, 30}));
    EXPECT_FALSE(driver().find(QMPlaceholderTextIds::placeholder, input)->isHidden());

    EXPECT_EQ(driver().type(input, "好"), 1u);
    EXPECT_TRUE(driver().find(QMPlaceholderTextIds::placeholder, input)->isHidden());
    driver().deleteBackward(input, 1);
    EXPECT_FALSE(driver().find(QMPlaceholderTextIds::placeholder, input)->isHidden());

    input->setText("code");
    EXPECT_FALSE(driver().find(QMPlaceholderTextIds::placeholder, input)->isHidden());   // the plain setter leaves the hint
    input->setTextViewText("code");
    EXPECT_TRUE(driver().find(QMPlaceholderTextIds::placeholder, input)->isHidden());
}

TEST(SmallControlsTest, LabelInOneCallAndCarriers) {
    QMUILabel label({0, 0, 100, 20}, "标题", UIColor::redColor(), 13, NSTextAlignment::Center);
    EXPECT_EQ(label.text(), "标题");
    EXPECT_EQ(label.textAlignment(), NSTextAlignment::Center);
    auto button = std::make_shared<QMBaseButton>();
    button->data = std::make_shared<Object>();
    EXPECT_TRUE(button->data);

    auto parameter = std::make_shared<Object>();
    std::weak_ptr<Object> watch = parameter;
    {
        auto tap = std::make_shared<FLUITapGestureRecognizer>();
        EXPECT_FALSE(tap->tapParameter);
        EXPECT_EQ(tap->rate, 0);
        EXPECT_EQ(tap->tag, 0);
        tap->tapParameter = parameter;
        parameter.reset();
    }
    EXPECT_TRUE(watch.expired());
}

}  // namespace

#include "src/foundation/controls/QMPlaceholderTextField.h"

namespace {
TEST(QMPlaceholderTextFieldTest, AlwaysShowsItsLeftMargin) {
    QMPlaceholderTextField field({0, 0, 200, 40});
    ASSERT_TRUE(field.leftView);
    EXPECT_EQ(field.leftView->frame(), (CGRect{0, 0, 10, 40}));
    EXPECT_EQ(field.leftViewMode, UITextFieldViewMode::Always);
    field.setTextFieldText("abc");
    EXPECT_EQ(field.text(), "abc");
}
}  // namespace
