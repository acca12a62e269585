#pragma once
// The player of the home tab's hot list: a view with its own player that plays one clip at a
// time in a list row, with an overlay of title bar, centre play/pause button, bottom bar
// (elapsed time, slider, total time, full-screen button) and a close button for the floating
// and detail places. It reports through three blocks and six notifications, and moves
// between the row, full screen, a floating window and a detail area (screen modes).
#include "platform/core/NSNotificationCenter.h"
#include "platform/media/CoreMedia.h"
#include "platform/media/VideoFrameImage.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>

class AVPlayer;
class AVPlayerItem;
class AVPlayerLayer;
class CAGradientLayer;
class NSTimer;
class UIButton;
class UILabel;
class UISlider;
class UISwipeGestureRecognizer;
class UITapGestureRecognizer;

inline const std::string kHotPlayerBeginPlayNotificationKey = "kHotPlayerBeginPlayNotificationKey";
inline const std::string kHotPlayerFinishedPlayNotificationKey = "kHotPlayerFinishedPlayNotificationKey";
inline const std::string kHotPlayerFullScreenBtnNotificationKey = "kHotPlayerFullScreenBtnNotificationKey";
inline const std::string kHotPlayerCloseVideoNotificationKey = "kHotPlayerCloseVideoNotificationKey";
inline const std::string kHotPlayerPopDetailNotificationKey = "kHotPlayerPopDetailNotificationKey";
inline const std::string kHotPlayerCloseDetailVideoNotificationKey = "kHotPlayerCloseDetailVideoNotificationKey";

struct HotPlayerIds {
    // The controls' overlay, shown and hidden by a tap on the picture.
    static constexpr UIViewId<UIView> overlay{"hotPlayer.backView"};
    static constexpr UIViewId<UIButton> playPauseButton{"hotPlayer.playOrPauseBtn"};
    static constexpr UIViewId<UIButton> fullScreenButton{"hotPlayer.fullScreenBtn"};
    static constexpr UIViewId<UIButton> closeButton{"hotPlayer.closeBtn"};
};

class HotPlayer : public UIView {
public:
    // initWithFrame:videoURLStr: — a row's player on the clip, already playing.
    static std::shared_ptr<HotPlayer> create(CGRect frame, const std::string& videoURLStr);
    // initWithFrame: — the taps only.
    static std::shared_ptr<HotPlayer> create(CGRect frame);
    explicit HotPlayer(CGRect frame);
    ~HotPlayer() override;

    std::string videoURLStr;
    long long screenType = 3;      // 0 full screen, 1 floating, 2 detail area, 3 list row
    long long playerStatus = 0;    // 1 set, 2 ready, 3 buffering/playing, 4 paused, 6 stopped or ended
    bool progressSliderDragEnable = true;
    std::function<void(double)> progressChangeBlock;
    std::function<void(long long)> playerStatusDidChangeBlock;
    std::function<void(long long)> status;   // 0 new clip, 1 ready, 2 first buffered data
    std::shared_ptr<UISwipeGestureRecognizer> swipeRecognizer;

    void setVideoURLStr(const std::string& text);
    void setPlayTitle(const std::string& title);
    void setProgressSliderDragEnable(bool enable);
    void play();
    void stop();
    double duration() const;
    double currentTime() const;
    void setCurrentTime(double seconds);
    void releaseWMPlayer();
    // Saves the clip's frame at `seconds` (tenths of a second) to the photo album; a frame that
    // cannot be taken saves nothing.
    void thumbnailImageRequest(double seconds);
    void PlayOrPause(const std::shared_ptr<UIButton>& button);
    void fullScreenAction(const std::shared_ptr<UIButton>& button);
    void colseTheVideo(const std::shared_ptr<UIButton>& button);
    void colseDetailVideo(const std::shared_ptr<UIButton>& button);
    void setScreenType(long long type);
    void changeFrame();
    void handleSingleTap();
    void handleDoubleTap();
    static std::string timeText(double seconds);

    // --- screen modes ---
    void toFullScreenWithInterfaceOrientation(long long orientation);
    void toSmallScreen();
    void reductionWithInterfaceOrientation(const std::shared_ptr<UIView>& container);
    void reduction(const std::shared_ptr<UIView>& container);
    void toDetailScreen(const std::shared_ptr<UIView>& container);
    void smallToRight(std::function<void()> block);
    void addSwipeGestureForLeft();
    void handleSwipeFrom(const std::shared_ptr<UISwipeGestureRecognizer>& recognizer);

    // Touches on the player stay with it.
    void touchesBegan(const UITouchSet&, UIEvent*) override {}
    void touchesMoved(const UITouchSet&, UIEvent*) override {}
    void touchesEnded(const UITouchSet&, UIEvent*) override {}
    // And so do taps: a tap on the player shows or hides its controls (two pause or play), so
    // a tap that a view around it listens for (the row's picture that starts the player) does
    // not take them.
    bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override;
    void drawContent(CGContext& context) override;
    void layoutSubviews() override;

    // Parts the screens and tests look at.
    std::shared_ptr<AVPlayer> player;
    std::shared_ptr<AVPlayerItem> currentItem;
    std::shared_ptr<AVPlayerLayer> playerLayer;
    std::shared_ptr<UIView> backView, bottomView, titleView;
    std::shared_ptr<UISlider> progressSlider;
    std::shared_ptr<UILabel> leftTimeLabel, rightTimeLabel, titleLabel;
    std::shared_ptr<UIButton> fullScreenBtn, playOrPauseBtn, closeBtn;
    bool isTouchDownProgress = false;
    bool hasAutoHideTimer() const { return bool(handleBackTime_); }

private:
    void setUpTaps();
    VideoFrameImageCache frameImages_;
    void buildOverlay();
    void itemStatusDidChange();
    void loadedRangesDidChange();
    void moviePlayDidEnd();
    void addScrubberTimer();
    void syncScrubber();
    void TouchBeganProgress();
    void changeProgress();
    void updateProgress();
    void startAutoHideTimer();
    void cancelAutoHideTimer();
    void fadeOverlayIn();
    void placeVideoLayer(CGRect frame);

    std::shared_ptr<UITapGestureRecognizer> singleTap_, doubleTap_;
    std::shared_ptr<void> statusObservation_, rangesObservation_;
    NSNotificationToken endToken_;
    std::shared_ptr<void> timeObserver_;
    std::shared_ptr<NSTimer> handleBackTime_;
    std::shared_ptr<CAGradientLayer> titleGradient_;
    std::shared_ptr<UIView> bottomShade_;
};
