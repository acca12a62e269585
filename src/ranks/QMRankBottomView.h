#pragma once
// The strip under a rank list with the logged-in viewer's own standing: his avatar, the
// server's line, and at the right the value that earned his place or an invitation to take
// part ("去配音", "去打卡"). The host decides when it shows and what its callbacks do.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMDirectionButton;
class QMIconImageView;
class QMRankTopInfoModel;
class UILabel;

struct QMRankBottomIds {
    static constexpr UIViewId<QMIconImageView> avatar{"rankBottom.iconImageView"};
    static constexpr UIViewId<UILabel> title{"rankBottom.titleLabel"};
    static constexpr UIViewId<QMDirectionButton> moreButton{"rankBottom.moreButton"};
};

class QMRankBottomView : public UIView {
public:
    static std::shared_ptr<QMRankBottomView> create();

    long rankType = 0;   // 0 popularity, 1 high score, 2 clock-in
    std::shared_ptr<QMRankTopInfoModel> topInfoModel;
    std::shared_ptr<QMIconImageView> iconImageView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<QMDirectionButton> moreButton;
    std::shared_ptr<UIView> topLineView;
    // The button's distance from the bar's trailing edge.
    CGFloat moreButtonTrailingOffset = 20;

    std::function<void(const std::optional<std::string>& showID)> touchUserIconBlock;
    std::function<void()> touchMoreBlock;

    void updateBottomInfo(const std::shared_ptr<QMRankTopInfoModel>& standing);
    void onUserIcon();
    void onMoreButton();
    void layoutSubviews() override;

private:
    void setUp();
    void showAction(const std::string& word, CGFloat trailing);
};
