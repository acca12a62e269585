#pragma once
// A row of star buttons, 5 points apart inside the view's insets: a tap lights the tapped star
// and every star before it, and reports its 0-based position.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <vector>

class UIButton;
class QMBaseButton;

struct BVStarViewIds {
    static constexpr UIViewId<QMBaseButton> star{"starView.star"};   // each star, left to right
};

class BVStarView : public UIView {
public:
    explicit BVStarView(CGRect frame);

    long starCount() const { return starCount_; }
    void setStarCount(long count);
    long currentStarIndex() const { return currentStarIndex_; }
    // Lights the stars whose position is at most the index (none for a negative one).
    void setCurrentStarIndex(long index);
    UIEdgeInsets insetEdge{};
    void setInsetEdge(UIEdgeInsets insets) { insetEdge = insets; }
    std::vector<std::shared_ptr<QMBaseButton>> starButtons;
    std::function<void(long)> starSelectedBlock;
    void setStarSelectedBlock(std::function<void(long)> block) { starSelectedBlock = std::move(block); }

    void setFrame(CGRect frame) override;
    void layoutSubviews() override;
    void onStarButton(const std::shared_ptr<UIButton>& sender);

private:
    long starCount_ = 0;
    long currentStarIndex_ = 0;
};
