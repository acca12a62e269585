// The first-launch guide: pages for the device, the drifting background, the page dots and
// the four ways out, each closing the guide once; on a first launch it comes before the
// splash and the tab bar.
#include "src/app/QMIntroduceViewController.h"

#include "platform/device/DeviceInfo.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIImageView.h"
#include "src/ads/QMFullScreenAdvertViewController.h"
#include "src/app/AppDelegate.h"
#include "src/app/QMTabBarController.h"
#include "tests/support/DeviceResets.h"
#include "tests/support/app/AppLaunchTest.h"
#include "tests/support/ui/ScreenTest.h"

#include <cmath>

namespace {

// Drags the pages one screen to the left per page, then lets them rest.
void introduceSwipePages(ScreenDriver& driver, const std::shared_ptr<QMIntroduceViewController>& guide, int pages) {
    for (int i = 0; i < pages; ++i) driver.dragScrollView(driver.find(QMIntroduceIds::pages, guide), {-300, 0});
}

std::shared_ptr<UIView> introduceVisibleEnterButton(UIDriver& driver) {
    return driver.find([](const UIView& v) { return v.accessibilityLabel == "entrance"; });
}

class IntroduceTest : public ScreenTest {
protected:
    std::shared_ptr<QMIntroduceViewController> showGuide() {
        auto guide = std::make_shared<QMIntroduceViewController>();
        guide->setDidInstroduceBlock([this] { ++closed; });
        show(guide);
        advance(0.1);
        return guide;
    }
    int closed = 0;
};

TEST_F(IntroduceTest, TheDeviceChoosesThePagesAndTheBackground) {
    struct Case {
        const char* machine;
        const char* firstPage;
        const char* background;
    };
    for (const Case& c : {Case{"iPhone4,1", "guide_page_1_640", "guide_page_BG_640"},
                          Case{"iPhone3,3", "guide_page_1", "guide_page_BG"},
                          Case{"iPad6,7", "guide_page_1", "guide_page_BG_640"},
                          Case{"iPhone9,1", "guide_page_1", "guide_page_BG"}}) {
        DeviceInfoTestHandle::setMachineName(c.machine);
        auto guide = showGuide();
        ASSERT_EQ(guide->items.size(), 3u) << c.machine;
        EXPECT_EQ(guide->items.front(), c.firstPage) << c.machine;
        EXPECT_EQ(driver().find(QMIntroduceIds::backgroundPicture, guide)->image()->name(), c.background) << c.machine;
        EXPECT_EQ(guide->pageControl->numberOfPages(), 3) << c.machine;
    }
}

TEST_F(IntroduceTest, PagesDriftTheBackgroundAndTheDotsHideOnTheLastPageOnly) {
    DeviceInfoTestHandle::setMachineName("iPhone9,1");
    auto guide = showGuide();
    // The background is shown at the screen's height; it drifts by the part wider than the
    // screen over the two page turns.
    double shown = driver().find(QMIntroduceIds::backgroundPicture, guide)->frame().size.width;
    EXPECT_EQ(driver().find(QMIntroduceIds::backgroundPicture, guide)->frame().size.height, 667);
    EXPECT_DOUBLE_EQ(guide->imageOffsetRatio, (shown - 375) / (375 * 2));
    EXPECT_LT(guide->imageOffsetRatio, 1);
    screenshot("guide-page-1");
    // The pages float over the background: its green hills show through under the words, and
    // the white page dots stand on them.
    {
        auto shown = snapshot();
        const long hills = Screenshots::rgbAt(shown, 187, 640);
        EXPECT_NE(hills, 0xffffff) << "the page hides the background";
        EXPECT_GT((hills >> 8 & 0xff) - (hills >> 16 & 0xff), 40) << std::hex << hills;
    }

    driver().tapAt({187, 300});                          // a tap on page 1 does nothing
    introduceSwipePages(driver(), guide, 1);
    EXPECT_EQ(guide->pageControl->currentPage(), 1);
    EXPECT_NEAR(driver().find(QMIntroduceIds::background, guide)->contentOffset().x, 375 * guide->imageOffsetRatio, 0.01);
    driver().tapAt({187, 300});                          // nor on page 2
    introduceSwipePages(driver(), guide, 1);
    EXPECT_EQ(guide->pageControl->currentPage(), 2);
    EXPECT_TRUE(guide->pageControl->isHidden());
    EXPECT_NEAR(driver().find(QMIntroduceIds::background, guide)->contentOffset().x, shown - 375, 0.01);
    EXPECT_TRUE(introduceVisibleEnterButton(driver()));  // the enter button of the last page
    screenshot("guide-page-3");
    driver().dragScrollView(guide->collectionView, {300, 0});   // back to page 2
    EXPECT_EQ(guide->pageControl->currentPage(), 1);
    EXPECT_FALSE(guide->pageControl->isHidden());
    EXPECT_FALSE(introduceVisibleEnterButton(driver()));
    advance(1);
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->boolForKey(kFirstInstalIntroduceDidShow));
}

