#include "src/CommonLib/QMUserVideoTalkSDK/DoodleDrawView.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVJusTalkConfigHandler.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVVideoTalkSDKManager.h"
#include "src/CommonLib/QMUserVideoTalkSDK/DrawAction.h"
#include "src/foundation/categories/UIColor+Hex.h"

#include <cmath>

UIColor DoodleDrawView::configuredColor() {
    const unsigned callType = BVVideoTalkSDKManager::shareInstance()->GetCurrentCallType();
    if (auto hex = BVJusTalkConfigHandler::GetBrushColorHexWithCallType(callType)) return UIColor_Hex::colorWithHexString(*hex);
    // No call type: a colour all the same, so a board never draws with none.
    return UIColor::blackColor();
}

double DoodleDrawView::configuredWidth() {
    return BVJusTalkConfigHandler::GetBrushLineWidthWithType(BVVideoTalkSDKManager::shareInstance()->GetCurrentCallType());
}

void DoodleDrawView::initialize() {
    mode = kDoodleModeIdle;
    lineColor = configuredColor();
    lineWidth = configuredWidth();
    pageId = 0;
}

void DoodleDrawView::render(const std::function<void(CGContext&)>& paint) {
    const CGSize size = bounds().size;
    if (size.width <= 0 || size.height <= 0) return;
    // The board keeps the screen's pixel density so lines stay as sharp as the rest of the page.
    UIGraphicsBeginImageContextWithOptions(size, false, 0);
    auto context = UIGraphicsGetCurrentContext();
    if (image) image->drawInRect(CGRect{0, 0, size.width, size.height});
    context->setLineCap(CGLineCap::Round);
    paint(*context);
    image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    setNeedsDisplay();
}

void DoodleDrawView::drawPath(const CGPath& path, double width, const UIColor& colour) {
    render([&](CGContext& c) {
        c.setStrokeColor(colour);
        c.setLineWidth(width);
        c.addPath(path);
        c.strokePath();
    });
}

void DoodleDrawView::erasePath(const CGPath& path, double width) {
    render([&](CGContext& c) {
        c.setBlendMode(CGBlendMode::Clear);
        c.setLineWidth(width);
        c.addPath(path);
        c.strokePath();
    });
}

void DoodleDrawView::clean() {
    render([&](CGContext& c) {
        c.setBlendMode(CGBlendMode::Clear);
        c.fillRect(bounds());
    });
}

void DoodleDrawView::procAction(const DoodleAction& action, const Json& attributes) {
    const std::uint32_t colour = static_cast<std::uint32_t>(longLongValue(jsonAt(jsonAt(attributes, MtcDoodleBrushKey), MtcDoodleColorKey)));
    const int type = intValue(jsonAt(attributes, MtcDoodleActionTypeKey));
    const int count = DoodleGetActionPositionCount(action);
    if (count < 2) return;
    const CGSize size = bounds().size;
    auto point = [&](int i) {
        return CGPoint{(DoodleGetActionPositionX(action, i) + 1) * size.width / 2,
                       (DoodleGetActionPositionY(action, i) + 1) * size.height / 2};
    };
    CGPath path;
    CGPoint previous = point(0);
    path.moveToPoint(previous);
    for (int i = 1; i < count; ++i) {
        const CGPoint p = point(i);
        path.addQuadCurveToPoint(previous, CGPoint{(previous.x + p.x) / 2, (previous.y + p.y) / 2});
        previous = p;
    }
    const double w = std::trunc(configuredWidth());
    if (type == kDoodleModeBrush) drawPath(path, w, DoodleColorFromArgb(colour));
    else erasePath(path, 4 * w);
}

void DoodleDrawView::drawRect(CGContext&, CGRect) {
    if (image) image->drawInRect(bounds());
}
