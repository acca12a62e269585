#include "tests/support/app/AppLaunchTest.h"

#include "platform/core/Json.h"
#include "platform/store/NSBundle.h"
#include "platform/ui/UIApplicationMain.h"
#include "src/ads/QMFullScreenAdvertViewController.h"
#include "src/app/AppDelegate.h"
#include "platform/ui/UIWindow.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMAppSettings.h"
#include "src/foundation/share/QMCommonShare.h"
#include "tests/support/TestResets.h"

#include <filesystem>

namespace {
const bool appSettingsReset = TestResets::add("app-settings", [] { QMAppSettings::resetForTests(); });
// The launch registers the share keys and fills the share engine's panel once per process.
const bool appShareReset = TestResets::add("share-stack", [] { QMCommonShare::resetForTests(); });
}  // namespace

void AppLaunchTest::SetUp() {
    ScreenTest::SetUp();
    if (HasFatalFailure()) return;
    for (const char* key : {"wechatOpenApiHost", "weiboOpenApiHost", "qqOpenApiHost", "trackingEndpoint"})
        QMAppSettings::setValueForTests(key, api().baseURL());
    setInfo("APITestMode", true);
    // The app's pictures join the bundle's tables, so the launched screens look as in the app.
    copyAppImages();
}

void AppLaunchTest::setAppSetting(const std::string& key, const Json& value) { QMAppSettings::setValueForTests(key, value); }

std::shared_ptr<AppDelegate> AppLaunchTest::launch(const Json& options) {
    AppDelegate::registerDelegateClass();
    UIApplicationLaunchForTests("AppDelegate", options);
    auto app = AppDelegate::shared();
    if (waitsForSplash && app) waitForSplashToEnd(*app);
    return app;
}

bool AppLaunchTest::waitForSplashToEnd(AppDelegate& app) {
    auto splashShown = [&app] {
        return app.window() && std::dynamic_pointer_cast<QMFullScreenAdvertViewController>(app.window()->rootViewController());
    };
    if (!splashShown()) return true;
    return runUntil([&] { return !splashShown(); });
}

std::shared_ptr<AppDelegate> AppLaunchTest::launch() { return launch(Json::object()); }
