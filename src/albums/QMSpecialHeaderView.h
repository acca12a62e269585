#pragma once
// The top of an album's course grid: cover, title, introduction with an expand button, the
// paid-album mark, five difficulty stars and, when the album's study strategy can be reached,
// the strategy entrance with its teacher line and learner count. The album screen sizes the
// header from descHeight and showStrategyEntrance.
#include "platform/ui/UICollectionView.h"

#include <functional>
#include <memory>
#include <string>

class FiveStarBar;
class QMSpecialDetailDataModel;
class UIButton;
class UIImageView;
class UILabel;

class QMSpecialHeaderView : public UICollectionReusableView {
public:
    static std::shared_ptr<QMSpecialHeaderView> create();

    std::shared_ptr<UIImageView> coverImageView;
    std::shared_ptr<UILabel> titleLabel, descLabel, difficultPreLabel, markLabel;
    std::shared_ptr<UIButton> expandButton;
    std::shared_ptr<UIView> difficultBgView, bottomGrayView;
    std::shared_ptr<UIView> strategyContentView, strategyTopLineView;
    std::shared_ptr<UILabel> strategyTitleLabel, strategyDescLabel;
    std::shared_ptr<UIButton> strategyEntranceButton;
    CGFloat strategyHeightConstraint = 0;   // 75 when the entrance shows, else 0
    std::shared_ptr<FiveStarBar> starBar;

    std::shared_ptr<QMSpecialDetailDataModel> specialDetailData;
    bool isExpand = false;
    CGFloat descHeight = 0;
    bool showStrategyEntrance = false;
    std::function<void(bool expanded, const std::shared_ptr<UIButton>& button)> expandButtonBlock;
    std::function<void()> touchStrategyEntranceBlock;

    void setSpecialDetailData(const std::shared_ptr<QMSpecialDetailDataModel>& data);
    void setShowStrategyEntrance(bool show);
    void onExpandButton();
    // Counts up to 10000 as they are, then in units of 万 and of 亿 with two decimals.
    static std::string displayStringForNumber(long long n);
    // The introduction's height in the header's text width (screen width - 35) at 13 pt.
    static CGFloat measureDescription(const std::string& text);

    void layoutSubviews() override;

private:
    void build();
};
