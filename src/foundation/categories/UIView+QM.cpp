#include "src/foundation/categories/UIView+QM.h"

#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewRenderer.h"

namespace UIView_QM {

CGFloat left(const std::shared_ptr<UIView>& v) { return v->frame().origin.x; }
void setLeft(const std::shared_ptr<UIView>& v, CGFloat x) {
    auto f = v->frame();
    f.origin.x = x;
    v->setFrame(f);
}
CGFloat top(const std::shared_ptr<UIView>& v) { return v->frame().origin.y; }
void setTop(const std::shared_ptr<UIView>& v, CGFloat y) {
    auto f = v->frame();
    f.origin.y = y;
    v->setFrame(f);
}
CGFloat right(const std::shared_ptr<UIView>& v) { return left(v) + width(v); }
void setRight(const std::shared_ptr<UIView>& v, CGFloat r) {
    if (r == right(v)) return;
    auto f = v->frame();
    f.origin.x = r - f.size.width;
    v->setFrame(f);
}
CGFloat bottom(const std::shared_ptr<UIView>& v) { return top(v) + height(v); }
void setBottom(const std::shared_ptr<UIView>& v, CGFloat b) {
    if (b == bottom(v)) return;
    auto f = v->frame();
    f.origin.y = b - f.size.height;
    v->setFrame(f);
}
CGFloat centerX(const std::shared_ptr<UIView>& v) { return v->center().x; }
void setCenterX(const std::shared_ptr<UIView>& v, CGFloat x) { v->setCenter({x, v->center().y}); }
CGFloat centerY(const std::shared_ptr<UIView>& v) { return v->center().y; }
void setCenterY(const std::shared_ptr<UIView>& v, CGFloat y) { v->setCenter({v->center().x, y}); }
CGFloat width(const std::shared_ptr<UIView>& v) { return v->frame().size.width; }
void setWidth(const std::shared_ptr<UIView>& v, CGFloat w) {
    auto f = v->frame();
    f.size.width = w;
    v->setFrame(f);
}
CGFloat height(const std::shared_ptr<UIView>& v) { return v->frame().size.height; }
void setHeight(const std::shared_ptr<UIView>& v, CGFloat h) {
    if (h == height(v)) return;
    auto f = v->frame();
    f.size.height = h;
    v->setFrame(f);
}
CGPoint origin(const std::shared_ptr<UIView>& v) { return v->frame().origin; }
void setOrigin(const std::shared_ptr<UIView>& v, CGPoint p) {
    auto f = v->frame();
    f.origin = p;
    v->setFrame(f);
}
CGSize size(const std::shared_ptr<UIView>& v) { return v->frame().size; }
void setSize(const std::shared_ptr<UIView>& v, CGSize s) {
    auto f = v->frame();
    f.size = s;
    v->setFrame(f);
}

void removeAllSubviews(const std::shared_ptr<UIView>& v) {
    while (!v->subviews().empty()) {
        auto last = v->subviews().back();
        last->removeFromSuperview();
    }
}

std::shared_ptr<UIViewController> viewController(const std::shared_ptr<UIView>& v) {
    for (auto ancestor = v->superview(); ancestor; ancestor = ancestor->superview()) {
        if (auto vc = std::dynamic_pointer_cast<UIViewController>(ancestor->nextResponder())) return vc;
    }
    return nullptr;
}

std::shared_ptr<UIView> roundedCornerAndBorderView(const std::shared_ptr<UIView>& v) {
    v->setClipsToBounds(true);
    v->layer().borderColor = UIColor::colorWithWhite(0.5, 1);
    v->layer().cornerRadius = 5;
    v->layer().borderWidth = 1;
    return v;
}

std::shared_ptr<UIImage> toImage(const std::shared_ptr<UIView>& v) { return ViewRenderer::renderImage(v, 1); }

}  // namespace UIView_QM

namespace UIView_Snapshot {
std::shared_ptr<UIImage> snapshotImage(const std::shared_ptr<UIView>& v) {
    return ViewRenderer::renderImage(v, UIScreen::mainScreen()->scale());
}
}  // namespace UIView_Snapshot

