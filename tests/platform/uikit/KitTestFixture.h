#pragma once
// Fresh state for each kit test: the virtual clock, an empty run loop, a new application
// and screen, a key window with a plain root screen, and a temporary sandbox home.
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ui/UIDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class KitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::useVirtual(1'700'000'000);
        RunLoop::main().reset();
        UIApplication::resetForTests();
        UIScreen::resetForTests();
        char tmpl[] = "/tmp/larkwell-uikit-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        home_ = tmpl;
        Sandbox::setHome(home_);
        root = std::make_shared<UIViewController>();
        window = std::make_shared<UIWindow>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        driver = std::make_unique<UIDriver>(window);
    }
    void TearDown() override {
        RunLoop::main().reset();
        driver.reset();
        window.reset();
        root.reset();
        UIApplication::resetForTests();
        Sandbox::setHome("");
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }
    void advance(double s) { RunLoop::main().advance(s); }
    bool runUntil(const std::function<bool()>& pred, double realTimeout = 10) {
        return RunLoop::main().runUntil(pred, realTimeout);
    }
    std::shared_ptr<UIView> rootView() { return root->view(); }
    const std::string& home() const { return home_; }

    std::shared_ptr<UIViewController> root;
    std::shared_ptr<UIWindow> window;
    std::unique_ptr<UIDriver> driver;

private:
    std::string home_;
};
