#pragma once
// Fresh UI state for the foundation's view and screen tests: virtual clock, empty run loop,
// new application and a 375 x 667 screen, the network reachable over Wi-Fi, and a temporary
// folder for the files a test makes.
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

class FoundationUITest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::useVirtual(1'772'416'800);
        RunLoop::main().reset();
        UIApplication::resetForTests();
        UIScreen::resetForTests();
        Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("larkwell-foundation-" + std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        RunLoop::main().reset();
        UIApplication::resetForTests();
        std::filesystem::remove_all(dir);
    }
    // A visible key window of the screen's size showing `root`.
    std::shared_ptr<UIWindow> show(const std::shared_ptr<UIViewController>& root) {
        window = std::make_shared<UIWindow>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        return window;
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    void advance(double s) { RunLoop::main().advance(s); }

    std::shared_ptr<UIWindow> window;
    std::filesystem::path dir;
};