TEST_F(IntroduceTest, ASwipePastTheLastPageClosesOnceHoweverLongItGoesOn) {
    auto guide = showGuide();
    introduceSwipePages(driver(), guide, 2);
    // A slow drag 200 pt past the end: many scroll movements beyond the 40 pt mark.
    driver().dragFrom({300, 300}, {100, 300}, 0.5, 25, true);
    EXPECT_TRUE(guide->isClosing());
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->boolForKey(kFirstInstalIntroduceDidShow));
    advance(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(guide->view()->alpha(), 0);
}

TEST_F(IntroduceTest, ADragThatStopsShortOfFortyPointsPastTheEndKeepsTheGuide) {
    auto guide = showGuide();
    introduceSwipePages(driver(), guide, 2);
    driver().dragFrom({300, 300}, {240, 300}, 0.3, 10, true);   // 60 pt of finger, 30 pt of content
    advance(1);
    EXPECT_EQ(closed, 0);
}

// A first launch: the guide is the root; each way out closes it once, then the splash comes and
// the tab bar after it. No attribution report goes at that launch.
class FirstLaunchTest : public AppLaunchTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FirstLaunchTest, TheGuideClosesOnceThenTheSplashThenTheTabBar) {
    api().onEnvelope("free_chat_ten_minutes", 1, "", Json{{"is_attend", 1}});
    api().onEnvelope("youqian_callback", 1, "ok");
    logIn("55");
    auto app = launch();
    advance(0.1);
    auto guide = std::dynamic_pointer_cast<QMIntroduceViewController>(app->window()->rootViewController());
    ASSERT_TRUE(guide);
    EXPECT_FALSE(app->tabBarController);
    std::string way = GetParam();
    auto close = [&] {
        if (way == "skip") {
            ASSERT_TRUE(driver().tap(guide->skipButton));
            return;
        }
        if (!guide->isClosing()) introduceSwipePages(driver(), guide, 2);
        if (way == "enter") ASSERT_TRUE(driver().tap(introduceVisibleEnterButton(driver())));
        else if (way == "last page") driver().tapAt({187, 300});
        else driver().dragFrom({300, 300}, {150, 300}, 0.3, 10, true);
    };
    close();
    EXPECT_TRUE(guide->isClosing());
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->boolForKey(kFirstInstalIntroduceDidShow));
    // Triggers that still come while it fades do nothing.
    driver().tap(guide->skipButton);
    guide->onSkipButtonAction();
    guide->onLoginButton();
    advance(0.3);                                         // faded: the tab set-up, the splash
    EXPECT_EQ(app->tabSetUps(), 1);
    EXPECT_NE(app->window()->rootViewController(), guide);
    guide.reset();
    // The splash ends when the server says it has no advert.
    EXPECT_TRUE(runUntil([&] { return app->window()->rootViewController() == app->tabBarController; }));
    advance(1);
    EXPECT_EQ(app->tabSetUps(), 1);
    EXPECT_EQ(app->window()->rootViewController(), app->tabBarController);
    EXPECT_EQ(api().count("youqian_callback"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, FirstLaunchTest, ::testing::Values("skip", "enter", "last page", "swipe past"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (auto& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

}  // namespace
