#pragma once
// Layers: the drawing properties behind every view (corner radius, border, shadow, mask,
// anchor point, 3-D transform, speed) and layer animations timed by the main run loop.
//
// A view owns its layer; properties the view also has (opacity, hidden, background colour,
// bounds, position) are read from and written to the view for a view's layer, and stored
// in the layer itself for a free-standing layer (sublayers added by code).
#include "platform/core/Object.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/UIColor.h"

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class UIView;
class UIImage;
class UIBezierPath;
class CGContext;
class CALayer;
class CAAnimation;

// A value an animation moves between.
using CAValue = std::variant<std::monostate, double, CGPoint, CGSize, CGRect, CATransform3D, UIColor>;

class CAAnimationDelegate {
public:
    virtual ~CAAnimationDelegate() = default;
    virtual void animationDidStart(CAAnimation& animation) { (void)animation; }
    virtual void animationDidStop(CAAnimation& animation, bool finished) { (void)animation; (void)finished; }
};

inline const std::string kCAFillModeRemoved = "removed";
inline const std::string kCAFillModeForwards = "forwards";
inline const std::string kCAFillModeBackwards = "backwards";
inline const std::string kCAFillModeBoth = "both";
inline const std::string kCAMediaTimingFunctionLinear = "linear";
inline const std::string kCAMediaTimingFunctionEaseIn = "easeIn";
inline const std::string kCAMediaTimingFunctionEaseOut = "easeOut";
inline const std::string kCAMediaTimingFunctionEaseInEaseOut = "easeInEaseOut";
inline const std::string kCAMediaTimingFunctionDefault = "default";
inline const std::string kCAAnimationLinear = "linear";
inline const std::string kCAAnimationPaced = "paced";
inline const std::string kCAAnimationDiscrete = "discrete";
inline const std::string kCAAnimationRotateAuto = "auto";
inline const std::string kCATransitionFade = "fade";
inline const std::string kCATransitionPush = "push";
inline const std::string kCATransitionMoveIn = "moveIn";
inline const std::string kCATransitionReveal = "reveal";
inline const std::string kCATransitionFromLeft = "fromLeft";
inline const std::string kCATransitionFromRight = "fromRight";
inline const std::string kCATransitionFromTop = "fromTop";
inline const std::string kCATransitionFromBottom = "fromBottom";
// repeatCount for an animation that repeats until removed.
inline constexpr float HUGE_VALF_REPEAT = HUGE_VALF;

class CAAnimation : public Object {
public:
    double duration = 0;          // 0 means the default of 0.25 s
    double beginTime = 0;         // delay in seconds from when it is added
    float repeatCount = 0;        // HUGE_VALF: until removed
    double repeatDuration = 0;
    bool autoreverses = false;
    bool removedOnCompletion = true;
    std::string fillMode = kCAFillModeRemoved;
    std::string timingFunction = kCAMediaTimingFunctionDefault;
    std::weak_ptr<CAAnimationDelegate> delegate;
    // Free values a caller attaches (setValue:forKey: on the animation).
    std::map<std::string, std::string> values;

    // Seconds of layer time from start to end; infinity for one that repeats forever.
    double activeDuration() const;
    virtual std::shared_ptr<CAAnimation> copy() const = 0;
    // Value of the animated property at a time since the start (presentation).
    virtual CAValue valueAtTime(double t) const { (void)t; return {}; }
};

class CAPropertyAnimation : public CAAnimation {
public:
    std::string keyPath;   // "position", "transform.rotation.z", "opacity", "strokeEnd", ...
    bool additive = false;
    bool cumulative = false;
};

class CABasicAnimation : public CAPropertyAnimation {
public:
    static std::shared_ptr<CABasicAnimation> animationWithKeyPath(const std::string& keyPath);
    CAValue fromValue, toValue, byValue;
    std::shared_ptr<CAAnimation> copy() const override { return std::make_shared<CABasicAnimation>(*this); }
    CAValue valueAtTime(double t) const override;
};

