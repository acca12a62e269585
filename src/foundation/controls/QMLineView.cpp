#include "src/foundation/controls/QMLineView.h"

#include "platform/graphics/CGContext.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/style/QMStyleSheet.h"

QMLineView::QMLineView() { setBackgroundColor(UIColor_Hex::colorWithHexString("#cbcbcb")); }
QMLineView::QMLineView(CGRect frame) : UIView(frame) { setBackgroundColor(UIColor_Hex::colorWithHexString("#cbcbcb")); }

QMCircleBackgroundView::QMCircleBackgroundView(CGRect frame)
    : UIView(frame), backgroundTintColor(QMStyleSheet::currentStyleSheet()->color_1) {}

void QMCircleBackgroundView::drawRect(CGContext& context, CGRect) {
    const CGRect ring = CGRectInset(bounds(), edgeSpace, edgeSpace);
    context.setStrokeColor(backgroundTintColor);
    context.setLineWidth(borderWidth);
    context.strokeEllipseInRect(ring);
}

std::shared_ptr<QMButtonWithRedPointView> QMButtonWithRedPointView::create(CGRect frame) {
    auto view = std::make_shared<QMButtonWithRedPointView>(frame);
    // The layout its interface file gives: the button fills the view, the dot at its top right.
    view->button = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*view->button, QMRedPointButtonIds::button);
    view->button->setFrame(view->bounds());
    view->addSubview(view->button);
    view->flagView = std::make_shared<UIView>(CGRect{frame.size.width - 12, 2, 10, 10});
    markView(*view->flagView, QMRedPointButtonIds::dot);
    view->flagView->setBackgroundColor(UIColor_Hex::colorWithHexString("#f94427"));
    view->addSubview(view->flagView);
    view->awakeFromNib();
    return view;
}

QMButtonWithRedPointView::QMButtonWithRedPointView(CGRect frame) : UIView(frame) {}

void QMButtonWithRedPointView::awakeFromNib() {
    flagView->layer().cornerRadius = 5;
    flagView->setClipsToBounds(true);
    flagView->setHidden(true);
}

void QMButtonWithRedPointView::showUnreadFlag(bool show) { flagView->setHidden(!show); }

void QMButtonWithRedPointView::addTarget(TargetAction action, UIControlEvents events) { button->addTargetAction(std::move(action), events); }

void QMButtonWithRedPointView::setImage(std::shared_ptr<UIImage> image, UIControlState state) { button->setImage(std::move(image), state); }
