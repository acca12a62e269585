#include "platform/graphics/CGContext.h"

#include "platform/graphics/CGImage.h"
#include "platform/graphics/GraphicsLog.h"
#include "platform/graphics/ImageOps.h"
#include "platform/graphics/ResampledImages.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSBundle.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>

// --- CGPath ---

namespace {
constexpr double kPi = 3.14159265358979323846;
// Control-point distance of a cubic approximating a quarter circle.
constexpr double kKappa = 0.5522847498307936;
}  // namespace

void CGPath::moveToPoint(CGPoint p) {
    elements_.push_back({ElementType::MoveToPoint, {p, {}, {}}});
    current_ = subpathStart_ = p;
    hasCurrent_ = true;
}

void CGPath::addLineToPoint(CGPoint p) {
    if (!hasCurrent_) {
        moveToPoint(p);
        return;
    }
    elements_.push_back({ElementType::AddLineToPoint, {p, {}, {}}});
    current_ = p;
}

void CGPath::addQuadCurveToPoint(CGPoint control, CGPoint end) {
    if (!hasCurrent_) moveToPoint(control);
    elements_.push_back({ElementType::AddQuadCurveToPoint, {control, end, {}}});
    current_ = end;
}

void CGPath::addCurveToPoint(CGPoint c1, CGPoint c2, CGPoint end) {
    if (!hasCurrent_) moveToPoint(c1);
    elements_.push_back({ElementType::AddCurveToPoint, {c1, c2, end}});
    current_ = end;
}

void CGPath::closeSubpath() {
    if (!hasCurrent_) return;
    elements_.push_back({ElementType::CloseSubpath, {}});
    current_ = subpathStart_;
}

void CGPath::addArc(CGPoint c, CGFloat r, CGFloat start, CGFloat end, bool clockwise) {
    if (!std::isfinite(r) || !std::isfinite(start) || !std::isfinite(end)) return;
    r = std::fabs(r);
    // clockwise == false sweeps with growing angles.
    CGFloat sweep = end - start;
    if (!clockwise) {
        if (sweep < 0) sweep = std::fmod(sweep, 2 * kPi) + 2 * kPi;
        if (end - start >= 2 * kPi) sweep = 2 * kPi;
    } else {
        if (sweep > 0) sweep = std::fmod(sweep, 2 * kPi) - 2 * kPi;
        if (start - end >= 2 * kPi) sweep = -2 * kPi;
    }
    CGPoint p0{c.x + r * std::cos(start), c.y + r * std::sin(start)};
    if (hasCurrent_) addLineToPoint(p0);
    else moveToPoint(p0);
    int segments = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 2) - 1e-9)));
    CGFloat step = sweep / segments;
    CGFloat a = start;
    for (int i = 0; i < segments; ++i) {
        CGFloat b = a + step;
        CGFloat k = 4.0 / 3.0 * std::tan((b - a) / 4);
        CGPoint p1{c.x + r * std::cos(a), c.y + r * std::sin(a)};
        CGPoint p2{c.x + r * std::cos(b), c.y + r * std::sin(b)};
        addCurveToPoint({p1.x - k * r * std::sin(a), p1.y + k * r * std::cos(a)},
                        {p2.x + k * r * std::sin(b), p2.y - k * r * std::cos(b)}, p2);
        a = b;
    }
}

void CGPath::addArcToPoint(CGPoint p1, CGPoint p2, CGFloat radius) {
    if (!hasCurrent_) moveToPoint(p1);
    CGPoint p0 = current_;
    CGFloat ux = p0.x - p1.x, uy = p0.y - p1.y, vx = p2.x - p1.x, vy = p2.y - p1.y;
    CGFloat lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    if (lu == 0 || lv == 0 || radius <= 0) {
        addLineToPoint(p1);
        return;
    }
    ux /= lu; uy /= lu; vx /= lv; vy /= lv;
    CGFloat cross = ux * vy - uy * vx;
    if (std::fabs(cross) < 1e-12) {   // collinear
        addLineToPoint(p1);
        return;
    }
    CGFloat angle = std::acos(std::clamp(ux * vx + uy * vy, -1.0, 1.0));
    CGFloat dist = radius / std::tan(angle / 2);
    CGPoint t1{p1.x + ux * dist, p1.y + uy * dist};
    CGPoint t2{p1.x + vx * dist, p1.y + vy * dist};
    // Centre: along the bisector.
    CGFloat bx = ux + vx, by = uy + vy, bl = std::hypot(bx, by);
    CGFloat cd = radius / std::sin(angle / 2);
    CGPoint centre{p1.x + bx / bl * cd, p1.y + by / bl * cd};
    CGFloat a1 = std::atan2(t1.y - centre.y, t1.x - centre.x);
    CGFloat a2 = std::atan2(t2.y - centre.y, t2.x - centre.x);
    addLineToPoint(t1);
    addArc(centre, radius, a1, a2, cross > 0);
}

void CGPath::addRect(CGRect rect) {
    CGRect r = CGRectStandardize(rect);
    moveToPoint(r.origin);
    addLineToPoint({r.origin.x + r.size.width, r.origin.y});
    addLineToPoint({r.origin.x + r.size.width, r.origin.y + r.size.height});
    addLineToPoint({r.origin.x, r.origin.y + r.size.height});
    closeSubpath();
}

void CGPath::addEllipseInRect(CGRect rect) {
    CGRect r = CGRectStandardize(rect);
    CGFloat cx = r.origin.x + r.size.width / 2, cy = r.origin.y + r.size.height / 2;
    CGFloat rx = r.size.width / 2, ry = r.size.height / 2;
    CGFloat kx = rx * kKappa, ky = ry * kKappa;
    moveToPoint({cx + rx, cy});
    addCurveToPoint({cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry});
    addCurveToPoint({cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy});
    addCurveToPoint({cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry});
    addCurveToPoint({cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy});
    closeSubpath();
}

