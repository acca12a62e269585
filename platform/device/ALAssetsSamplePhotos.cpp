// The camera roll a phone comes with here: a few pictures a learner might have taken, drawn on
// the spot (a seaside sunset, a cat on a window sill, a city at night, a lake under mountains,
// tulips and a breakfast), each a few days older than the one after it.
#include "platform/device/ALAssetsSamplePhotos.h"

#include "platform/graphics/CGContext.h"
#include "platform/graphics/CGImage.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIImage.h"

#include <cmath>

namespace {

UIColor photoRgb(int r, int g, int b, double a = 1) { return UIColor::colorWithRed(r / 255.0, g / 255.0, b / 255.0, a); }

void sky(CGContext& c, CGFloat w, CGFloat h, UIColor top, UIColor bottom) {
    CGGradient g{{top, bottom}, {}};
    c.saveGState();
    c.clipToRect({0, 0, w, h});
    c.drawLinearGradient(g, {0, 0}, {0, h}, kCGGradientDrawsBeforeStartLocation | kCGGradientDrawsAfterEndLocation);
    c.restoreGState();
}

void sunset(CGContext& c, CGFloat w, CGFloat h) {
    sky(c, w, h * 0.62, photoRgb(58, 46, 112), photoRgb(250, 150, 84));
    c.setFillColor(photoRgb(255, 214, 120));
    c.fillEllipseInRect({w * 0.5 - 60, h * 0.62 - 70, 120, 120});
    CGGradient sea{{photoRgb(232, 128, 86), photoRgb(40, 60, 110)}, {}};
    c.saveGState();
    c.clipToRect({0, h * 0.62, w, h * 0.38});
    c.drawLinearGradient(sea, {0, h * 0.62}, {0, h}, 0);
    c.restoreGState();
    c.setFillColor(photoRgb(255, 220, 150, 0.7));
    for (int i = 0; i < 6; ++i) {
        const CGFloat half = 50 - i * 7;
        c.fillRect({w * 0.5 - half, h * 0.62 + 8 + i * 16, half * 2, 4});
    }
}

void cat(CGContext& c, CGFloat w, CGFloat h) {
    c.setFillColor(photoRgb(236, 228, 214));
    c.fillRect({0, 0, w, h});
    c.setFillColor(photoRgb(170, 206, 232));
    c.fillRect({40, 40, w - 80, h * 0.55});
    c.setFillColor(photoRgb(250, 248, 242));
    c.fillRect({w / 2 - 4, 40, 8, h * 0.55});
    c.fillRect({40, 40 + h * 0.27, w - 80, 8});
    c.setFillColor(photoRgb(160, 118, 82));
    c.fillRect({0, h * 0.55 + 40, w, 30});   // the sill
    c.setFillColor(photoRgb(232, 148, 64));   // an orange cat sitting on it
    const CGFloat cx = w * 0.5, base = h * 0.55 + 44;
    c.fillEllipseInRect({cx - 90, base - 150, 180, 160});
    c.fillEllipseInRect({cx - 60, base - 250, 120, 110});
    for (int side : {-1, 1}) {
        c.beginPath();
        c.moveToPoint(cx + side * 55, base - 215);
        c.addLineToPoint(cx + side * 50, base - 275);
        c.addLineToPoint(cx + side * 15, base - 240);
        c.closePath();
        c.fillPath();
    }
    c.setFillColor(photoRgb(60, 52, 40));
    c.fillEllipseInRect({cx - 34, base - 210, 16, 20});
    c.fillEllipseInRect({cx + 18, base - 210, 16, 20});
    c.setFillColor(photoRgb(240, 150, 150));
    c.fillEllipseInRect({cx - 7, base - 185, 14, 9});
    c.setStrokeColor(photoRgb(232, 148, 64));
    c.setLineWidth(16);
    c.setLineCap(CGLineCap::Round);
    c.beginPath();
    c.moveToPoint(cx + 80, base - 20);
    c.addQuadCurveToPoint(cx + 170, base - 10, cx + 150, base - 110);
    c.strokePath();
}

void cityAtNight(CGContext& c, CGFloat w, CGFloat h) {
    sky(c, w, h, photoRgb(14, 20, 52), photoRgb(60, 46, 100));
    c.setFillColor(photoRgb(250, 246, 220));
    c.fillEllipseInRect({w - 130, 50, 60, 60});
    const CGFloat widths[] = {70, 50, 90, 60, 80, 55, 75, 65, 85};
    const CGFloat heights[] = {0.45, 0.62, 0.38, 0.7, 0.5, 0.58, 0.42, 0.66, 0.48};
    CGFloat x = 0;
    for (int i = 0; x < w; i = (i + 1) % 9) {
        const CGFloat bw = widths[i], bh = h * heights[i];
        c.setFillColor(photoRgb(24 + i * 3, 28 + i * 2, 48 + i * 4));
        c.fillRect({x, h - bh, bw, bh});
        c.setFillColor(photoRgb(255, 214, 110));
        for (CGFloat wy = h - bh + 14; wy < h - 16; wy += 22)
            for (CGFloat wx = x + 10; wx < x + bw - 14; wx += 18)
                if ((int(wx * 7 + wy * 3) % 5) != 0) c.fillRect({wx, wy, 8, 10});
        x += bw + 4;
    }
}

void lake(CGContext& c, CGFloat w, CGFloat h) {
    sky(c, w, h * 0.6, photoRgb(120, 180, 232), photoRgb(214, 236, 250));
    c.setFillColor(photoRgb(110, 124, 150));
    c.beginPath();
    c.moveToPoint(0, h * 0.6);
    c.addLineToPoint(w * 0.25, h * 0.22);
    c.addLineToPoint(w * 0.45, h * 0.45);
    c.addLineToPoint(w * 0.65, h * 0.16);
    c.addLineToPoint(w, h * 0.5);
    c.addLineToPoint(w, h * 0.6);
    c.closePath();
    c.fillPath();
    c.setFillColor(photoRgb(250, 250, 255));   // snow on the peaks
    for (auto [px, py] : {std::pair<CGFloat, CGFloat>{0.25, 0.22}, {0.65, 0.16}}) {
        c.beginPath();
        c.moveToPoint(w * px, h * py);
        c.addLineToPoint(w * px - 36, h * py + 40);
        c.addLineToPoint(w * px + 36, h * py + 40);
        c.closePath();
        c.fillPath();
    }
    c.setFillColor(photoRgb(58, 120, 72));
    c.fillRect({0, h * 0.58, w, h * 0.05});
    CGGradient water{{photoRgb(70, 130, 180), photoRgb(30, 70, 110)}, {}};
    c.saveGState();
    c.clipToRect({0, h * 0.63, w, h * 0.37});
    c.drawLinearGradient(water, {0, h * 0.63}, {0, h}, 0);
    c.restoreGState();
}

void tulips(CGContext& c, CGFloat w, CGFloat h) {
    sky(c, w, h, photoRgb(200, 230, 250), photoRgb(120, 190, 110));
    const UIColor petals[] = {photoRgb(226, 52, 70), photoRgb(250, 196, 40), photoRgb(236, 110, 170), photoRgb(250, 140, 60)};
    for (int i = 0; i < 9; ++i) {
        const CGFloat x = 30 + i * (w - 60) / 8.0, top = h * (0.35 + 0.08 * ((i * 5) % 3));
        c.setStrokeColor(photoRgb(52, 130, 60));
        c.setLineWidth(8);
        c.beginPath();
        c.moveToPoint(x, top + 30);
        c.addLineToPoint(x, h);
        c.strokePath();
        c.setFillColor(photoRgb(72, 150, 70));
        c.fillEllipseInRect({x - 30, top + 110, 30, 70});
        c.setFillColor(petals[i % 4]);
        c.fillEllipseInRect({x - 26, top - 20, 52, 64});
        c.beginPath();
        c.moveToPoint(x - 26, top + 4);
        c.addLineToPoint(x - 18, top - 36);
        c.addLineToPoint(x, top - 10);
        c.addLineToPoint(x + 18, top - 36);
        c.addLineToPoint(x + 26, top + 4);
        c.closePath();
        c.fillPath();
    }
}

void breakfast(CGContext& c, CGFloat w, CGFloat h) {
    c.setFillColor(photoRgb(214, 180, 140));
    c.fillRect({0, 0, w, h});
    c.setFillColor(photoRgb(200, 166, 126));
    for (int i = 0; i < 10; ++i) c.fillRect({0, CGFloat(i * 70 + 20), w, 3});
    c.setFillColor(photoRgb(250, 250, 248));   // the plate
    c.fillEllipseInRect({w * 0.5 - 170, h * 0.5 - 150, 340, 300});
    c.setFillColor(photoRgb(255, 255, 255));   // an egg
    c.fillEllipseInRect({w * 0.5 - 120, h * 0.5 - 90, 130, 110});
    c.setFillColor(photoRgb(250, 186, 40));
    c.fillEllipseInRect({w * 0.5 - 80, h * 0.5 - 58, 50, 46});
    c.setFillColor(photoRgb(214, 150, 80));   // toast
    c.fillRect({w * 0.5 + 10, h * 0.5 - 70, 110, 100});
    c.setFillColor(photoRgb(240, 206, 150));
    c.fillRect({w * 0.5 + 20, h * 0.5 - 60, 90, 80});
    c.setFillColor(photoRgb(255, 255, 255));   // a cup of coffee
    c.fillEllipseInRect({w - 150, 30, 120, 120});
    c.setFillColor(photoRgb(110, 66, 40));
    c.fillEllipseInRect({w - 136, 44, 92, 92});
}

struct SamplePhoto {
    int width, height;
    void (*draw)(CGContext&, CGFloat, CGFloat);
};

const SamplePhoto kSamples[] = {
    {640, 480, sunset}, {480, 640, cat}, {640, 480, cityAtNight}, {640, 480, lake}, {480, 640, tulips}, {640, 480, breakfast},
};

}  // namespace

namespace ALAssetsSamplePhotos {

std::size_t count() { return sizeof kSamples / sizeof kSamples[0]; }

std::shared_ptr<UIImage> picture(std::size_t index) {
    if (index >= count()) return nullptr;
    const SamplePhoto& s = kSamples[index];
    auto bitmap = CGImage::create(s.width, s.height);
    if (!bitmap) return nullptr;
    {
        CGContext context(bitmap, 1);
        s.draw(context, s.width, s.height);
    }
    bitmap->markDirty();
    return UIImage::imageWithCGImage(bitmap, 1);
}

}  // namespace ALAssetsSamplePhotos
