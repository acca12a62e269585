#pragma once
// A controller that records its appearance callbacks as "Name.event".
#include "platform/ui/UIViewController.h"

#include <string>
#include <vector>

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