void CGPath::addRoundedRect(CGRect rect, CGFloat cw, CGFloat ch) {
    CGRect r = CGRectStandardize(rect);
    cw = std::clamp(cw, 0.0, r.size.width / 2);
    ch = std::clamp(ch, 0.0, r.size.height / 2);
    if (cw == 0 || ch == 0) {
        addRect(r);
        return;
    }
    CGFloat x0 = r.origin.x, y0 = r.origin.y, x1 = x0 + r.size.width, y1 = y0 + r.size.height;
    CGFloat kx = cw * kKappa, ky = ch * kKappa;
    moveToPoint({x0 + cw, y0});
    addLineToPoint({x1 - cw, y0});
    addCurveToPoint({x1 - cw + kx, y0}, {x1, y0 + ch - ky}, {x1, y0 + ch});
    addLineToPoint({x1, y1 - ch});
    addCurveToPoint({x1, y1 - ch + ky}, {x1 - cw + kx, y1}, {x1 - cw, y1});
    addLineToPoint({x0 + cw, y1});
    addCurveToPoint({x0 + cw - kx, y1}, {x0, y1 - ch + ky}, {x0, y1 - ch});
    addLineToPoint({x0, y0 + ch});
    addCurveToPoint({x0, y0 + ch - ky}, {x0 + cw - kx, y0}, {x0 + cw, y0});
    closeSubpath();
}

void CGPath::addPath(const CGPath& other, const CGAffineTransform* t) {
    CGPath copy = other;
    if (t) copy.applyTransform(*t);
    for (auto& e : copy.elements_) elements_.push_back(e);
    if (copy.hasCurrent_) {
        current_ = copy.current_;
        subpathStart_ = copy.subpathStart_;
        hasCurrent_ = true;
    }
}

void CGPath::applyTransform(const CGAffineTransform& t) {
    for (auto& e : elements_)
        for (auto& p : e.points) p = CGPointApplyAffineTransform(p, t);
    current_ = CGPointApplyAffineTransform(current_, t);
    subpathStart_ = CGPointApplyAffineTransform(subpathStart_, t);
}

std::optional<CGPoint> CGPath::currentPoint() const {
    if (!hasCurrent_) return std::nullopt;
    return current_;
}

CGRect CGPath::boundingBox() const {
    if (elements_.empty()) return CGRectNull;
    CGFloat x1 = INFINITY, y1 = INFINITY, x2 = -INFINITY, y2 = -INFINITY;
    auto add = [&](CGPoint p) {
        x1 = std::min(x1, p.x);
        y1 = std::min(y1, p.y);
        x2 = std::max(x2, p.x);
        y2 = std::max(y2, p.y);
    };
    for (auto& e : elements_) {
        switch (e.type) {
        case ElementType::MoveToPoint:
        case ElementType::AddLineToPoint: add(e.points[0]); break;
        case ElementType::AddQuadCurveToPoint: add(e.points[0]); add(e.points[1]); break;
        case ElementType::AddCurveToPoint: add(e.points[0]); add(e.points[1]); add(e.points[2]); break;
        case ElementType::CloseSubpath: break;
        }
    }
    return CGRectMake(x1, y1, x2 - x1, y2 - y1);
}

void CGPath::addToCairo(cairo_t* cr) const {
    CGPoint cur{};
    for (auto& e : elements_) {
        switch (e.type) {
        case ElementType::MoveToPoint:
            cairo_move_to(cr, e.points[0].x, e.points[0].y);
            cur = e.points[0];
            break;
        case ElementType::AddLineToPoint:
            cairo_line_to(cr, e.points[0].x, e.points[0].y);
            cur = e.points[0];
            break;
        case ElementType::AddQuadCurveToPoint: {
            CGPoint c = e.points[0], p = e.points[1];
            cairo_curve_to(cr, cur.x + 2.0 / 3.0 * (c.x - cur.x), cur.y + 2.0 / 3.0 * (c.y - cur.y),
                           p.x + 2.0 / 3.0 * (c.x - p.x), p.y + 2.0 / 3.0 * (c.y - p.y), p.x, p.y);
            cur = p;
            break;
        }
        case ElementType::AddCurveToPoint:
            cairo_curve_to(cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x,
                           e.points[2].y);
            cur = e.points[2];
            break;
        case ElementType::CloseSubpath:
            cairo_close_path(cr);
            double x, y;
            cairo_get_current_point(cr, &x, &y);
            cur = {x, y};
            break;
        }
    }
}

bool CGPath::containsPoint(CGPoint p, bool evenOdd) const {
    if (elements_.empty()) return false;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    addToCairo(cr);
    cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    bool in = cairo_in_fill(cr, p.x, p.y);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return in;
}

// --- CGContext ---

struct CGContext::State {
    UIColor fill = UIColor::blackColor();
    UIColor stroke = UIColor::blackColor();
    CGFloat alpha = 1;
    CGBlendMode blend = CGBlendMode::Normal;
    CGSize shadowOffset;
    CGFloat shadowBlur = 0;
    std::optional<UIColor> shadowColor;
    // Clip to a mask image: surface in device pixels covering the whole context.
    std::shared_ptr<CGImage> mask;
    bool inLayer = false;
};

