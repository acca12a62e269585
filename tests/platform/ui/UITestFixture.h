#pragma once
// Fresh UI state for each test: virtual clock, empty run loop, new application and screen.
#include "platform/core/Clock.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class UITestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::useVirtual(1'700'000'000);
        RunLoop::main().reset();
        UIApplication::resetForTests();
        UIScreen::resetForTests();
    }
    void TearDown() override {
        RunLoop::main().reset();
        UIApplication::resetForTests();
    }
    // A visible key window of the screen's size showing `root`.
    std::shared_ptr<UIWindow> show(const std::shared_ptr<UIViewController>& root) {
        window = std::make_shared<UIWindow>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        return window;
    }
    void advance(double s) { RunLoop::main().advance(s); }
    std::shared_ptr<UIWindow> window;
};

// A controller that records its appearance callbacks as "Name.event".
class RecordingController : public UIViewController {
public:
    RecordingController(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    void viewDidLoad() override { log_->push_back(name_ + ".load"); }
    void viewWillAppear(bool) override { log_->push_back(name_ + ".willAppear"); }
    void viewDidAppear(bool) override { log_->push_back(name_ + ".didAppear"); }
    void viewWillDisappear(bool) override { log_->push_back(name_ + ".willDisappear"); }
    void viewDidDisappear(bool) override { log_->push_back(name_ + ".didDisappear"); }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    std::vector<std::string>* log_;
};
