#pragma once
// Drawing over Cairo: paths, a drawing context for drawRect and image contexts, gradients
// and UIBezierPath. Every context uses the view coordinate space: origin at the top left,
// y growing downwards, units in points (the context maps points to pixels by its scale).
// Arcs keep the platform's meaning of "clockwise": for CGContext/CGPath arcs, clockwise =
// false sweeps with growing angles (which looks clockwise on screen, y being down); for
// UIBezierPath, clockwise = true does the same.
#include "platform/graphics/Geometry.h"
#include "platform/graphics/UIColor.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

typedef struct _cairo cairo_t;
class CGImage;
class UIImage;
class NSAttributedString;

enum class CGLineCap { Butt = 0, Round = 1, Square = 2 };
enum class CGLineJoin { Miter = 0, Round = 1, Bevel = 2 };
enum class CGPathDrawingMode { Fill = 0, EOFill = 1, Stroke = 2, FillStroke = 3, EOFillStroke = 4 };

enum class CGBlendMode : int {
    Normal = 0, Multiply, Screen, Overlay, Darken, Lighten, ColorDodge, ColorBurn,
    SoftLight, HardLight, Difference, Exclusion, Hue, Saturation, Color, Luminosity,
    Clear, Copy, SourceIn, SourceOut, SourceAtop, DestinationOver, DestinationIn,
    DestinationOut, DestinationAtop, XOR, PlusDarker, PlusLighter,
};

enum CGGradientDrawingOptions : unsigned {
    kCGGradientDrawsBeforeStartLocation = 1u << 0,
    kCGGradientDrawsAfterEndLocation = 1u << 1,
};

// Corners of a rounded rect (UIRectCorner).
enum UIRectCorner : unsigned {
    UIRectCornerTopLeft = 1u << 0,
    UIRectCornerTopRight = 1u << 1,
    UIRectCornerBottomLeft = 1u << 2,
    UIRectCornerBottomRight = 1u << 3,
    UIRectCornerAllCorners = 0xF,
};

// A path: sub-paths of lines and Bézier curves (arcs and ellipses become cubic curves).
class CGPath {
public:
    enum class ElementType { MoveToPoint, AddLineToPoint, AddQuadCurveToPoint, AddCurveToPoint, CloseSubpath };
    struct Element {
        ElementType type;
        CGPoint points[3];
    };

    void moveToPoint(CGPoint p);
    void addLineToPoint(CGPoint p);
    void addQuadCurveToPoint(CGPoint control, CGPoint end);
    void addCurveToPoint(CGPoint control1, CGPoint control2, CGPoint end);
    // Arc around `center` from `startAngle` to `endAngle` (radians); joins the current point
    // with a line first when there is one.
    void addArc(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise);
    // Arc tangent to the lines (current point → p1) and (p1 → p2).
    void addArcToPoint(CGPoint p1, CGPoint p2, CGFloat radius);
    void addRect(CGRect rect);
    void addEllipseInRect(CGRect rect);
    void addRoundedRect(CGRect rect, CGFloat cornerWidth, CGFloat cornerHeight);
    void closeSubpath();
    void addPath(const CGPath& other, const CGAffineTransform* transform = nullptr);
    void applyTransform(const CGAffineTransform& t);
    void removeAll() { elements_.clear(); hasCurrent_ = false; }

    bool isEmpty() const { return elements_.empty(); }
    std::optional<CGPoint> currentPoint() const;
    // Bounds of all points, control points included (CGPathGetBoundingBox); CGRectNull when empty.
    CGRect boundingBox() const;
    bool containsPoint(CGPoint p, bool evenOdd = false) const;
    const std::vector<Element>& elements() const { return elements_; }

    // Replays the path into a Cairo context.
    void addToCairo(cairo_t* cr) const;

private:
    std::vector<Element> elements_;
    CGPoint current_;
    CGPoint subpathStart_;
    bool hasCurrent_ = false;
};

struct CGGradient {
    std::vector<UIColor> colors;
    std::vector<CGFloat> locations;   // empty: spread evenly from 0 to 1
};

class CGContext;
using CGContextRef = std::shared_ptr<CGContext>;

class CGContext {
public:
    // A context drawing onto `image` (must outlive the context), with `scale` pixels per point.
    CGContext(std::shared_ptr<CGImage> image, CGFloat scale);
    ~CGContext();
    CGContext(const CGContext&) = delete;
    CGContext& operator=(const CGContext&) = delete;

