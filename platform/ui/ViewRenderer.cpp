#include "platform/ui/ViewRenderer.h"

#include "platform/graphics/CGContext.h"
#include "platform/graphics/PNGEncoding.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/FileIO.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWindow.h"

#include <cairo.h>
#include <iostream>

namespace ViewRenderer {

namespace {

void addBoundsPath(CGContext& ctx, CGRect b, CGFloat radius) {
    ctx.beginPath();
    if (radius > 0) ctx.addPath(UIBezierPath::bezierPathWithRoundedRect(b, radius)->CGPath());
    else ctx.addRect(b);
}

void drawLayerTree(CALayer& layer, CGContext& ctx) {
    if (layer.isHidden() || layer.opacity() < 0.01) return;
    ctx.saveGState();
    CGRect f = layer.frame();
    CGRect b = layer.bounds();
    ctx.translateCTM(f.origin.x, f.origin.y);
    ctx.translateCTM(-b.origin.x, -b.origin.y);
    if (layer.opacity() < 1) {
        ctx.setAlpha(layer.opacity());
        ctx.beginTransparencyLayer();
    }
    if (auto bg = layer.backgroundColor()) {
        addBoundsPath(ctx, b, layer.cornerRadius);
        ctx.setFillColor(*bg);
        ctx.fillPath();
    }
    if (layer.masksToBounds()) {
        addBoundsPath(ctx, b, layer.cornerRadius);
        ctx.clip();
    }
    if (layer.contents && !layer.contents->isBlank()) layer.contents->drawInRect(b);
    layer.drawInContext(ctx);
    for (auto& sub : layer.sublayers()) drawLayerTree(*sub, ctx);
    if (layer.borderWidth > 0 && layer.borderColor) {
        CGFloat w = layer.borderWidth;
        addBoundsPath(ctx, CGRectInset(b, w / 2, w / 2), std::max<CGFloat>(0, layer.cornerRadius - w / 2));
        ctx.setStrokeColor(*layer.borderColor);
        ctx.setLineWidth(w);
        ctx.strokePath();
    }
    if (layer.opacity() < 1) ctx.endTransparencyLayer();
    ctx.restoreGState();
}

// Opacity of a layer at a media time, from its "opacity" animations.
float mediaOpacity(const CALayer& layer, double t) {
    float opacity = layer.opacity();
    for (const auto& key : layer.animationKeys()) {
        auto basic = std::dynamic_pointer_cast<CABasicAnimation>(layer.animationForKey(key));
        if (!basic || basic->keyPath != "opacity") continue;
        const double begin = basic->beginTime < 1e-50 ? 0 : basic->beginTime;
        const double duration = basic->duration > 0 ? basic->duration : 0.25;
        const bool fillsForwards = basic->fillMode == kCAFillModeForwards || basic->fillMode == kCAFillModeBoth;
        const bool fillsBackwards = basic->fillMode == kCAFillModeBackwards || basic->fillMode == kCAFillModeBoth;
        CAValue value;
        if (t < begin) {
            if (fillsBackwards) value = basic->valueAtTime(0);
        } else if (t <= begin + duration) {
            value = basic->valueAtTime(t - begin);
        } else if (fillsForwards && !basic->removedOnCompletion) {
            value = basic->valueAtTime(duration);
        }
        if (auto* v = std::get_if<double>(&value)) opacity = static_cast<float>(*v);
    }
    return opacity;
}

// `layer` drawn into a parent of height `parentHeight`, both in upward coordinates.
void drawMediaLayer(CALayer& layer, CGContext& ctx, CGFloat parentHeight, double t) {
    const float opacity = mediaOpacity(layer, t);
    if (layer.isHidden() || opacity < 0.01) return;
    const CGRect f = layer.frame();
    const CGRect b = layer.bounds();
    ctx.saveGState();
    // The frame's lower-left origin becomes a top-left one.
    ctx.translateCTM(f.origin.x, parentHeight - f.origin.y - f.size.height);
    const CGAffineTransform turn = CATransform3DGetAffineTransform(layer.transform);
    if (!(turn == CGAffineTransformIdentity)) {
        // The same turn seen from the downward space: conjugated by the vertical flip, about the centre.
        const CGAffineTransform down{turn.a, -turn.b, -turn.c, turn.d, turn.tx, -turn.ty};
        ctx.translateCTM(f.size.width / 2, f.size.height / 2);
        ctx.concatCTM(down);
        ctx.translateCTM(-f.size.width / 2, -f.size.height / 2);
    }
    if (opacity < 1) {
        ctx.setAlpha(opacity);
        ctx.beginTransparencyLayer();
    }
    const CGRect local{{0, 0}, b.size};
    if (auto bg = layer.backgroundColor()) {
        addBoundsPath(ctx, local, layer.cornerRadius);
        ctx.setFillColor(*bg);
        ctx.fillPath();
    }
    if (layer.masksToBounds()) {
        addBoundsPath(ctx, local, layer.cornerRadius);
        ctx.clip();
    }
    if (layer.contents && !layer.contents->isBlank()) {
        // A bitmap's first row lies at the bottom of the upward space.
        ctx.saveGState();
        ctx.translateCTM(0, local.size.height);
        ctx.scaleCTM(1, -1);
        layer.contents->drawInRect(local);
        ctx.restoreGState();
    }
    layer.drawInContext(ctx);
    for (auto& sub : layer.sublayers()) drawMediaLayer(*sub, ctx, b.size.height, t);
    if (opacity < 1) ctx.endTransparencyLayer();
    ctx.restoreGState();
}

void drawSubtree(UIView& view, CGContext& ctx) {
    if (view.isHidden() || view.alpha() < 0.01) return;
    CALayer& layer = view.layer();
    if (layer.isHidden()) return;
    ctx.saveGState();
    // Into the view's bounds space: centre, transform about the anchor point, bounds origin.
    CGRect b = view.bounds();
    CGPoint anchor = layer.anchorPoint();
    ctx.translateCTM(view.center().x, view.center().y);
    CGAffineTransform t = view.transform();
    if (!CATransform3DIsIdentity(layer.transform)) t = CGAffineTransformConcat(CATransform3DGetAffineTransform(layer.transform), t);
    if (!CGAffineTransformIsIdentity(t)) ctx.concatCTM(t);
    ctx.translateCTM(-b.origin.x - anchor.x * b.size.width, -b.origin.y - anchor.y * b.size.height);
    drawViewContents(view, ctx);
    ctx.restoreGState();
}

}  // namespace

void drawViewContents(UIView& view, CGContext& ctx) {
    CALayer& layer = view.layer();
    CGRect b = view.bounds();
    // A view that draws its own content gets a backing store of its own, as a layer does: what
    // its drawRect clears or copies (a see-through hole) stays within the view, and what lies
    // beneath shows through it.
    bool ownStore = view.alpha() >= 1 && view.hasCustomDrawing();
    bool group = view.alpha() < 1 || ownStore;
    ctx.saveGState();
    if (layer.mask) {
        // Only what lies under the mask layer's opaque parts shows, background included.
        UIGraphicsBeginImageContextWithOptions(b.size, false, ctx.scale());
        if (auto mctx = UIGraphicsGetCurrentContext()) {
            mctx->translateCTM(-b.origin.x, -b.origin.y);
            drawLayerTree(*layer.mask, *mctx);
        }
        auto maskImage = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        if (maskImage) ctx.clipToMask(b, *maskImage);
    }
    if (group) {
        ctx.setAlpha(ownStore ? 1.0 : view.alpha());
        ctx.beginTransparencyLayer();
    }
    CGFloat radius = layer.cornerRadius;
    if (layer.shadowOpacity > 0 && (view.backgroundColor() || layer.shadowPath)) {
        // The shadow follows the background shape (or the layer's shadow path).
        ctx.saveGState();
        UIColor sc = layer.shadowColor.value_or(UIColor::blackColor());
        ctx.setShadow(layer.shadowOffset, layer.shadowRadius, sc.colorWithAlphaComponent(sc.alpha() * layer.shadowOpacity));
        if (layer.shadowPath) addBoundsPath(ctx, *layer.shadowPath, 0);
        else addBoundsPath(ctx, b, radius);
        ctx.setFillColor(view.backgroundColor().value_or(UIColor::whiteColor()));
        ctx.fillPath();
        ctx.restoreGState();
    }
    if (auto bg = view.backgroundColor(); bg && (bg->alpha() > 0 || bg->isPattern())) {
        addBoundsPath(ctx, b, radius);
        ctx.setFillColor(*bg);
        ctx.fillPath();
    }
    ctx.saveGState();
    if (view.clipsToBounds()) {
        addBoundsPath(ctx, b, radius);
        ctx.clip();
    }
    if (layer.contents && !layer.contents->isBlank()) layer.contents->drawInRect(b);
    ctx.saveGState();
    view.drawContent(ctx);
    ctx.restoreGState();
    ctx.saveGState();
    view.drawRect(ctx, b);
    ctx.restoreGState();
    view.clearNeedsDisplay();
    for (auto& sub : layer.sublayers()) drawLayerTree(*sub, ctx);
    for (auto& sub : view.subviews()) drawSubtree(*sub, ctx);
    ctx.restoreGState();
    if (layer.borderWidth > 0) {
        CGFloat w = layer.borderWidth;
        addBoundsPath(ctx, CGRectInset(b, w / 2, w / 2), std::max<CGFloat>(0, radius - w / 2));
        ctx.setStrokeColor(layer.borderColor.value_or(UIColor::blackColor()));
        ctx.setLineWidth(w);
        ctx.strokePath();
    }
    if (group) ctx.endTransparencyLayer();
    ctx.restoreGState();
}

std::shared_ptr<UIImage> renderImage(const std::shared_ptr<UIView>& view, CGFloat scale) {
    if (!view) return nullptr;
    view->layoutIfNeeded();
    CGSize size = view->bounds().size;
    if (size.width <= 0 || size.height <= 0) return nullptr;
    UIGraphicsBeginImageContextWithOptions(size, false, scale);
    auto ctx = UIGraphicsGetCurrentContext();
    if (!ctx) {
        UIGraphicsEndImageContext();
        return nullptr;
    }
    ctx->translateCTM(-view->bounds().origin.x, -view->bounds().origin.y);
    drawViewContents(*view, *ctx);
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

namespace {
void drawWindows(const std::vector<std::shared_ptr<UIWindow>>& windows, CGContext& ctx) {
    for (auto& w : windows) {
        if (!w->isVisibleWindow()) continue;
        ctx.saveGState();
        CGRect f = w->frame();
        ctx.translateCTM(f.origin.x - w->bounds().origin.x, f.origin.y - w->bounds().origin.y);
        drawViewContents(*w, ctx);
        ctx.restoreGState();
    }
}
}  // namespace

std::shared_ptr<UIImage> renderScreen(CGFloat scale) {
    CGSize size = UIScreen::mainScreen()->bounds().size;
    auto windows = UIApplication::sharedApplication().windows();
    for (auto& w : windows) if (w->isVisibleWindow()) w->layoutIfNeeded();
    UIGraphicsBeginImageContextWithOptions(size, false, scale);
    auto ctx = UIGraphicsGetCurrentContext();
    if (!ctx) {
        UIGraphicsEndImageContext();
        return nullptr;
    }
    drawWindows(windows, *ctx);
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

void drawScreen(CGContext& context) {
    auto windows = UIApplication::sharedApplication().windows();
    for (auto& w : windows) if (w->isVisibleWindow()) w->layoutIfNeeded();
    cairo_t* cr = context.cairo();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_restore(cr);
    UIGraphicsPushContext(std::shared_ptr<CGContext>(std::shared_ptr<CGContext>{}, &context));
    drawWindows(windows, context);
    UIGraphicsPopContext();
    context.image()->flush();
}

bool renderScreenPNG(const std::string& path, CGFloat scale) { return writePNG(renderScreen(scale), path); }

bool renderPNG(const std::shared_ptr<UIView>& view, const std::string& path, CGFloat scale) {
    return writePNG(renderImage(view, scale), path);
}

std::shared_ptr<UIImage> renderLayerAtMediaTime(const std::shared_ptr<CALayer>& root, double seconds, CGFloat scale) {
    if (!root) return nullptr;
    const CGSize size = root->bounds().size;
    UIGraphicsBeginImageContextWithOptions(size, false, scale);
    auto ctx = UIGraphicsGetCurrentContext();
    if (ctx) {
        const CGRect frame = root->frame();
        ctx->translateCTM(-frame.origin.x, frame.origin.y);
        drawMediaLayer(*root, *ctx, size.height, seconds);
    }
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

bool writePNG(const std::shared_ptr<UIImage>& image, const std::string& path) {
    if (!image) {
        std::cerr << "ViewRenderer: nothing to draw for " << path << " (no view or an empty size)\n";
        return false;
    }
    // A render is written for looking at: quick to write matters more than a small file.
    auto bytes = image->CGImage() ? ImageCodec::encodePNG(*image->CGImage(), PNGEncoding::Fast) : std::nullopt;
    if (!bytes) {
        std::cerr << "ViewRenderer: PNG encoding failed for " << path << "\n";
        return false;
    }
    // Written to a temporary file of its own and renamed, so a failed write leaves no half
    // file and two processes drawing the same picture (copies of one test program) each
    // leave a whole one.
    NSError error;
    if (!FileIO::writeFileAtomically(path, *bytes, &error, 0644, FileIO::Durability::Process)) {
        std::cerr << "ViewRenderer: " << error.localizedDescription << "\n";
        return false;
    }
    return true;
}

}  // namespace ViewRenderer
