// The window host's banners: what reaches an app that is not in the foreground drops in at the
// top of the screen, and a tap opens it.
#include "platform/core/Json.h"
#include "platform/device/UILocalNotification.h"
#include "platform/sdk/push/JPushLoopback.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/app/window/LarkwellBanner.h"
#include "tests/support/ui/ScreenTest.h"

namespace {

class BannerTest : public ScreenTest {
protected:
    void background() { UIApplication::sharedApplication().setApplicationStateQuietly(UIApplicationState::Background); }
    std::shared_ptr<UIButton> bannerButton() {
        auto window = banner.window();
        if (!window) return nullptr;
        for (const auto& v : window->subviews())
            if (auto b = std::dynamic_pointer_cast<UIButton>(v)) return b;
        return nullptr;
    }
    LarkwellBanner banner;
};

TEST_F(BannerTest, APushInTheBackgroundDropsInAndATapOpensIt) {
    background();
    JPushBanners::present(Json{{"aps", {{"alert", "Lucy 关注了你"}, {"badge", 1}}}, {"type", "fans"}});
    runUntilIdle();
    banner.update();
    ASSERT_TRUE(banner.window());
    EXPECT_TRUE(banner.window()->isVisibleWindow());
    EXPECT_EQ(banner.text(), "Lucy 关注了你");
    EXPECT_TRUE(driver().findText("Lucy 关注了你"));
    // The app's own window keeps the keyboard's focus.
    EXPECT_NE(UIApplication::sharedApplication().keyWindow(), banner.window());
    screenshot("banner-push");

    ASSERT_TRUE(driver().tap(bannerButton()));
    runUntilIdle();
    EXPECT_FALSE(banner.window());
    EXPECT_TRUE(JPushBanners::shown().empty());
    EXPECT_EQ(UIApplication::sharedApplication().applicationState(), UIApplicationState::Active);
    // Shown once: the next look finds nothing new.
    banner.update();
    EXPECT_FALSE(banner.window());
}

TEST_F(BannerTest, ABannerGoesAfterAFewSecondsAndTheActiveAppGetsNone) {
    background();
    JPushBanners::present(Json{{"aps", {{"alert", "小云雀 赞了你的作品"}}}, {"type", "shows"}, {"data", {{"tyid", "3"}}}});
    runUntilIdle();
    banner.update();
    ASSERT_TRUE(banner.window());
    advance(LarkwellBanner::kShownFor + 0.1);
    banner.update();
    EXPECT_FALSE(banner.window());
    // Not opened: it stays among the shown ones (the notification centre's list).
    EXPECT_EQ(JPushBanners::shown().size(), 1u);

    // An active app hears of a local notification itself: no banner.
    UIApplication::sharedApplication().setApplicationStateQuietly(UIApplicationState::Active);
    auto note = std::make_shared<UILocalNotification>();
    note->alertBody = "Lucy :你好";
    LocalNotifications::presentLocalNotificationNow(note);
    runUntilIdle();
    banner.update();
    EXPECT_FALSE(banner.window());

    // In the background, a chat message's local notification drops in.
    background();
    auto later = std::make_shared<UILocalNotification>();
    later->alertBody = "Lucy 给您发了一张图片";
    LocalNotifications::presentLocalNotificationNow(later);
    runUntilIdle();
    banner.update();
    ASSERT_TRUE(banner.window());
    EXPECT_EQ(banner.text(), "Lucy 给您发了一张图片");
}

}  // namespace
