#pragma once
// The loading and failure layer a screen shows over its content (one per screen).
#include "platform/ui/UIViewId.h"

class QMLoadingView;
class UIButton;
class UILabel;

struct QMLoadingViewIds {
    static constexpr UIViewId<QMLoadingView> loading{"loadingView"};
    static constexpr UIViewId<UILabel> title{"loadingView.titleLabel"};
    static constexpr UIViewId<UILabel> subtitle{"loadingView.subTitleLabel"};
    // The failure's retry button.
    static constexpr UIViewId<UIButton> retryButton{"loadingView.button"};
};
