#include "src/media/player/QMPlayControlBar.h"

#include "platform/core/Format.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImage+Color.h"

namespace {

constexpr double kBarAutoHideDelay = 7.0;
constexpr double kBarFadeDuration = 0.4;

std::shared_ptr<UILabel> barTimeLabel(NSTextAlignment alignment) {
    auto label = std::make_shared<UILabel>();
    label->setBackgroundColor(UIColor::clearColor());
    label->setTextAlignment(alignment);
    label->setTextColor(UIColor::whiteColor());
    label->setFont(UIFont::systemFontOfSize(10));
    label->setText("00:00:00");
    return label;
}

}  // namespace

// --- QMVideoLoadingView ---

QMVideoLoadingView::QMVideoLoadingView() { build(); }

QMVideoLoadingView::QMVideoLoadingView(CGRect frame) : UIView(frame) { build(); }

void QMVideoLoadingView::build() {
    setBackgroundColor(UIColor::clearColor());
    playSlider = std::make_shared<UISlider>();
    markView(*playSlider, QMPlayControlBarIds::slider);
    playSlider->minimumValue = 0;
    playSlider->maximumValue = 100;
    playSlider->setMinimumTrackImage(UIImage_Color::imageWithColor(colorWithHex(0x2BC329, 1)), UIControlStateNormal);
    playSlider->setMaximumTrackImage(UIImage_Color::imageWithColor(UIColor::blackColor()), UIControlStateNormal);
    playSlider->setThumbImage(UIImage::imageNamed("dubbing_icon_point"), UIControlStateNormal);
    playSlider->setThumbImage(UIImage::imageNamed("dubbing_icon_point_hold"), UIControlStateHighlighted);
    // The slider belongs to this view, so its actions may reach the view through `this`.
    playSlider->addAction([this] { sliderValueTouchDown(playSlider); }, UIControlEventTouchDown);
    playSlider->addAction([this] { sliderValueChanged(playSlider); }, UIControlEventValueChanged);
    playSlider->addAction([this] { sliderValueChangedEnd(playSlider); }, UIControlEventTouchUpInside | UIControlEventTouchCancel);
    addSubview(playSlider);

    videoProgressView = std::make_shared<UIProgressView>();
    videoProgressView->progressTintColor = UIColor::colorWithRed(1, 1, 1, 1);
    videoProgressView->trackTintColor = UIColor::colorWithRed(1, 1, 1, 0.18);
    videoProgressView->layer().cornerRadius = 1.5;
    videoProgressView->layer().setMasksToBounds(true);
    addSubview(videoProgressView);
    built_ = true;
    setNeedsLayout();
}

void QMVideoLoadingView::layoutSubviews() {
    UIView::layoutSubviews();
    if (!built_) return;
    const CGFloat width = bounds().size.width - 20;
    playSlider->setFrame({{5, 0}, {width, 35}});
    videoProgressView->setTransform(CGAffineTransformIdentity);
    videoProgressView->setFrame({{5, 17}, {width, 2}});
    videoProgressView->setTransform(CGAffineTransformMakeScale(1, 1.5));
}

void QMVideoLoadingView::sliderValueTouchDown(const std::shared_ptr<UISlider>& slider) {
    if (sliderValueTouchDownBlcok) sliderValueTouchDownBlcok(slider->value());
}

void QMVideoLoadingView::sliderValueChanged(const std::shared_ptr<UISlider>& slider) {
    if (sliderValueChangingBlock) sliderValueChangingBlock(slider->value());
}

void QMVideoLoadingView::sliderValueChangedEnd(const std::shared_ptr<UISlider>& slider) {
    if (sliderValueChangedBlock) sliderValueChangedBlock(slider->value());
}

UIColor QMVideoLoadingView::colorWithHex(int hex, CGFloat alpha) {
    return UIColor::colorWithRed(((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0, alpha);
}

// --- QMPlayControlBar ---

QMPlayControlBar::QMPlayControlBar() {
    setClipsToBounds(true);
    setBackgroundColor(UIColor::colorWithRed(24 / 255.0, 25 / 255.0, 29 / 255.0, 0.8));
    setTintColor(UIColor::colorWithRed(95 / 255.0, 95 / 255.0, 95 / 255.0, 1));

    playbutton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*playbutton, QMPlayControlBarIds::playButton);
    playbutton->setTitle(std::string(""), UIControlStateNormal);
    playbutton->setImage(UIImage::imageNamed("dubbing_icon_play"), UIControlStateNormal);
    playbutton->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    playbutton->setTitleColor(UIColor::lightGrayColor(), UIControlStateHighlighted);
    playbutton->setSelected(false);
    playbutton->setBackgroundColor(UIColor::clearColor());
    // The buttons belong to the bar, so their actions may reach it through `this`.
    playbutton->addAction([this] { playButtonTaped(playbutton); }, UIControlEventTouchUpInside);

    frontTimeLabel = barTimeLabel(NSTextAlignment::Left);
    backView = std::make_shared<QMVideoLoadingView>();
    markView(*backView, QMPlayControlBarIds::scrubber);
    backView->setAlpha(1);
    timeLabel = barTimeLabel(NSTextAlignment::Right);

    fullScreenButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*fullScreenButton, QMPlayControlBarIds::fullScreenButton);
    fullScreenButton->setImage(UIImage::imageNamed("dubbing_icon_full"), UIControlStateNormal);
    fullScreenButton->addAction([this] { fullScreenBtnClicked(); }, UIControlEventTouchUpInside);

    subtitleButton = UIButton::buttonWithType(UIButtonType::Custom);
    subtitleButton->setTitle(std::string("subtitle"), UIControlStateNormal);
    subtitleButton->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    subtitleButton->setTitleColor(UIColor::colorWithRed(164 / 255.0, 87 / 255.0, 85 / 255.0, 0.6), UIControlStateSelected);
    subtitleButton->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    subtitleButton->addAction([this] { subtitleButtonTaped(subtitleButton); }, UIControlEventTouchUpInside);
    subtitleButton->setAlpha(0);

    addSubview(frontTimeLabel);
    addSubview(timeLabel);
    addSubview(backView);
    addSubview(subtitleButton);
    addSubview(playbutton);
    addSubview(fullScreenButton);
}

