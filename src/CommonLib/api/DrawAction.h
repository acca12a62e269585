#pragma once
// One stroke or page clear being built on a whiteboard page: the kit action that travels to
// the peer, filled point by point with board coordinates mapped to -1..1.
#include "platform/graphics/Geometry.h"
#include "platform/graphics/UIColor.h"
#include "platform/sdk/callkit/Doodle.h"

#include <cstdint>
#include <memory>

// Board modes: 0 brush, 1 eraser, 4 idle (page-turn gestures allowed); 2 is a clear action.
inline constexpr int kDoodleModeBrush = 0;
inline constexpr int kDoodleModeEraser = 1;
inline constexpr int kDoodleModeClean = 2;
inline constexpr int kDoodleModeIdle = 4;

// The colour as the kit's 32-bit ARGB: each byte the component times 255, truncated.
std::uint32_t DoodleColorToArgb(const UIColor& colour);
UIColor DoodleColorFromArgb(std::uint32_t argb);

class DrawAction {
public:
    DrawAction(int mode, CGSize size, int pageId, double lineWidth, const UIColor& lineColor);
    void addPoint(CGPoint point);

    int mode;
    CGSize size;
    UIColor lineColor;
    double lineWidth;
    CGPoint lastPoint{0, 0};
    DoodleAction action;
};
