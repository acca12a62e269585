// The camera stand-in's pictures: there is no lens here, so each camera shows a drawn scene of
// what a phone's camera would see in a learner's hands.
#include "platform/device/DeviceInfo.h"

#include "platform/graphics/CGContext.h"
#include "platform/graphics/CGImage.h"
#include "platform/graphics/UIColor.h"

namespace {
constexpr int kCameraWidth = 480, kCameraHeight = 640;

UIColor cameraRgb(int r, int g, int b) { return UIColor::colorWithRed(r / 255.0, g / 255.0, b / 255.0, 1); }

// The learner facing the front camera: a wall with a window and a shelf, and a head and
// shoulders in the middle of the picture.
void drawFacingCamera(CGContext& c) {
    const CGFloat w = kCameraWidth, h = kCameraHeight;
    c.setFillColor(cameraRgb(232, 221, 203));
    c.fillRect({0, 0, w, h});
    c.setFillColor(cameraRgb(250, 250, 246));
    c.fillRect({34, 60, 150, 190});   // the window's frame
    c.setFillColor(cameraRgb(150, 199, 232));
    c.fillRect({44, 70, 130, 170});
    c.setFillColor(cameraRgb(250, 250, 246));
    c.fillRect({106, 70, 6, 170});
    c.fillRect({44, 150, 130, 6});
    c.setFillColor(cameraRgb(140, 100, 70));
    c.fillRect({300, 150, 160, 12});   // a shelf with books
    const UIColor books[] = {cameraRgb(196, 72, 60), cameraRgb(70, 120, 170), cameraRgb(224, 176, 64), cameraRgb(90, 150, 100)};
    for (int i = 0; i < 4; ++i) {
        c.setFillColor(books[i]);
        c.fillRect({CGFloat(310 + i * 30), CGFloat(90 + (i % 2) * 10), 24, CGFloat(60 - (i % 2) * 10)});
    }
    // Shoulders in a sweater.
    c.setFillColor(cameraRgb(52, 132, 140));
    c.beginPath();
    c.moveToPoint(40, h);
    c.addCurveToPoint(50, 480, 150, 450, 240, 450);
    c.addCurveToPoint(330, 450, 430, 480, 440, h);
    c.closePath();
    c.fillPath();
    // Neck and head.
    const UIColor skin = cameraRgb(241, 200, 165);
    c.setFillColor(skin);
    c.fillRect({212, 380, 56, 80});
    c.fillEllipseInRect({160, 220, 160, 196});
    c.fillEllipseInRect({148, 300, 24, 40});   // ears
    c.fillEllipseInRect({308, 300, 24, 40});
    c.setFillColor(cameraRgb(52, 38, 32));   // hair
    c.beginPath();
    c.moveToPoint(158, 310);
    c.addCurveToPoint(150, 200, 330, 190, 322, 310);
    c.addCurveToPoint(300, 250, 200, 250, 158, 310);
    c.closePath();
    c.fillPath();
    c.fillEllipseInRect({196, 306, 16, 12});   // eyes
    c.fillEllipseInRect({268, 306, 16, 12});
    c.setStrokeColor(cameraRgb(176, 92, 84));
    c.setLineWidth(5);
    c.beginPath();
    c.moveToPoint(214, 364);
    c.addQuadCurveToPoint(240, 384, 266, 364);
    c.strokePath();
}

// The back camera looking down on a desk: an open book, a pencil and a cup.
void drawDeskCamera(CGContext& c) {
    const CGFloat w = kCameraWidth, h = kCameraHeight;
    c.setFillColor(cameraRgb(196, 160, 118));
    c.fillRect({0, 0, w, h});
    c.setFillColor(cameraRgb(180, 144, 104));
    for (int i = 0; i < 8; ++i) c.fillRect({0, CGFloat(i * 86 + 30), w, 3});   // the grain
    c.setFillColor(cameraRgb(250, 248, 240));
    c.fillRect({70, 180, 165, 240});
    c.fillRect({245, 180, 165, 240});
    c.setFillColor(cameraRgb(120, 120, 130));
    for (int line = 0; line < 9; ++line) {
        c.fillRect({90, CGFloat(206 + line * 24), 125, 4});
        c.fillRect({265, CGFloat(206 + line * 24), 125, 4});
    }
    c.setFillColor(cameraRgb(236, 186, 60));
    c.fillRect({120, 470, 220, 14});
    c.setFillColor(cameraRgb(255, 255, 255));
    c.fillEllipseInRect({330, 40, 110, 110});
    c.setFillColor(cameraRgb(120, 74, 50));
    c.fillEllipseInRect({346, 56, 78, 78});
}

std::shared_ptr<CGImage> drawCameraPicture(bool front) {
    auto image = CGImage::create(kCameraWidth, kCameraHeight);
    if (!image) return nullptr;
    {
        CGContext context(image, 1);
        if (front) drawFacingCamera(context);
        else drawDeskCamera(context);
    }
    image->markDirty();
    return image;
}
}  // namespace

std::shared_ptr<CGImage> DeviceCamera::picture(bool front) {
    // Drawn once, on the first thread that asks; the pictures never change.
    static const std::shared_ptr<CGImage> facing = drawCameraPicture(true);
    static const std::shared_ptr<CGImage> desk = drawCameraPicture(false);
    return front ? facing : desk;
}
