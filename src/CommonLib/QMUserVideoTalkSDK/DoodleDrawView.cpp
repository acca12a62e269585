#include "src/CommonLib/QMUserVideoTalkSDK/DoodleDrawView.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "src/CommonLib/api/BVJusTalkConfigHandler.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVVideoTalkSDKManager.h"
#include "src/CommonLib/api/DrawAction.h"
#include "src/foundation/categories/UIColor+Hex.h"

#include <cmath>

UIColor DoodleDrawView::configuredColor() {
    const unsigned callType = BVVideoTalkSDKManager::shareInstance()->GetCurrentCallType();
    if (auto colour = BVJusTalkConfigHandler::GetBrushColorWithCallType(callType)) return *colour;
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

void DoodleDrawView::paintAction(CGContext& c, const DoodleAction& action, const Json& attributes) {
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
    // The sender's colour with this side's own width; anything but a brush stroke erases at four times.
    const double w = std::trunc(configuredWidth());
    c.saveGState();
    if (type == kDoodleModeBrush) {
        c.setStrokeColor(DoodleColorFromArgb(colour));
        c.setLineWidth(w);
    } else {
        c.setBlendMode(CGBlendMode::Clear);
        c.setLineWidth(4 * w);
    }
    c.addPath(path);
    c.strokePath();
    c.restoreGState();
}

void DoodleDrawView::procAction(const DoodleAction& action, const Json& attributes) {
    if (DoodleGetActionPositionCount(action) < 2) return;
    render([&](CGContext& c) { paintAction(c, action, attributes); });
}

void DoodleDrawView::replay(const std::vector<std::pair<DoodleAction, Json>>& actions) {
    if (actions.empty()) return;
    render([&](CGContext& c) {
        for (const auto& [action, attributes] : actions) {
            if (action) {
                paintAction(c, action, attributes);
                continue;
            }
            c.saveGState();
            c.setBlendMode(CGBlendMode::Clear);
            c.fillRect(bounds());
            c.restoreGState();
        }
    });
}

void DoodleDrawView::drawRect(CGContext&, CGRect) {
    if (image) image->drawInRect(bounds());
}
