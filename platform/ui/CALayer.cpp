#include "platform/ui/CALayer.h"

#include "platform/core/Clock.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/UIView.h"

#include <algorithm>
#include <cmath>
#include <limits>

// ---------------------------------------------------------------- animations

double CAAnimation::activeDuration() const {
    double d = duration > 0 ? duration : 0.25;
    if (autoreverses) d *= 2;
    if (std::isinf(repeatCount)) return std::numeric_limits<double>::infinity();
    if (repeatDuration > 0) return repeatDuration;
    if (repeatCount > 0) d *= double(repeatCount);
    return d;
}

std::shared_ptr<CABasicAnimation> CABasicAnimation::animationWithKeyPath(const std::string& keyPath) {
    auto a = std::make_shared<CABasicAnimation>();
    a->keyPath = keyPath;
    return a;
}

std::shared_ptr<CASpringAnimation> CASpringAnimation::animationWithKeyPath(const std::string& keyPath) {
    auto a = std::make_shared<CASpringAnimation>();
    a->keyPath = keyPath;
    return a;
}

double CASpringAnimation::settlingDuration() const {
    // Time for the envelope of a damped spring to fall below 0.1 % of its start.
    double zeta = damping / (2 * std::sqrt(std::max(1e-9, stiffness * mass)));
    double omega = std::sqrt(std::max(1e-9, stiffness / mass));
    return std::log(1000.0) / std::max(1e-9, zeta * omega);
}

std::shared_ptr<CAKeyframeAnimation> CAKeyframeAnimation::animationWithKeyPath(const std::string& keyPath) {
    auto a = std::make_shared<CAKeyframeAnimation>();
    a->keyPath = keyPath;
    return a;
}

namespace {

CAValue lerp(const CAValue& a, const CAValue& b, double f) {
    if (std::holds_alternative<double>(a) && std::holds_alternative<double>(b))
        return std::get<double>(a) + (std::get<double>(b) - std::get<double>(a)) * f;
    if (std::holds_alternative<CGPoint>(a) && std::holds_alternative<CGPoint>(b)) {
        auto p = std::get<CGPoint>(a), q = std::get<CGPoint>(b);
        return CGPoint{p.x + (q.x - p.x) * f, p.y + (q.y - p.y) * f};
    }
    if (std::holds_alternative<CGSize>(a) && std::holds_alternative<CGSize>(b)) {
        auto p = std::get<CGSize>(a), q = std::get<CGSize>(b);
        return CGSize{p.width + (q.width - p.width) * f, p.height + (q.height - p.height) * f};
    }
    return f < 1 ? a : b;
}

// Local time within one cycle, as a fraction 0...1, honouring repeat and autoreverse.
double fractionAt(const CAAnimation& a, double t) {
    double d = a.duration > 0 ? a.duration : 0.25;
    if (t >= a.activeDuration()) {
        // Filled: the end value (or the start again after an even autoreverse).
        return a.autoreverses ? 0.0 : 1.0;
    }
    double cycle = a.autoreverses ? 2 * d : d;
    double local = std::fmod(std::max(0.0, t), cycle);
    if (local <= d) return local / d;
    return (cycle - local) / d;
}

}  // namespace

CAValue CABasicAnimation::valueAtTime(double t) const {
    double f = fractionAt(*this, t);
    CAValue from = fromValue, to = toValue;
    if (std::holds_alternative<std::monostate>(to) && std::holds_alternative<double>(byValue) && std::holds_alternative<double>(from))
        to = std::get<double>(from) + std::get<double>(byValue);
    if (std::holds_alternative<std::monostate>(from)) return to;
    if (std::holds_alternative<std::monostate>(to)) return from;
    return lerp(from, to, f);
}

