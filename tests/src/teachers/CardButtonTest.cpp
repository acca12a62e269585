// The slide cards' download button: its title by progress and its blue fill, read by pixels.
#include "platform/graphics/CGImage.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/ViewRenderer.h"
#include "src/teachers/lessons/BVChatButton.h"
#include "src/teachers/lessons/QMForeignTeacherMessageViewController.h"
#include "tests/support/ui/Screenshots.h"
#include "tests/src/teachers/TeacherPagesFixture.h"

namespace card_button_test {

using CardButtonTest = TeacherPagesTest;

bool isFill(const CGImage::RGBA& p) { return p.r == 0x43 && p.g == 0x9c && p.b == 0xf4; }

TEST_F(CardButtonTest, TheTitleAndTheFillFollowTheProgress) {
    struct Case {
        double progress;
        const char* title;
        int filledColumns;   // of 200 at scale 1
    } cases[] = {{0, "正在下载卡片", 0}, {0.5, "正在下载卡片", 100}, {1, "卡片准备完毕开始上课", 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        auto button = std::make_shared<BVChatButton>(CGRect{0, 0, 200, 44});
        button->setBackgroundColor(UIColor::whiteColor());
        button->setProgress(c.progress);
        EXPECT_EQ(button->titleForState(UIControlStateNormal), c.title);
        auto picture = ViewRenderer::renderImage(button, 1);
        ASSERT_TRUE(picture);
        if (c.progress == 0.5) ViewRenderer::writePNG(picture, Screenshots::path("card_button_half.png"));
        int filled = 0;
        for (int x = 0; x < 200; ++x)
            if (isFill(picture->CGImage()->pixelAt(x, 2))) ++filled;
        EXPECT_NEAR(filled, c.filledColumns, 1);
        EXPECT_TRUE(isFill(picture->CGImage()->pixelAt(0, 43)) == (c.filledColumns > 0));
    }
    // The empty screen kept for foreign-teacher messages loads as a plain screen.
    auto screen = push<QMForeignTeacherMessageViewController>();
    EXPECT_EQ(topScreen(), screen);
}

}  // namespace card_button_test
