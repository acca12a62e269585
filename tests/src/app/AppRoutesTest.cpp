// The feature screens and services the application registers for the foundation at launch,
// reached through the foundation's own operations.
#include "src/app/AppDelegate.h"

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/utils/QMCommonTool.h"
#include "src/net/account/CellPhoneViewController.h"
#include "tests/support/AppTest.h"

namespace {
class AppRoutesTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        AppDelegate::registerServices();
    }
    void TearDown() override {
        window.reset();
        AppTest::TearDown();
    }
    void show(const std::shared_ptr<UIViewController>& root) {
        window = std::make_shared<UIWindow>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    std::shared_ptr<UIWindow> window;
};
}  // namespace

TEST_F(AppRoutesTest, BindNumberAlertPushesThePhoneBindingScreenOnlyOnOK) {
    auto root = std::make_shared<UIViewController>();
    auto nav = UINavigationController::create(root);
    show(nav);
    advance(1);
    int bound = 0;
    QMCommonTool::bindCellPhoneWithSuccessBlock([&] { ++bound; }, nav, "请先绑定手机号", "取消", "去绑定");
    auto alerts = UIAlertView::visibleAlertViews();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title, "");
    EXPECT_EQ(alerts[0]->message, "请先绑定手机号");
    alerts[0]->buttonTapped(alerts[0]->cancelButtonIndex);
    advance(1);
    EXPECT_EQ(nav->topViewController(), root);

    QMCommonTool::bindCellPhoneWithSuccessBlock([&] { ++bound; }, nav, "请先绑定手机号", "取消", "去绑定");
    alerts = UIAlertView::visibleAlertViews();
    ASSERT_EQ(alerts.size(), 1u);
    alerts[0]->buttonTapped(alerts[0]->firstOtherButtonIndex());
    advance(1);
    auto phone = std::dynamic_pointer_cast<CellPhoneViewController>(nav->topViewController());
    ASSERT_TRUE(phone);
    EXPECT_TRUE(phone->hideCustomNavigationView());
    EXPECT_TRUE(phone->hidesBottomBarWhenPushed);
    EXPECT_EQ(phone->title(), "绑定手机号");   // the screen's own title once its view loaded

    int refreshes = 0, boundNotes = 0;
    auto t1 = NSNotificationCenter::defaultCenter().addObserver("Refresh", [&](const NSNotification&) { ++refreshes; });
    auto t2 = NSNotificationCenter::defaultCenter().addObserver(QMBindCellPhoneSucessNotification,
                                                                [&](const NSNotification&) { ++boundNotes; });
    phone->bindingSucceeded(Json{{"mobile", "13800000000"}});
    advance(1);
    EXPECT_EQ(bound, 1);
    EXPECT_EQ(boundNotes, 1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(nav->topViewController(), root);
}
