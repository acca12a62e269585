#include "platform/ui/ViewInspection.h"

#include "platform/core/Format.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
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

// A rectangle of `view`'s own coordinates in screen points.
CGRect onScreen(const UIView& view, CGRect rect, const UIWindow& window) {
    const CGRect inWindow = view.convertRect(rect, nullptr);
    const CGRect windowFrame = window.frame();
    return CGRectOffset(inWindow, windowFrame.origin.x - window.bounds().origin.x, windowFrame.origin.y - window.bounds().origin.y);
}

// Whether `inner` reaches past `outer` sideways (left or right) or else up or down.
bool reachesPast(CGRect inner, CGRect outer, bool sideways) {
    if (sideways)
        return CGRectGetMinX(inner) < CGRectGetMinX(outer) - kTolerance || CGRectGetMaxX(inner) > CGRectGetMaxX(outer) + kTolerance;
    return CGRectGetMinY(inner) < CGRectGetMinY(outer) - kTolerance || CGRectGetMaxY(inner) > CGRectGetMaxY(outer) + kTolerance;
}

// Every view a person can see, with the rectangle it is drawn in (screen points) and the part
// its clipping ancestors leave of it.
void visit(const std::shared_ptr<UIView>& view, const UIWindow& window, CGRect clip,
           const std::function<void(const UIView&, CGRect drawn, CGRect visible)>& each) {
    if (view->isHidden() || view->alpha() < 0.01 || view->layer().isHidden()) return;
    const CGRect drawn = onScreen(*view, view->bounds(), window);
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

// Whether a scroll view's edge cutting `lines` (in the scroll view's coordinates) is only
// content scrolled out of sight: the user can scroll that way and the lines lie within the
// content the scroll view can bring into view.
bool scrolledPast(const UIScrollView& scroll, CGRect lines, bool sideways) {
    if (!scroll.scrollEnabled()) return false;
    const UIEdgeInsets inset = scroll.contentInset();
    const CGSize content = scroll.contentSize();
    const CGRect reachable{{-inset.left, -inset.top},
                           {std::max(content.width, scroll.bounds().size.width - inset.left - inset.right) + inset.left + inset.right,
                            std::max(content.height, scroll.bounds().size.height - inset.top - inset.bottom) + inset.top + inset.bottom}};
    return !reachesPast(lines, reachable, sideways);
}

// What cuts the drawn lines of a label whose own bounds hold them: a clipping ancestor (the
// nearest that does) or the screen's edge; empty when nothing does.
std::string cutFromOutside(const UILabel& label, const UIWindow& window, CGRect screen) {
    // The room a line keeps above and below its glyphs may be cut without a glyph being cut.
    const CGRect lines = label.drawnGlyphRect();
    if (CGRectIsNull(lines) || CGRectIsEmpty(lines)) return {};
    CGRect shown = onScreen(label, lines, window);
    for (auto up = label.superview(); up; up = up->superview()) {
        if (!up->clipsToBounds()) continue;
        const CGRect box = onScreen(*up, up->bounds(), window);
        for (const bool sideways : {true, false}) {
            if (!reachesPast(shown, box, sideways)) continue;
            if (auto scroll = dynamic_cast<const UIScrollView*>(up.get());
                scroll && scrolledPast(*scroll, label.convertRect(lines, up), sideways))
                continue;
            return "its clipping parent " + std::string(up->className());
        }
        // What a scroll view lets show of lines scrolled partly out of it is all that can be cut
        // further up.
        shown = CGRectIntersection(shown, box);
        if (CGRectIsNull(shown) || CGRectIsEmpty(shown)) return {};
    }
    if (reachesPast(shown, screen, true) || reachesPast(shown, screen, false)) return "the screen's edge";
    return {};
}

std::vector<Finding> cutTextsIn(const std::vector<std::shared_ptr<UIWindow>>& windows) {
    std::vector<Finding> out;
    const CGRect everywhere = CGRectInfinite;
    const CGRect screen = screenBounds();
    for (const auto& window : windows) {
        window->layoutIfNeeded();
        visit(window, *window, everywhere, [&](const UIView& view, CGRect drawn, CGRect visible) {
            auto label = dynamic_cast<const UILabel*>(&view);
            if (!label || !CGRectIntersectsRect(visible, screen)) return;
            // A truncating label ends its text in an ellipsis within its own bounds by design;
            // what lies around it may still cut what it draws.
            const bool truncatesByDesign = label->lineBreakModeChosen() && truncates(label->lineBreakMode());
            if (!truncatesByDesign && label->textIsCut()) {
                out.push_back({"cut text", describeView(view), drawn});
            } else if (const std::string by = cutFromOutside(*label, *window, screen); !by.empty()) {
                out.push_back({"cut text", describeView(view) + " (cut by " + by + ")", drawn});
            }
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
                visible = CGRectIntersection(visible, onScreen(view, lines, *window));
                if (CGRectIsNull(visible) || CGRectIsEmpty(visible) || !CGRectIntersectsRect(visible, screen)) return;
            }
            const bool sideways = reachesPast(visible, screen, true);
            const bool upOrDown = reachesPast(visible, screen, false);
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