namespace UIView_Utils {

void frameSetSize(const std::shared_ptr<UIView>& v, CGSize size) { UIView_QM::setSize(v, size); }
void frameSetHeight(const std::shared_ptr<UIView>& v, float h) {
    auto f = v->frame();
    f.size.height = h;
    v->setFrame(f);
}
void frameSetWidth(const std::shared_ptr<UIView>& v, float w) { UIView_QM::setWidth(v, w); }
void frameSetX(const std::shared_ptr<UIView>& v, float x) { UIView_QM::setLeft(v, x); }
void frameSetY(const std::shared_ptr<UIView>& v, float y) { UIView_QM::setTop(v, y); }
void frameSetYAdd(const std::shared_ptr<UIView>& v, float dy) { UIView_QM::setTop(v, UIView_QM::top(v) + dy); }
void frameSetPoint(const std::shared_ptr<UIView>& v, CGPoint p) {
    frameSetX(v, static_cast<float>(p.x));
    frameSetY(v, static_cast<float>(p.y));
}

void removeAllSubview(const std::shared_ptr<UIView>& v) {
    auto copy = v->subviews();
    for (auto& s : copy) s->removeFromSuperview();
}

void setBackgroundImage(const std::shared_ptr<UIView>& v, const std::string& imageName) {
    auto imageView = std::make_shared<UIImageView>(UIImage::imageNamed(imageName));
    imageView->setFrame(CGRectMake(0, 0, UIView_QM::width(v), UIView_QM::height(v)));
    v->addSubview(imageView);
}

void addSubviewAndRelease(const std::shared_ptr<UIView>& v, const std::shared_ptr<UIView>& subview) {
    if (subview) v->addSubview(subview);
}

std::shared_ptr<UILabel> makeLabel(const std::shared_ptr<UIView>& v, const std::string& text, CGFloat fontSize,
                                   const UIColor& textColor, CGRect rect) {
    (void)textColor;
    auto label = std::make_shared<UILabel>(rect);
    if (fontSize > 0) label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setText(text);
    v->addSubview(label);
    return label;
}

std::shared_ptr<UILabel> addLabel(const std::shared_ptr<UIView>& v, const std::shared_ptr<const UIFont>& font,
                                  const UIColor& colour) {
    auto label = std::make_shared<UILabel>();
    label->setFont(font);
    label->setTextColor(colour);
    v->addSubview(label);
    return label;
}

void setViewCornerRadius(const std::shared_ptr<UIView>& v, int radius) {
    v->layer().cornerRadius = radius;
    v->layer().setMasksToBounds(true);
}
void setAvatarViewCornerRadius(const std::shared_ptr<UIView>& v) { setViewCornerRadius(v, 8); }

void setContentModeScaleAspectFill(const std::shared_ptr<UIView>& v) {
    v->setClipsToBounds(true);
    v->contentMode = UIViewContentMode::ScaleAspectFill;
}

void addKeyboardCtrlView(const std::shared_ptr<UIView>& v) {
    auto control = std::make_shared<UIControl>(v->bounds());
    control->setBackgroundColor(UIColor::clearColor());
    control->autoresizesSubviews = true;
    control->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    std::weak_ptr<UIView> weak = v;
    control->addAction([weak] {
        if (auto view = weak.lock()) clearKeyboard(view);
    }, UIControlEventTouchUpInside);
    v->addSubview(control);
    v->sendSubviewToBack(control);
}

void clearKeyboard(const std::shared_ptr<UIView>& v) { v->endEditing(true); }

}  // namespace UIView_Utils

namespace CALayer_QMCALayer_UIColor_h {
std::optional<UIColor> borderUIColor(const CALayer& layer) { return layer.borderColor; }
void setBorderUIColor(CALayer& layer, const std::optional<UIColor>& colour) { layer.borderColor = colour; }
}  // namespace CALayer_QMCALayer_UIColor_h
