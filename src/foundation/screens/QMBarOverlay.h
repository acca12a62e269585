#pragma once
// A screen's white overlay over its navigation bar: the bar's own tint and background give way
// to white of a chosen alpha (0 fully clear) and come back on reset. One per screen that fades
// its bar while scrolling.
#include "platform/graphics/UIColor.h"

#include <optional>

class UINavigationController;

class QMBarOverlay {
public:
    void setAlpha(UINavigationController* nav, CGFloat alpha);
    // Gives the bar its own background back, without overlay or shadow image.
    void reset(UINavigationController* nav);
    bool isOverlaid() const { return overlaid_; }

private:
    bool overlaid_ = false;
    std::optional<UIColor> barTint_, barBackground_;
};