namespace {

cairo_operator_t operatorOf(CGBlendMode m) {
    switch (m) {
    case CGBlendMode::Normal: return CAIRO_OPERATOR_OVER;
    case CGBlendMode::Multiply: return CAIRO_OPERATOR_MULTIPLY;
    case CGBlendMode::Screen: return CAIRO_OPERATOR_SCREEN;
    case CGBlendMode::Overlay: return CAIRO_OPERATOR_OVERLAY;
    case CGBlendMode::Darken: return CAIRO_OPERATOR_DARKEN;
    case CGBlendMode::Lighten: return CAIRO_OPERATOR_LIGHTEN;
    case CGBlendMode::ColorDodge: return CAIRO_OPERATOR_COLOR_DODGE;
    case CGBlendMode::ColorBurn: return CAIRO_OPERATOR_COLOR_BURN;
    case CGBlendMode::SoftLight: return CAIRO_OPERATOR_SOFT_LIGHT;
    case CGBlendMode::HardLight: return CAIRO_OPERATOR_HARD_LIGHT;
    case CGBlendMode::Difference: return CAIRO_OPERATOR_DIFFERENCE;
    case CGBlendMode::Exclusion: return CAIRO_OPERATOR_EXCLUSION;
    case CGBlendMode::Hue: return CAIRO_OPERATOR_HSL_HUE;
    case CGBlendMode::Saturation: return CAIRO_OPERATOR_HSL_SATURATION;
    case CGBlendMode::Color: return CAIRO_OPERATOR_HSL_COLOR;
    case CGBlendMode::Luminosity: return CAIRO_OPERATOR_HSL_LUMINOSITY;
    case CGBlendMode::Clear: return CAIRO_OPERATOR_CLEAR;
    case CGBlendMode::Copy: return CAIRO_OPERATOR_SOURCE;
    case CGBlendMode::SourceIn: return CAIRO_OPERATOR_IN;
    case CGBlendMode::SourceOut: return CAIRO_OPERATOR_OUT;
    case CGBlendMode::SourceAtop: return CAIRO_OPERATOR_ATOP;
    case CGBlendMode::DestinationOver: return CAIRO_OPERATOR_DEST_OVER;
    case CGBlendMode::DestinationIn: return CAIRO_OPERATOR_DEST_IN;
    case CGBlendMode::DestinationOut: return CAIRO_OPERATOR_DEST_OUT;
    case CGBlendMode::DestinationAtop: return CAIRO_OPERATOR_DEST_ATOP;
    case CGBlendMode::XOR: return CAIRO_OPERATOR_XOR;
    case CGBlendMode::PlusDarker: return CAIRO_OPERATOR_SATURATE;
    case CGBlendMode::PlusLighter: return CAIRO_OPERATOR_ADD;
    }
    return CAIRO_OPERATOR_OVER;
}

// A transform Cairo accepts: finite and invertible. Anything else would put the whole context
// into an error state and silently stop every later drawing call.
bool usableTransform(const CGAffineTransform& t) {
    for (CGFloat v : {t.a, t.b, t.c, t.d, t.tx, t.ty})
        if (!std::isfinite(v)) return false;
    return t.a * t.d - t.b * t.c != 0;
}

bool finiteRect(const CGRect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

void setSourceColour(cairo_t* cr, const UIColor& c, CGFloat alpha) {
    if (c.isPattern() && c.patternImage() && c.patternImage()->CGImage()) {
        const auto& img = c.patternImage();
        cairo_pattern_t* pat = cairo_pattern_create_for_surface(img->CGImage()->surface());
        cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, img->scale(), img->scale());
        cairo_pattern_set_matrix(pat, &m);
        cairo_set_source(cr, pat);
        cairo_pattern_destroy(pat);
        return;
    }
    cairo_set_source_rgba(cr, std::clamp(c.red(), 0.0, 1.0), std::clamp(c.green(), 0.0, 1.0),
                          std::clamp(c.blue(), 0.0, 1.0), c.alpha() * alpha);
}

// Keeps of `target` only what `mask` covers: every pixel is scaled by the mask's alpha there.
void keepInsideMask(cairo_surface_t* target, cairo_surface_t* mask) {
    cairo_t* c = cairo_create(target);
    cairo_set_operator(c, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_surface(c, mask, 0, 0);
    cairo_paint(c);
    cairo_destroy(c);
}

}  // namespace

CGContext::CGContext(std::shared_ptr<CGImage> image, CGFloat scale)
    : image_(std::move(image)), scale_(scale > 0 ? scale : 1), state_(std::make_unique<State>()) {
    if (!image_) {
        // Drawing into nothing must not crash the caller: a one-pixel scratch bitmap takes it.
        GraphicsLog::error("drawing context made without a bitmap");
        image_ = CGImage::create(1, 1);
    }
    resampled_images::beginDrawingInto(*image_);
    cr_ = cairo_create(image_->surface());
    cairo_scale(cr_, scale_, scale_);
    cairo_set_line_width(cr_, 1);
    cairo_set_miter_limit(cr_, 10);
}

CGContext::~CGContext() {
    if (cr_) cairo_destroy(cr_);
    resampled_images::endDrawingInto(*image_);
}

CGSize CGContext::size() const { return CGSizeMake(image_->width() / scale_, image_->height() / scale_); }

void CGContext::saveGState() {
    cairo_save(cr_);
    states_.push_back(*state_);
}

void CGContext::restoreGState() {
    if (states_.empty()) {
        GraphicsLog::warning("restoreGState without a matching saveGState");
        return;
    }
    cairo_restore(cr_);
    *state_ = states_.back();
    states_.pop_back();
}

void CGContext::translateCTM(CGFloat tx, CGFloat ty) {
    if (std::isfinite(tx) && std::isfinite(ty)) cairo_translate(cr_, tx, ty);
}
void CGContext::scaleCTM(CGFloat sx, CGFloat sy) {
    if (!usableTransform(CGAffineTransformMakeScale(sx, sy))) return;
    cairo_scale(cr_, sx, sy);
}
void CGContext::rotateCTM(CGFloat angle) {
    if (std::isfinite(angle)) cairo_rotate(cr_, angle);
}
void CGContext::concatCTM(const CGAffineTransform& t) {
    if (!usableTransform(t)) return;
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(cr_, &m);
}

CGAffineTransform CGContext::getCTM() const {
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    return {m.xx / scale_, m.yx / scale_, m.xy / scale_, m.yy / scale_, m.x0 / scale_, m.y0 / scale_};
}

void CGContext::setFillColor(const UIColor& c) { state_->fill = c; }
void CGContext::setStrokeColor(const UIColor& c) { state_->stroke = c; }
void CGContext::setRGBFillColor(CGFloat r, CGFloat g, CGFloat b, CGFloat a) { state_->fill = UIColor::colorWithRed(r, g, b, a); }
void CGContext::setRGBStrokeColor(CGFloat r, CGFloat g, CGFloat b, CGFloat a) {
    state_->stroke = UIColor::colorWithRed(r, g, b, a);
}
void CGContext::setGrayFillColor(CGFloat w, CGFloat a) { state_->fill = UIColor::colorWithWhite(w, a); }
void CGContext::setGrayStrokeColor(CGFloat w, CGFloat a) { state_->stroke = UIColor::colorWithWhite(w, a); }
void CGContext::setLineWidth(CGFloat w) { cairo_set_line_width(cr_, std::max(0.0, w)); }
void CGContext::setLineCap(CGLineCap cap) {
    cairo_set_line_cap(cr_, cap == CGLineCap::Round    ? CAIRO_LINE_CAP_ROUND
                            : cap == CGLineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                       : CAIRO_LINE_CAP_BUTT);
}
void CGContext::setLineJoin(CGLineJoin join) {
    cairo_set_line_join(cr_, join == CGLineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                             : join == CGLineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                         : CAIRO_LINE_JOIN_MITER);
}
void CGContext::setMiterLimit(CGFloat limit) { cairo_set_miter_limit(cr_, limit); }
void CGContext::setLineDash(CGFloat phase, const std::vector<CGFloat>& lengths) {
    bool allZero = std::all_of(lengths.begin(), lengths.end(), [](CGFloat v) { return v <= 0; });
    if (lengths.empty() || allZero) {
        cairo_set_dash(cr_, nullptr, 0, 0);
        return;
    }
    cairo_set_dash(cr_, lengths.data(), static_cast<int>(lengths.size()), phase);
}
void CGContext::setAlpha(CGFloat alpha) { state_->alpha = std::clamp(alpha, 0.0, 1.0); }
void CGContext::setBlendMode(CGBlendMode mode) { state_->blend = mode; }
void CGContext::setShouldAntialias(bool aa) { cairo_set_antialias(cr_, aa ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE); }
void CGContext::setShadow(CGSize offset, CGFloat blur, const std::optional<UIColor>& colour) {
    state_->shadowOffset = offset;
    state_->shadowBlur = std::max(0.0, blur);
    state_->shadowColor = colour && colour->alpha() > 0 ? colour : std::nullopt;
}

void CGContext::beginPath() { path_.removeAll(); }
void CGContext::moveToPoint(CGFloat x, CGFloat y) { path_.moveToPoint({x, y}); }
void CGContext::addLineToPoint(CGFloat x, CGFloat y) { path_.addLineToPoint({x, y}); }
void CGContext::addLines(const std::vector<CGPoint>& pts) {
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i == 0) path_.moveToPoint(pts[i]);
        else path_.addLineToPoint(pts[i]);
    }
}
void CGContext::addArc(CGFloat x, CGFloat y, CGFloat r, CGFloat a1, CGFloat a2, int clockwise) {
    path_.addArc({x, y}, r, a1, a2, clockwise != 0);
}
void CGContext::addArcToPoint(CGFloat x1, CGFloat y1, CGFloat x2, CGFloat y2, CGFloat r) {
    path_.addArcToPoint({x1, y1}, {x2, y2}, r);
}
void CGContext::addQuadCurveToPoint(CGFloat cpx, CGFloat cpy, CGFloat x, CGFloat y) {
    path_.addQuadCurveToPoint({cpx, cpy}, {x, y});
}
void CGContext::addCurveToPoint(CGFloat a, CGFloat b, CGFloat c, CGFloat d, CGFloat x, CGFloat y) {
    path_.addCurveToPoint({a, b}, {c, d}, {x, y});
}
void CGContext::addRect(CGRect r) { path_.addRect(r); }
void CGContext::addRects(const std::vector<CGRect>& rs) {
    for (auto& r : rs) path_.addRect(r);
}
void CGContext::addEllipseInRect(CGRect r) { path_.addEllipseInRect(r); }
void CGContext::addPath(const CGPath& p) { path_.addPath(p); }
void CGContext::closePath() { path_.closeSubpath(); }
bool CGContext::isPathEmpty() const { return path_.isEmpty(); }
CGPoint CGContext::getPathCurrentPoint() const { return path_.currentPoint().value_or(CGPointZero); }
CGRect CGContext::getPathBoundingBox() const { return path_.boundingBox(); }
bool CGContext::pathContainsPoint(CGPoint p, CGPathDrawingMode mode) const {
    return path_.containsPoint(p, mode == CGPathDrawingMode::EOFill || mode == CGPathDrawingMode::EOFillStroke);
}

