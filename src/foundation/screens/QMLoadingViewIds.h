#pragma once
// The loading and failure layer a screen shows over its content (one per screen).
#include "platform/ui/UIViewId.h"

class QMLoadingView;
class UIButton;

struct QMLoadingViewIds {
    static constexpr UIViewId<QMLoadingView> loading{"loadingView"};
    // The failure's retry button.
    static constexpr UIViewId<UIButton> retryButton{"loadingView.button"};
};
