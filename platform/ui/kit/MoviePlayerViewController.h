#pragma once
// A full-screen movie player: a screen that plays one URL over AVPlayer, drawn aspect-fit on
// its background, with a tap on the picture to play or pause. When the movie reaches its end
// or cannot be played it posts MPMoviePlayerPlaybackDidFinishNotification with itself as
// the object and userInfo {"MPMoviePlayerPlaybackDidFinishReasonUserInfoKey": reason}.
// The presenter observes the notice and dismisses the player.
#include "platform/core/NSNotificationCenter.h"
#include "platform/graphics/UIColor.h"
#include "platform/ui/UIViewController.h"

#include <memory>
#include <string>

class AVPlayer;
class AVPlayerItem;
class AVPlayerLayer;

inline constexpr const char* MPMoviePlayerPlaybackDidFinishNotification = "MPMoviePlayerPlaybackDidFinishNotification";
inline constexpr const char* MPMoviePlayerPlaybackDidFinishReasonUserInfoKey = "MPMoviePlayerPlaybackDidFinishReasonUserInfoKey";
enum class MPMovieFinishReason { PlaybackEnded = 0, PlaybackError = 1, UserExited = 2 };
enum class MPMovieControlStyle { None = 0, Embedded = 1, Fullscreen = 2 };

class MoviePlayerViewController : public UIViewController {
public:
    explicit MoviePlayerViewController(std::string contentURL);
    ~MoviePlayerViewController() override;

    const std::string& contentURL() const { return contentURL_; }
    MPMovieControlStyle controlStyle = MPMovieControlStyle::Embedded;
    UIColor backgroundColor = UIColor::blackColor();

    // Loads the movie; play() starts it (preparing it first when needed).
    void prepareToPlay();
    void play();
    void pause();
    // Stops and forgets the movie; nothing is posted.
    void stop();
    bool isPlaying() const;
    std::shared_ptr<AVPlayer> player() const { return player_; }

    void loadView() override;
    void viewDidLoad() override;

private:
    void finish(MPMovieFinishReason reason);
    std::string contentURL_;
    std::shared_ptr<AVPlayer> player_;
    std::shared_ptr<AVPlayerItem> item_;
    std::shared_ptr<AVPlayerLayer> layer_;
    NSNotificationToken endToken_;
    std::shared_ptr<void> statusObservation_;
    std::shared_ptr<void> ticker_;
    bool finished_ = false;
};