CAValue CAKeyframeAnimation::valueAtTime(double t) const {
    double f = fractionAt(*this, t);
    if (!pathPoints.empty()) {
        // Even speed along the polyline.
        std::vector<double> acc{0};
        for (std::size_t i = 1; i < pathPoints.size(); ++i)
            acc.push_back(acc.back() + std::hypot(pathPoints[i].x - pathPoints[i - 1].x, pathPoints[i].y - pathPoints[i - 1].y));
        double target = f * acc.back();
        for (std::size_t i = 1; i < pathPoints.size(); ++i) {
            if (target <= acc[i] || i + 1 == pathPoints.size()) {
                double seg = acc[i] - acc[i - 1];
                double g = seg > 0 ? (target - acc[i - 1]) / seg : 0;
                return lerp(pathPoints[i - 1], pathPoints[i], std::clamp(g, 0.0, 1.0));
            }
        }
        return pathPoints.front();
    }
    if (values.empty()) return {};
    if (values.size() == 1) return values.front();
    std::vector<double> times = keyTimes;
    if (times.size() != values.size()) {
        times.clear();
        for (std::size_t i = 0; i < values.size(); ++i) times.push_back(double(i) / double(values.size() - 1));
    }
    for (std::size_t i = 1; i < values.size(); ++i) {
        if (f <= times[i]) {
            if (calculationMode == kCAAnimationDiscrete) return values[i - 1];
            double span = times[i] - times[i - 1];
            return lerp(values[i - 1], values[i], span > 0 ? (f - times[i - 1]) / span : 1);
        }
    }
    return values.back();
}

// ---------------------------------------------------------------- CALayer

struct CALayer::RunningAnimation {
    std::shared_ptr<CAAnimation> animation;
    double elapsed = 0;          // layer time already run before `since`
    double since = 0;            // uptime when the current stretch began
    RunLoop::TaskId startTask = 0, stopTask = 0;
    bool started = false;
    bool finished = false;       // kept after finishing (removedOnCompletion = NO)
};

CALayer::~CALayer() {
    for (auto& [key, r] : animations_) {
        if (r->startTask) RunLoop::main().cancel(r->startTask);
        if (r->stopTask) RunLoop::main().cancel(r->stopTask);
    }
}

void CALayer::setMasksToBounds(bool m) { masksToBounds_ = m; }

void CALayer::setAnchorPoint(CGPoint p) {
    if (view_) {
        // The position (centre) stays; the frame moves around it.
        anchorPoint_ = p;
        return;
    }
    anchorPoint_ = p;
}

float CALayer::opacity() const { return view_ ? float(view_->alpha()) : opacity_; }
void CALayer::setOpacity(float o) { if (view_) view_->setAlpha(o); else opacity_ = o; }
bool CALayer::isHidden() const { return view_ ? view_->isHidden() : hidden_; }
void CALayer::setHidden(bool h) { if (view_) view_->setHidden(h); else hidden_ = h; }
std::optional<UIColor> CALayer::backgroundColor() const { return view_ ? view_->backgroundColor() : backgroundColor_; }
void CALayer::setBackgroundColor(std::optional<UIColor> c) { if (view_) view_->setBackgroundColor(std::move(c)); else backgroundColor_ = std::move(c); }
CGRect CALayer::bounds() const { return view_ ? view_->bounds() : bounds_; }
void CALayer::setBounds(CGRect b) { if (view_) view_->setBounds(b); else bounds_ = b; }
CGPoint CALayer::position() const { return view_ ? view_->center() : position_; }
void CALayer::setPosition(CGPoint p) { if (view_) view_->setCenter(p); else position_ = p; }
CGRect CALayer::frame() const {
    if (view_) return view_->frame();
    CGRect t{{position_.x - anchorPoint_.x * bounds_.size.width, position_.y - anchorPoint_.y * bounds_.size.height}, bounds_.size};
    if (!CATransform3DIsIdentity(transform)) {
        // The box around the transformed corners.
        CGFloat minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        for (CGPoint c : {CGPoint{0, 0}, CGPoint{bounds_.size.width, 0}, CGPoint{0, bounds_.size.height},
                          CGPoint{bounds_.size.width, bounds_.size.height}}) {
            CGPoint q = CATransform3DProjectPoint(transform, {c.x - anchorPoint_.x * bounds_.size.width, c.y - anchorPoint_.y * bounds_.size.height});
            minX = std::min(minX, q.x + position_.x); maxX = std::max(maxX, q.x + position_.x);
            minY = std::min(minY, q.y + position_.y); maxY = std::max(maxY, q.y + position_.y);
        }
        return {{minX, minY}, {maxX - minX, maxY - minY}};
    }
    return t;
}
void CALayer::setFrame(CGRect f) {
    if (view_) { view_->setFrame(f); return; }
    bounds_.size = f.size;
    position_ = {f.origin.x + anchorPoint_.x * f.size.width, f.origin.y + anchorPoint_.y * f.size.height};
}

