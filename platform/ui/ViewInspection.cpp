#include "platform/ui/ViewInspection.h"

#include "platform/core/Format.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

#include <cmath>
#include <functional>

namespace ViewInspection {

namespace {

// Less than half a point past an edge is rounding, not a fault.
constexpr CGFloat kTolerance = 0.5;

bool truncates(NSLineBreakMode mode) {
    return mode == NSLineBreakMode::ByTruncatingHead || mode == NSLineBreakMode::ByTruncatingTail ||
           mode == NSLineBreakMode::ByTruncatingMiddle;
}

bool hasBackground(const UIView& view) {
    auto bg = view.backgroundColor();
    return bg && (bg->alpha() > 0.01 || bg->isPattern());
}

// What a view shows of its own apart from its subviews and its background colour.
bool drawsContent(const UIView& view) {
    const CALayer& layer = view.layer();
    if (layer.borderWidth > 0) return true;
    if (layer.contents && !layer.contents->isBlank()) return true;
    if (view.hasCustomDrawing()) return true;
    if (auto label = dynamic_cast<const UILabel*>(&view)) return !label->text().empty();
    if (auto image = dynamic_cast<const UIImageView*>(&view)) return image->image() && !image->image()->isBlank();
    if (auto button = dynamic_cast<const UIButton*>(&view)) {
        auto background = button->currentBackgroundImage();
        return background && !background->isBlank();
    }
    if (auto field = dynamic_cast<const UITextField*>(&view)) return !field->text().empty() || !field->placeholder.empty();
    // A spinner draws its spokes whenever it is shown.
    if (dynamic_cast<const UIActivityIndicatorView*>(&view)) return true;
    return false;
}

// Every view a person can see, with the rectangle it is drawn in (screen points) and the part
// its clipping ancestors leave of it.
void visit(const std::shared_ptr<UIView>& view, const UIWindow& window, CGRect clip,
           const std::function<void(const UIView&, CGRect drawn, CGRect visible)>& each) {
    if (view->isHidden() || view->alpha() < 0.01 || view->layer().isHidden()) return;
    const CGRect inWindow = view->convertRect(view->bounds(), nullptr);
    const CGRect windowFrame = window.frame();
    const CGRect drawn = CGRectOffset(inWindow, windowFrame.origin.x - window.bounds().origin.x,
                                      windowFrame.origin.y - window.bounds().origin.y);
    const CGRect visible = CGRectIntersection(drawn, clip);
    if (CGRectIsNull(visible) || CGRectIsEmpty(visible)) {
        // A clipping view cut away wholly shows nothing of its subviews either.
        if (view->clipsToBounds()) return;
    } else {
        each(*view, drawn, visible);
    }
    const CGRect inner = view->clipsToBounds() ? visible : clip;
    for (const auto& sub : view->subviews()) visit(sub, window, inner, each);
}

std::vector<std::shared_ptr<UIWindow>> visibleWindows() {
    std::vector<std::shared_ptr<UIWindow>> out;
    for (auto& window : UIApplication::sharedApplication().windows())
        if (window->isVisibleWindow()) out.push_back(window);
    return out;
}

CGRect screenBounds() { return UIScreen::mainScreen()->bounds(); }

std::vector<Finding> cutTextsIn(const std::vector<std::shared_ptr<UIWindow>>& windows) {
    std::vector<Finding> out;
    const CGRect everywhere = CGRectInfinite;
    const CGRect screen = screenBounds();
    for (const auto& window : windows) {
        window->layoutIfNeeded();
        visit(window, *window, everywhere, [&](const UIView& view, CGRect drawn, CGRect visible) {
            auto label = dynamic_cast<const UILabel*>(&view);
            if (!label || !CGRectIntersectsRect(visible, screen)) return;
            if (label->lineBreakModeChosen() && truncates(label->lineBreakMode())) return;
            if (label->textIsCut()) out.push_back({"cut text", describeView(view), drawn});
        });
    }
    return out;
}

std::vector<Finding> outsideIn(const std::vector<std::shared_ptr<UIWindow>>& windows) {
    std::vector<Finding> out;
    const CGRect screen = screenBounds();
    for (const auto& window : windows) {
        window->layoutIfNeeded();
        visit(window, *window, CGRectInfinite, [&](const UIView& view, CGRect, CGRect visible) {
            const bool content = drawsContent(view);
            if ((!content && !hasBackground(view)) || !CGRectIntersectsRect(visible, screen)) return;
            // A label draws its lines, not its whole bounds: blank room around them is no drawing.
            if (auto label = dynamic_cast<const UILabel*>(&view); label && !hasBackground(view) && view.layer().borderWidth <= 0) {
                const CGRect lines = label->drawnTextRect();
                if (CGRectIsNull(lines)) return;
                const CGRect windowFrame = window->frame();
                const CGRect onScreen = CGRectOffset(view.convertRect(lines, nullptr), windowFrame.origin.x - window->bounds().origin.x,
                                                     windowFrame.origin.y - window->bounds().origin.y);
                visible = CGRectIntersection(visible, onScreen);
                if (CGRectIsNull(visible) || CGRectIsEmpty(visible) || !CGRectIntersectsRect(visible, screen)) return;
            }
            const bool sideways = CGRectGetMinX(visible) < CGRectGetMinX(screen) - kTolerance ||
                                  CGRectGetMaxX(visible) > CGRectGetMaxX(screen) + kTolerance;
            const bool upOrDown = CGRectGetMinY(visible) < CGRectGetMinY(screen) - kTolerance ||
                                  CGRectGetMaxY(visible) > CGRectGetMaxY(screen) + kTolerance;
            // A backdrop of one colour as wide as the screen looks the same however far it
            // reaches above or below it: what it holds is looked at on its own.
            if (!content && !sideways) return;
            if (sideways || upOrDown) out.push_back({"outside the screen", describeView(view), visible});
        });
    }
    return out;
}

std::string textOf(const UIView& view) {
    if (auto label = dynamic_cast<const UILabel*>(&view)) return label->text();
    if (auto field = dynamic_cast<const UITextField*>(&view)) return field->text().empty() ? field->placeholder : field->text();
    return {};
}

std::string rectText(CGRect r) {
    auto n = [](CGFloat v) { return format("%g", std::round(v * 2) / 2); };
    return "(" + n(r.origin.x) + ", " + n(r.origin.y) + ", " + n(r.size.width) + " x " + n(r.size.height) + ")";
}

}  // namespace

std::string Finding::describe() const { return check + ": " + view + " at " + rectText(frame); }

std::string describeView(const UIView& view) {
    std::string out = view.className();
    if (const std::string text = textOf(view); !text.empty()) out += " \"" + text + "\"";
    for (auto up = view.superview(); up; up = up->superview()) {
        if (auto owner = up->viewDelegate()) {
            out += " in " + std::string(owner->className());
            break;
        }
        out += " in " + std::string(up->className());
    }
    return out;
}

std::vector<Finding> cutTexts() { return cutTextsIn(visibleWindows()); }
std::vector<Finding> viewsOutsideTheScreen() { return outsideIn(visibleWindows()); }
std::vector<Finding> cutTexts(const std::shared_ptr<UIWindow>& window) { return cutTextsIn({window}); }
std::vector<Finding> viewsOutsideTheScreen(const std::shared_ptr<UIWindow>& window) { return outsideIn({window}); }

}  // namespace ViewInspection
