#pragma once
// The first-use guide of the call screen's lesson card button. The guides sit beside the call
// library and fill these at launch; the call screen shows no guide while they are empty.
#include "platform/graphics/Geometry.h"

#include <functional>
#include <memory>

class UIView;

struct CallScreenGuideHooks {
    // Whether the guide was shown on this device.
    std::function<bool()> shown;
    // Remembers that it was.
    std::function<void()> markShown;
    // The guide's overlay over `frame`; it calls `done` when it is tapped away.
    std::function<std::shared_ptr<UIView>(CGRect frame, std::function<void()> done)> make;

    static CallScreenGuideHooks& shared() { static CallScreenGuideHooks hooks; return hooks; }
};
