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
#include "platform/ui/UISearchBar.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>
#include <cctype>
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

// Each view of the windows that shows on the screen, with where it is drawn and the part of
// that its clipping ancestors leave (screen points).
void forEachViewOnScreen(const std::vector<std::shared_ptr<UIWindow>>& windows,
                         const std::function<void(const UIView&, CGRect drawn, CGRect visible)>& each) {
    const CGRect screen = screenBounds();
    for (const auto& window : windows) {
        window->layoutIfNeeded();
        visit(window, *window, CGRectInfinite, [&](const UIView& view, CGRect drawn, CGRect visible) {
            if (CGRectIntersectsRect(visible, screen)) each(view, drawn, visible);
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

// The relative luminance of a colour (channels 0 to 1), as contrast between colours is told.
double luminance(double r, double g, double b) {
    auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double contrastRatio(double l1, double l2) { return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05); }

// The contrast an image's ink, laid over `under`, has with it: the strongest the image's
// boldest thirtieth of inked pixels reaches (so that a faint rim of smoothing or a faint disc
// behind a bold glyph does not lower it, and a few stray pixels do not raise it).
double inkContrast(const UIImage& image, CGFloat r, CGFloat g, CGFloat b) {
    const auto& bitmap = image.CGImage();
    if (!bitmap || bitmap->width() <= 0 || bitmap->height() <= 0) return 21;
    const double base = luminance(r, g, b);
    const int step = std::max(1, std::max(bitmap->width(), bitmap->height()) / 128);
    std::vector<double> ratios;
    for (int y = 0; y < bitmap->height(); y += step) {
        for (int x = 0; x < bitmap->width(); x += step) {
            const CGImage::RGBA p = bitmap->pixelAt(x, y);
            if (p.a < 26) continue;
            const double alpha = p.a / 255.0;
            auto over = [&](std::uint8_t c, CGFloat ground) { return alpha * (c / 255.0) + (1 - alpha) * ground; };
            ratios.push_back(contrastRatio(luminance(over(p.r, r), over(p.g, g), over(p.b, b)), base));
        }
    }
    if (ratios.empty()) return 21;
    const auto at = ratios.begin() + long(ratios.size() * 97 / 100);
    std::nth_element(ratios.begin(), at, ratios.end());
    return *at;
}

// An icon standing out of its ground by less than this contrast is hard to make out (an empty
// rating star's light grey on white keeps about 1.4, a disclosure chevron's about 1.7).
constexpr double kLeastIconContrast = 1.25;
// The largest side, in points, of a picture counted as an icon.
constexpr CGFloat kLargestIconSide = 64;

enum class ImageJudgement { Lost, LowContrast };

std::vector<Finding> lostImagesIn(const std::vector<std::shared_ptr<UIWindow>>& windows, ImageJudgement judgement = ImageJudgement::Lost) {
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
                if (judged && judgement == ImageJudgement::Lost && lostIn(*image, ur, ug, ub))
                    candidates.push_back({&view, {"image lost in its background", describeView(view) + " \"" + image->name() + "\"", visible}});
                if (judged && judgement == ImageJudgement::LowContrast && visible.size.width <= kLargestIconSide &&
                    visible.size.height <= kLargestIconSide && !lostIn(*image, ur, ug, ub)) {
                    if (const double contrast = inkContrast(*image, ur, ug, ub); contrast < kLeastIconContrast)
                        candidates.push_back({&view,
                                              {"icon of low contrast",
                                               describeView(view) + " \"" + image->name() + "\"" + format(" (contrast %.2f:1)", contrast), visible}});
                }
            }
            // A picture that an opaque view or bar drawn later covers is out of sight anyway.
            const bool covers = (colourOf(view.backgroundColor(), &r, &g, &b, &a) && a > 0.9) || opaqueBar(view);
            if (covers)
                std::erase_if(candidates, [&](const Candidate& c) {
                    return c.view != &view && !isDescendant(*c.view, view) && CGRectContainsRect(visible, c.finding.frame);
                });
            // Pictures, texts and drawing of a view's own or of layers added to it (a video, a
            // chart, a gradient) are content whose colour is not told here.
            if ((image && !image->isBlank()) || dynamic_cast<const UILabel*>(&view) || view.hasCustomDrawing() ||
                (view.layer().contents && !view.layer().contents->isBlank()) || !view.layer().sublayers().empty())
                painted.push_back({visible, true, 0, 0, 0});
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

// ---- views laid over text

// The share of the screen's width or height from which a view is part of the screen's layout (a
// bar, a header, a row, a side panel, a whole screen) rather than something laid over it.
constexpr double kLayoutShare = 0.9;

bool isAncestorOf(const UIView& ancestor, const UIView& view) { return isDescendant(view, ancestor); }

// A layer over the whole screen that darkens or tints what lies under it (a modal backdrop, a
// coach mark's dark layer): see-through, yet drawing something of its own.
bool isModalLayer(const UIView& view, CGRect visible, CGRect screen) {
    const CGRect on = CGRectIntersection(visible, screen);
    if (CGRectIsNull(on) || on.size.width * on.size.height < 0.9 * screen.size.width * screen.size.height) return false;
    CGFloat r = 0, g = 0, b = 0, a = 0;
    const bool coloured = colourOf(view.backgroundColor(), &r, &g, &b, &a);
    if (coloured && a >= 0.9) return false;
    return (coloured && a > 0.05) || view.hasCustomDrawing();
}

// The part of its bounds a picture's ink covers in an image view (the picture placed by the
// view's content mode, less its see-through margins).
CGRect inkedRect(const UIImageView& view, const UIImage& image) {
    const CGRect placed = UIContentModeRect(view.contentMode, view.bounds(), image.size());
    const auto& bitmap = image.CGImage();
    if (!bitmap || image.isResizable()) return placed;
    int minX = bitmap->width(), minY = bitmap->height(), maxX = -1, maxY = -1;
    const int step = std::max(1, std::max(bitmap->width(), bitmap->height()) / 256);
    for (int y = 0; y < bitmap->height(); y += step)
        for (int x = 0; x < bitmap->width(); x += step)
            if (bitmap->pixelAt(x, y).a >= 64) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    if (maxX < 0) return CGRectNull;
    const double sx = placed.size.width / bitmap->width(), sy = placed.size.height / bitmap->height();
    return {{placed.origin.x + minX * sx, placed.origin.y + minY * sy}, {(maxX - minX + step) * sx, (maxY - minY + step) * sy}};
}

// What a view paints over what lies under it, in its own coordinates: its bounds when it fills
// them with a mostly opaque colour or a picture of its layer, the inked part of its picture, or
// the glyphs of its text. Null when it paints nothing (or nothing that is told here: drawing of
// its own).
CGRect paintedRect(const UIView& view) {
    CGFloat r = 0, g = 0, b = 0, a = 0;
    const auto background = view.backgroundColor();
    if ((colourOf(background, &r, &g, &b, &a) && a >= 0.5) || (background && background->isPattern())) return view.bounds();
    if (view.layer().contents && !view.layer().contents->isBlank()) return view.bounds();
    if (auto label = dynamic_cast<const UILabel*>(&view)) return label->text().empty() ? CGRectNull : label->drawnGlyphRect();
    if (auto imageView = dynamic_cast<const UIImageView*>(&view)) {
        auto image = imageView->displayedImage();
        if (!image || image->isBlank()) return CGRectNull;
        return CGRectIntersection(inkedRect(*imageView, *image), view.bounds());
    }
    if (auto button = dynamic_cast<const UIButton*>(&view)) {
        auto face = button->currentBackgroundImage();
        if (face && !face->isBlank()) return view.bounds();
    }
    return CGRectNull;
}

std::vector<Finding> overlaysIn(const std::vector<std::shared_ptr<UIWindow>>& windows) {
    std::vector<Finding> out;
    const CGRect screen = screenBounds();
    for (const auto& window : windows) {
        window->layoutIfNeeded();
        std::vector<DrawnText> texts;
        std::vector<const UIView*> modal, reported;
        visit(window, *window, CGRectInfinite, [&](const UIView& view, CGRect, CGRect visible) {
            if (!CGRectIntersectsRect(visible, screen)) return;
            if (isModalLayer(view, visible, screen)) {
                modal.push_back(&view);
                return;
            }
            const auto within = [&](const std::vector<const UIView*>& roots) {
                return std::any_of(roots.begin(), roots.end(), [&](const UIView* root) { return isDescendant(view, *root); });
            };
            const CGRect painted = paintedRect(view);
            const CGRect paint = CGRectIsNull(painted) || CGRectIsEmpty(painted) ? CGRectNull
                                                                                 : CGRectIntersection(onScreen(view, painted, *window), visible);
            const bool paints = !CGRectIsNull(paint) && !CGRectIsEmpty(paint);
            const bool layout = visible.size.width >= kLayoutShare * screen.size.width ||
                                visible.size.height >= kLayoutShare * screen.size.height;
            // Red dots are a finding of their own.
            if (paints && !layout && !isRedDot(view, onScreen(view, view.bounds(), *window)) && !within(modal) && !within(reported)) {
                // A part of a panel or screen laid over the text as a whole (a side sheet, a
                // presented screen) is that panel's layout, not laid over the text by itself.
                std::vector<const UIView*> panels;
                for (auto up = view.superview(); up; up = up->superview()) {
                    const CGRect box = CGRectIntersection(onScreen(*up, up->bounds(), *window), screen);
                    if (!CGRectIsNull(box) && (box.size.width >= kLayoutShare * screen.size.width ||
                                               box.size.height >= kLayoutShare * screen.size.height))
                        panels.push_back(up.get());
                }
                const DrawnText* first = nullptr;
                int covered = 0;
                for (const auto& text : texts) {
                    if (CGRectIsNull(text.box) || text.view == &view || isDescendant(*text.view, view) || isAncestorOf(*text.view, view))
                        continue;
                    if (std::any_of(panels.begin(), panels.end(), [&](const UIView* panel) { return !isDescendant(*text.view, *panel); }))
                        continue;
                    const CGRect over = CGRectIntersection(text.box, paint);
                    if (CGRectIsNull(over)) continue;
                    const double area = over.size.width * over.size.height;
                    if (area < 4 || area < 0.05 * text.box.size.width * text.box.size.height) continue;
                    if (!first) first = &text;
                    ++covered;
                }
                if (first) {
                    std::string what = describeView(view) + " over \"" + first->text + "\"";
                    if (covered > 1) what += format(" and %d more", covered - 1);
                    out.push_back({"text under an overlay", what, paint});
                    reported.push_back(&view);
                }
            }
            // What an opaque view or bar covers is out of sight from here on.
            if (hasOpaqueBackground(view) || opaqueBar(view))
                std::erase_if(texts, [&](const DrawnText& text) {
                    return text.view != &view && !isDescendant(*text.view, view) && CGRectContainsRect(visible, text.box);
                });
            if (auto label = dynamic_cast<const UILabel*>(&view); label && !label->text().empty()) {
                const CGRect glyphs = label->drawnGlyphRect();
                if (!CGRectIsNull(glyphs) && !CGRectIsEmpty(glyphs)) {
                    const CGRect box = CGRectIntersection(onScreen(view, glyphs, *window), visible);
                    if (!CGRectIsNull(box) && !CGRectIsEmpty(box)) texts.push_back({label, label->text(), box});
                }
            }
        });
    }
    return out;
}

// ---- text cut with room beside it

// The gap kept between a label grown into free room and the next view on its line.
constexpr CGFloat kGapBeside = 8;
// Less free room than this beside a cut label is no room to speak of.
constexpr CGFloat kLeastRoomBeside = 16;

std::vector<Finding> cutWithRoomIn(const std::vector<std::shared_ptr<UIWindow>>& windows) {
    std::vector<Finding> out;
    forEachLabelOnScreen(windows, [&](const UILabel& label, const UIWindow&, CGRect drawn) {
        if (label.numberOfLines() != 1 || label.text().empty()) return;
        auto parent = label.superview();
        if (!parent) return;
        const bool truncated = label.lineBreakModeChosen() && truncates(label.lineBreakMode()) && label.textIsCut();
        const bool shrunk = label.adjustsFontSizeToFitWidth && label.font() && label.effectiveFontSize() < label.font()->pointSize() - 0.25;
        if (!truncated && !shrunk) return;
        const CGRect frame = label.frame();
        const CGFloat missing = std::ceil(label.sizeThatFits({CGFLOAT_MAX, frame.size.height}).width) - frame.size.width;
        if (missing <= kTolerance) return;
        // The room on each side: up to the nearest view on the label's line (shown or not), or to the
        // superview's edge less the margin the label keeps on its other side (at most 20 points).
        const CGRect box = parent->bounds();
        const CGFloat leftMargin = std::clamp(frame.origin.x - box.origin.x, CGFloat(0), CGFloat(20));
        const CGFloat rightMargin = std::clamp(CGRectGetMaxX(box) - CGRectGetMaxX(frame), CGFloat(0), CGFloat(20));
        CGFloat leftLimit = box.origin.x + std::min(leftMargin, rightMargin);
        CGFloat rightLimit = CGRectGetMaxX(box) - std::min(leftMargin, rightMargin);
        // A hidden neighbour keeps its room for when it shows (an unread count).
        for (const auto& sibling : parent->subviews()) {
            if (sibling.get() == &label) continue;
            const CGRect other = sibling->frame();
            if (CGRectIsEmpty(other)) continue;
            // A view under or over the whole label is its backdrop, not a neighbour.
            if (CGRectContainsRect(CGRectInset(other, -kTolerance, -kTolerance), frame)) continue;
            if (CGRectGetMaxY(other) <= CGRectGetMinY(frame) + kTolerance || CGRectGetMinY(other) >= CGRectGetMaxY(frame) - kTolerance)
                continue;
            if (CGRectGetMinX(other) >= CGRectGetMaxX(frame) - kTolerance)
                rightLimit = std::min(rightLimit, CGRectGetMinX(other) - kGapBeside);
            else if (CGRectGetMaxX(other) <= CGRectGetMinX(frame) + kTolerance)
                leftLimit = std::max(leftLimit, CGRectGetMaxX(other) + kGapBeside);
            else
                return;   // a view overlapping the label on its line: not free room
        }
        const CGFloat right = std::max(CGFloat(0), rightLimit - CGRectGetMaxX(frame));
        const CGFloat left = std::max(CGFloat(0), CGRectGetMinX(frame) - leftLimit);
        CGFloat room = right;
        const NSTextAlignment alignment = label.textAlignment();
        if (alignment == NSTextAlignment::Right) room = left;
        else if (alignment == NSTextAlignment::Center) room = 2 * std::min(left, right);
        // Room for the whole text, or for a few more characters of it; a few points more would
        // end it at about the same place.
        const CGFloat fewCharacters = 2 * (label.font() ? label.font()->pointSize() : 17);
        if (room < kLeastRoomBeside || room < std::min(missing, fewCharacters)) return;
        out.push_back({"text cut with room beside it",
                       describeView(label) + format(" (%s at %.0f points, %.0f more needed, %.0f free beside it)",
                                                    shrunk ? "shrunk" : "cut", frame.size.width, missing, room),
                       drawn});
    });
    return out;
}

// ---- placeholders cut

std::vector<Finding> placeholdersIn(const std::vector<std::shared_ptr<UIWindow>>& windows) {
    std::vector<Finding> out;
    forEachViewOnScreen(windows, [&](const UIView& view, CGRect drawn, CGRect) {
        auto field = dynamic_cast<const UITextField*>(&view);
        if (!field || !field->text().empty()) return;
        NSAttributedString shown;
        if (field->attributedPlaceholder) {
            shown = *field->attributedPlaceholder;
        } else {
            NSStringAttributes a;
            a.font = field->font();
            shown = NSAttributedString(field->placeholder, a);
        }
        if (shown.length() == 0) return;
        const CGRect room = field->placeholderRectForBounds(field->bounds());
        const CGFloat width = shown.size().width;
        if (width <= room.size.width + kTolerance) return;
        out.push_back({"placeholder cut",
                       describeView(view) + format(" (%.0f points wide in %.0f)", std::ceil(width), room.size.width), drawn});
    });
    return out;
}

// ---- default avatars out of place

// A view's place below an ancestor: the class and the index among its superview's subviews
// of that class, at each step down.
using Path = std::vector<std::pair<std::string, std::size_t>>;

std::size_t indexAmongItsKind(const UIView& view) {
    std::size_t index = 0;
    if (auto parent = view.superview())
        for (const auto& sub : parent->subviews()) {
            if (sub.get() == &view) break;
            if (std::string(sub->className()) == view.className()) ++index;
        }
    return index;
}

const UIView* follow(const UIView& from, const Path& path) {
    const UIView* at = &from;
    for (auto step = path.rbegin(); step != path.rend(); ++step) {
        const UIView* next = nullptr;
        std::size_t index = 0;
        for (const auto& sub : at->subviews()) {
            if (std::string(sub->className()) != step->first) continue;
            if (index++ == step->second) {
                next = sub.get();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return at;
}

bool isNamedIn(const UIImage& image, const std::vector<std::string>& names) {
    return std::find(names.begin(), names.end(), image.name()) != names.end();
}

// What the same place shows in the other items of the list the view is in (the nearest
// ancestor that has siblings of its class): whether one of them shows an icon, a named
// picture of the app that is no head picture.
bool counterpartsShowIcons(const UIView& view, const std::vector<std::string>& avatarNames) {
    Path path;
    const UIView* at = &view;
    for (int level = 0; level < 8 && at; ++level) {
        auto parent = at->superview();
        if (!parent) return false;
        bool hasSiblings = false;
        for (const auto& sibling : parent->subviews()) {
            if (sibling.get() == at || std::string(sibling->className()) != at->className() || sibling->isHidden()) continue;
            hasSiblings = true;
            auto counterpart = dynamic_cast<const UIImageView*>(follow(*sibling, path));
            if (!counterpart || counterpart->isHidden()) continue;
            auto image = counterpart->displayedImage();
            if (image && !image->isBlank() && !image->name().empty() && !isNamedIn(*image, avatarNames)) return true;
        }
        if (hasSiblings) return false;
        path.emplace_back(at->className(), indexAmongItsKind(*at));
        at = parent.get();
    }
    return false;
}

std::vector<Finding> avatarsOutOfPlaceIn(const std::vector<std::shared_ptr<UIWindow>>& windows, const std::vector<std::string>& avatarNames) {
    std::vector<Finding> out;
    forEachViewOnScreen(windows, [&](const UIView& view, CGRect drawn, CGRect) {
        auto imageView = dynamic_cast<const UIImageView*>(&view);
        if (!imageView) return;
        auto image = imageView->displayedImage();
        if (!image || image->isBlank() || !isNamedIn(*image, avatarNames)) return;
        const CGSize size = view.bounds().size;
        const double aspect = std::max(size.width, size.height) / std::max(CGFloat(1), std::min(size.width, size.height));
        std::string why;
        if (aspect > 1.25) why = format("in a picture's place, %.0f x %.0f", size.width, size.height);
        else if (counterpartsShowIcons(view, avatarNames)) why = "in the place the other items show icons";
        if (why.empty()) return;
        out.push_back({"default avatar out of place", describeView(view) + " \"" + image->name() + "\" (" + why + ")", drawn});
    });
    return out;
}

// ---- how controls are drawn

std::string hexOf(CGFloat r, CGFloat g, CGFloat b) {
    auto c = [](CGFloat v) { return int(std::lround(std::clamp(v, CGFloat(0), CGFloat(1)) * 255)); };
    return format("#%02X%02X%02X", c(r), c(g), c(b));
}

std::string hexOf(const UIColor& colour) {
    CGFloat r = 0, g = 0, b = 0, a = 0;
    if (!colour.getRed(&r, &g, &b, &a)) return "pattern";
    if (a < 0.05) return "clear";
    std::string out = hexOf(r, g, b);
    if (a < 0.95) out += format(" at %.0f%%", a * 100);
    return out;
}

// The mean colour of an image's opaque pixels ("" for one without any).
std::string inkOf(const UIImage& image) {
    const auto& bitmap = image.CGImage();
    if (!bitmap) return {};
    double r = 0, g = 0, b = 0;
    long n = 0;
    const int step = std::max(1, std::max(bitmap->width(), bitmap->height()) / 64);
    for (int y = 0; y < bitmap->height(); y += step)
        for (int x = 0; x < bitmap->width(); x += step) {
            const CGImage::RGBA p = bitmap->pixelAt(x, y);
            if (p.a < 128) continue;
            r += p.r, g += p.g, b += p.b, ++n;
        }
    if (n == 0) return {};
    return hexOf(r / n / 255, g / n / 255, b / n / 255);
}

// The colour at the middle of an image (a button's face).
std::string middleOf(const UIImage& image) {
    const auto& bitmap = image.CGImage();
    if (!bitmap || bitmap->width() <= 0 || bitmap->height() <= 0) return {};
    const CGImage::RGBA p = bitmap->pixelAt(bitmap->width() / 2, bitmap->height() / 2);
    if (p.a < 128) return {};
    return hexOf(p.r / 255.0, p.g / 255.0, p.b / 255.0);
}

UIColor tintOf(const UIView& view) { return view.tintColor().value_or(UIColor::colorWithRed(0, 122 / 255.0, 1, 1)); }

// What a button's picture is drawn in: its tint for a template picture, else its ink.
std::string pictureInk(const UIButton& button, const UIImage& image) {
    if (image.renderingMode() == UIImageRenderingMode::AlwaysTemplate) return hexOf(tintOf(button));
    return inkOf(image);
}

std::string barColourOf(const UINavigationBar& bar) {
    if (!bar.drawsBackground()) return "clear";
    if (auto tint = bar.barTintColor()) return hexOf(*tint);
    if (auto bg = bar.backgroundColor()) return hexOf(*bg);
    return "default";
}

// A red fill, as a button that deletes or leaves is drawn by convention: a role of its own.
bool isRed(CGFloat r, CGFloat g, CGFloat b) { return r > 0.7 && g < 0.45 && b < 0.45; }

std::vector<ControlLook> looksIn(const std::vector<std::shared_ptr<UIWindow>>& windows, const BackButtonTest& isBackButton) {
    std::vector<ControlLook> out;
    const CGRect screen = screenBounds();
    forEachViewOnScreen(windows, [&](const UIView& view, CGRect drawn, CGRect) {
        if (auto toggle = dynamic_cast<const UISwitch*>(&view)) {
            out.push_back({"switch", "on " + hexOf(toggle->onTintColor.value_or(UIColor::colorWithRed(0.3, 0.85, 0.39, 1))),
                           describeView(view)});
            return;
        }
        if (dynamic_cast<const UISegmentedControl*>(&view)) {
            out.push_back({"segmented control", "tint " + hexOf(tintOf(view)), describeView(view)});
            return;
        }
        if (auto bar = dynamic_cast<const UINavigationBar*>(&view)) {
            auto nav = navigationControllerOf(view);
            // Over a see-through bar the arrow is drawn for whatever the screen shows there.
            if (!nav || nav->viewControllers().size() < 2 || !bar->drawsBackground()) return;
            // The back arrow: the bar's own back button, or the leftmost item of a pushed
            // screen that the screen's back test takes for one.
            std::shared_ptr<UIView> arrow;
            bool ownBack = false;
            if (auto back = bar->backButton(); back && back->window() && !back->isHidden() && back->alpha() >= 0.01) {
                arrow = back;
                ownBack = true;
            }
            if (!arrow) {
                for (const auto& item : bar->itemViews()) {
                    if (item->isHidden() || item->alpha() < 0.01) continue;
                    if (!arrow || item->frame().origin.x < arrow->frame().origin.x) arrow = item;
                }
                if (arrow && arrow->frame().origin.x > bar->bounds().size.width / 3) arrow = nullptr;
            }
            auto button = std::dynamic_pointer_cast<UIButton>(arrow);
            if (!button || (!ownBack && (!isBackButton || !isBackButton(*button)))) return;
            auto picture = button->currentImage();
            if (!picture || picture->isBlank()) picture = button->currentBackgroundImage();
            if (!picture || picture->isBlank()) return;
            const std::string ink = pictureInk(*button, *picture);
            if (!ink.empty()) out.push_back({"back arrow on a " + barColourOf(*bar) + " bar", "arrow " + ink, describeView(*button)});
            return;
        }
        auto button = dynamic_cast<const UIButton*>(&view);
        if (!button) return;
        const std::string title = button->currentTitle();
        auto parent = view.superview();
        // A search's cancel button: the search bar's own, or a titled button beside a
        // search field built by hand (a field showing the search magnifier).
        bool cancel = parent && dynamic_cast<const UISearchBar*>(parent.get()) != nullptr;
        for (auto up = parent; up && !cancel; up = up->superview())
            if (auto bar = dynamic_cast<const UISearchBar*>(up.get())) cancel = bar->cancelButton().get() == button;
        if (!cancel && parent && !title.empty() && !button->currentImage())
            for (const auto& sibling : parent->subviews())
                if (auto field = dynamic_cast<const UITextField*>(sibling.get());
                    field && dynamic_cast<const SearchGlassView*>(field->leftView.get()))
                    cancel = true;
        if (cancel && !title.empty()) {
            out.push_back({"search's cancel button", "title " + hexOf(button->currentTitleColor()), describeView(view)});
            return;
        }
        // A primary button: a wide filled button with a title.
        const CGSize size = drawn.size;
        if (title.empty() || size.width < 0.6 * screen.size.width || size.height < 30 || size.height > 60) return;
        std::string fill;
        CGFloat r = 0, g = 0, b = 0, a = 0;
        if (colourOf(view.backgroundColor(), &r, &g, &b, &a) && a >= 0.9) fill = hexOf(r, g, b);
        else if (auto face = button->currentBackgroundImage(); face && !face->isBlank()) fill = middleOf(*face);
        if (fill.empty()) return;
        const int red = std::stoi(fill.substr(1, 2), nullptr, 16), green = std::stoi(fill.substr(3, 2), nullptr, 16),
                  blue = std::stoi(fill.substr(5, 2), nullptr, 16);
        const bool enabled = button->isEnabled();
        // White fills are plain buttons, red ones a role of their own.
        if (enabled && (isRed(red / 255.0, green / 255.0, blue / 255.0) || std::min({red, green, blue}) > 235)) return;
        std::string look = "fill " + fill + ", title " + hexOf(button->currentTitleColor());
        if (view.alpha() < 0.95) look += format(" at %.0f%%", view.alpha() * 100);
        out.push_back({enabled ? "primary button" : "disabled primary button", look, describeView(view)});
    });
    return out;
}

// Whether two looks are one: the same words, and colours within a few steps of each other.
bool sameLook(const std::string& a, const std::string& b) {
    auto split = [](const std::string& look, std::string* words, std::vector<int>* colours) {
        for (std::size_t i = 0; i < look.size(); ++i) {
            if (look[i] == '#' && i + 7 <= look.size() &&
                std::all_of(look.begin() + long(i) + 1, look.begin() + long(i) + 7, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
                for (int k = 0; k < 3; ++k) colours->push_back(std::stoi(look.substr(i + 1 + 2 * k, 2), nullptr, 16));
                *words += '#';
                i += 6;
            } else {
                *words += look[i];
            }
        }
    };
    std::string wa, wb;
    std::vector<int> ca, cb;
    split(a, &wa, &ca);
    split(b, &wb, &cb);
    if (wa != wb || ca.size() != cb.size()) return false;
    for (std::size_t i = 0; i < ca.size(); ++i)
        if (std::abs(ca[i] - cb[i]) > 8) return false;
    return true;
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

std::vector<std::pair<std::string, Finding>> controlsDrawnApart(const std::vector<std::pair<std::string, ControlLook>>& looks) {
    // Per kind, the looks met and the screens that draw each.
    struct Way {
        std::string look;
        std::vector<std::string> screens;
        std::vector<const std::pair<std::string, ControlLook>*> seen;
    };
    std::vector<std::pair<std::string, std::vector<Way>>> kinds;
    for (const auto& entry : looks) {
        const ControlLook& control = entry.second;
        auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == control.kind; });
        if (kind == kinds.end()) kind = kinds.insert(kinds.end(), {control.kind, {}});
        auto way = std::find_if(kind->second.begin(), kind->second.end(), [&](const Way& w) { return sameLook(w.look, control.look); });
        if (way == kind->second.end()) way = kind->second.insert(kind->second.end(), Way{control.look, {}, {}});
        if (std::find(way->screens.begin(), way->screens.end(), entry.first) == way->screens.end()) way->screens.push_back(entry.first);
        way->seen.push_back(&entry);
    }
    std::vector<std::pair<std::string, Finding>> out;
    for (const auto& [kind, ways] : kinds) {
        if (ways.size() < 2) continue;
        // The look most screens give the kind (the first met among equals).
        const Way* usual = &ways.front();
        for (const auto& way : ways)
            if (way.screens.size() > usual->screens.size()) usual = &way;
        std::string example;
        for (std::size_t i = 0; i < usual->screens.size() && i < 2; ++i) example += (i ? ", " : "") + usual->screens[i];
        for (const auto& way : ways) {
            if (&way == usual) continue;
            std::vector<std::string> told;
            for (const auto* entry : way.seen) {
                if (std::find(told.begin(), told.end(), entry->first) != told.end()) continue;
                told.push_back(entry->first);
                out.push_back({entry->first,
                               {"control drawn apart",
                                kind + " drawn " + way.look + " (" + entry->second.view + "); " + format("%zu", usual->screens.size()) +
                                    " screen(s) draw it " + usual->look + " (" + example + ")",
                                {}}});
            }
        }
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
std::vector<Finding> textsUnderOverlays() { return overlaysIn(visibleWindows()); }
std::vector<Finding> textsCutWithRoomBeside() { return cutWithRoomIn(visibleWindows()); }
std::vector<Finding> placeholdersCut() { return placeholdersIn(visibleWindows()); }
std::vector<Finding> defaultAvatarsOutOfPlace(const std::vector<std::string>& avatarNames) {
    return avatarsOutOfPlaceIn(visibleWindows(), avatarNames);
}
std::vector<Finding> iconsOfLowContrast() { return lostImagesIn(visibleWindows(), ImageJudgement::LowContrast); }
std::vector<ControlLook> controlLooks(const BackButtonTest& isBackButton) { return looksIn(visibleWindows(), isBackButton); }
std::vector<Finding> textsUnderOverlays(const std::shared_ptr<UIWindow>& window) { return overlaysIn({window}); }
std::vector<Finding> textsCutWithRoomBeside(const std::shared_ptr<UIWindow>& window) { return cutWithRoomIn({window}); }
std::vector<Finding> placeholdersCut(const std::shared_ptr<UIWindow>& window) { return placeholdersIn({window}); }
std::vector<Finding> defaultAvatarsOutOfPlace(const std::shared_ptr<UIWindow>& window, const std::vector<std::string>& avatarNames) {
    return avatarsOutOfPlaceIn({window}, avatarNames);
}
std::vector<Finding> iconsOfLowContrast(const std::shared_ptr<UIWindow>& window) { return lostImagesIn({window}, ImageJudgement::LowContrast); }
std::vector<ControlLook> controlLooks(const std::shared_ptr<UIWindow>& window, const BackButtonTest& isBackButton) {
    return looksIn({window}, isBackButton);
}

}  // namespace ViewInspection
