#pragma once
// Looks over what the screen shows for faults a person would see: text cut short where the
// screen did not choose to truncate it, and views drawn partly beyond the screen's edges.
// Only what is drawn counts: hidden and transparent views, and the parts of a view that a
// clipping ancestor (a scroll view, a cell) cuts away, are left out.
#include "platform/graphics/Geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class UIView;
class UIWindow;

namespace ViewInspection {

struct Finding {
    std::string check;   // "cut text", "outside the screen", "text cut short", ...
    std::string view;    // the view's class, its text if any, and its ancestors up to its screen
    CGRect frame{};      // where it is drawn, in screen points
    std::string describe() const;
};

// Labels on the screen (a button's title included) whose text is drawn cut: an ellipsis,
// lines left out, glyphs cut by the label's height or width, or lines that the label's own
// bounds hold but a clipping ancestor or the screen's edge cuts. A label whose screen chose a
// truncating line break mode may end in an ellipsis by design, and a scroll view cuts what is
// scrolled out of it by design (while the user can scroll it back): neither is reported.
std::vector<Finding> cutTexts();
// Views that draw something (a background, a border, an image, text, their own drawing) partly
// beyond the screen's bounds. A view wholly outside draws nothing and is left out, and so is a
// plain backdrop (a background colour and nothing else of its own) that reaches only above or
// below the screen: it looks the same however far it reaches, and what it holds is looked at.
std::vector<Finding> viewsOutsideTheScreen();

// Labels whose screen chose to end them in an ellipsis but that show less than half of their
// text: what is left ("Emma …") no longer tells what it says.
std::vector<Finding> textsCutShort();
// The texts a view draws itself, each with its box in the view's own coordinates: for the
// app's views that draw text without a label (labels are known).
using DrawnTexts = std::function<std::vector<std::pair<std::string, CGRect>>(const UIView&)>;
// Small round red marks (an unread dot) drawn over the glyphs of a text beneath them.
std::vector<Finding> dotsOverText(const DrawnTexts& drawnTexts = {});
// Images whose visible pixels are all nearly the colour of the background they are drawn on,
// so that a person sees nothing of them (white on white). Template images, drawn in their
// tint, and images over other images or texts are left out.
std::vector<Finding> imagesLostInTheirBackground();
// Navigation bars drawn without a background over no screen: nothing of the screen is drawn
// where the bar is, so the bar shows an empty, transparent strip without its hairline.
std::vector<Finding> transparentBarsOverNothing();
// Tab bars shown under a pushed screen that hides them, and hidden tab bars that leave an empty
// strip where they were (the shown screen stops short of the screen's bottom).
std::vector<Finding> tabBarsAmiss();

// The same over one window's tree (tests give a window of their own).
std::vector<Finding> cutTexts(const std::shared_ptr<UIWindow>& window);
std::vector<Finding> viewsOutsideTheScreen(const std::shared_ptr<UIWindow>& window);
std::vector<Finding> textsCutShort(const std::shared_ptr<UIWindow>& window);
std::vector<Finding> dotsOverText(const std::shared_ptr<UIWindow>& window, const DrawnTexts& drawnTexts = {});
std::vector<Finding> imagesLostInTheirBackground(const std::shared_ptr<UIWindow>& window);
std::vector<Finding> transparentBarsOverNothing(const std::shared_ptr<UIWindow>& window);
std::vector<Finding> tabBarsAmiss(const std::shared_ptr<UIWindow>& window);

// How a view is named in a finding: its class, its text in quotes, and its ancestors' classes
// up to the first that a view controller owns (named by the controller).
std::string describeView(const UIView& view);

}  // namespace ViewInspection
