#pragma once
// The score panel of the review screen: the total as a large figure over a badge that turns
// while the score is good (60 and more), the accuracy, integrity and fluency scores each with
// its figure and bar, and a check box whose state goes with the post of the work.
//
// Below 60 the total and its title are hidden, the badge asks the learner to try harder and
// the sub-score figures read "--"; the bars show the sub-scores in every case. A negative
// sub-score (not scored) hides its title, figure and bar.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <cstdint>
#include <memory>

class QMStyleSheet;
class UIButton;
class UIImageView;
class UILabel;

// A rounded grey bar filled from the left by a green gradient to the share of `progress`.
class QMReviewShareScoreProgressView;

struct QMReviewScoreIds {
    static constexpr UIViewId<UIImageView> totalRing{"reviewScore.totalScoreImageView"};
    static constexpr UIViewId<UILabel> total{"reviewScore.totalScoreLabel"};
    static constexpr UIViewId<UILabel> totalTitle{"reviewScore.totalScoreTitleLabel"};
    static constexpr UIViewId<UILabel> accuracyTitle{"reviewScore.accuracyTitleLabel"};
    static constexpr UIViewId<UILabel> integrityTitle{"reviewScore.integrityTitleLabel"};
    static constexpr UIViewId<UILabel> fluencyTitle{"reviewScore.fluencyTitleLabel"};
    static constexpr UIViewId<QMReviewShareScoreProgressView> accuracyBar{"reviewScore.accuracyProgressView"};
    static constexpr UIViewId<QMReviewShareScoreProgressView> integrityBar{"reviewScore.integrityProgressView"};
    static constexpr UIViewId<QMReviewShareScoreProgressView> fluencyBar{"reviewScore.fluencyProgressView"};
    static constexpr UIViewId<UILabel> accuracy{"reviewScore.accuracyScoreLabel"};
    static constexpr UIViewId<UILabel> integrity{"reviewScore.integrityScoreLabel"};
    static constexpr UIViewId<UILabel> fluency{"reviewScore.fluencyScoreLabel"};
    static constexpr UIViewId<UIButton> showScoreBox{"reviewScore.selectButton"};
    // The filled part of a bar.
    static constexpr UIViewId<UIView> barFill{"reviewScore.barFill"};
};

class QMReviewShareScoreProgressView : public UIView {
public:
    QMReviewShareScoreProgressView();
    explicit QMReviewShareScoreProgressView(CGRect frame);

    std::shared_ptr<QMStyleSheet> css;
    double progress() const { return progress_; }
    // Clamped to 0...1. Each call lays one more gradient layer under those of earlier calls.
    void setProgress(double progress);
    // The inner view that carries the filled part.
    std::shared_ptr<UIView> progressView;

    void layoutSubviews() override;

private:
    void setupView();
    double progress_ = 0;
};

class QMReviewShareScoreView : public UIView {
public:
    // Key of the badge's endless half turn per second.
    static constexpr const char* kRotationAnimationKey = "rotationAnimation";

    QMReviewShareScoreView();
    explicit QMReviewShareScoreView(CGRect frame);

    std::shared_ptr<UIButton> selectButton;
    std::shared_ptr<QMStyleSheet> css;
    std::shared_ptr<UIImageView> totalScoreImageView;
    std::shared_ptr<UILabel> totalScoreLabel;
    std::shared_ptr<UILabel> totalScoreTitleLabel;
    std::shared_ptr<UILabel> accuracyScoreLabel;
    std::shared_ptr<UILabel> integrityScoreLabel;
    std::shared_ptr<UILabel> fluencyScoreLabel;
    std::shared_ptr<UILabel> accuracyTitleLabel;
    std::shared_ptr<UILabel> integrityTitleLabel;
    std::shared_ptr<UILabel> fluencyTitleLabel;
    std::shared_ptr<QMReviewShareScoreProgressView> accuracyProgressView;
    std::shared_ptr<QMReviewShareScoreProgressView> fluencyProgressView;
    std::shared_ptr<QMReviewShareScoreProgressView> integrityProgressView;
    bool needRotate = false;

    void setTotalScore(std::int64_t total, std::int64_t accuracy, std::int64_t integrity, std::int64_t fluency);
    // Starts the badge's turning when the total asks for it (the screen calls it once shown).
    void judgeRotateImageView();
    void rotateImageView();
    // The check box: every tap inverts its selection.
    void selectButtonClickAction();
    // Fonts, colours and the check box's images.
    void setupView();

    void layoutSubviews() override;

private:
    void build();
};
