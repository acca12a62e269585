#include "platform/ui/ViewInspection.h"

#include "platform/core/Format.h"
#include "platform/core/Utf16.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

// Each label of the windows that shows on the screen, with where it is drawn (screen points).
void forEachLabelOnScreen(const std::vector<std::shared_ptr<UIWindow>>& windows,
                          const std::function<void(const UILabel&, const UIWindow&, CGRect drawn)>& each) {
    const CGRect screen = screenBounds();
    for (const auto& window : windows) {
        window->layoutIfNeeded();
        visit(window, *window, CGRectInfinite, [&](const UIView& view, CGRect drawn, CGRect visible) {
            auto label = dynamic_cast<const UILabel*>(&view);
            if (label && CGRectIntersectsRect(visible, screen)) each(*label, *window, drawn);
        });
    }
}

std::vector<Finding> cutTextsIn(const std::vector<std::shared_ptr<UIWindow>>& windows) {
    std::vector<Finding> out;
    const CGRect screen = screenBounds();
    forEachLabelOnScreen(windows, [&](const UILabel& label, const UIWindow& window, CGRect drawn) {
        // A truncating label ends its text in an ellipsis within its own bounds by design;
        // what lies around it may still cut what it draws.
        const bool truncatesByDesign = label.lineBreakModeChosen() && truncates(label.lineBreakMode());
        if (!truncatesByDesign && label.textIsCut()) {
            out.push_back({"cut text", describeView(label), drawn});
        } else if (const std::string by = cutFromOutside(label, window, screen); !by.empty()) {
            out.push_back({"cut text", describeView(label) + " (cut by " + by + ")", drawn});
        }
    });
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

// A label's text showing less than this share of itself, in fewer characters than these, is
// cut short: a long description ended after a dozen characters still says something.
constexpr double kLeastShownShare = 0.5;
constexpr double kFewestTellingCharacters = 8;

double shownCharacters(const UILabel& label, double share) {
    double total = 0;
    for (char16_t unit : Utf16::toUtf16(label.text()))
        total += !(unit == u' ' || unit == u'\t' || unit == 0x3000 || unit == u'\n' || unit == u'\r');
    return total * share;
}

std::vector<Finding> cutShortIn(const std::vector<std::shared_ptr<UIWindow>>& windows) {
    std::vector<Finding> out;
    forEachLabelOnScreen(windows, [&](const UILabel& label, const UIWindow&, CGRect drawn) {
        // Only a label the screen let truncate: any other cut is a cut text already.
        if (!label.lineBreakModeChosen() || !truncates(label.lineBreakMode())) return;
        const double share = label.shownTextShare();
        if (share < kLeastShownShare && shownCharacters(label, share) < kFewestTellingCharacters)
            out.push_back({"text cut short", describeView(label) + format(" (%.0f%% of it shown)", share * 100), drawn});
    });
    return out;
}

bool colourOf(const std::optional<UIColor>& colour, CGFloat* r, CGFloat* g, CGFloat* b, CGFloat* a) {
    return colour && colour->getRed(r, g, b, a);
}

// A small round mark in a strong red, as unread marks are drawn.
bool isRedDot(const UIView& view, CGRect drawn) {
    const CGSize size = drawn.size;
    if (size.width < 3 || size.height < 3 || size.width > 20 || size.height > 20 || std::abs(size.width - size.height) > 2) return false;
    CGFloat r = 0, g = 0, b = 0, a = 0;
    if (!colourOf(view.backgroundColor(), &r, &g, &b, &a)) return false;
    if (a < 0.5 || r < 0.75 || g > 0.45 || b > 0.45) return false;
    return view.layer().cornerRadius >= 0.3 * std::min(size.width, size.height);
}

bool hasOpaqueBackground(const UIView& view) {
    CGFloat r = 0, g = 0, b = 0, a = 0;
    return colourOf(view.backgroundColor(), &r, &g, &b, &a) && a > 0.9;
}

// A bar that paints its background over what lies under it.
bool opaqueBar(const UIView& view) {
    if (auto bar = dynamic_cast<const UINavigationBar*>(&view)) return bar->drawsBackground();
    if (auto bar = dynamic_cast<const UIToolbar*>(&view)) return bar->barBackgroundColor().alpha() > 0.9;
    return dynamic_cast<const UITabBar*>(&view) != nullptr;
}

bool isDescendant(const UIView& view, const UIView& ancestor) {
    for (auto up = view.superview(); up; up = up->superview())
        if (up.get() == &ancestor) return true;
    return false;
}

struct DrawnText {
    const UIView* view;
    std::string text;
    CGRect box;   // on the screen, the part that shows
};

std::vector<Finding> dotsIn(const std::vector<std::shared_ptr<UIWindow>>& windows, const DrawnTexts& drawnTexts) {
    std::vector<Finding> out;
    const CGRect screen = screenBounds();
    for (const auto& window : windows) {
        window->layoutIfNeeded();
        // The texts drawn so far, in the order they are drawn: a dot drawn later lies over them.
        std::vector<DrawnText> texts;
        visit(window, *window, CGRectInfinite, [&](const UIView& view, CGRect drawn, CGRect visible) {
            if (!CGRectIntersectsRect(visible, screen)) return;
            if (auto label = dynamic_cast<const UILabel*>(&view)) {
                const CGRect glyphs = label->drawnGlyphRect();
                if (!CGRectIsNull(glyphs) && !CGRectIsEmpty(glyphs))
                    texts.push_back({label, label->text(), CGRectIntersection(onScreen(view, glyphs, *window), visible)});
                return;
            }
            if (drawnTexts)
                for (const auto& [text, box] : drawnTexts(view))
                    if (!CGRectIsEmpty(box)) texts.push_back({&view, text, CGRectIntersection(onScreen(view, box, *window), visible)});
            if (!isRedDot(view, drawn)) {
                // What a later opaque view or bar covers cannot lie under a dot drawn after it.
                const bool covers = hasOpaqueBackground(view) || opaqueBar(view);
                if (covers)
                    texts.erase(std::remove_if(texts.begin(), texts.end(),
                                               [&](const DrawnText& text) {
                                                   return text.view != &view && !isDescendant(*text.view, view) &&
                                                          CGRectIntersectsRect(text.box, visible);
                                               }),
                                texts.end());
                return;
            }
            for (const auto& text : texts) {
                if (CGRectIsNull(text.box) || isDescendant(*text.view, view)) continue;
                const CGRect over = CGRectIntersection(text.box, visible);
                if (CGRectIsNull(over) || over.size.width * over.size.height < 1) continue;
                out.push_back({"red dot over text", describeView(view) + " over \"" + text.text + "\"", visible});
                break;
            }
        });
    }
    return out;
}

// Whether an image's visible pixels, laid over `under`, all come out nearly that colour. The
// image is looked at in blocks (up to 96 a side), a block standing out when any of its pixels
// does, so that a thin outline counts as much as it shows.
bool lostIn(const UIImage& image, CGFloat r, CGFloat g, CGFloat b) {
    const auto& bitmap = image.CGImage();
    if (!bitmap || bitmap->width() <= 0 || bitmap->height() <= 0) return false;
    const int step = std::max(1, (std::max(bitmap->width(), bitmap->height()) + 95) / 96);
    long inked = 0, seen = 0;
    for (int by = 0; by < bitmap->height(); by += step) {
        for (int bx = 0; bx < bitmap->width(); bx += step) {
            bool anyInk = false, standsOut = false;
            for (int y = by; y < std::min(by + step, bitmap->height()) && !standsOut; ++y) {
                for (int x = bx; x < std::min(bx + step, bitmap->width()); ++x) {
                    const CGImage::RGBA p = bitmap->pixelAt(x, y);
                    if (p.a < 26) continue;
                    anyInk = true;
                    const double alpha = p.a / 255.0;
                    auto over = [&](std::uint8_t c, CGFloat base) { return std::abs(alpha * (c / 255.0) + (1 - alpha) * base - base); };
                    if (std::max({over(p.r, r), over(p.g, g), over(p.b, b)}) > 0.05) {
                        standsOut = true;
                        break;
                    }
                }
            }
            inked += anyInk;
            seen += standsOut;
        }
    }
    // A few blocks of a faint edge are not a picture a person sees.
    return inked > 0 && seen * 50 < inked;
}

// A picture that fills the view it is the first drawing of (a header's backdrop, a search
// bar's background) is what that view looks like rather than a picture on it.
bool isBackdrop(const UIView& view) {
    auto parent = view.superview();
    if (!parent || parent->subviews().empty() || parent->subviews().front().get() != &view) return false;
    // A button's picture is the button's face, however much of it it fills.
    if (dynamic_cast<const UIButton*>(parent.get())) return false;
    const CGRect box = parent->bounds();
    const CGSize size = view.frame().size;
    return size.width * size.height >= 0.9 * box.size.width * box.size.height;
}

std::vector<Finding> lostImagesIn(const std::vector<std::shared_ptr<UIWindow>>& windows) {
    std::vector<Finding> out;
    const CGRect screen = screenBounds();
    for (const auto& window : windows) {
        window->layoutIfNeeded();
        // What has been drawn so far, in order: opaque backgrounds with their colour, and
        // pictures and texts (content, over which an image's contrast cannot be told).
        struct Painted {
            CGRect rect;
            bool content;
            CGFloat r, g, b;
        };
        std::vector<Painted> painted;
        struct Candidate {
            const UIView* view;
            Finding finding;
        };
        std::vector<Candidate> candidates;
        CGFloat wr = 1, wg = 1, wb = 1, wa = 1;
        if (!colourOf(window->backgroundColor(), &wr, &wg, &wb, &wa) || wa < 0.9) wr = wg = wb = 1;
        visit(window, *window, CGRectInfinite, [&](const UIView& view, CGRect, CGRect visible) {
            std::shared_ptr<UIImage> image;
            if (auto imageView = dynamic_cast<const UIImageView*>(&view)) {
                image = imageView->image();
            } else if (auto button = dynamic_cast<const UIButton*>(&view)) {
                // A button's background picture is its face only when it shows nothing else.
                auto face = button->currentBackgroundImage();
                if (button->currentTitle().empty() && !button->currentImage() && view.layer().borderWidth <= 0) image = face;
            }
            // A stretched picture is the backdrop of what is drawn over it (a text box, a
            // bubble): what shows is judged on its own.
            const bool backdrop = image && (image->isResizable() || isBackdrop(view));
            CGFloat r = 0, g = 0, b = 0, a = 0;
            // An opaque colour is what lies under what comes next; a see-through one mixes with
            // what lies under it, which is not told here: a picture over it is not judged.
            if (colourOf(view.backgroundColor(), &r, &g, &b, &a) && a > 0.9) painted.push_back({visible, false, r, g, b});
            else if (a > 0.05) painted.push_back({visible, true, 0, 0, 0});
            if (image && !backdrop && !image->isBlank() && CGRectIntersectsRect(visible, screen) &&
                image->renderingMode() != UIImageRenderingMode::AlwaysTemplate) {
                // What lies under the image: the last thing drawn there.
                CGFloat ur = wr, ug = wg, ub = wb;
                bool judged = true;
                const CGPoint centre{CGRectGetMidX(visible), CGRectGetMidY(visible)};
                // The view's own background, just added, lies under its image too.
                for (auto it = painted.rbegin(); it != painted.rend(); ++it) {
                    if (!CGRectIntersectsRect(it->rect, visible)) continue;
                    if (it->content) {
                        judged = false;
                        break;
                    }
                    if (!CGRectContainsPoint(it->rect, centre)) continue;
                    ur = it->r, ug = it->g, ub = it->b;
                    break;
                }
                if (judged && lostIn(*image, ur, ug, ub))
                    candidates.push_back({&view, {"image lost in its background", describeView(view) + " \"" + image->name() + "\"", visible}});
            }
            // A picture that an opaque view or bar drawn later covers is out of sight anyway.
            const bool covers = (colourOf(view.backgroundColor(), &r, &g, &b, &a) && a > 0.9) || opaqueBar(view);
            if (covers)
                std::erase_if(candidates, [&](const Candidate& c) {
                    return c.view != &view && !isDescendant(*c.view, view) && CGRectContainsRect(visible, c.finding.frame);
                });
            if ((image && !image->isBlank()) || dynamic_cast<const UILabel*>(&view)) painted.push_back({visible, true, 0, 0, 0});
        });
        for (auto& c : candidates) out.push_back(std::move(c.finding));
    }
    return out;
}

std::shared_ptr<UINavigationController> navigationControllerOf(const UIView& bar) {
    for (auto up = bar.superview(); up; up = up->superview())
        if (auto nav = std::dynamic_pointer_cast<UINavigationController>(up->viewDelegate())) return nav;
    return nullptr;
}

std::vector<Finding> barsOverNothingIn(const std::vector<std::shared_ptr<UIWindow>>& windows) {
    std::vector<Finding> out;
    for (const auto& window : windows) {
        window->layoutIfNeeded();
        visit(window, *window, CGRectInfinite, [&](const UIView& view, CGRect drawn, CGRect visible) {
            auto bar = dynamic_cast<const UINavigationBar*>(&view);
            if (!bar || bar->drawsBackground() || CGRectIsEmpty(visible)) return;
            auto nav = navigationControllerOf(view);
            auto top = nav ? nav->topViewController() : nullptr;
            auto shown = top ? top->viewIfLoaded() : nullptr;
            if (!shown || !shown->window()) return;
            // Whatever of the screen is drawn where the bar is (a header reaching up under it)
            // shows through by design.
            const CGRect barArea = onScreen(view, bar->backgroundRect(), *window);
            bool under = false;
            visit(shown, *window, CGRectInfinite, [&](const UIView& part, CGRect, CGRect seen) {
                if (under || (!drawsContent(part) && !hasBackground(part))) return;
                const CGRect both = CGRectIntersection(seen, barArea);
                under = !CGRectIsNull(both) && both.size.width * both.size.height > 1;
            });
            if (under) return;
            out.push_back({"transparent bar over nothing", describeView(view) + " over " + top->className(), drawn});
        });
    }
    return out;
}

std::vector<Finding> tabBarsIn(const std::vector<std::shared_ptr<UIWindow>>& windows) {
    std::vector<Finding> out;
    const CGRect screen = screenBounds();
    for (const auto& window : windows) {
        auto tabs = std::dynamic_pointer_cast<UITabBarController>(window->rootViewController());
        if (!tabs || !tabs->isViewLoaded() || tabs->presentedViewController()) continue;
        window->layoutIfNeeded();
        auto bar = tabs->tabBar();
        std::shared_ptr<UIViewController> top = tabs->selectedViewController();
        auto nav = std::dynamic_pointer_cast<UINavigationController>(top);
        if (nav) top = nav->topViewController();
        if (!top) continue;
        const bool barShown = !bar->isHidden() && bar->alpha() >= 0.01 && bar->window();
        if (nav && barShown) {
            const auto& stack = nav->viewControllers();
            if (std::any_of(stack.begin(), stack.end(), [](const auto& screen) { return screen->hidesBottomBarWhenPushed; }))
                out.push_back({"tab bar under a screen that hides it", describeView(*bar) + " under " + top->className(),
                               onScreen(*bar, bar->bounds(), *window)});
        }
        auto shown = top->viewIfLoaded();
        if (barShown || !shown || !shown->window() || (nav && !nav->isToolbarHidden())) continue;
        const CGRect drawn = onScreen(*shown, shown->bounds(), *window);
        if (CGRectGetMaxY(drawn) < CGRectGetMaxY(screen) - kTolerance)
            out.push_back({"empty strip where the tab bar was", std::string(top->className()),
                           {{0, CGRectGetMaxY(drawn)}, {screen.size.width, CGRectGetMaxY(screen) - CGRectGetMaxY(drawn)}}});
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
std::vector<Finding> textsCutShort() { return cutShortIn(visibleWindows()); }
std::vector<Finding> dotsOverText(const DrawnTexts& drawnTexts) { return dotsIn(visibleWindows(), drawnTexts); }
std::vector<Finding> imagesLostInTheirBackground() { return lostImagesIn(visibleWindows()); }
std::vector<Finding> transparentBarsOverNothing() { return barsOverNothingIn(visibleWindows()); }
std::vector<Finding> tabBarsAmiss() { return tabBarsIn(visibleWindows()); }
std::vector<Finding> textsCutShort(const std::shared_ptr<UIWindow>& window) { return cutShortIn({window}); }
std::vector<Finding> dotsOverText(const std::shared_ptr<UIWindow>& window, const DrawnTexts& drawnTexts) {
    return dotsIn({window}, drawnTexts);
}
std::vector<Finding> imagesLostInTheirBackground(const std::shared_ptr<UIWindow>& window) { return lostImagesIn({window}); }
std::vector<Finding> transparentBarsOverNothing(const std::shared_ptr<UIWindow>& window) { return barsOverNothingIn({window}); }
std::vector<Finding> tabBarsAmiss(const std::shared_ptr<UIWindow>& window) { return tabBarsIn({window}); }
std::vector<Finding> cutTexts(const std::shared_ptr<UIWindow>& window) { return cutTextsIn({window}); }
std::vector<Finding> viewsOutsideTheScreen(const std::shared_ptr<UIWindow>& window) { return outsideIn({window}); }

}  // namespace ViewInspection