QMPlayControlBar::~QMPlayControlBar() {
    if (pendingAutoHide_) RunLoop::main().cancel(pendingAutoHide_);
}

void QMPlayControlBar::layoutSubviews() {
    UIView::layoutSubviews();
    const CGSize size = bounds().size;
    const CGFloat midY = size.height / 2;
    playbutton->setFrame({{0, midY - 20}, {40, 40}});
    fullScreenButton->setFrame({{size.width - 40, midY - 20}, {40, 40}});
    frontTimeLabel->setFrame({{40, 0}, {50, size.height}});
    timeLabel->setFrame({{size.width - 40 - 50, 0}, {50, size.height}});
    const CGFloat sliderLeft = 40 + 50 + 10;
    const CGFloat sliderRight = size.width - 40 - 50 - 10;
    backView->setFrame({{sliderLeft, 0}, {std::max<CGFloat>(0, sliderRight - sliderLeft), size.height}});
}

void QMPlayControlBar::setHidden(bool hidden) {
    UIView::setHidden(hidden);
    if (!hidden) {
        if (pendingAutoHide_) RunLoop::main().cancel(pendingAutoHide_);
        pendingAutoHide_ = RunLoop::main().postAfter(kBarAutoHideDelay, guarded(this, [](QMPlayControlBar& bar) {
            bar.pendingAutoHide_ = 0;
            RunLoop::main().post(guarded(&bar, [](QMPlayControlBar& b) { b.hideAnimated(); }));
        }));
    }
    if (blockHide) blockHide(hidden);
}

void QMPlayControlBar::hideAnimated() {
    UIView::animateWithDuration(kBarFadeDuration, 0, UIViewAnimationOptionCurveLinear,
                                [this] { setAlpha(0); },
                                guarded(this, [](QMPlayControlBar& bar, bool) { bar.setHidden(true); }));
}

void QMPlayControlBar::showBottomBarWithIsHidden(bool) {
    if (isHidden()) {
        UIView::animateWithDuration(kBarFadeDuration, 0, UIViewAnimationOptionCurveLinear, [this] {
            setHidden(false);
            setAlpha(1);
        }, nullptr);
    } else {
        UIView::animateWithDuration(kBarFadeDuration, 0, UIViewAnimationOptionCurveLinear, [this] {
            setHidden(true);
            setAlpha(0);
        }, nullptr);
    }
}

void QMPlayControlBar::setPlayButtonPlayImage() { playbutton->setImage(UIImage::imageNamed("dubbing_icon_play"), UIControlStateNormal); }

void QMPlayControlBar::setPlayButtonPauseImage() { playbutton->setImage(UIImage::imageNamed("dubbing_icon_suspend"), UIControlStateNormal); }

void QMPlayControlBar::setPlayTimeWithString(const std::string& text) { timeLabel->setText(text); }

void QMPlayControlBar::setPlayTimeWithCurrentTime(long long current, long long) { frontTimeLabel->setText(elapsedText(current)); }

std::string QMPlayControlBar::makeTwoUnitStrWithNumber(long number) {
    return number < 10 ? format("0%d", int(number)) : format("%d", int(number));
}

std::string QMPlayControlBar::elapsedText(long long seconds) {
    const long hours = long(seconds / 3600), minutes = long((seconds % 3600) / 60), secs = long(seconds % 60);
    return format("%@:%@:%@", makeTwoUnitStrWithNumber(hours), makeTwoUnitStrWithNumber(minutes), makeTwoUnitStrWithNumber(secs));
}

void QMPlayControlBar::playButtonTaped(const std::shared_ptr<UIButton>& button) {
    button->setSelected(!button->isSelected());
    if (button->isSelected()) setPlayButtonPauseImage();
    else setPlayButtonPlayImage();
    if (playButtonClickedBlock) playButtonClickedBlock(button);
}

void QMPlayControlBar::subtitleButtonTaped(const std::shared_ptr<UIButton>& button) {
    button->setSelected(!button->isSelected());
    if (subtileBlock) subtileBlock();
}

void QMPlayControlBar::fullScreenBtnClicked() {
    if (fullScreenBlock) fullScreenBlock();
}
