#include "src/publish/QMReviewShareScoreView.h"

#include "platform/core/Format.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <algorithm>

namespace {

constexpr int kScoreGreen = 0x3FD47B;
constexpr int kScoreBlue = 0x3FA6FD;
constexpr int kScoreOrange = 0xFFAC0B;
constexpr int kBarBackground = 0xDCDCDC;
constexpr int kBarStart = 0x53D78B;

// The panel's own arrangement: the badge with the total on the left, the three sub-score rows
// and the check box on the right.
constexpr double kBadgeSide = 116;
constexpr double kBadgeLeft = 24;
constexpr double kBadgeTop = 8;
constexpr double kRingInset = 10;       // the ring's stroke and a margin inside it
constexpr double kRowsLeftGap = 24;     // from the badge to the rows
constexpr double kRowTop = 22;
constexpr double kRowStep = 34;
constexpr double kRowTitleWidth = 50;
constexpr double kRowFigureWidth = 38;
constexpr double kBarHeight = 8;

std::shared_ptr<UILabel> scoreLabel(UIView& parent, const std::string& text) {
    auto label = std::make_shared<UILabel>();
    label->setText(text);
    parent.addSubview(label);
    return label;
}

}  // namespace

// --- the bar ---

QMReviewShareScoreProgressView::QMReviewShareScoreProgressView() { setupView(); }

QMReviewShareScoreProgressView::QMReviewShareScoreProgressView(CGRect frame) : UIView(frame) { setupView(); }

void QMReviewShareScoreProgressView::setupView() {
    css = QMStyleSheet::currentStyleSheet();
    layer().cornerRadius = frame().size.height / 2;
    setClipsToBounds(true);
    setBackgroundColor(UIColor_Hex::colorWithHex(kBarBackground));
    progressView = std::make_shared<UIView>(bounds());
    markView(*progressView, QMReviewScoreIds::barFill);
    progressView->setBackgroundColor(UIColor::clearColor());
    addSubview(progressView);
}

void QMReviewShareScoreProgressView::layoutSubviews() {
    UIView::layoutSubviews();
    // The inner view's edges are the bar's; the rounding follows the height.
    progressView->setFrame(bounds());
    layer().cornerRadius = bounds().size.height / 2;
}

void QMReviewShareScoreProgressView::setProgress(double value) {
    progress_ = std::clamp(value, 0.0, 1.0);
    layoutIfNeeded();
    const CGRect inner = progressView->frame();
    auto gradient = CAGradientLayer::layer();
    gradient->setFrame({inner.origin.x, inner.origin.y, progress_ * frame().size.width, inner.size.height});
    gradient->cornerRadius = inner.size.height / 2;
    gradient->startPoint = {0, inner.size.height / 2};
    gradient->endPoint = {inner.size.width, inner.size.height / 2};
    gradient->colors = {UIColor_Hex::colorWithHex(kBarStart),
                        UIColor::colorWithRed(progress_ * 66 / 255, progress_ * 202 / 255, progress_ * 181 / 255, 1)};
    progressView->layer().insertSublayer(gradient, 0);
}

// --- the panel ---

QMReviewShareScoreView::QMReviewShareScoreView() { build(); }

QMReviewShareScoreView::QMReviewShareScoreView(CGRect frame) : UIView(frame) { build(); }

