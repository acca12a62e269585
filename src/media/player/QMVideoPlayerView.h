#pragma once
// The one video player view of the app, handed from screen to screen. A host makes itself
// the player's host (setSuperController), calls resetVideoStauts, places the view in its own
// layout (the player never adds itself), sets the callbacks it wants and gives a source:
// a local file, a URL (streamed through the caching loader) or a ready asset.
//
// Besides plain play it loops one sentence of a clip while the learner dubs
// (seekWithTimeBeginTime), plays a published work as a muted clip under the dubber's own
// audio (initAudioPlayer), offers full screen in landscape and scrubbing with its control
// bar, and fades an end card in when the item has played to its end.
//
// Auto-play: hosts post "QMWhetherAutoPlayNotification" with the flag as the notification's
// userInfo (a JSON boolean; none when the host goes away): postWhetherAutoPlay() does this.
#include "platform/core/JsonFwd.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/media/CoreMedia.h"
#include "platform/media/VideoFrameImage.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class AVAsset;
class AVPlayer;
class AVPlayerItem;
class AVPlayerLayer;
class AVURLAsset;
class CADisplayLink;
class QMPlayControlBar;
class QMloaderURLConnection;
class QMmixAudioPlayer;
class UIActivityIndicatorView;
class UISlider;
class UIViewController;

inline const std::string QMWhetherAutoPlayNotification = "QMWhetherAutoPlayNotification";
inline const std::string QMNotWifiPlayNotification = "QMNotWifiPlayNotification";
inline const std::string QMVideoPlayerToPauseNotification = "QMVideoPlayerToPauseNotification";

// Readiness of the current item as the hosts see it.
class PlayerStatusModel : public Object {
public:
    long long status = 0;     // 0 preparing, 1 ready to play, 2 failed
    std::optional<NSError> message;   // the item's error when status is 2
};

class QMVideoPlayerView;
// The shared player, wherever a screen shows it.
struct QMVideoPlayerViewIds {
    static constexpr UIViewId<QMVideoPlayerView> player{"videoPlayer"};
    static constexpr UIViewId<QMPlayControlBar> controlBar{"videoPlayer.playControlBar"};
};

class QMVideoPlayerView : public UIView, public UIGestureRecognizerDelegate {
public:
    static std::shared_ptr<QMVideoPlayerView> sharedInstance();
    // Drops the shared instance (tests; the app keeps it for the whole process).
    static void resetForTests();
    static void postWhetherAutoPlay(std::optional<bool> autoPlay);

    QMVideoPlayerView();
    ~QMVideoPlayerView() override;

    // --- host and sources ---
    void setSuperController(const std::shared_ptr<UIViewController>& host);
    std::shared_ptr<UIViewController> superController() const { return superController_.lock(); }
    void resetVideoStauts();
    void setSourceFilePathSring(const std::string& path);
    void setSourceHttpURLString(const std::string& url, const std::string& courseid);
    void playWithAssert(const std::shared_ptr<AVAsset>& asset);

    // --- transport ---
    void playAction();
    void pauseAction();
    void changePlayStatus();
    bool isPlaying() const { return playerStatus == 1; }
    std::shared_ptr<AVPlayer> getPlayer() const { return avVideoPlayer; }
    std::shared_ptr<AVPlayerItem> getPlayerItem() const;
    std::shared_ptr<AVAsset> getPlayerAsset() const;
    double currentTime() const;
    void setCurrentTime(double seconds);
    double duration() const;
    void videoChangetime(float seconds);
    void setNewWaterMarkView(const std::shared_ptr<UIView>& view);

    // --- timing, segment loop, mute, work play ---
    void seekWithTimeBeginTime(float begin, float end);
    void makeSegementPlay(bool on, float from, float to);
    void killTime();
    void playerVoiceToMute(bool mute);
    void initAudioPlayer(const std::string& audio, const std::string& video, const std::string& courseid);
    double getVideoProgress() const;
    double availableDuration() const;
    static std::string convertTime(double seconds);
    bool isSegmentLoopRunning() const { return bool(displayLink_); }

