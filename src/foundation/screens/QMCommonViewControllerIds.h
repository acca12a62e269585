#pragma once
// The views every screen has from its common base.
#include "platform/ui/UIViewId.h"

class ProgressHUD;

struct QMCommonViewControllerIds {
    // The busy HUD a start operation shows (not the hints, which go by themselves).
    static constexpr UIViewId<ProgressHUD> busyHUD{"commonScreen.busyHUD"};
};
