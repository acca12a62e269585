#pragma once
// Looks over what the screen shows for faults a person would see: text cut short where the
// screen did not choose to truncate it, and views drawn partly beyond the screen's edges.
// Only what is drawn counts: hidden and transparent views, and the parts of a view that a
// clipping ancestor (a scroll view, a cell) cuts away, are left out.
#include "platform/graphics/Geometry.h"

#include <memory>
#include <string>
#include <vector>

class UIView;
class UIWindow;

namespace ViewInspection {

struct Finding {
    std::string check;   // "cut text" or "outside the screen"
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

// The same over one window's tree (tests give a window of their own).
std::vector<Finding> cutTexts(const std::shared_ptr<UIWindow>& window);
std::vector<Finding> viewsOutsideTheScreen(const std::shared_ptr<UIWindow>& window);

// How a view is named in a finding: its class, its text in quotes, and its ancestors' classes
// up to the first that a view controller owns (named by the controller).
std::string describeView(const UIView& view);

}  // namespace ViewInspection
