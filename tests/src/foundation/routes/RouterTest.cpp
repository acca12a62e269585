// The router: a destination interface answers with what was registered for it, else with its
// own bodies, which open and do nothing; a registration replaces the one before it, and clear()
// forgets every one.
#include "src/foundation/routes/QMAccountRoutes.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/foundation/routes/QMRouter.h"

#include "platform/ui/UIViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A shell that names the screens it makes and keeps the HUD texts it is asked to show.
class NamingShell final : public QMAppRoutes {
public:
    explicit NamingShell(std::string name) : name_(std::move(name)) {}
    std::shared_ptr<UIViewController> messageCenter() override {
        auto centre = std::make_shared<UIViewController>();
        centre->setTitle(name_ + " centre");
        return centre;
    }
    void showWindowHUD(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;

private:
    std::string name_;
};

class AccountScreens final : public QMAccountRoutes {
public:
    std::shared_ptr<UIViewController> accountManagement() override { return std::make_shared<UIViewController>(); }
};

class RouterTest : public ::testing::Test {
protected:
    void SetUp() override { QMRouter::clear(); }
    void TearDown() override { QMRouter::clear(); }
};

}  // namespace

TEST_F(RouterTest, WithNothingRegisteredADestinationOpensAndDoesNothing) {
    EXPECT_FALSE(QMRouter::has<QMAppRoutes>());
    auto routes = QMRouter::to<QMAppRoutes>();
    ASSERT_TRUE(routes);
    EXPECT_FALSE(routes->messageCenter());
    EXPECT_FALSE(routes->communityMessages(1, "赞"));
    EXPECT_FALSE(routes->selectedTabNavigationController());
    routes->showWindowHUD("nobody hears this");
    routes->backToHomeToIndex(2);
    EXPECT_FALSE(QMRouter::to<QMAccountRoutes>()->phoneBinding(true, [] { FAIL() << "nothing was bound"; }));
}

TEST_F(RouterTest, EachInterfaceAnswersWithWhatWasRegisteredForIt) {
    auto shell = std::make_shared<NamingShell>("first");
    QMRouter::registerRoutes<QMAppRoutes>(shell);
    EXPECT_TRUE(QMRouter::has<QMAppRoutes>());
    EXPECT_FALSE(QMRouter::has<QMAccountRoutes>());   // another interface stays unregistered
    auto centre = QMRouter::to<QMAppRoutes>()->messageCenter();
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->title(), "first centre");
    QMRouter::to<QMAppRoutes>()->showWindowHUD("分享成功");
    EXPECT_EQ(shell->shown, std::vector<std::string>{"分享成功"});
    EXPECT_FALSE(QMRouter::to<QMAccountRoutes>()->accountManagement());

    QMRouter::registerRoutes<QMAccountRoutes>(std::make_shared<AccountScreens>());
    EXPECT_TRUE(QMRouter::to<QMAccountRoutes>()->accountManagement());
    EXPECT_EQ(QMRouter::to<QMAppRoutes>(), shell);
}

TEST_F(RouterTest, ARegistrationReplacesTheOneBeforeAndClearForgetsThemAll) {
    QMRouter::registerRoutes<QMAppRoutes>(std::make_shared<NamingShell>("first"));
    QMRouter::registerRoutes<QMAppRoutes>(std::make_shared<NamingShell>("second"));
    EXPECT_EQ(QMRouter::to<QMAppRoutes>()->messageCenter()->title(), "second centre");

    // Registering none forgets the interface's destinations.
    QMRouter::registerRoutes<QMAppRoutes>(std::shared_ptr<NamingShell>());
    EXPECT_FALSE(QMRouter::has<QMAppRoutes>());
    EXPECT_FALSE(QMRouter::to<QMAppRoutes>()->messageCenter());

    QMRouter::registerRoutes<QMAppRoutes>(std::make_shared<NamingShell>("third"));
    QMRouter::registerRoutes<QMAccountRoutes>(std::make_shared<AccountScreens>());
    QMRouter::clear();
    EXPECT_FALSE(QMRouter::has<QMAppRoutes>());
    EXPECT_FALSE(QMRouter::has<QMAccountRoutes>());
    EXPECT_FALSE(QMRouter::to<QMAppRoutes>()->messageCenter());
    EXPECT_FALSE(QMRouter::to<QMAccountRoutes>()->accountManagement());
}