void CALayer::addSublayer(const std::shared_ptr<CALayer>& layer) { insertSublayer(layer, unsigned(sublayers_.size())); }

void CALayer::insertSublayer(const std::shared_ptr<CALayer>& layer, unsigned index) {
    if (!layer || layer.get() == this) return;
    layer->removeFromSuperlayer();
    index = std::min<unsigned>(index, unsigned(sublayers_.size()));
    sublayers_.insert(sublayers_.begin() + index, layer);
    layer->superlayer_ = std::static_pointer_cast<CALayer>(shared_from_this());
}

void CALayer::removeFromSuperlayer() {
    auto s = superlayer_.lock();
    if (!s) return;
    auto self = std::static_pointer_cast<CALayer>(shared_from_this());
    auto& v = s->sublayers_;
    v.erase(std::remove(v.begin(), v.end(), self), v.end());
    superlayer_.reset();
}

void CALayer::setSpeed(float speed) {
    // Bank the time run so far at the old speed, then reschedule at the new one.
    for (auto& [key, r] : animations_) {
        if (r->finished || !r->started) continue;
        r->elapsed += (Clock::uptime() - r->since) * speed_;
        r->since = Clock::uptime();
    }
    speed_ = speed;
    for (auto& [key, r] : animations_) {
        if (r->finished || !r->started) continue;
        if (r->stopTask) RunLoop::main().cancel(r->stopTask);
        r->stopTask = 0;
        scheduleAnimation(*r);
    }
}

void CALayer::scheduleAnimation(RunningAnimation& r) {
    double remaining = r.animation->activeDuration() - r.elapsed;
    if (std::isinf(remaining) || speed_ <= 0) return;   // repeats forever, or paused
    std::weak_ptr<CALayer> weak = std::static_pointer_cast<CALayer>(shared_from_this());
    auto anim = r.animation;
    r.stopTask = RunLoop::main().postAfter(std::max(0.0, remaining / speed_), [weak, anim] {
        auto self = weak.lock();
        if (!self) return;
        for (auto& [key, run] : self->animations_)
            if (run->animation == anim) {
                run->stopTask = 0;
                self->finishAnimation(key, true);
                return;
            }
    });
}

void CALayer::addAnimation(const std::shared_ptr<CAAnimation>& animation, const std::string& keyIn) {
    if (!animation) return;
    std::string key = keyIn.empty() ? "__anonymous" + std::to_string(anonymousKeys_++) : keyIn;
    removeAnimationForKey(key);
    auto r = std::make_shared<RunningAnimation>();
    r->animation = animation->copy();
    animations_.push_back({key, r});
    std::weak_ptr<CALayer> weak = std::static_pointer_cast<CALayer>(shared_from_this());
    std::weak_ptr<RunningAnimation> weakRun = r;
    double delay = std::max(0.0, animation->beginTime);
    r->startTask = RunLoop::main().postAfter(speed_ > 0 ? delay / speed_ : delay, [weak, weakRun] {
        auto self = weak.lock();
        auto run = weakRun.lock();
        if (!self || !run) return;
        run->startTask = 0;
        run->started = true;
        run->since = Clock::uptime();
        if (auto d = run->animation->delegate.lock()) d->animationDidStart(*run->animation);
        self->scheduleAnimation(*run);
    });
}

void CALayer::finishAnimation(const std::string& key, bool finished) {
    auto it = std::find_if(animations_.begin(), animations_.end(), [&](auto& p) { return p.first == key; });
    if (it == animations_.end()) return;
    auto r = it->second;
    if (r->startTask) RunLoop::main().cancel(r->startTask);
    if (r->stopTask) RunLoop::main().cancel(r->stopTask);
    r->startTask = r->stopTask = 0;
    bool wasFinished = r->finished;
    if (!finished || r->animation->removedOnCompletion) animations_.erase(it);
    else {
        r->finished = true;
        r->elapsed = r->animation->activeDuration();
    }
    if (wasFinished) return;
    if (auto d = r->animation->delegate.lock()) d->animationDidStop(*r->animation, finished);
}

