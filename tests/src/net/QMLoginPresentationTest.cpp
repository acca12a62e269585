#include "platform/core/Json.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginScreen.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A login screen that records what the manager asks of it.
class FakeLoginScreen : public UIViewController, public QMLoginScreen {
public:
    std::shared_ptr<UIViewController> loginViewController() override { return sharedAs<UIViewController>(); }
    void setShowCancelButton(bool show) override { showCancel = show; }
    void setLoginTip(const std::optional<std::string>& t) override { tip = t; }
    void setLoginSuccessBlock(std::function<void()> b) override { success = std::move(b); }
    void setLoginFailureBlock(std::function<void(const std::optional<std::string>&)> b) override {
        failure = std::move(b);
    }
    void setLoginCancelBlock(std::function<void()> b) override { cancel = std::move(b); }
    void startProgressHUDWithText(const std::string& text) override { hud.push_back("busy:" + text); }
    void stopProgressHUD() override { hud.push_back("stop"); }
    void showHUDHintWithText(const std::string& text) override { hud.push_back("hint:" + text); }
    void showHUDErrorMessage(const std::string& text) override { hud.push_back("error:" + text); }

    bool showCancel = false;
    std::optional<std::string> tip;
    std::function<void()> success;
    std::function<void(const std::optional<std::string>&)> failure;
    std::function<void()> cancel;
    std::vector<std::string> hud;
};

class LoginPresentationTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        QMLocalization::loadLanguageFiles();   // done at launch
        manager().setLoginScreenFactory([this] {
            auto screen = std::make_shared<FakeLoginScreen>();
            made.push_back(screen);
            return std::static_pointer_cast<QMLoginScreen>(screen);
        });
        manager().setApplicationLoginSuccess([this] { ++appLoginSuccess; });
    }
    void TearDown() override {
        manager().setLoginScreenFactory(nullptr);
        manager().setApplicationLoginSuccess(nullptr);
        ApiTest::TearDown();
    }
    static QMLoginManager& manager() { return QMLoginManager::sharedManager(); }
    std::vector<std::shared_ptr<FakeLoginScreen>> made;
    int appLoginSuccess = 0;
};

TEST_F(LoginPresentationTest, EachAskPushesANewLoginScreenThatEndsInTheAppsLoginSuccess) {
    auto home = std::make_shared<UIViewController>();
    auto nav = UINavigationController::create(home);
    manager().showLoginViewSinceController(home);
    manager().showLoginViewSinceController(home);
    runUntilIdle();
    advance(1);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(nav->viewControllers().size(), 3u);
    EXPECT_EQ(nav->topViewController(), made[1]);
    EXPECT_TRUE(made[1]->hidesBottomBarWhenPushed);
    EXPECT_EQ(manager().tempLoginVC(), made[1]);

    made[1]->success();
    EXPECT_EQ(appLoginSuccess, 1);
    made[1]->failure(std::string("wrong password"));
    EXPECT_EQ(made[1]->hud.back(), "hint:wrong password");

    // A screen without a navigation stack shows nothing.
    auto lonely = std::make_shared<UIViewController>();
    manager().showLoginViewSinceController(lonely);
    EXPECT_EQ(lonely->presentedViewController(), nullptr);
}

TEST_F(LoginPresentationTest, TheWindowRootLoginRunsTheHeldCallbacks) {
    auto window = std::make_shared<UIWindow>();
    manager().setLoginTip("请重新登录");
    int success = 0;
    int cancel = 0;
    std::vector<std::string> failures;
    manager().showLoginViewControllerFromWindow(window, true, [&] { ++success; },
                                                [&](const std::optional<std::string>& m) {
                                                    failures.push_back(m.value_or("<none>"));
                                                },
                                                [&] { ++cancel; });
    ASSERT_EQ(made.size(), 1u);
    auto screen = made[0];
    EXPECT_TRUE(screen->showCancel);
    EXPECT_EQ(screen->tip, "请重新登录");
    EXPECT_TRUE(manager().currentControllerIsLoginViewController(window));

    manager().showLoadingView();
    screen->failure(std::nullopt);
    EXPECT_EQ(failures, std::vector<std::string>{"登录失败，请重试"});
    EXPECT_EQ(screen->hud, (std::vector<std::string>{"busy:正在登录...", "stop", "error:登录失败，请重试"}));
    screen->cancel();
    EXPECT_EQ(cancel, 1);
    screen->success();
    EXPECT_EQ(success, 1);
    EXPECT_EQ(appLoginSuccess, 0);

    // The tab bar takes the window: the login screen is no longer current.
    window->setRootViewController(std::make_shared<UIViewController>());
    EXPECT_FALSE(manager().currentControllerIsLoginViewController(window));
    EXPECT_FALSE(manager().currentControllerIsLoginViewController(nullptr));
}

TEST_F(LoginPresentationTest, FromAScreenWithoutAStackTheLoginIsPresentedAndWithoutAScreenOnlyCancelRuns) {
    int cancel = 0;
    manager().showLoginViewControllerFromViewController(nullptr, false, nullptr, nullptr, [&] { ++cancel; });
    EXPECT_EQ(cancel, 1);
    EXPECT_TRUE(made.empty());

    auto window = std::make_shared<UIWindow>();
    auto root = std::make_shared<UIViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    manager().showLoginViewControllerFromViewController(root, true, nullptr, nullptr, nullptr);
    advance(1);
    ASSERT_EQ(made.size(), 1u);
    auto presented = std::dynamic_pointer_cast<UINavigationController>(root->presentedViewController());
    ASSERT_TRUE(presented);
    EXPECT_EQ(presented->viewControllers().front(), made[0]);
    made[0]->success();
    EXPECT_EQ(appLoginSuccess, 1);
}

}  // namespace