void CGContext::applySource(bool fill) { setSourceColour(cr_, fill ? state_->fill : state_->stroke, state_->alpha); }

namespace {

// The part of a flattened group that holds painted pixels, grown by `margin` on every side
// (within the canvas), copied out with its top-left corner in device pixels; no image when
// nothing was painted.
std::pair<CGPoint, std::shared_ptr<CGImage>> shadowSource(const CGImage& layer, int margin) {
    int w = layer.width(), h = layer.height();
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    const std::uint8_t* data = layer.data();
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * layer.bytesPerRow());
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = y;
        }
    }
    if (x1 < 0) return {{0, 0}, nullptr};
    x0 = std::max(0, x0 - margin);
    y0 = std::max(0, y0 - margin);
    x1 = std::min(w - 1, x1 + margin);
    y1 = std::min(h - 1, y1 + margin);
    auto part = CGImage::create(x1 - x0 + 1, y1 - y0 + 1);
    if (!part) return {{0, 0}, nullptr};
    for (int y = y0; y <= y1; ++y)
        std::memcpy(part->data() + static_cast<size_t>(y - y0) * part->bytesPerRow(),
                    data + static_cast<size_t>(y) * layer.bytesPerRow() + static_cast<size_t>(x0) * 4,
                    static_cast<size_t>(part->width()) * 4);
    part->markDirty();
    return {{CGFloat(x0), CGFloat(y0)}, part};
}

}  // namespace

