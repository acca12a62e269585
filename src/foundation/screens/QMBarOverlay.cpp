#include "src/foundation/screens/QMBarOverlay.h"

#include "platform/ui/UINavigationController.h"

void QMBarOverlay::setAlpha(UINavigationController* nav, CGFloat alpha) {
    if (!nav) return;
    auto bar = nav->navigationBar();
    if (!overlaid_) {
        overlaid_ = true;
        barTint_ = bar->barTintColor();
        barBackground_ = bar->backgroundColor();
    }
    bar->setBarTintColor(UIColor::clearColor());
    bar->setBackgroundColor(UIColor::clearColor());
    bar->backgroundOverlayColor = UIColor::colorWithWhite(1, alpha);
    bar->setNeedsDisplay();
}

void QMBarOverlay::reset(UINavigationController* nav) {
    if (!nav) return;
    auto bar = nav->navigationBar();
    if (overlaid_) {
        overlaid_ = false;
        bar->setBarTintColor(barTint_);
        bar->setBackgroundColor(barBackground_);
    }
    bar->backgroundOverlayColor.reset();
    bar->shadowImage = nullptr;
    bar->setNeedsDisplay();
}