void CALayer::removeAnimationForKey(const std::string& key) { finishAnimation(key, false); }

void CALayer::removeAllAnimations() {
    auto keys = animationKeys();
    for (auto& k : keys) finishAnimation(k, false);
    if (view_) view_->removeAllViewAnimations();
}

std::shared_ptr<CAAnimation> CALayer::animationForKey(const std::string& key) const {
    for (auto& [k, r] : animations_)
        if (k == key) return r->animation;
    return nullptr;
}

std::vector<std::string> CALayer::animationKeys() const {
    std::vector<std::string> out;
    for (auto& [k, r] : animations_) out.push_back(k);
    return out;
}

CAValue CALayer::presentationValue(const std::string& keyPath) const {
    for (auto it = animations_.rbegin(); it != animations_.rend(); ++it) {
        auto& r = it->second;
        auto prop = std::dynamic_pointer_cast<CAPropertyAnimation>(r->animation);
        if (!prop || prop->keyPath != keyPath) continue;
        if (!r->started) continue;
        double t = r->elapsed;
        if (!r->finished) t += (Clock::uptime() - r->since) * speed_;
        return r->animation->valueAtTime(t);
    }
    return {};
}

// ---------------------------------------------------------------- shape and gradient layers

void CAShapeLayer::drawInContext(CGContext& ctx) {
    if (!path) return;
    ctx.saveGState();
    if (fillColor) {
        ctx.beginPath();
        ctx.addPath(path->CGPath());
        ctx.setFillColor(*fillColor);
        if (fillRule == "even-odd") ctx.eoFillPath(); else ctx.fillPath();
    }
    if (strokeColor && lineWidth > 0 && strokeEnd > strokeStart) {
        ctx.beginPath();
        ctx.addPath(path->CGPath());
        ctx.setStrokeColor(*strokeColor);
        ctx.setLineWidth(lineWidth);
        ctx.setLineCap(lineCap == "round" ? CGLineCap::Round : lineCap == "square" ? CGLineCap::Square : CGLineCap::Butt);
        if (!lineDashPattern.empty()) ctx.setLineDash(0, lineDashPattern);
        ctx.strokePath();
    }
    ctx.restoreGState();
}

void CAGradientLayer::drawInContext(CGContext& ctx) {
    if (colors.empty()) return;
    CGGradient g;
    g.colors = colors;
    for (double l : locations) g.locations.push_back(l);
    CGRect b = bounds();
    ctx.saveGState();
    ctx.clipToRect(b);
    ctx.drawLinearGradient(g, {b.origin.x + startPoint.x * b.size.width, b.origin.y + startPoint.y * b.size.height},
                           {b.origin.x + endPoint.x * b.size.width, b.origin.y + endPoint.y * b.size.height},
                           kCGGradientDrawsBeforeStartLocation | kCGGradientDrawsAfterEndLocation);
    ctx.restoreGState();
}

void CATextLayer::drawInContext(CGContext& ctx) {
    (void)ctx;
    if (string.empty()) return;
    NSStringAttributes attributes;
    attributes.font = font ? UIFont::fontWithName(font->fontName(), fontSize) : UIFont::systemFontOfSize(fontSize);
    attributes.foregroundColor = foregroundColor;
    NSParagraphStyle paragraph;
    if (alignmentMode == "center") paragraph.alignment = NSTextAlignment::Center;
    else if (alignmentMode == "right") paragraph.alignment = NSTextAlignment::Right;
    else if (alignmentMode == "justified") paragraph.alignment = NSTextAlignment::Justified;
    else paragraph.alignment = NSTextAlignment::Left;
    if (!wrapped) paragraph.lineBreakMode = NSLineBreakMode::ByClipping;
    attributes.paragraphStyle = paragraph;
    NSStringDrawing::drawInRect(string, bounds(), attributes);
}