class CASpringAnimation : public CABasicAnimation {
public:
    static std::shared_ptr<CASpringAnimation> animationWithKeyPath(const std::string& keyPath);
    double mass = 1, stiffness = 100, damping = 10, initialVelocity = 0;
    // Time until the spring comes to rest.
    double settlingDuration() const;
    std::shared_ptr<CAAnimation> copy() const override { return std::make_shared<CASpringAnimation>(*this); }
};

class CAKeyframeAnimation : public CAPropertyAnimation {
public:
    static std::shared_ptr<CAKeyframeAnimation> animationWithKeyPath(const std::string& keyPath);
    std::vector<CAValue> values;
    std::vector<double> keyTimes;                  // 0...1, one per value
    std::shared_ptr<UIBezierPath> path;           // for "position": moves along the path
    std::vector<CGPoint> pathPoints;              // the path as points (flattened by the caller or from `path`)
    std::string calculationMode = kCAAnimationLinear;
    std::string rotationMode;
    std::shared_ptr<CAAnimation> copy() const override { return std::make_shared<CAKeyframeAnimation>(*this); }
    CAValue valueAtTime(double t) const override;
};

class CAAnimationGroup : public CAAnimation {
public:
    std::vector<std::shared_ptr<CAAnimation>> animations;
    std::shared_ptr<CAAnimation> copy() const override { return std::make_shared<CAAnimationGroup>(*this); }
};

class CATransition : public CAAnimation {
public:
    std::string type = kCATransitionFade;
    std::string subtype;
    std::shared_ptr<CAAnimation> copy() const override { return std::make_shared<CATransition>(*this); }
};

class CALayer : public Object {
public:
    CALayer() = default;
    ~CALayer() override;
    static std::shared_ptr<CALayer> layer() { return std::make_shared<CALayer>(); }

    // The view this layer backs, if any (the view owns the layer and clears this when it
    // goes away).
    UIView* ownerView() const { return view_; }
    void setOwnerView(UIView* v) { view_ = v; }

    CGFloat cornerRadius = 0;
    CGFloat borderWidth = 0;
    std::optional<UIColor> borderColor;     // nil draws no border (the platform's default is black)
    std::optional<UIColor> shadowColor;     // nil: black, as the platform defaults
    CGSize shadowOffset{0, -3};
    float shadowOpacity = 0;
    CGFloat shadowRadius = 3;
    std::optional<CGRect> shadowPath;       // a rect path for the shadow when set
    std::shared_ptr<CALayer> mask;          // only the mask's opaque parts show
    CATransform3D transform = CATransform3DIdentity;
    CATransform3D sublayerTransform = CATransform3DIdentity;
    bool doubleSided = true;
    double timeOffset = 0;
    double beginTime = 0;
    std::shared_ptr<UIImage> contents;      // image drawn filling the bounds
    std::string contentsGravity = "resize";
    CGFloat contentsScale = 2;
    bool shouldRasterize = false;
    CGFloat rasterizationScale = 1;
    std::string name;
    float zPosition = 0;

    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool m);

    CGPoint anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(CGPoint p);   // keeps the position; the frame moves as on the platform

    // Animation speed of this layer's clock: 0 pauses its animations, 2 runs them twice as fast.
    float speed() const { return speed_; }
    void setSpeed(float speed);

    // Shared with the view for a view's layer.
    float opacity() const;
    void setOpacity(float opacity);
    bool isHidden() const;
    void setHidden(bool hidden);
    std::optional<UIColor> backgroundColor() const;
    void setBackgroundColor(std::optional<UIColor> color);
    CGRect bounds() const;
    void setBounds(CGRect b);
    CGPoint position() const;
    void setPosition(CGPoint p);
    CGRect frame() const;
    void setFrame(CGRect f);

    // Sublayers added by code (a view's own subviews' layers are not listed here).
    const std::vector<std::shared_ptr<CALayer>>& sublayers() const { return sublayers_; }
    void addSublayer(const std::shared_ptr<CALayer>& layer);
    void insertSublayer(const std::shared_ptr<CALayer>& layer, unsigned index);
    void removeFromSuperlayer();
    std::shared_ptr<CALayer> superlayer() const { return superlayer_.lock(); }

    // Drawing of a free-standing layer's own content (shape layers override).
    virtual void drawInContext(CGContext& context) { (void)context; }
    void setNeedsDisplay() { needsDisplay_ = true; }
    bool needsDisplay() const { return needsDisplay_; }

    // Layer animations. Adding copies the animation (as the platform does); the delegate
    // hears animationDidStart when it starts and animationDidStop(finished) when it ends or
    // is removed (finished = false).
    void addAnimation(const std::shared_ptr<CAAnimation>& animation, const std::string& key = {});
    void removeAnimationForKey(const std::string& key);
    void removeAllAnimations();
    std::shared_ptr<CAAnimation> animationForKey(const std::string& key) const;
    std::vector<std::string> animationKeys() const;
    // The animated value of a property now, when an animation on the key path runs (or was
    // kept after finishing); empty otherwise.
    CAValue presentationValue(const std::string& keyPath) const;

    struct RunningAnimation;