    // --- full screen, taps, scrubbing ---
    void toChangePlayerOritation();
    void setShowFullScreen(bool show);
    bool showFullScreen() const { return showFullScreen_; }
    bool isFullScreen() const { return isFullScreen_; }
    void tapPlayerViewAction(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    void doubleTapPlayerViewAction();

    // --- flags the hosts set ---
    void setVideoTitleStr(const std::string& title) { videoTitleStr = title; }
    void setTapToHideNavBar(bool flag) { tapToHideNavBar = flag; }
    void setIsAudoPlayVideo(bool flag) { isAudoPlayVideo = flag; }
    void setIsAutoPlay(bool flag) { isAutoPlay = flag; }
    void setIsMixPlay(bool flag) { isMixPlay = flag; }
    void setIsFromBackgroundCallBack(bool flag) { isFromBackgroundCallBack = flag; }

    std::shared_ptr<QMPlayControlBar> playControlBar;
    std::shared_ptr<UISlider> playSlider;
    std::shared_ptr<PlayerStatusModel> statusModel = std::make_shared<PlayerStatusModel>();

    std::string videoTitleStr;
    std::shared_ptr<AVPlayer> avVideoPlayer;
    std::shared_ptr<AVPlayerItem> playerItem;
    std::shared_ptr<AVPlayerLayer> playerLayer;
    std::shared_ptr<AVURLAsset> videoURLAsset;
    std::shared_ptr<QMloaderURLConnection> resouerLoader;
    std::string localSourcePath;
    std::string lastLoadingStr;
    long long playerStatus = 2;   // 0 paused, 1 playing, 2 stopped
    bool isAutoPlay = true;
    bool isAudoPlayVideo = true;
    bool onceEnter = true;
    bool isFromBackgroundCallBack = true;
    bool isPlayingWhenEnterBack = false;
    bool isMixPlay = false;
    bool audioSeekfinsh = true;
    bool isSeeking = false;
    bool isVideoToolbarHidden = false;
    bool tapToHideNavBar = false;
    std::shared_ptr<UIActivityIndicatorView> activotyIndicatorView;
    std::shared_ptr<UIView> waterMarkView;
    std::string curentTimeString = "00:00";
    std::string totalTimeString;
    std::shared_ptr<QMmixAudioPlayer> mixAudioPlayer;
    std::string currentPlayerURL;
    std::string currentCouserId;
    float segementPlayFrom = 0, segementPlayEnd = 0;

    // --- callbacks a host may set (none is called when unset) ---
    std::function<void(const std::shared_ptr<AVPlayer>&)> didPlayToEndBlock;
    std::function<void(const std::shared_ptr<PlayerStatusModel>&)> playerItemStatusBlock;
    std::function<void(const NSError&)> playerErrorHandleBlock;
    std::function<void(const std::shared_ptr<UIGestureRecognizer>&)> playerViewTappedBlock;
    std::function<void(bool hidden)> playerControlBarBlock;
    std::function<void(bool fullScreen)> playerChangeOrientationToFull;
    std::function<void(double fraction)> playerLoadProgress;

    void setDidPlayToEndBlock(std::function<void(const std::shared_ptr<AVPlayer>&)> b) { didPlayToEndBlock = std::move(b); }
    void setPlayerItemStatusBlock(std::function<void(const std::shared_ptr<PlayerStatusModel>&)> b) { playerItemStatusBlock = std::move(b); }
    void setPlayerErrorHandleBlock(std::function<void(const NSError&)> b) { playerErrorHandleBlock = std::move(b); }
    void setPlayerViewTappedBlock(std::function<void(const std::shared_ptr<UIGestureRecognizer>&)> b) { playerViewTappedBlock = std::move(b); }
    void setPlayerControlBarBlock(std::function<void(bool)> b) { playerControlBarBlock = std::move(b); }
    void setPlayerChangeOrientationToFull(std::function<void(bool)> b) { playerChangeOrientationToFull = std::move(b); }
    void setPlayerLoadProgress(std::function<void(double)> b) { playerLoadProgress = std::move(b); }

    // The renderer draws the current picture of the player layer under the subviews.
    void drawContent(CGContext& context) override;
    void layoutSubviews() override;
    // The single and double taps recognise together: a double tap also delivers its taps.
    bool gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(UIGestureRecognizer& recognizer,
                                                                             UIGestureRecognizer& other) override;

private:
    void setUp();
    void prepareToPlayAsset(const std::shared_ptr<AVAsset>& asset);
    void itemStatusDidChange();
    void loadedTimeRangesDidChange();
    void assetFailedToPrepareForPlayback(const NSError& error);
    void playerItemDidReachEnd();
    void startTimeObserver();
    void syncScrubber();
    void realignWorkAudio(double videoSeconds);
    CMTime playerItemDuration() const;
    void segmentTick();
    void orientationDidChange();
    void applyInlineLayout();
    void applyFullScreenLayout();
    void placeEndCard(bool fullSize);
    void showSpinner();
    void hideSpinner();
    void sliderDragging();
    void sliderReleased(float value);
    void setHostTitle(const std::string& title);
    void didEnterBackground();
    void willEnterForeground();
    void autoPlayNotice(const NSNotification& notification);

    std::weak_ptr<UIViewController> superController_;
    bool showFullScreen_ = false;
    bool isFullScreen_ = false;
    std::shared_ptr<UITapGestureRecognizer> singleTap_, doubleTap_;
    std::shared_ptr<void> statusObservation_, rangesObservation_;
    NSNotificationToken endToken_;
    std::shared_ptr<void> timeObserver_;
    std::weak_ptr<AVPlayer> timeObserverOwner_;
    std::shared_ptr<CADisplayLink> displayLink_;
    VideoFrameImageCache frameImages_;
};
