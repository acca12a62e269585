#pragma once
// A tappable bar that leads to friend screens: an optional round icon on the left, a one-line
// title, up to three small round avatars before a forward arrow on the right, and a bottom
// line (or a grey gap) below. The owner sets title, icon and avatars and the block a tap on
// the content area runs; taps on the bottom line do nothing.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMIconImageView;
class UIImageView;
class UILabel;

struct QMFriendEntranceIds {
    static constexpr UIViewId<UILabel> title{"friendEntrance.titleLabel"};
    // The tappable area (all but the bottom line).
    static constexpr UIViewId<UIView> content{"friendEntrance.contentView"};
    // The three avatars, first (next to the arrow) to third.
    static constexpr UIViewId<UIImageView> avatar{"friendEntrance.avatar"};
};

class QMCommonFriendEntranceView : public UIView {
public:
    static std::shared_ptr<QMCommonFriendEntranceView> create(CGRect frame);
    using UIView::UIView;

    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<QMIconImageView> leftIconImageView;
    std::shared_ptr<QMIconImageView> rightFirstImageView, rightSecondImageView, rightThirdImageView;
    std::vector<std::shared_ptr<UIImageView>> rightIcons;   // the three above: first (rightmost), second, third
    std::shared_ptr<UIImageView> arrowImageView;
    std::shared_ptr<UIView> contentView, bottomLineView;
    std::function<void()> touchContentViewBlock;

    void setTitle(const std::string& title);
    bool leftIconHidden() const { return leftIconHidden_; }
    // Shown: 15 from the left edge at leftIconSize; hidden: collapsed 5 from the left edge.
    // The title follows the icon.
    void setLeftIconHidden(bool hidden);
    double bottomLineHeight() const { return bottomLineHeight_; }
    void setBottomLineHeight(double height);
    void setBottomLineColor(const UIColor& color);
    void setLeftIconSize(CGSize size) { leftIconSize_ = size; }
    void setRightIconSize(CGSize size) { rightIconSize_ = size; }
    CGSize leftIconSize() const { return leftIconSize_; }
    CGSize rightIconSize() const { return rightIconSize_; }
    void setTouchContentViewBlock(std::function<void()> block) { touchContentViewBlock = std::move(block); }
    // Avatars of the first three URLs, the first next to the arrow; the rest are hidden.
    void updateRightIcons(const std::vector<std::string>& avatarUrls);

    void layoutSubviews() override;

private:
    void setUp();
    bool leftIconHidden_ = true;
    double bottomLineHeight_ = 0.5;
    CGSize leftIconSize_{40, 40};
    CGSize rightIconSize_{30, 30};
};
