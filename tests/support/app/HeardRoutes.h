#pragma once
// Routes as a test stands in for them, each registered by its install() (a test's own subclass
// too); the routes are cleared before every test.
#include "platform/ui/UIViewController.h"
#include "src/foundation/routes/QMAccountRoutes.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/foundation/routes/QMRouter.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The application's shell: what screens ask of it is kept (the home tab's pages asked for, the
// returns to the first tab, the window's HUD texts), and the selected tab's stack is the one
// the test gives.
class HeardAppRoutes : public QMAppRoutes {
public:
    template <class Heard = HeardAppRoutes, class... Args>
    static std::shared_ptr<Heard> install(Args&&... args) {
        auto heard = std::make_shared<Heard>(std::forward<Args>(args)...);
        QMRouter::registerRoutes<QMAppRoutes>(heard);
        return heard;
    }

    std::shared_ptr<UINavigationController> selectedTabNavigationController() override { return selectedTab; }
    void returnToFirstTab() override { ++firstTabReturns; }
    void backToHomeToIndex(long pageIndex) override { homePages.push_back(pageIndex); }
    void showWindowHUD(const std::string& text) override { windowHUDs.push_back(text); }

    std::shared_ptr<UINavigationController> selectedTab;
    int firstTabReturns = 0;
    std::vector<long> homePages;
    std::vector<std::string> windowHUDs;
};

// The phone binding: hands back the screen the test gives and keeps how it was asked for.
class HeardPhoneBinding final : public QMAccountRoutes {
public:
    static std::shared_ptr<HeardPhoneBinding> install() {
        auto heard = std::make_shared<HeardPhoneBinding>();
        QMRouter::registerRoutes<QMAccountRoutes>(heard);
        return heard;
    }

    std::shared_ptr<UIViewController> phoneBinding(bool underBar, std::function<void()> whenBound) override {
        askedUnderBar = underBar;
        bound = std::move(whenBound);
        return screen;
    }

    std::shared_ptr<UIViewController> screen = std::make_shared<UIViewController>();
    std::optional<bool> askedUnderBar;   // none until the screen was asked for
    std::function<void()> bound;   // what runs once a number is bound
};
