#pragma once
// Looks over what the screen shows for faults a person would see: text cut short where the
// screen did not choose to truncate it, views drawn partly beyond the screen's edges, views
// laid over text, pictures that cannot be made out, and controls drawn unlike their kind.
// Only what is drawn counts: hidden and transparent views, and the parts of a view that a
// clipping ancestor (a scroll view, a cell) cuts away, are left out.
#include "platform/graphics/Geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class UIButton;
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

// Views laid over a text that draw over its glyphs: a tip's picture, a floating badge, a
// label or a box placed on top of it. What spans nearly the whole screen's width (bars, headers,
// rows, whole screens) is part of the screen's layout rather than laid over it, and a modal
// layer that darkens the whole screen, with what it holds (an alert, a coach mark), covers it
// by design. One finding a covering view, naming the first text it covers.
std::vector<Finding> textsUnderOverlays();
// Single-line labels the screen lets end in an ellipsis or shrink to fit, shown cut or shrunk
// while their superview leaves room beside them (up to the next view on their line, or the
// superview's edge less the label's own margin) in which more of the text would show.
std::vector<Finding> textsCutWithRoomBeside();
// Empty text fields whose placeholder is wider than the room the field draws it in: the field
// clips it.
std::vector<Finding> placeholdersCut();
// Image views showing one of `avatarNames` (the default head pictures) where no head picture
// belongs: a slot whose counterparts in the other items of its list show icons (named
// pictures of the app), or a slot shaped as a picture rather than a head (far from square).
std::vector<Finding> defaultAvatarsOutOfPlace(const std::vector<std::string>& avatarNames);
// Icons (small pictures, up to 64 points a side) that stand out of the colour they are drawn on
// by too small a contrast to be made out (a pale mark on white), though not so little as to be
// lost in it.
std::vector<Finding> iconsOfLowContrast();

// How one kind of control is drawn on a screen: `kind` names the control ("switch", "back
// arrow on a #FFFFFF bar"), `look` its colours ("on #4CD964"), `view` the view.
struct ControlLook {
    std::string kind, look, view;
};
// Whether a button a screen puts at the left of its bar is its back button (the app knows its
// own back pictures); the bar's own back button always is.
using BackButtonTest = std::function<bool(const UIButton&)>;
// The looks of the switches, segmented controls, search cancel buttons, back arrows (on bars
// that paint a background, by that colour) and primary buttons (wide filled buttons with a
// title; disabled ones apart) on the screen.
std::vector<ControlLook> controlLooks(const BackButtonTest& isBackButton = {});
// Of the controls gathered across screens (`looks` paired with their screens), the ones drawn
// unlike the look most screens give their kind; colours within a few steps of each other are
// one colour. Each paired with its screen.
std::vector<std::pair<std::string, Finding>> controlsDrawnApart(const std::vector<std::pair<std::string, ControlLook>>& looks);

// The same over one window's tree (tests give a window of their own).
std::vector<Finding> cutTexts(const std::shared_ptr<UIWindow>& window);
std::vector<Finding> viewsOutsideTheScreen(const std::shared_ptr<UIWindow>& window);
std::vector<Finding> textsCutShort(const std::shared_ptr<UIWindow>& window);
std::vector<Finding> dotsOverText(const std::shared_ptr<UIWindow>& window, const DrawnTexts& drawnTexts = {});
std::vector<Finding> imagesLostInTheirBackground(const std::shared_ptr<UIWindow>& window);
std::vector<Finding> transparentBarsOverNothing(const std::shared_ptr<UIWindow>& window);
std::vector<Finding> tabBarsAmiss(const std::shared_ptr<UIWindow>& window);
std::vector<Finding> textsUnderOverlays(const std::shared_ptr<UIWindow>& window);
std::vector<Finding> textsCutWithRoomBeside(const std::shared_ptr<UIWindow>& window);
std::vector<Finding> placeholdersCut(const std::shared_ptr<UIWindow>& window);
std::vector<Finding> defaultAvatarsOutOfPlace(const std::shared_ptr<UIWindow>& window, const std::vector<std::string>& avatarNames);
std::vector<Finding> iconsOfLowContrast(const std::shared_ptr<UIWindow>& window);
std::vector<ControlLook> controlLooks(const std::shared_ptr<UIWindow>& window, const BackButtonTest& isBackButton = {});

// How a view is named in a finding: its class, its text in quotes, and its ancestors' classes
// up to the first that a view controller owns (named by the controller).
std::string describeView(const UIView& view);

}  // namespace ViewInspection
