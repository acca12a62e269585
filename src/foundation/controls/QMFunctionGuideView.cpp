#include "src/foundation/controls/QMFunctionGuideView.h"

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"

#include <algorithm>

namespace {
constexpr double kGuideHoleCornerRadius = 22;
constexpr CGFloat kGuideImageMargin = 8;

const char* guideImageName(long type) {
    switch (type) {
    case QMFunctionGuideTypeHome: return "guide_home.png";
    case QMFunctionGuideTypeVideo: return "guide_vedio.png";
    case QMFunctionGuideTypePlay: return "guide_play.png";
    case QMFunctionGuideTypeWord: return "guide_word.png";
    case QMFunctionGuideTypeDub: return "guide_dub.png";
    default: return "";
    }
}

bool guideHoleIsRounded(long type) {
    return type == QMFunctionGuideTypeVideo || type == QMFunctionGuideTypePlay || type == QMFunctionGuideTypeDub;
}
}  // namespace

QMFunctionGuideView::QMFunctionGuideView(CGRect holeFrame, long guideType) : type_(guideType), holeRect_(holeFrame) {
    opaque = false;
    setBackgroundColor(UIColor::clearColor());
}

std::shared_ptr<QMFunctionGuideView> QMFunctionGuideView::create(CGRect holeFrame, long guideType) {
    auto view = std::make_shared<QMFunctionGuideView>(holeFrame, guideType);
    view->placeGuideImage();
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->numberOfTapsRequired = 1;
    tap->addTarget(view, &QMFunctionGuideView::dismissGuideView);
    view->addGestureRecognizer(tap);
    return view;
}

std::vector<const char*> QMFunctionGuideView::flagsOfType(long type) {
    switch (type) {
    case QMFunctionGuideTypeHome: return {"kFirstInstall_HomePage_Guide"};
    case QMFunctionGuideTypeVideo: return {"kFirstInstall_StartDubbing_Guide"};
    case QMFunctionGuideTypePlay:
        return {"kFirstInstall_PlayVoice_Guide", "kFirstInstall_Words_Guide", "kFirstInstall_DubbingClicked_Guide"};
    case QMFunctionGuideTypeWord: return {"kFirstInstall_Words_Guide"};
    case QMFunctionGuideTypeDub: return {"kFirstInstall_Words_Guide", "kFirstInstall_DubbingClicked_Guide"};
    default: return {};
    }
}

void QMFunctionGuideView::drawRect(CGContext& context, CGRect rect) {
    // The dark layer is the whole view less the hole (even-odd), so the hole shows what lies
    // below the overlay.
    context.setFillColor(UIColor::colorWithWhite(0, 0.5));
    context.beginPath();
    context.addRect(rect);
    CGRect hole = CGRectIntersection(holeRect_, rect);
    if (!CGRectIsEmpty(hole)) {
        if (guideHoleIsRounded(type_)) context.addPath(UIBezierPath::bezierPathWithRoundedRect(hole, kGuideHoleCornerRadius)->CGPath());
        else context.addRect(hole);
    }
    context.eoFillPath();
}

void QMFunctionGuideView::placeGuideImage() {
    guideImage = UIImage::imageNamed(guideImageName(type_));
    CGSize size = guideImage ? guideImage->size() : CGSizeZero;
    const CGRect h = holeRect_;
    CGPoint origin{};
    switch (type_) {
    case QMFunctionGuideTypeHome: origin = {h.origin.x, CGRectGetMaxY(h)}; break;
    case QMFunctionGuideTypeVideo: origin = {h.origin.x, h.origin.y - size.height}; break;
    case QMFunctionGuideTypePlay: origin = {CGRectGetMaxX(h) - 10 - size.width, h.origin.y - size.height}; break;
    case QMFunctionGuideTypeWord: origin = {CGRectGetMaxX(h) - 10, CGRectGetMaxY(h)}; break;
    case QMFunctionGuideTypeDub: origin = {h.origin.x - size.width, h.origin.y - size.height}; break;
    default: break;
    }
    guideImageView = std::make_shared<UIImageView>(CGRect{origin, size});
    markView(*guideImageView, QMFunctionGuideViewIds::picture);
    guideImageView->setImage(guideImage);
    addSubview(guideImageView);
    keepGuideImageOnScreen();
}

void QMFunctionGuideView::layoutSubviews() {
    UIView::layoutSubviews();
    keepGuideImageOnScreen();
}

void QMFunctionGuideView::keepGuideImageOnScreen() {
    // A picture placed beside a hole near an edge of a narrow screen slides sideways so the
    // whole explanation can be read.
    if (!guideImageView) return;
    const CGFloat width = bounds().size.width;
    CGRect frame = guideImageView->frame();
    if (width < frame.size.width + 2 * kGuideImageMargin) return;
    frame.origin.x = std::clamp(frame.origin.x, kGuideImageMargin, width - kGuideImageMargin - frame.size.width);
    guideImageView->setFrame(frame);
}

void QMFunctionGuideView::resetGuideView() {
    if (guideImageView) guideImageView->removeFromSuperview();
    setNeedsDisplay();
    placeGuideImage();
}

void QMFunctionGuideView::dismissGuideView() {
    auto defaults = NSUserDefaults::standardUserDefaults();
    for (const char* flag : flagsOfType(type_)) defaults->setBool(true, flag);
    switch (type_) {
    case QMFunctionGuideTypeWord:
        if (guideViewTapedBlock) guideViewTapedBlock();
        break;
    case QMFunctionGuideTypeDub:
        setHidden(true);
        break;
    default:
        removeFromSuperview();
        break;
    }
}
