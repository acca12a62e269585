#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextView.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/teacherchat/BVInputTextView.h"
#include "tests/support/ui/ScreenTest.h"

#include <gtest/gtest.h>

namespace {

class PictureTaps : public InputViewDelegate {
public:
    void showpicture() override { ++taps; }
    int taps = 0;
};

class InputBarTest : public ScreenTest {
protected:
    // A bar of `style` across a screen of the given background, at `y`.
    std::shared_ptr<BVInputTextView> addBar(long style, CGFloat y, const UIColor& background) {
        if (!host_) {
            host_ = push<UIViewController>();
            host_->view()->setBackgroundColor(UIColor_Hex::colorWithHexString("efefef"));
        }
        auto backdrop = std::make_shared<UIView>(CGRect{0, y - 10, 375, 64});
        backdrop->setBackgroundColor(background);
        host_->view()->addSubview(backdrop);
        auto bar = std::make_shared<BVInputTextView>(CGRect{0, y, 375, 44});
        bar->commonColorStyle = style;
        bar->createUI();
        driver().find(BVInputTextViewIds::sendButton, bar)->setTitle(std::string("发送"));
        host_->view()->addSubview(bar);
        bar->layoutIfNeeded();
        return bar;
    }
    std::shared_ptr<UIViewController> host_;
};

UIColor hex(const char* text) { return UIColor_Hex::colorWithHexString(text); }
UIColor white(CGFloat alpha) { return UIColor::colorWithWhite(1, alpha); }

TEST_F(InputBarTest, EachStyleColoursTheControlsAndAnUnknownStyleLeavesThem) {
    auto light = addBar(0, 100, hex("efefef"));
    auto dark = addBar(1, 200, UIColor::colorWithWhite(0.15, 1));
    auto plain = addBar(2, 300, hex("efefef"));
    UIButton defaults;

    struct Case {
        std::shared_ptr<BVInputTextView> bar;
        std::optional<UIColor> barBorder, barBackground, sendBorder, sendTitle, textBorder, textColour, textBackground;
        std::string image, pressedImage;
    } cases[] = {
        {light, hex("cecece"), UIColor::whiteColor(), hex("cecece"), hex("cecece"), hex("cecece"), hex("333333"),
         UIColor::clearColor(), "msg_img", "msg_img_pre"},
        {dark, white(0.2), UIColor::clearColor(), white(0.2), white(0.6), white(0.2), UIColor::whiteColor(), white(0.2),
         "img", "img_pre"},
        {plain, std::nullopt, std::nullopt, std::nullopt, defaults.titleColorForState(UIControlStateNormal), std::nullopt,
         UITextView().textColor, UITextView().backgroundColor(), "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bar->commonColorStyle);
        auto& bar = *c.bar;
        auto send = driver().find(BVInputTextViewIds::sendButton, c.bar);
        auto text = driver().find(BVInputTextViewIds::text, c.bar);
        auto picture = driver().find(BVInputTextViewIds::pictureButton, c.bar);
        EXPECT_EQ(bar.layer().borderColor, c.barBorder);
        EXPECT_EQ(bar.backgroundColor(), c.barBackground);
        EXPECT_EQ(send->layer().borderColor, c.sendBorder);
        EXPECT_EQ(send->titleColorForState(UIControlStateNormal), c.sendTitle);
        EXPECT_EQ(text->layer().borderColor, c.textBorder);
        EXPECT_EQ(std::optional<UIColor>(text->textColor), c.textColour);
        EXPECT_EQ(text->backgroundColor(), c.textBackground);
        EXPECT_EQ(picture->imageForState(UIControlStateNormal), UIImage::imageNamed(c.image));
        EXPECT_EQ(picture->imageForState(UIControlStateHighlighted), UIImage::imageNamed(c.pressedImage));
        EXPECT_EQ(picture->imageForState(UIControlStateSelected), UIImage::imageNamed(c.pressedImage));
        if (!c.image.empty()) {
            EXPECT_FALSE(UIImage::imageNamed(c.image)->isBlank());
            EXPECT_FALSE(UIImage::imageNamed(c.pressedImage)->isBlank());
        }

        // What every style shares.
        EXPECT_EQ(bar.layer().borderWidth, 1);
        EXPECT_TRUE(bar.clipsToBounds());
        EXPECT_EQ(send->layer().borderWidth, 1);
        EXPECT_EQ(send->layer().cornerRadius, 4);
        EXPECT_EQ(send->titleLabel()->font()->pointSize(), 14);
        EXPECT_EQ(text->layer().cornerRadius, 4);
        EXPECT_EQ(text->layer().borderWidth, 1);
        EXPECT_EQ(text->font()->pointSize(), 14);
        EXPECT_EQ(text->returnKeyType, UIReturnKeyType::Send);
        EXPECT_EQ(text->textContainerInset, (UIEdgeInsets{5, 5, 5, 5}));
        EXPECT_FALSE(text->isFirstResponder());
        EXPECT_EQ(picture->imageEdgeInsets(), (UIEdgeInsets{11, 15, 11, 0}));
    }
    screenshot("teacherchat_input_bar_styles");
}

TEST_F(InputBarTest, TheControlsFollowTheBarsHeightAsTheInputGrowsAndShrinks) {
    auto bar = addBar(0, 300, hex("efefef"));
    auto text = driver().find(BVInputTextViewIds::text, bar);
    auto picture = driver().find(BVInputTextViewIds::pictureButton, bar);
    auto send = driver().find(BVInputTextViewIds::sendButton, bar);
    text->setText("one\ntwo\nthree\nfour\nfive\nsix");
    // The chat screen sets the bar's height: 44 at rest, up to 90 + 14 while the text grows.
    struct Case {
        CGFloat barHeight;
        CGRect picture, send, text;
    } cases[] = {
        {44, {0, 0, 40, 44}, {300, 7, 60, 30}, {55, 7, 230, 30}},
        {67, {0, 23, 40, 44}, {300, 30, 60, 30}, {55, 7, 230, 53}},
        {104, {0, 60, 40, 44}, {300, 67, 60, 30}, {55, 7, 230, 90}},
        {44, {0, 0, 40, 44}, {300, 7, 60, 30}, {55, 7, 230, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.barHeight);
        bar->setFrame({0, 300 - (c.barHeight - 44), 375, c.barHeight});
        bar->layoutIfNeeded();
        EXPECT_EQ(picture->frame(), c.picture);
        EXPECT_EQ(send->frame(), c.send);
        EXPECT_EQ(text->frame(), c.text);
        if (c.barHeight == 104) screenshot("teacherchat_input_bar_grown");
    }
}

TEST_F(InputBarTest, APictureTapReachesTheDelegateWhileItLives) {
    auto bar = addBar(0, 300, hex("efefef"));
    auto delegate = std::make_shared<PictureTaps>();
    bar->inputViewDelegate = delegate;
    ASSERT_TRUE(driver().tap(driver().find(BVInputTextViewIds::pictureButton, bar)));
    EXPECT_EQ(delegate->taps, 1);
    // The bar holds its delegate weakly: a tap after the chat went away does nothing.
    delegate.reset();
    EXPECT_TRUE(driver().tap(driver().find(BVInputTextViewIds::pictureButton, bar)));
}

TEST_F(InputBarTest, ASecondPromptReplacesTheFirstWhoseHideThenActsOnIt) {
    allowMissingImages();   // the second prompt names a picture that does not exist
    push<UIViewController>();
    auto first = JKPromptView::showWithImageName("msg_img", "已保存");
    EXPECT_EQ(JKPromptView::current(), first);
    EXPECT_EQ(first->windowLevel, UIWindowLevelStatusBar + 1);
    driver().advance(0.3);
    EXPECT_EQ(first->alpha(), 1);
    auto firstImage = driver().find(JKPromptViewIds::image, first);
    auto firstMessage = driver().find(JKPromptViewIds::message, first);
    ASSERT_TRUE(firstImage && firstMessage);
    const CGSize image = firstImage->frame().size;
    const CGSize label = firstMessage->frame().size;
    EXPECT_EQ(first->frame().size.height, label.height + image.height + 40);
    EXPECT_EQ(first->frame().size.width, std::max(image.width, label.width) + 20);
    EXPECT_EQ(firstImage->frame().origin.y, 15);
    EXPECT_EQ(firstMessage->frame().origin.y, 15 + image.height + 10);
    EXPECT_EQ(first->frame().origin.x, (375 - first->frame().size.width) / 2);
    EXPECT_EQ(first->frame().origin.y, (667 - first->frame().size.height) / 2);
    screenshot("teacherchat_prompt");

    driver().advance(1.0);   // 1.3 s after the first
    auto second = JKPromptView::showWithImageName("no such picture", "网络不给力,请稍后再试!");
    EXPECT_EQ(JKPromptView::current(), second);
    EXPECT_TRUE(first->isHidden());
    EXPECT_TRUE(driver().findAll(JKPromptViewIds::image, second).empty());
    auto secondMessage = driver().find(JKPromptViewIds::message, second);
    ASSERT_TRUE(secondMessage);
    EXPECT_EQ(second->frame().size.height, secondMessage->frame().size.height + 20);
    EXPECT_EQ(secondMessage->frame().origin.y, 10);
    EXPECT_TRUE(driver().findText("网络不给力,请稍后再试!"));
    EXPECT_FALSE(driver().findText("已保存"));

    // The first prompt's hide, due 2 s after it, fades out the one that is current then.
    driver().advance(0.7 + 0.3 + 0.05);
    EXPECT_EQ(JKPromptView::current(), nullptr);
    EXPECT_TRUE(second->isHidden());
    EXPECT_FALSE(driver().findText("网络不给力,请稍后再试!"));
    // The second's own hide later finds nothing to hide.
    driver().advance(2);
    EXPECT_EQ(JKPromptView::current(), nullptr);
}

}  // namespace
