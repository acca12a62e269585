#pragma once
// The bottom bar of the shared video player: play/pause button, elapsed time, the scrubbing
// slider over the buffering line (QMVideoLoadingView), total time and a full-screen button.
// It reports taps through blocks the player sets and hides itself 7 s after it was last shown.
#include "platform/core/RunLoop.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>

class UIButton;
class UILabel;
class UISlider;
class UIProgressView;
class QMVideoLoadingView;

struct QMPlayControlBarIds {
    static constexpr UIViewId<UIButton> playButton{"playControlBar.playbutton"};
    static constexpr UIViewId<UIButton> fullScreenButton{"playControlBar.fullScreenButton"};
    // The slider with the buffered line under it.
    static constexpr UIViewId<QMVideoLoadingView> scrubber{"playControlBar.backView"};
    static constexpr UIViewId<UISlider> slider{"playControlBar.playSlider"};
};

// The scrubbing slider (0 to 100) with the buffered fraction drawn over it.
class QMVideoLoadingView : public UIView {
public:
    using SliderBlock = std::function<void(float value)>;
    QMVideoLoadingView();
    explicit QMVideoLoadingView(CGRect frame);

    std::shared_ptr<UISlider> playSlider;
    std::shared_ptr<UIProgressView> videoProgressView;
    SliderBlock sliderValueTouchDownBlcok;
    SliderBlock sliderValueChangingBlock;
    SliderBlock sliderValueChangedBlock;

    void sliderValueTouchDown(const std::shared_ptr<UISlider>& slider);
    void sliderValueChanged(const std::shared_ptr<UISlider>& slider);
    void sliderValueChangedEnd(const std::shared_ptr<UISlider>& slider);
    static UIColor colorWithHex(int hex, CGFloat alpha);

    void layoutSubviews() override;

private:
    void build();
    bool built_ = false;
};

class QMPlayControlBar : public UIView {
public:
    QMPlayControlBar();

    std::shared_ptr<UIButton> playbutton;
    std::shared_ptr<UILabel> frontTimeLabel;
    std::shared_ptr<QMVideoLoadingView> backView;
    std::shared_ptr<UILabel> timeLabel;
    std::shared_ptr<UIButton> fullScreenButton;
    std::shared_ptr<UIButton> subtitleButton;

    std::function<void(const std::shared_ptr<UIButton>&)> playButtonClickedBlock;
    std::function<void()> fullScreenBlock;
    std::function<void(bool hidden)> blockHide;
    std::function<void()> subtileBlock;
    std::function<void()> playBlock;   // kept for hosts; the bar never calls it

    // Shows or hides the bar; showing (re)starts the 7 s auto-hide. Reports through blockHide.
    void setHidden(bool hidden);
    // Toggles the bar with a 0.4 s fade from its current state (the flag is not consulted).
    void showBottomBarWithIsHidden(bool ignored);
    void setPlayButtonPlayImage();
    void setPlayButtonPauseImage();
    void setPlayTimeWithString(const std::string& text);
    void setPlayTimeWithCurrentTime(long long current, long long total);
    static std::string makeTwoUnitStrWithNumber(long number);
    // "HH:MM:SS" of whole seconds, hours growing past two digits when needed.
    static std::string elapsedText(long long seconds);

    void playButtonTaped(const std::shared_ptr<UIButton>& button);
    void subtitleButtonTaped(const std::shared_ptr<UIButton>& button);
    void fullScreenBtnClicked();

    ~QMPlayControlBar() override;
    void layoutSubviews() override;

private:
    void hideAnimated();
    RunLoop::TaskId pendingAutoHide_ = 0;
};