    const std::shared_ptr<CGImage>& image() const { return image_; }
    CGFloat scale() const { return scale_; }
    // Size in points.
    CGSize size() const;
    cairo_t* cairo() const { return cr_; }

    // --- graphics state ---
    void saveGState();
    void restoreGState();
    void translateCTM(CGFloat tx, CGFloat ty);
    void scaleCTM(CGFloat sx, CGFloat sy);
    void rotateCTM(CGFloat angle);
    void concatCTM(const CGAffineTransform& t);
    // The transform from user space to points.
    CGAffineTransform getCTM() const;
    void setFillColor(const UIColor& colour);
    void setStrokeColor(const UIColor& colour);
    void setRGBFillColor(CGFloat r, CGFloat g, CGFloat b, CGFloat a);
    void setRGBStrokeColor(CGFloat r, CGFloat g, CGFloat b, CGFloat a);
    void setGrayFillColor(CGFloat white, CGFloat a);
    void setGrayStrokeColor(CGFloat white, CGFloat a);
    void setLineWidth(CGFloat width);
    void setLineCap(CGLineCap cap);
    void setLineJoin(CGLineJoin join);
    void setMiterLimit(CGFloat limit);
    void setLineDash(CGFloat phase, const std::vector<CGFloat>& lengths);
    void setAlpha(CGFloat alpha);
    void setBlendMode(CGBlendMode mode);
    void setShouldAntialias(bool antialias);
    // Shadow under what is filled, stroked or drawn next (offset in points, blur radius in
    // points); a colour with alpha 0 or no colour turns it off.
    void setShadow(CGSize offset, CGFloat blur, const std::optional<UIColor>& colour);

    // --- path ---
    void beginPath();
    void moveToPoint(CGFloat x, CGFloat y);
    void addLineToPoint(CGFloat x, CGFloat y);
    void addLines(const std::vector<CGPoint>& points);
    // clockwise: 0 sweeps with growing angles (see the top of this file).
    void addArc(CGFloat x, CGFloat y, CGFloat radius, CGFloat startAngle, CGFloat endAngle, int clockwise);
    void addArcToPoint(CGFloat x1, CGFloat y1, CGFloat x2, CGFloat y2, CGFloat radius);
    void addQuadCurveToPoint(CGFloat cpx, CGFloat cpy, CGFloat x, CGFloat y);
    void addCurveToPoint(CGFloat cp1x, CGFloat cp1y, CGFloat cp2x, CGFloat cp2y, CGFloat x, CGFloat y);
    void addRect(CGRect rect);
    void addRects(const std::vector<CGRect>& rects);
    void addEllipseInRect(CGRect rect);
    void addPath(const CGPath& path);
    void closePath();
    bool isPathEmpty() const;
    CGPoint getPathCurrentPoint() const;
    CGRect getPathBoundingBox() const;
    bool pathContainsPoint(CGPoint p, CGPathDrawingMode mode) const;
    // The current path in user space.
    const CGPath& path() const { return path_; }

    // --- painting (each consumes the current path) ---
    void fillPath();
    void eoFillPath();
    void strokePath();
    void drawPath(CGPathDrawingMode mode);
    void fillRect(CGRect rect);
    void fillRects(const std::vector<CGRect>& rects);
    void strokeRect(CGRect rect);
    void strokeRectWithWidth(CGRect rect, CGFloat width);
    void clearRect(CGRect rect);
    void fillEllipseInRect(CGRect rect);
    void strokeEllipseInRect(CGRect rect);
    void strokeLineSegments(const std::vector<CGPoint>& points);

    // --- clipping ---
    void clip();
    void eoClip();
    void clipToRect(CGRect rect);
    // Keeps only what lies under the mask's alpha (the image stretched over `rect`).
    void clipToMask(CGRect rect, const UIImage& mask);
    CGRect getClipBoundingBox() const;

    // --- images, gradients, text ---
    // The bitmap stretched into `rect`, drawn upright in view coordinates.
    void drawImage(CGRect rect, const CGImage& image);
    // The bitmap placed by `bitmapToUser` (bitmap pixels to user space), e.g. for oriented
    // images.
    void drawImage(const CGImage& image, const CGAffineTransform& bitmapToUser);
    // `image` tiled from the origin over `rect`.
    void drawTiledImage(CGRect rect, const CGImage& image, CGSize tileSize);
    void drawLinearGradient(const CGGradient& gradient, CGPoint start, CGPoint end, unsigned options);
    void drawRadialGradient(const CGGradient& gradient, CGPoint startCenter, CGFloat startRadius,
                            CGPoint endCenter, CGFloat endRadius, unsigned options);