void QMReviewShareScoreView::build() {
    setBackgroundColor(UIColor::whiteColor());
    totalScoreImageView = std::make_shared<UIImageView>();
    markView(*totalScoreImageView, QMReviewScoreIds::totalRing);
    totalScoreImageView->contentMode = UIViewContentMode::ScaleAspectFit;
    addSubview(totalScoreImageView);
    totalScoreLabel = scoreLabel(*this, "");
    markView(*totalScoreLabel, QMReviewScoreIds::total);
    totalScoreLabel->setTextAlignment(NSTextAlignment::Center);
    totalScoreTitleLabel = scoreLabel(*this, "总分");
    markView(*totalScoreTitleLabel, QMReviewScoreIds::totalTitle);
    totalScoreTitleLabel->setTextAlignment(NSTextAlignment::Center);

    accuracyTitleLabel = scoreLabel(*this, "准确度");
    markView(*accuracyTitleLabel, QMReviewScoreIds::accuracyTitle);
    integrityTitleLabel = scoreLabel(*this, "完整度");
    markView(*integrityTitleLabel, QMReviewScoreIds::integrityTitle);
    fluencyTitleLabel = scoreLabel(*this, "流利度");
    markView(*fluencyTitleLabel, QMReviewScoreIds::fluencyTitle);
    accuracyProgressView = std::make_shared<QMReviewShareScoreProgressView>(CGRect{0, 0, 100, kBarHeight});
    markView(*accuracyProgressView, QMReviewScoreIds::accuracyBar);
    integrityProgressView = std::make_shared<QMReviewShareScoreProgressView>(CGRect{0, 0, 100, kBarHeight});
    markView(*integrityProgressView, QMReviewScoreIds::integrityBar);
    fluencyProgressView = std::make_shared<QMReviewShareScoreProgressView>(CGRect{0, 0, 100, kBarHeight});
    markView(*fluencyProgressView, QMReviewScoreIds::fluencyBar);
    for (const auto& bar : {accuracyProgressView, integrityProgressView, fluencyProgressView}) addSubview(bar);
    accuracyScoreLabel = scoreLabel(*this, "--");
    markView(*accuracyScoreLabel, QMReviewScoreIds::accuracy);
    integrityScoreLabel = scoreLabel(*this, "--");
    markView(*integrityScoreLabel, QMReviewScoreIds::integrity);
    fluencyScoreLabel = scoreLabel(*this, "--");
    markView(*fluencyScoreLabel, QMReviewScoreIds::fluency);
    for (const auto& figure : {accuracyScoreLabel, integrityScoreLabel, fluencyScoreLabel})
        figure->setTextAlignment(NSTextAlignment::Right);

    selectButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*selectButton, QMReviewScoreIds::showScoreBox);
    selectButton->setTitle("展示我的评分", UIControlStateNormal);
    selectButton->setTitleEdgeInsets({0, 6, 0, -6});
    selectButton->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Left;
    // Made while the panel is being constructed, so no weak reference to it exists yet; the
    // button lives and dies with the panel.
    selectButton->addAction([this] { selectButtonClickAction(); }, UIControlEventTouchUpInside);
    addSubview(selectButton);
    setupView();
}

void QMReviewShareScoreView::setupView() {
    css = QMStyleSheet::currentStyleSheet();
    const UIColor green = UIColor_Hex::colorWithHex(kScoreGreen);
    totalScoreLabel->setFont(UIFont::boldSystemFontOfSize(80));
    // A full 100 is wider than the badge at 80 points: the figure shrinks to fit rather than
    // being cut to "1…".
    totalScoreLabel->adjustsFontSizeToFitWidth = true;
    totalScoreLabel->minimumScaleFactor = 0.5;
    totalScoreTitleLabel->setFont(css->fontOfBoldH4);
    totalScoreTitleLabel->setTextColor(green);
    for (const auto& title : {accuracyTitleLabel, integrityTitleLabel, fluencyTitleLabel}) {
        title->setFont(css->fontOfH3);
        title->setTextColor(css->color_4);
    }
    for (const auto& figure : {accuracyScoreLabel, integrityScoreLabel, fluencyScoreLabel}) {
        figure->setFont(css->fontOfH2);
        figure->setTextColor(green);
    }
    selectButton->setImage(UIImage::imageNamed("common_btn_checkbox"), UIControlStateNormal);
    selectButton->setImage(UIImage::imageNamed("common_btn_checkbox_sel"), UIControlStateSelected);
    selectButton->titleLabel()->setFont(css->fontOfH4);
    selectButton->setTitleColor(css->color_4, UIControlStateNormal);
}