private:
    void finishAnimation(const std::string& key, bool finished);
    void scheduleAnimation(RunningAnimation& running);

    UIView* view_ = nullptr;
    std::weak_ptr<CALayer> superlayer_;
    std::vector<std::shared_ptr<CALayer>> sublayers_;
    bool masksToBounds_ = false;
    CGPoint anchorPoint_{0.5, 0.5};
    float speed_ = 1;
    bool needsDisplay_ = false;
    // Free-standing state.
    float opacity_ = 1;
    bool hidden_ = false;
    std::optional<UIColor> backgroundColor_;
    CGRect bounds_{};
    CGPoint position_{};
    std::vector<std::pair<std::string, std::shared_ptr<RunningAnimation>>> animations_;
    unsigned anonymousKeys_ = 0;
};

// A layer that draws a path: fill, stroke and the stroked part (strokeStart..strokeEnd).
class CAShapeLayer : public CALayer {
public:
    static std::shared_ptr<CAShapeLayer> layer() { return std::make_shared<CAShapeLayer>(); }
    std::shared_ptr<UIBezierPath> path;
    std::optional<UIColor> fillColor = UIColor::blackColor();
    std::optional<UIColor> strokeColor;
    CGFloat lineWidth = 1;
    CGFloat strokeStart = 0;
    CGFloat strokeEnd = 1;
    std::string lineCap = "butt";
    std::string lineJoin = "miter";
    std::string fillRule = "non-zero";
    std::vector<CGFloat> lineDashPattern;
    void drawInContext(CGContext& context) override;
};

// A layer that draws a text from the top of its bounds in one font and colour.
class CATextLayer : public CALayer {
public:
    static std::shared_ptr<CATextLayer> layer() { return std::make_shared<CATextLayer>(); }
    std::string string;
    std::shared_ptr<const class UIFont> font;   // nil: the system font
    CGFloat fontSize = 36;
    UIColor foregroundColor = UIColor::whiteColor();
    std::string alignmentMode = "natural";   // "left", "right", "center", "justified", "natural"
    bool wrapped = false;
    void drawInContext(CGContext& context) override;
};

// A layer that fills its bounds with a linear gradient.
class CAGradientLayer : public CALayer {
public:
    static std::shared_ptr<CAGradientLayer> layer() { return std::make_shared<CAGradientLayer>(); }
    std::vector<UIColor> colors;
    std::vector<double> locations;
    CGPoint startPoint{0.5, 0};
    CGPoint endPoint{0.5, 1};
    void drawInContext(CGContext& context) override;
};
