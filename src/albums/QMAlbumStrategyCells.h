#pragma once
// The two rows of a strategy page. The item row shows one audio explanation: a round play
// control with a progress ring, the explanation's and the course's titles, and at its end a
// lock (until the strategy is bought) or "免费试听" (a free item). The description row shows a
// heading, sub-heading, text and picture. Rows only show and forward taps; the page decides.
#include "platform/ui/UITableView.h"

#include <functional>
#include <memory>

class QMAlbumStrategyDescItemModel;
class QMAlbumStrategyItemModel;
class QMCircleBackgroundView;
class QMCircleProgressView;
class UIButton;
class UIImageView;
class UILabel;

class QMAlbumStrategyItemTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kIdentifier = "QMAlbumStrategyItemTableViewCell";
    static constexpr CGFloat kEntranceWidth = 65;
    static std::shared_ptr<QMAlbumStrategyItemTableViewCell> create(const std::string& reuseIdentifier);
    explicit QMAlbumStrategyItemTableViewCell(std::string reuseIdentifier);

    std::shared_ptr<QMCircleBackgroundView> playContentView;
    std::shared_ptr<UIImageView> playIconImageView;
    std::shared_ptr<QMCircleProgressView> progressView;
    std::shared_ptr<UILabel> strategyNameLabel;
    std::shared_ptr<UILabel> courseNameLabel;
    std::shared_ptr<UIButton> courseButton;
    std::shared_ptr<UIButton> entranceDetailButton;
    CGFloat entranceButtonWidthConstraint = 0;   // 65 or 0

    std::shared_ptr<QMAlbumStrategyItemModel> model;
    NSIndexPath indexPath{};
    long long playStatus = 0;
    bool detailIsLocked = false;
    bool isFirstTryListen = false;

    using ItemBlock = std::function<void(const std::shared_ptr<QMAlbumStrategyItemModel>&)>;
    std::function<void(const std::shared_ptr<QMAlbumStrategyItemModel>&, const NSIndexPath&)> touchPlayIconButtonBlock;
    ItemBlock touchDetailButtonBlock;
    ItemBlock touchCourseButtonBlock;
    ItemBlock touchBuyButtonBlock;

    void updateCellInfo(const std::shared_ptr<QMAlbumStrategyItemModel>& item);
    void setDetailIsLocked(bool locked);
    void setIsFirstTryListen(bool tryListen);
    // Status codes of the audio player: 1 loading, 3 playing, 4 paused, 5 stopped or ended;
    // others leave icon and ring as they are.
    void setPlayStatus(long long status);
    void updatePlayerProgress(double progress);
    void onPlayIconButton();
    void onEntranceDetailButton();
    void didSelectCourseButton();

    void layoutSubviews() override;

private:
    void wire();
    bool wired_ = false;
};

class QMAlbumStrategyDescTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kIdentifier = "QMAlbumStrategyDescTableViewCell";
    static std::shared_ptr<QMAlbumStrategyDescTableViewCell> create(const std::string& reuseIdentifier);
    explicit QMAlbumStrategyDescTableViewCell(std::string reuseIdentifier);

    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UILabel> subtitleLabel;
    std::shared_ptr<UILabel> descLabel;
    std::shared_ptr<UIImageView> iconImageView;
    std::shared_ptr<UIView> bottomSeperatorView;
    std::shared_ptr<UIView> leftLinewView;
    std::shared_ptr<UIView> rightLineView;
    CGFloat subtitleTopConstraint = 0;   // 15 with a sub-heading
    CGFloat descTopConstraint = 0;       // 10 with a text
    CGFloat imageHeightConstraint = 0;   // the picture's display height, 0 without one

    std::shared_ptr<QMAlbumStrategyDescItemModel> model;
    void updateCellInfo(const std::shared_ptr<QMAlbumStrategyDescItemModel>& item);

    void layoutSubviews() override;
};