    // Groups: everything drawn between begin and end is composited at once (with the
    // alpha, blend mode and shadow in effect at begin).
    void beginTransparencyLayer();
    void endTransparencyLayer();

    struct State;
private:
    void applySource(bool fill);
    void paintWithShadow(const std::function<void()>& paint);
    // Draws a shape built by `build` on its own, leaving the path under construction as it was.
    void drawShape(const std::function<void(CGPath&)>& build, CGPathDrawingMode mode);
    std::shared_ptr<CGImage> image_;
    CGFloat scale_;
    cairo_t* cr_ = nullptr;
    CGPath path_;
    std::vector<State> states_;
    std::unique_ptr<State> state_;
};

// --- the current context (per thread, a stack) ---
CGContextRef UIGraphicsGetCurrentContext();
void UIGraphicsPushContext(const CGContextRef& context);
void UIGraphicsPopContext();

// Image contexts. scale 0 = the main screen's scale.
void UIGraphicsBeginImageContext(CGSize size);
void UIGraphicsBeginImageContextWithOptions(CGSize size, bool opaque, CGFloat scale);
// The picture drawn so far as an image of the context's size and scale; nullptr when the
// current context is not an image context.
std::shared_ptr<UIImage> UIGraphicsGetImageFromCurrentImageContext();
void UIGraphicsEndImageContext();

// The main screen's scale, used for scale 0 and by the image operations that work "at screen
// scale". The screen stand-in sets it (2 by default).
CGFloat UIGraphicsMainScreenScale();
void UIGraphicsSetMainScreenScale(CGFloat scale);
// The main screen's size in points (375 × 667 by default), set by the screen stand-in.
CGSize UIGraphicsMainScreenSize();
void UIGraphicsSetMainScreenSize(CGSize size);

// Fills and frames in the current context (UIRectFill, UIRectFrame).
void UIRectFill(CGRect rect);
void UIRectFillUsingBlendMode(CGRect rect, CGBlendMode mode);
void UIRectFrame(CGRect rect);

class UIBezierPath {
public:
    using Ptr = std::shared_ptr<UIBezierPath>;

    static Ptr bezierPath();
    static Ptr bezierPathWithRect(CGRect rect);
    static Ptr bezierPathWithOvalInRect(CGRect rect);
    static Ptr bezierPathWithRoundedRect(CGRect rect, CGFloat cornerRadius);
    static Ptr bezierPathWithRoundedRect(CGRect rect, unsigned byRoundingCorners, CGSize cornerRadii);
    static Ptr bezierPathWithArcCenter(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle,
                                       bool clockwise);
    static Ptr bezierPathWithCGPath(const ::CGPath& path);

    void moveToPoint(CGPoint p);
    void addLineToPoint(CGPoint p);
    void addArcWithCenter(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise);
    void addQuadCurveToPoint(CGPoint end, CGPoint controlPoint);
    void addCurveToPoint(CGPoint end, CGPoint controlPoint1, CGPoint controlPoint2);
    void closePath();
    void removeAllPoints();
    void appendPath(const UIBezierPath& other);
    void applyTransform(const CGAffineTransform& t);

    const ::CGPath& CGPath() const { return path_; }
    bool isEmpty() const { return path_.isEmpty(); }
    CGRect bounds() const;
    CGPoint currentPoint() const;
    bool containsPoint(CGPoint p) const;

    CGFloat lineWidth = 1;
    CGLineCap lineCapStyle = CGLineCap::Butt;
    CGLineJoin lineJoinStyle = CGLineJoin::Miter;
    CGFloat miterLimit = 10;
    bool usesEvenOddFillRule = false;
    void setLineDash(const std::vector<CGFloat>& pattern, CGFloat phase);

    // In the current context, with the current fill/stroke colour (UIColor set* helpers).
    void fill() const;
    void fillWithBlendMode(CGBlendMode mode, CGFloat alpha) const;
    void stroke() const;
    void strokeWithBlendMode(CGBlendMode mode, CGFloat alpha) const;
    void addClip() const;

private:
    void applyStrokeStyle(CGContext& ctx) const;
    ::CGPath path_;
    std::vector<CGFloat> dash_;
    CGFloat dashPhase_ = 0;
};

// UIColor's set/setFill/setStroke: set the colour in the current context.
namespace UIColorDrawing {
void set(const UIColor& colour);
void setFill(const UIColor& colour);
void setStroke(const UIColor& colour);
}  // namespace UIColorDrawing
