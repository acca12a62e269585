#include "src/CommonLib/api/DrawAction.h"
#include "platform/core/JsonText.h"

#include "platform/core/Json.h"

#include <cmath>

namespace {
std::uint32_t doodleColorByte(CGFloat component) {
    const double c = std::isfinite(component) ? std::clamp<double>(component, 0, 1) : 0;
    return static_cast<std::uint32_t>(c * 255.0);
}
}  // namespace

std::uint32_t DoodleColorToArgb(const UIColor& colour) {
    CGFloat r = 0, g = 0, b = 0, a = 0;
    colour.getRed(&r, &g, &b, &a);
    return (doodleColorByte(a) << 24) | (doodleColorByte(r) << 16) | (doodleColorByte(g) << 8) | doodleColorByte(b);
}

UIColor DoodleColorFromArgb(std::uint32_t argb) {
    return UIColor::colorWithRed(((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                                 ((argb >> 24) & 0xFF) / 255.0);
}

DrawAction::DrawAction(int mode, CGSize size, int pageId, double lineWidth, const UIColor& lineColor)
    : mode(mode), size(size), lineColor(lineColor), lineWidth(lineWidth), action(DoodleCreateAction()) {
    const double width = size.width > 0 ? lineWidth / size.width : 0;
    const Json attributes = {{MtcDoodleActionTypeKey, mode},
                             {MtcDoodleSeqNoKey, 0},
                             {MtcDoodlePageIdKey, pageId},
                             {MtcDoodleBrushKey,
                              {{MtcDoodleWidthKey, width},
                               {MtcDoodleColorKey, static_cast<std::int32_t>(DoodleColorToArgb(lineColor))}}}};
    DoodleSetActionAttr(action, jsonText(attributes));
}

void DrawAction::addPoint(CGPoint point) {
    lastPoint = point;
    if (size.width <= 0 || size.height <= 0) return;
    DoodleAddActionPosition(action, 2 * point.x / size.width - 1, 2 * point.y / size.height - 1);
}