// Paints with the state's blend mode; shadows and masks go through a group so that they apply
// to the painted shape as a whole.
void CGContext::paintWithShadow(const std::function<void()>& paint) {
    cairo_set_operator(cr_, operatorOf(state_->blend));
    bool shadow = state_->shadowColor.has_value();
    if (!shadow && !state_->mask) {
        paint();
        return;
    }
    cairo_push_group(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    paint();
    cairo_pattern_t* group = cairo_pop_group(cr_);
    // Flatten the group to a full-size bitmap in device pixels.
    auto layer = CGImage::create(image_->width(), image_->height());
    if (!layer) {
        cairo_pattern_destroy(group);
        return;
    }
    {
        cairo_t* lc = cairo_create(layer->surface());
        cairo_matrix_t m;
        cairo_get_matrix(cr_, &m);
        cairo_set_matrix(lc, &m);
        cairo_set_source(lc, group);
        cairo_paint(lc);
        cairo_destroy(lc);
    }
    cairo_pattern_destroy(group);
    if (state_->mask) keepInsideMask(layer->surface(), state_->mask->surface());
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    cairo_set_operator(cr_, operatorOf(state_->blend));
    if (shadow) {
        int box = static_cast<int>(std::lround(state_->shadowBlur * scale_ / 2));
        if (box > 0) box = box | 1;
        // Only the painted pixels and the margin the three box passes spread them over are
        // blurred: beyond it the group is transparent, so the result is the same as blurring the
        // whole canvas, at the cost of the shape instead of the screen.
        auto [origin, alphaOnly] = shadowSource(*layer, box > 0 ? 3 * (box / 2) + 1 : 0);
        if (box > 0 && alphaOnly) {
            auto tmp = CGImage::create(alphaOnly->width(), alphaOnly->height());
            ImageOps::boxConvolve(*alphaOnly, *tmp, box);
            ImageOps::boxConvolve(*tmp, *alphaOnly, box);
            ImageOps::boxConvolve(*alphaOnly, *tmp, box);
            alphaOnly = tmp;
        }
        if (alphaOnly) {
            setSourceColour(cr_, *state_->shadowColor, 1);
            cairo_mask_surface(cr_, alphaOnly->surface(), origin.x + state_->shadowOffset.width * scale_,
                               origin.y + state_->shadowOffset.height * scale_);
        }
    }
    cairo_set_source_surface(cr_, layer->surface(), 0, 0);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void CGContext::drawPath(CGPathDrawingMode mode) {
    bool doFill = mode != CGPathDrawingMode::Stroke;
    bool doStroke = mode == CGPathDrawingMode::Stroke || mode == CGPathDrawingMode::FillStroke ||
                    mode == CGPathDrawingMode::EOFillStroke;
    bool eo = mode == CGPathDrawingMode::EOFill || mode == CGPathDrawingMode::EOFillStroke;
    if (path_.isEmpty()) return;
    paintWithShadow([&] {
        cairo_new_path(cr_);
        path_.addToCairo(cr_);
        if (doFill) {
            cairo_set_fill_rule(cr_, eo ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
            applySource(true);
            if (doStroke) cairo_fill_preserve(cr_);
            else cairo_fill(cr_);
        }
        if (doStroke) {
            applySource(false);
            cairo_stroke(cr_);
        }
    });
    cairo_new_path(cr_);
    path_.removeAll();
}

void CGContext::fillPath() { drawPath(CGPathDrawingMode::Fill); }
void CGContext::eoFillPath() { drawPath(CGPathDrawingMode::EOFill); }
void CGContext::strokePath() { drawPath(CGPathDrawingMode::Stroke); }

void CGContext::drawShape(const std::function<void(CGPath&)>& build, CGPathDrawingMode mode) {
    CGPath saved = path_;
    path_.removeAll();
    build(path_);
    drawPath(mode);
    path_ = saved;
}

void CGContext::fillRect(CGRect rect) {
    drawShape([&](CGPath& p) { p.addRect(rect); }, CGPathDrawingMode::Fill);
}

void CGContext::fillRects(const std::vector<CGRect>& rects) {
    drawShape([&](CGPath& p) { for (auto& r : rects) p.addRect(r); }, CGPathDrawingMode::Fill);
}

void CGContext::strokeRect(CGRect rect) {
    drawShape([&](CGPath& p) { p.addRect(rect); }, CGPathDrawingMode::Stroke);
}

void CGContext::strokeRectWithWidth(CGRect rect, CGFloat width) {
    cairo_save(cr_);
    setLineWidth(width);
    strokeRect(rect);
    cairo_restore(cr_);
}

void CGContext::clearRect(CGRect rect) {
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr_, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void CGContext::fillEllipseInRect(CGRect rect) {
    drawShape([&](CGPath& p) { p.addEllipseInRect(rect); }, CGPathDrawingMode::Fill);
}

void CGContext::strokeEllipseInRect(CGRect rect) {
    drawShape([&](CGPath& p) { p.addEllipseInRect(rect); }, CGPathDrawingMode::Stroke);
}

void CGContext::strokeLineSegments(const std::vector<CGPoint>& pts) {
    drawShape(
        [&](CGPath& p) {
            for (size_t i = 0; i + 1 < pts.size(); i += 2) {
                p.moveToPoint(pts[i]);
                p.addLineToPoint(pts[i + 1]);
            }
        },
        CGPathDrawingMode::Stroke);
}

void CGContext::clip() {
    cairo_new_path(cr_);
    path_.addToCairo(cr_);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr_);
    path_.removeAll();
}

void CGContext::eoClip() {
    cairo_new_path(cr_);
    path_.addToCairo(cr_);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr_);
    path_.removeAll();
}

void CGContext::clipToRect(CGRect rect) {
    cairo_new_path(cr_);
    cairo_rectangle(cr_, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_clip(cr_);
}

void CGContext::clipToMask(CGRect rect, const UIImage& mask) {
    if (!mask.CGImage()) return;
    auto m = CGImage::create(image_->width(), image_->height());
    if (!m) return;
    cairo_t* mc = cairo_create(m->surface());
    cairo_matrix_t cm;
    cairo_get_matrix(cr_, &cm);
    cairo_set_matrix(mc, &cm);
    const auto& src = *mask.CGImage();
    cairo_translate(mc, rect.origin.x, rect.origin.y);
    cairo_scale(mc, rect.size.width / src.width(), rect.size.height / src.height());
    cairo_set_source_surface(mc, src.surface(), 0, 0);
    cairo_paint(mc);
    cairo_destroy(mc);
    // Masks intersect.
    if (state_->mask) keepInsideMask(m->surface(), state_->mask->surface());
    state_->mask = m;
    clipToRect(rect);
}

CGRect CGContext::getClipBoundingBox() const {
    double x1, y1, x2, y2;
    cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
    return CGRectMake(x1, y1, x2 - x1, y2 - y1);
}

namespace {

// Paints `image`, placed by `place` (bitmap pixels to user space), with its edge pixels
// extended up to the edges of its own rectangle and a filter that averages when shrinking.
void paintPlacedBitmap(cairo_t* cr, const CGImage& image, const std::function<void(cairo_t*)>& place, double alpha) {
    cairo_save(cr);
    place(cr);
    cairo_set_source_surface(cr, image.surface(), 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_rectangle(cr, 0, 0, image.width(), image.height());
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// Beyond this many pixels a resampled copy is not kept.
constexpr long long kMaxResampledPixels = 1LL << 22;

// Resampling a bitmap to another size is the costly part of drawing it (the shrinking filter
// averages many source pixels for each one drawn). A bitmap drawn upright at the same size
// and the same fraction of a pixel as last time reuses its copy resampled then: the copy holds
// exactly the pixels the filter produced, on the device's pixel grid, so painting it 1:1 at a
// whole-pixel offset gives the picture the filter would. Only for plain source-over painting,
// which treats the copy's coverage at partial edge pixels the same way.
bool paintResampled(cairo_t* cr, const CGImage& image, const std::function<void(cairo_t*)>& place, double alpha) {
    if (cairo_get_operator(cr) != CAIRO_OPERATOR_OVER) return false;
    cairo_matrix_t user;
    cairo_get_matrix(cr, &user);
    cairo_save(cr);
    place(cr);
    cairo_matrix_t device;
    cairo_get_matrix(cr, &device);
    cairo_restore(cr);
    if (device.xy != 0 || device.yx != 0 || !(device.xx > 0) || !(device.yy > 0)) return false;
    if (device.xx == 1 && device.yy == 1) return false;   // drawn pixel for pixel already
    const double x0 = device.x0, y0 = device.y0;
    const double x1 = x0 + device.xx * image.width(), y1 = y0 + device.yy * image.height();
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return false;
    const double left = std::floor(x0), top = std::floor(y0);
    const double w = std::ceil(x1) - left, h = std::ceil(y1) - top;
    if (w < 1 || h < 1 || w * h > double(kMaxResampledPixels)) return false;
    const resampled_images::Key key{device.xx, device.yy, x0 - left, y0 - top, int(w), int(h)};
    auto copy = resampled_images::find(image, key);
    if (!copy) {
        if (!resampled_images::mayKeep(image)) return false;
        copy = CGImage::create(int(w), int(h));
        if (!copy) return false;
        cairo_t* c = cairo_create(copy->surface());
        cairo_matrix_t shifted = user;
        shifted.x0 -= left;
        shifted.y0 -= top;
        cairo_set_matrix(c, &shifted);
        paintPlacedBitmap(c, image, place, 1);
        cairo_destroy(c);
        resampled_images::keep(image, key, copy);
    }
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, left, top, w, h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, copy->surface(), left, top);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    return true;
}

// Paints a bitmap placed by `place` (bitmap pixels to user space).
void paintBitmap(cairo_t* cr, const CGImage& image, const std::function<void(cairo_t*)>& place, double alpha) {
    if (!paintResampled(cr, image, place, alpha)) paintPlacedBitmap(cr, image, place, alpha);
}

}  // namespace

void CGContext::drawImage(CGRect rect, const CGImage& image) {
    if (rect.size.width == 0 || rect.size.height == 0 || !finiteRect(rect)) return;
    paintWithShadow([&] {
        paintBitmap(cr_, image, [&](cairo_t* cr) {
            cairo_translate(cr, rect.origin.x, rect.origin.y);
            cairo_scale(cr, rect.size.width / image.width(), rect.size.height / image.height());
        }, state_->alpha);
    });
}

void CGContext::drawImage(const CGImage& image, const CGAffineTransform& t) {
    if (!usableTransform(t)) return;
    paintWithShadow([&] {
        paintBitmap(cr_, image, [&](cairo_t* cr) {
            cairo_matrix_t m;
            cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
            cairo_transform(cr, &m);
        }, state_->alpha);
    });
}

void CGContext::drawTiledImage(CGRect rect, const CGImage& image, CGSize tile) {
    if (!(tile.width > 0 && tile.height > 0) || !std::isfinite(tile.width) || !std::isfinite(tile.height) ||
        !finiteRect(rect))
        return;
    paintWithShadow([&] {
        cairo_save(cr_);
        cairo_pattern_t* pat = cairo_pattern_create_for_surface(image.surface());
        cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, image.width() / tile.width, image.height() / tile.height);
        cairo_pattern_set_matrix(pat, &m);
        cairo_set_source(cr_, pat);
        cairo_pattern_destroy(pat);
        cairo_rectangle(cr_, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
        cairo_clip(cr_);
        cairo_paint_with_alpha(cr_, state_->alpha);
        cairo_restore(cr_);
    });
}

namespace {
void addStops(cairo_pattern_t* pat, const CGGradient& g, CGFloat alpha) {
    size_t n = g.colors.size();
    for (size_t i = 0; i < n; ++i) {
        CGFloat loc = i < g.locations.size() ? g.locations[i] : (n > 1 ? static_cast<CGFloat>(i) / (n - 1) : 0);
        const UIColor& c = g.colors[i];
        cairo_pattern_add_color_stop_rgba(pat, loc, std::clamp(c.red(), 0.0, 1.0), std::clamp(c.green(), 0.0, 1.0),
                                          std::clamp(c.blue(), 0.0, 1.0), c.alpha() * alpha);
    }
}
}  // namespace

// Cairo extends a gradient on both sides or on none: either option extends both.
void CGContext::drawLinearGradient(const CGGradient& g, CGPoint start, CGPoint end, unsigned options) {
    if (g.colors.empty()) return;
    paintWithShadow([&] {
        cairo_pattern_t* pat = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
        addStops(pat, g, state_->alpha);
        cairo_pattern_set_extend(pat, options ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
        cairo_set_source(cr_, pat);
        cairo_paint(cr_);
        cairo_pattern_destroy(pat);
    });
}

void CGContext::drawRadialGradient(const CGGradient& g, CGPoint c0, CGFloat r0, CGPoint c1, CGFloat r1,
                                   unsigned options) {
    if (g.colors.empty()) return;
    paintWithShadow([&] {
        cairo_pattern_t* pat = cairo_pattern_create_radial(c0.x, c0.y, r0, c1.x, c1.y, r1);
        addStops(pat, g, state_->alpha);
        cairo_pattern_set_extend(pat, options ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
        cairo_set_source(cr_, pat);
        cairo_paint(cr_);
        cairo_pattern_destroy(pat);
    });
}

void CGContext::beginTransparencyLayer() {
    saveGState();
    state_->inLayer = true;
    cairo_push_group(cr_);
}

void CGContext::endTransparencyLayer() {
    if (states_.empty() || !state_->inLayer) {
        GraphicsLog::warning("endTransparencyLayer without a matching beginTransparencyLayer");
        return;
    }
    cairo_pattern_t* group = cairo_pop_group(cr_);
    restoreGState();
    paintWithShadow([&] {
        cairo_set_source(cr_, group);
        cairo_paint_with_alpha(cr_, state_->alpha);
    });
    cairo_pattern_destroy(group);
}

// --- current context and image contexts ---

namespace {
struct ContextEntry {
    CGContextRef context;
    bool imageContext = false;
};
thread_local std::vector<ContextEntry> contextStack;

std::mutex screenMutex;
CGFloat mainScreenScale = 2;
CGSize mainScreenSize{375, 667};
}  // namespace

CGContextRef UIGraphicsGetCurrentContext() {
    if (contextStack.empty()) return nullptr;
    return contextStack.back().context;
}

void UIGraphicsPushContext(const CGContextRef& context) { contextStack.push_back({context, false}); }

void UIGraphicsPopContext() {
    if (contextStack.empty() || contextStack.back().imageContext) {
        GraphicsLog::warning("UIGraphicsPopContext without a pushed context");
        return;
    }
    contextStack.pop_back();
}

void UIGraphicsBeginImageContext(CGSize size) { UIGraphicsBeginImageContextWithOptions(size, false, 1); }

void UIGraphicsBeginImageContextWithOptions(CGSize size, bool opaque, CGFloat scale) {
    if (scale <= 0) scale = UIGraphicsMainScreenScale();
    CGFloat w = std::ceil(size.width * scale - 1e-9), h = std::ceil(size.height * scale - 1e-9);
    std::shared_ptr<CGImage> bitmap;
    if (std::isfinite(w) && std::isfinite(h) && w >= 1 && h >= 1 && w < 1e5 && h < 1e5)
        bitmap = CGImage::create(static_cast<int>(w), static_cast<int>(h));
    if (!bitmap) {
        // The platform refuses such a context; an empty entry keeps Begin/End balanced.
        GraphicsLog::error("UIGraphicsBeginImageContext() failed to allocate a context: invalid size " +
                           std::to_string(size.width) + " x " + std::to_string(size.height));
        contextStack.push_back({nullptr, true});
        return;
    }
    auto ctx = std::make_shared<CGContext>(bitmap, scale);
    if (opaque) {
        cairo_t* cr = ctx->cairo();
        cairo_save(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    contextStack.push_back({ctx, true});
}

std::shared_ptr<UIImage> UIGraphicsGetImageFromCurrentImageContext() {
    if (contextStack.empty() || !contextStack.back().imageContext || !contextStack.back().context) return nullptr;
    const auto& ctx = contextStack.back().context;
    auto copy = ctx->image()->copy();
    if (!copy) return nullptr;
    return UIImage::imageWithCGImage(copy, ctx->scale());
}

void UIGraphicsEndImageContext() {
    if (contextStack.empty() || !contextStack.back().imageContext) {
        GraphicsLog::warning("UIGraphicsEndImageContext without an image context");
        return;
    }
    contextStack.pop_back();
}

CGFloat UIGraphicsMainScreenScale() {
    std::lock_guard<std::mutex> lock(screenMutex);
    return mainScreenScale;
}
void UIGraphicsSetMainScreenScale(CGFloat scale) {
    if (scale <= 0) return;
    {
        std::lock_guard<std::mutex> lock(screenMutex);
        mainScreenScale = scale;
    }
    // Bundle images are picked for the screen's scale.
    NSBundle::setPreferredScale(static_cast<int>(std::lround(scale)));
}
CGSize UIGraphicsMainScreenSize() {
    std::lock_guard<std::mutex> lock(screenMutex);
    return mainScreenSize;
}
void UIGraphicsSetMainScreenSize(CGSize size) {
    std::lock_guard<std::mutex> lock(screenMutex);
    mainScreenSize = size;
}

void UIRectFill(CGRect rect) {
    if (auto ctx = UIGraphicsGetCurrentContext()) ctx->fillRect(rect);
}

void UIRectFillUsingBlendMode(CGRect rect, CGBlendMode mode) {
    auto ctx = UIGraphicsGetCurrentContext();
    if (!ctx) return;
    ctx->saveGState();
    ctx->setBlendMode(mode);
    ctx->fillRect(rect);
    ctx->restoreGState();
}

void UIRectFrame(CGRect rect) {
    auto ctx = UIGraphicsGetCurrentContext();
    if (!ctx) return;
    // The frame lies inside the rect, one point wide.
    ctx->saveGState();
    ctx->setLineWidth(1);
    ctx->strokeRect(CGRectInset(rect, 0.5, 0.5));
    ctx->restoreGState();
}

namespace UIColorDrawing {
void set(const UIColor& c) {
    setFill(c);
    setStroke(c);
}
void setFill(const UIColor& c) {
    if (auto ctx = UIGraphicsGetCurrentContext()) ctx->setFillColor(c);
}
void setStroke(const UIColor& c) {
    if (auto ctx = UIGraphicsGetCurrentContext()) ctx->setStrokeColor(c);
}
}  // namespace UIColorDrawing

// --- UIBezierPath ---

UIBezierPath::Ptr UIBezierPath::bezierPath() { return std::make_shared<UIBezierPath>(); }

UIBezierPath::Ptr UIBezierPath::bezierPathWithRect(CGRect rect) {
    auto p = bezierPath();
    p->path_.addRect(rect);
    return p;
}

UIBezierPath::Ptr UIBezierPath::bezierPathWithOvalInRect(CGRect rect) {
    auto p = bezierPath();
    p->path_.addEllipseInRect(rect);
    return p;
}

UIBezierPath::Ptr UIBezierPath::bezierPathWithRoundedRect(CGRect rect, CGFloat radius) {
    auto p = bezierPath();
    p->path_.addRoundedRect(rect, radius, radius);
    return p;
}

UIBezierPath::Ptr UIBezierPath::bezierPathWithRoundedRect(CGRect rect, unsigned corners, CGSize radii) {
    auto p = bezierPath();
    CGRect r = CGRectStandardize(rect);
    CGFloat rx = std::clamp(radii.width, 0.0, r.size.width / 2), ry = std::clamp(radii.height, 0.0, r.size.height / 2);
    CGFloat x0 = r.origin.x, y0 = r.origin.y, x1 = x0 + r.size.width, y1 = y0 + r.size.height;
    auto& path = p->path_;
    auto corner = [&](bool on, CGPoint c, CGFloat a1, CGFloat a2, CGPoint sharp) {
        if (on && rx > 0 && ry > 0) {
            // An elliptical quarter: a circle arc scaled.
            ::CGPath arc;
            arc.addArc({0, 0}, 1, a1, a2, false);
            CGAffineTransform t = CGAffineTransformConcat(CGAffineTransformMakeScale(rx, ry),
                                                          CGAffineTransformMakeTranslation(c.x, c.y));
            arc.applyTransform(t);
            for (auto& e : arc.elements()) {
                if (e.type == ::CGPath::ElementType::MoveToPoint) {
                    if (path.isEmpty()) path.moveToPoint(e.points[0]);
                    else path.addLineToPoint(e.points[0]);
                } else if (e.type == ::CGPath::ElementType::AddCurveToPoint) {
                    path.addCurveToPoint(e.points[0], e.points[1], e.points[2]);
                }
            }
        } else {
            if (path.isEmpty()) path.moveToPoint(sharp);
            else path.addLineToPoint(sharp);
        }
    };
    corner(corners & UIRectCornerTopLeft, {x0 + rx, y0 + ry}, kPi, 1.5 * kPi, {x0, y0});
    corner(corners & UIRectCornerTopRight, {x1 - rx, y0 + ry}, 1.5 * kPi, 2 * kPi, {x1, y0});
    corner(corners & UIRectCornerBottomRight, {x1 - rx, y1 - ry}, 0, 0.5 * kPi, {x1, y1});
    corner(corners & UIRectCornerBottomLeft, {x0 + rx, y1 - ry}, 0.5 * kPi, kPi, {x0, y1});
    path.closeSubpath();
    return p;
}

UIBezierPath::Ptr UIBezierPath::bezierPathWithArcCenter(CGPoint center, CGFloat radius, CGFloat start, CGFloat end,
                                                        bool clockwise) {
    auto p = bezierPath();
    p->addArcWithCenter(center, radius, start, end, clockwise);
    return p;
}

UIBezierPath::Ptr UIBezierPath::bezierPathWithCGPath(const ::CGPath& path) {
    auto p = bezierPath();
    p->path_ = path;
    return p;
}

void UIBezierPath::moveToPoint(CGPoint p) { path_.moveToPoint(p); }
void UIBezierPath::addLineToPoint(CGPoint p) { path_.addLineToPoint(p); }
void UIBezierPath::addArcWithCenter(CGPoint c, CGFloat r, CGFloat a1, CGFloat a2, bool clockwise) {
    // A clockwise arc on screen sweeps with growing angles in y-down space.
    path_.addArc(c, r, a1, a2, !clockwise);
}
void UIBezierPath::addQuadCurveToPoint(CGPoint end, CGPoint control) { path_.addQuadCurveToPoint(control, end); }
void UIBezierPath::addCurveToPoint(CGPoint end, CGPoint c1, CGPoint c2) { path_.addCurveToPoint(c1, c2, end); }
void UIBezierPath::closePath() { path_.closeSubpath(); }
void UIBezierPath::removeAllPoints() { path_.removeAll(); }
void UIBezierPath::appendPath(const UIBezierPath& other) { path_.addPath(other.path_); }
void UIBezierPath::applyTransform(const CGAffineTransform& t) { path_.applyTransform(t); }
CGRect UIBezierPath::bounds() const { return path_.isEmpty() ? CGRectZero : path_.boundingBox(); }
CGPoint UIBezierPath::currentPoint() const { return path_.currentPoint().value_or(CGPointZero); }
bool UIBezierPath::containsPoint(CGPoint p) const { return path_.containsPoint(p, usesEvenOddFillRule); }

void UIBezierPath::setLineDash(const std::vector<CGFloat>& pattern, CGFloat phase) {
    dash_ = pattern;
    dashPhase_ = phase;
}

void UIBezierPath::applyStrokeStyle(CGContext& ctx) const {
    ctx.setLineWidth(lineWidth);
    ctx.setLineCap(lineCapStyle);
    ctx.setLineJoin(lineJoinStyle);
    ctx.setMiterLimit(miterLimit);
    ctx.setLineDash(dashPhase_, dash_);
}

void UIBezierPath::fill() const { fillWithBlendMode(CGBlendMode::Normal, 1); }

void UIBezierPath::fillWithBlendMode(CGBlendMode mode, CGFloat alpha) const {
    auto ctx = UIGraphicsGetCurrentContext();
    if (!ctx) return;
    ctx->saveGState();
    ctx->setBlendMode(mode);
    ctx->setAlpha(alpha);
    ctx->beginPath();
    ctx->addPath(path_);
    if (usesEvenOddFillRule) ctx->eoFillPath();
    else ctx->fillPath();
    ctx->restoreGState();
}

void UIBezierPath::stroke() const { strokeWithBlendMode(CGBlendMode::Normal, 1); }

void UIBezierPath::strokeWithBlendMode(CGBlendMode mode, CGFloat alpha) const {
    auto ctx = UIGraphicsGetCurrentContext();
    if (!ctx) return;
    ctx->saveGState();
    ctx->setBlendMode(mode);
    ctx->setAlpha(alpha);
    applyStrokeStyle(*ctx);
    ctx->beginPath();
    ctx->addPath(path_);
    ctx->strokePath();
    ctx->restoreGState();
}

void UIBezierPath::addClip() const {
    auto ctx = UIGraphicsGetCurrentContext();
    if (!ctx) return;
    ctx->beginPath();
    ctx->addPath(path_);
    if (usesEvenOddFillRule) ctx->eoClip();
    else ctx->clip();
}
