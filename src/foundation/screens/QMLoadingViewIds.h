#pragma once
// The loading and failure layer a screen shows over its content (one per screen).
#include "platform/ui/UIViewId.h"

class QMLoadingView;
class UIButton;
class UIView;
class FWGIFImageView;
class UIImageView;
class UILabel;

struct QMLoadingViewIds {
    static constexpr UIViewId<QMLoadingView> loading{"loadingView"};
    // The column of picture, texts and button in the middle.
    static constexpr UIViewId<UIView> column{"loadingView.contentView"};
    // The animated picture while loading, the still one otherwise.
    static constexpr UIViewId<FWGIFImageView> animation{"loadingView.gifImageView"};
    static constexpr UIViewId<UIImageView> picture{"loadingView.imageView"};
    static constexpr UIViewId<UILabel> title{"loadingView.titleLabel"};
    static constexpr UIViewId<UILabel> subtitle{"loadingView.subTitleLabel"};
    // The failure's retry button.
    static constexpr UIViewId<UIButton> retryButton{"loadingView.button"};
};
