#pragma once
// The content of the short hint window over the call: a black rounded button carrying the hint
// text, at least 60 points high and as high as the wrapped text.
#include "platform/ui/UIViewController.h"

#include <memory>
#include <string>

class UIButton;

class HintTextViewController : public UIViewController {
public:
    explicit HintTextViewController(bool autorotate = false) { (void)autorotate; }
    bool shouldAutorotate() const { return false; }
    std::shared_ptr<UIButton> textButton();
    void setHintText(const std::string& text);

private:
    std::shared_ptr<UIButton> textButton_;
};
