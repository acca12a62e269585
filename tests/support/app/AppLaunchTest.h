#pragma once
// AppLaunchTest: ScreenTest (the app's API at the fake server on 127.0.0.1, over HTTPS with
// a pinned certificate made for the run; a key window and the driver) with the app's images in
// its bundle, the vendors' hosts of
// QMAppSettings.json pointed at that server too, Info.json's "APITestMode" on, and a launch
// through the application loop's entry as main() does it, without entering the run loop.
//   TEST_F(AppLaunchTest, ...) {
//       auto app = launch();                 // UIApplicationMain's steps with "AppDelegate"
//       advance(1);
//       EXPECT_TRUE(std::dynamic_pointer_cast<QMTabBarController>(app->window()->rootViewController()));
//   }
#include "platform/core/JsonFwd.h"
#include "tests/support/app/ApiTest.h"

#include <memory>
#include <string>

class AppDelegate;

class AppLaunchTest : public ScreenTest {
protected:
    void SetUp() override;

    // Launches the app as main() does (delegate class "AppDelegate", launch options given),
    // leaving the run loop to the test. The splash asks the server for its adverts; unless
    // `waitsForSplash` is off, the launch waits until it has ended (at once without adverts).
    std::shared_ptr<AppDelegate> launch(const Json& options);
    std::shared_ptr<AppDelegate> launch();

    // Waits until the window shows something other than the splash; false after the time-out.
    bool waitForSplashToEnd(AppDelegate& app);
    bool waitsForSplash = true;

    // Replaces one member of QMAppSettings.json for this test.
    void setAppSetting(const std::string& key, const Json& value);
};
