#pragma once
// A row of five small stars showing a whole-star rating of 0 to 5. Display only.
#include "platform/ui/UIControl.h"

#include <memory>
#include <vector>

class UIImageView;

class FiveStarBar : public UIControl {
public:
    static std::shared_ptr<FiveStarBar> create();
    int currentValue() const { return currentValue_; }
    // Lights the first `value` stars (none for 0 or less, all for 5 or more).
    void setCurrentValue(int value);
    const std::vector<std::shared_ptr<UIImageView>>& stars() const { return stars_; }

private:
    void buildStars();
    std::vector<std::shared_ptr<UIImageView>> stars_;
    int currentValue_ = 0;
};
