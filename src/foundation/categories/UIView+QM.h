#pragma once
// Frame geometry on every view and small view utilities: remove all subviews, find the
// owning screen, rounded border, render to an image, snapshots, keyboard dismissal helpers
// and a border colour as a platform colour. The geometry is declared by two extensions in
// the app (UIView(QM) and UIView(FL)); one implementation serves both.
#include "platform/graphics/Geometry.h"
#include "platform/graphics/UIColor.h"

#include <memory>
#include <optional>
#include <string>

class UIView;
class UIImage;
class UILabel;
class UIFont;
class UIViewController;
class CALayer;

namespace UIView_QM {
// All values in points of the superview's space.
CGFloat left(const std::shared_ptr<UIView>& v);
void setLeft(const std::shared_ptr<UIView>& v, CGFloat x);
CGFloat top(const std::shared_ptr<UIView>& v);
void setTop(const std::shared_ptr<UIView>& v, CGFloat y);
CGFloat right(const std::shared_ptr<UIView>& v);
// Moves the frame only when the value differs from the current right edge.
void setRight(const std::shared_ptr<UIView>& v, CGFloat right);
CGFloat bottom(const std::shared_ptr<UIView>& v);
void setBottom(const std::shared_ptr<UIView>& v, CGFloat bottom);
CGFloat centerX(const std::shared_ptr<UIView>& v);
void setCenterX(const std::shared_ptr<UIView>& v, CGFloat x);
CGFloat centerY(const std::shared_ptr<UIView>& v);
void setCenterY(const std::shared_ptr<UIView>& v, CGFloat y);
CGFloat width(const std::shared_ptr<UIView>& v);
void setWidth(const std::shared_ptr<UIView>& v, CGFloat w);
CGFloat height(const std::shared_ptr<UIView>& v);
void setHeight(const std::shared_ptr<UIView>& v, CGFloat h);
CGPoint origin(const std::shared_ptr<UIView>& v);
void setOrigin(const std::shared_ptr<UIView>& v, CGPoint p);
CGSize size(const std::shared_ptr<UIView>& v);
void setSize(const std::shared_ptr<UIView>& v, CGSize s);

// Removes the last subview again and again until none is left.
void removeAllSubviews(const std::shared_ptr<UIView>& v);
// The controller of the nearest ancestor (starting at the superview) whose next responder
// is a controller; the view's own next responder is not consulted.
std::shared_ptr<UIViewController> viewController(const std::shared_ptr<UIView>& v);
// Clips, grey border of 1 point, corner radius 5; returns the view.
std::shared_ptr<UIView> roundedCornerAndBorderView(const std::shared_ptr<UIView>& v);
// The view drawn into an image of its bounds size at scale 1.
std::shared_ptr<UIImage> toImage(const std::shared_ptr<UIView>& v);
}  // namespace UIView_QM

namespace UIView_FL = UIView_QM;

namespace UIView_Snapshot {
// The view drawn at the screen's scale.
std::shared_ptr<UIImage> snapshotImage(const std::shared_ptr<UIView>& v);
}  // namespace UIView_Snapshot

namespace UIView_Utils {
void frameSetSize(const std::shared_ptr<UIView>& v, CGSize size);
void frameSetHeight(const std::shared_ptr<UIView>& v, float h);
void frameSetWidth(const std::shared_ptr<UIView>& v, float w);
void frameSetX(const std::shared_ptr<UIView>& v, float x);
void frameSetY(const std::shared_ptr<UIView>& v, float y);
void frameSetYAdd(const std::shared_ptr<UIView>& v, float dy);
void frameSetPoint(const std::shared_ptr<UIView>& v, CGPoint p);
// Removes every subview (from a copy of the list, in order).
void removeAllSubview(const std::shared_ptr<UIView>& v);
// Adds an image view with the named bundle image covering the view, on top.
void setBackgroundImage(const std::shared_ptr<UIView>& v, const std::string& imageName);
void addSubviewAndRelease(const std::shared_ptr<UIView>& v, const std::shared_ptr<UIView>& subview);
// A label with the frame, the system font of `fontSize` when positive, and the text; the
// colour argument is accepted and not applied (callers colour the label themselves).
std::shared_ptr<UILabel> makeLabel(const std::shared_ptr<UIView>& v, const std::string& text, CGFloat fontSize,
                                   const UIColor& textColor, CGRect rect);
// A label in the font and colour (a style sheet's, as cells build their rows), added to the view.
std::shared_ptr<UILabel> addLabel(const std::shared_ptr<UIView>& v, const std::shared_ptr<const UIFont>& font,
                                  const UIColor& colour);
void setViewCornerRadius(const std::shared_ptr<UIView>& v, int radius);
void setAvatarViewCornerRadius(const std::shared_ptr<UIView>& v);
void setContentModeScaleAspectFill(const std::shared_ptr<UIView>& v);
// A clear control behind every subview that ends editing when tapped.
void addKeyboardCtrlView(const std::shared_ptr<UIView>& v);
void clearKeyboard(const std::shared_ptr<UIView>& v);
}  // namespace UIView_Utils

namespace CALayer_QMCALayer_UIColor_h {
// The layer's border colour as a platform colour (what nib attributes set).
std::optional<UIColor> borderUIColor(const CALayer& layer);
void setBorderUIColor(CALayer& layer, const std::optional<UIColor>& colour);
inline std::optional<UIColor> borderIBColor(const CALayer& layer) { return borderUIColor(layer); }
inline void setBorderIBColor(CALayer& layer, const std::optional<UIColor>& colour) { setBorderUIColor(layer, colour); }
}  // namespace CALayer_QMCALayer_UIColor_h