void QMReviewShareScoreView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGSize size = bounds().size;
    totalScoreImageView->setFrame({kBadgeLeft, kBadgeTop, kBadgeSide, kBadgeSide});
    // The figure stays inside the ring: a wider one shrinks rather than running over it.
    totalScoreLabel->setFrame({kBadgeLeft + kRingInset, kBadgeTop, kBadgeSide - 2 * kRingInset, kBadgeSide});
    totalScoreTitleLabel->setFrame({kBadgeLeft, kBadgeTop + kBadgeSide + 2, kBadgeSide, 20});

    const double rowsLeft = kBadgeLeft + kBadgeSide + kRowsLeftGap;
    const double rowsWidth = std::max(0.0, size.width - rowsLeft - 20);
    const double barWidth = std::max(0.0, rowsWidth - kRowTitleWidth - kRowFigureWidth - 12);
    const std::shared_ptr<UILabel> titles[] = {accuracyTitleLabel, integrityTitleLabel, fluencyTitleLabel};
    const std::shared_ptr<QMReviewShareScoreProgressView> bars[] = {accuracyProgressView, integrityProgressView, fluencyProgressView};
    const std::shared_ptr<UILabel> figures[] = {accuracyScoreLabel, integrityScoreLabel, fluencyScoreLabel};
    for (int row = 0; row < 3; ++row) {
        const double y = kRowTop + row * kRowStep;
        titles[row]->setFrame({rowsLeft, y, kRowTitleWidth, 22});
        bars[row]->setFrame({rowsLeft + kRowTitleWidth + 6, y + (22 - kBarHeight) / 2, barWidth, kBarHeight});
        figures[row]->setFrame({rowsLeft + kRowTitleWidth + 12 + barWidth, y, kRowFigureWidth, 22});
    }
    selectButton->setFrame({rowsLeft - 4, kRowTop + 3 * kRowStep + 4, rowsWidth + 4, 28});
}

void QMReviewShareScoreView::setTotalScore(std::int64_t total, std::int64_t accuracy, std::int64_t integrity,
                                           std::int64_t fluency) {
    const std::shared_ptr<UILabel> figures[] = {accuracyScoreLabel, integrityScoreLabel, fluencyScoreLabel};
    const std::int64_t scores[] = {accuracy, integrity, fluency};
    if (total < 60) {
        totalScoreLabel->setHidden(true);
        totalScoreTitleLabel->setHidden(true);
        totalScoreImageView->setImage(UIImage::imageNamed("share_img_strive"));
        for (const auto& figure : figures) figure->setText("--");
    } else {
        totalScoreLabel->setHidden(false);
        totalScoreTitleLabel->setHidden(false);
        totalScoreLabel->setTextColor(UIColor_Hex::colorWithHex(total >= 90 ? kScoreGreen : total >= 80 ? kScoreBlue : kScoreOrange));
        totalScoreLabel->setText(format("%ld", long(total)));
        totalScoreImageView->setImage(UIImage::imageNamed("share_img_fraction_bg"));
        needRotate = true;
        for (int i = 0; i < 3; ++i) figures[i]->setText(format("%ld", long(scores[i])));
    }
    layoutIfNeeded();
    accuracyProgressView->setProgress(float(accuracy) / 100.0f);
    fluencyProgressView->setProgress(float(fluency) / 100.0f);
    integrityProgressView->setProgress(float(integrity) / 100.0f);

    const std::shared_ptr<UILabel> titles[] = {accuracyTitleLabel, integrityTitleLabel, fluencyTitleLabel};
    const std::shared_ptr<QMReviewShareScoreProgressView> bars[] = {accuracyProgressView, integrityProgressView, fluencyProgressView};
    for (int i = 0; i < 3; ++i) {
        const bool unscored = scores[i] < 0;
        titles[i]->setHidden(unscored);
        figures[i]->setHidden(unscored);
        bars[i]->setHidden(unscored);
    }
}

void QMReviewShareScoreView::judgeRotateImageView() {
    if (needRotate) rotateImageView();
}

void QMReviewShareScoreView::rotateImageView() {
    auto rotation = CABasicAnimation::animationWithKeyPath("transform.rotation.z");
    rotation->toValue = 3.1415927;
    rotation->duration = 1;
    rotation->cumulative = true;
    rotation->repeatCount = HUGE_VALF_REPEAT;
    totalScoreImageView->layer().addAnimation(rotation, kRotationAnimationKey);
}

void QMReviewShareScoreView::selectButtonClickAction() { selectButton->setSelected(!selectButton->isSelected()); }
