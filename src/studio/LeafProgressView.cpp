#include "src/studio/LeafProgressView.h"

#include "platform/core/Format.h"
#include "platform/core/NSTimer.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

#include <random>

namespace {
std::shared_ptr<UIImageView> leafImageView(const std::shared_ptr<UIImage>& image, CGPoint origin) {
    auto view = std::make_shared<UIImageView>(image);
    const CGSize size = image ? image->size() : CGSize{0, 0};
    view->setFrame({origin.x, origin.y, size.width, size.height});
    return view;
}
int leafJitter() {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(-6, 6)(engine);
}
}  // namespace

// --- the leaf ---

std::shared_ptr<UIBezierPath> BGMovingComponent::flightPath(CGRect frame, int jitter) {
    const long w = long(frame.size.width);
    const long r = w / 5;
    const long q = r / 4;
    const double y = frame.origin.y;
    const double ya = y + jitter;
    auto path = UIBezierPath::bezierPath();
    auto x = [](long offset) { return double(150 + offset); };
    path->moveToPoint({x(7 * r), ya});
    path->addQuadCurveToPoint({x(5 * r), ya}, {x(7 * r + q), ya - 22});
    path->addQuadCurveToPoint({x(4 * r), y}, {x(5 * r + q), ya + 22});
    path->addQuadCurveToPoint({x(3 * r), ya}, {x(4 * r + q), y - 22});
    path->addQuadCurveToPoint({x(2 * r), y}, {x(3 * r + q), ya + 22});
    path->addQuadCurveToPoint({x(r), ya}, {x(2 * r + q), y - 22});
    path->addQuadCurveToPoint({x(0), ya}, {x(r + q), ya + 22});
    path->addQuadCurveToPoint({x(-r), y}, {x(q), ya - 22});
    return path;
}

std::shared_ptr<BGMovingComponent> BGMovingComponent::create(CGRect frame) {
    auto leaf = std::make_shared<BGMovingComponent>();
    leaf->setFrame(frame);
    leaf->imageView = leafImageView(UIImage::imageNamed("形状-1-拷贝"), {0, 0});
    leaf->imageView->opaque = false;
    leaf->addSubview(leaf->imageView);
    leaf->path = flightPath(frame, leafJitter());
    auto flight = CAKeyframeAnimation::animationWithKeyPath("position");
    flight->path = leaf->path;
    flight->duration = 3.5;
    flight->calculationMode = kCAAnimationPaced;
    leaf->layer().addAnimation(flight, "position");
    leaf->path.reset();
    // Where the leaf rests once the flight is over.
    leaf->layer().setPosition({400, 400});
    leaf->layer().setOpacity(1);
    return leaf;
}

// --- the bar ---

std::shared_ptr<LeafProgressView> LeafProgressView::create() {
    auto bar = std::make_shared<LeafProgressView>();
    bar->setFrame({0, 10, 320, 44});
    bar->setBackgroundColor(UIColor::clearColor());
    bar->bg1Img = UIImage::imageNamed("进度底板1");
    bar->bg2Img = UIImage::imageNamed("进度底板2");
    bar->bg1ImgView = leafImageView(bar->bg1Img, {20, 75});
    bar->bg2ImgView = leafImageView(bar->bg2Img, {25, 80});
    markView(*bar->bg1ImgView, QMLeafProgressIds::base);
    bar->addSubview(bar->bg1ImgView);
    bar->addSubview(bar->bg2ImgView);
    bar->rotImg = UIImage::imageNamed("风扇");
    bar->rotImgView = leafImageView(bar->rotImg, {245, 80});
    bar->addSubview(bar->rotImgView);
    bar->rotImgView->setTransform(CGAffineTransformMakeRotation(1.1938052083641213));
    std::weak_ptr<LeafProgressView> weak = bar;
    bar->triggerTimer = NSTimer::scheduledTimer(0.01, true, [weak](NSTimer&) {
        if (auto b = weak.lock()) b->fanStep();
    });

    bar->oneView = std::make_shared<UIView>(CGRect{0, 0, 240, 40});
    bar->oneView->setClipsToBounds(true);
    markView(*bar->oneView, QMLeafProgressIds::band);
    roundCornersOnView(bar->oneView, true, false, true, false, 20);
    bar->bg2ImgView->addSubview(bar->oneView);
    bar->uilabel = std::make_shared<UILabel>(CGRect{10, 10, 70, 20});
    bar->uilabel->setTextColor(UIColor::colorWithWhite(0.486, 1));
    bar->uilabel->setText("16%");
    markView(*bar->uilabel, QMLeafProgressIds::percent);
    bar->bg2ImgView->addSubview(bar->uilabel);
    return bar;
}

LeafProgressView::~LeafProgressView() {
    if (triggerTimer) triggerTimer->invalidate();
}

void LeafProgressView::fanStep() {
    angle += 0.07;
    if (angle > 6.28) angle = 0;
    rotImgView->setTransform(CGAffineTransformMakeRotation(angle));
}

void LeafProgressView::setProgress(float value) {
    progress = value;
    const int percent = int(value * 100.0f);
    uilabel->setText(format("%d%@ ", percent, std::string("%")));
    oneView->setBackgroundColor(UIColor::colorWithRed(171 / 255.0, 232 / 255.0, 70 / 255.0, 1));
    const double fill = double(value) * frame().size.width / 1.3;
    oneView->setFrame({0, 0, fill, 40});
    // Nothing done has no fill: a fill without width is not drawn (its rounded mask would ask
    // for an empty picture).
    oneView->setHidden(fill <= 0);
    if (percent - oldIntProgress >= 5) {
        auto leaf = BGMovingComponent::create({-10, 35, 100, 40});
        bg2ImgView->insertSubviewBelow(leaf, oneView);
        oldIntProgress += 4;
    }
}

long LeafProgressView::leafCount() const {
    long count = 0;
    for (const auto& sub : bg2ImgView->subviews())
        if (std::dynamic_pointer_cast<BGMovingComponent>(sub)) ++count;
    return count;
}

void LeafProgressView::willMoveToSuperview(const std::shared_ptr<UIView>& newSuperview) {
    UIView::willMoveToSuperview(newSuperview);
    if (newSuperview || !triggerTimer) return;
    triggerTimer->invalidate();
    triggerTimer.reset();
}

std::shared_ptr<UIView> LeafProgressView::roundCornersOnView(const std::shared_ptr<UIView>& view, bool topLeft, bool topRight,
                                                             bool bottomLeft, bool bottomRight, double radius) {
    unsigned corners = 0;
    if (topLeft) corners |= UIRectCornerTopLeft;
    if (topRight) corners |= UIRectCornerTopRight;
    if (bottomLeft) corners |= UIRectCornerBottomLeft;
    if (bottomRight) corners |= UIRectCornerBottomRight;
    if (!corners) return view;
    auto shape = CAShapeLayer::layer();
    shape->setFrame(view->bounds());
    shape->path = UIBezierPath::bezierPathWithRoundedRect(view->bounds(), corners, {radius, radius});
    view->layer().mask = shape;
    return view;
}
