#pragma once
// The score panel of a work: the total as a large number followed by "分" (or a low-score
// picture under 60) and three ten-segment bars for accuracy, fluency and integrity, spread
// evenly over the screen's width.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <string>

class NSLayoutConstraint;
class QMDubScoreProgressView;
class QMStyleSheet;
class UIImageView;
class UILabel;

struct QMWorkScoreIds {
    static constexpr UIViewId<UILabel> accuracyTitle{"workScore.accuracyTitleLabel"};
    static constexpr UIViewId<UILabel> fluencyTitle{"workScore.fluencyTitleLabel"};
    static constexpr UIViewId<UILabel> integrityTitle{"workScore.intergirtyTitleLabel"};
    static constexpr UIViewId<QMDubScoreProgressView> accuracyBar{"workScore.accuracyProgressView"};
    static constexpr UIViewId<QMDubScoreProgressView> fluencyBar{"workScore.fluencyProgressView"};
    static constexpr UIViewId<QMDubScoreProgressView> integrityBar{"workScore.intergrityProgressView"};
    static constexpr UIViewId<UILabel> total{"workScore.scoreLabel"};
    static constexpr UIViewId<UIImageView> lowScorePicture{"workScore.lowScoreImageView"};
    // The blocks holding each title and its bar.
    static constexpr UIViewId<UIView> accuracyBlock{"workScore.accuracyView"};
    static constexpr UIViewId<UIView> fluencyBlock{"workScore.fluencyView"};
    static constexpr UIViewId<UIView> integrityBlock{"workScore.intergrityView"};
};

struct QMWorkAvatarCellIds {
    static constexpr UIViewId<UIImageView> avatar{"workAvatarCell.avatarImageView"};
};

class QMDubbingCommentScoreView : public UIView {
public:
    // The panel as its layout resource builds it, set up (awakeFromNib).
    static std::shared_ptr<QMDubbingCommentScoreView> create();

    std::shared_ptr<UILabel> scoreLabel;
    std::shared_ptr<UIImageView> lowScoreImageView;
    std::shared_ptr<UILabel> accuracyTitleLabel, fluencyTitleLabel, intergirtyTitleLabel;
    std::shared_ptr<UIView> accuracyView, fluencyView, intergrityView;
    std::shared_ptr<QMDubScoreProgressView> accuracyProgressView, fluencyProgressView, intergrityProgressView;
    std::shared_ptr<UIView> separatorView;
    std::shared_ptr<NSLayoutConstraint> accuracyTrailingConstraint, fluencyTrailingConstaint;
    std::shared_ptr<QMStyleSheet> css;

    // Scores 0 to 100.
    void setTotalScore(long total, long accuracy, long fluency, long integrity);
    // The colour of a total: 80-89 0x3FA6FD, 60-79 0xFFAC0B, otherwise color_1.
    UIColor colorForTotal(long total) const;

    void awakeFromNib();
    void layoutSubviews() override;

private:
    void loadLayout();
};

// The small round avatar of one rewarder in the work header's list ("headerCell", 25 x 25).

class QMDubbingCommentHeaderCollectionViewCell : public UICollectionViewCell {
public:
    static std::shared_ptr<QMDubbingCommentHeaderCollectionViewCell> create();
    std::shared_ptr<UIImageView> avatarImageView;
    void setAvatarWithUrl(const std::string& url);
};
