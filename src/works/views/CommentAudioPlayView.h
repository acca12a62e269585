#pragma once
// The bubble that plays one voice comment or voice reply: a stretched bubble picture with a
// sound-wave icon and the length in seconds. A tap plays the voice, a second tap stops it.
// Only one bubble plays in the whole app: a starting bubble posts "NoticeDidPlay" and every
// other bubble stops (without its finish block); "PAUSETHEAUDIO" stops them all.
//
// What plays: an http or https address is streamed; any other text plays only when it names a
// file inside the app's sandbox, else a tap does nothing. An item that fails to load or play
// returns the bubble to idle and runs its finish block, so an owner that paused something for
// the voice gets it back.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class AVPlayer;
class UIImageView;
class UILabel;

struct QMVoiceBubbleIds {
    static constexpr UIViewId<UILabel> seconds{"voiceBubble.secendsLabel"};
    // The still sound-wave icon, faded out while the voice plays.
    static constexpr UIViewId<UIImageView> wave{"voiceBubble.wifi_static"};
    static constexpr UIViewId<UIButton> playButton{"voiceBubble.playButton"};
};

inline constexpr const char* kNoticeDidPlay = "NoticeDidPlay";
inline constexpr const char* kPauseTheAudio = "PAUSETHEAUDIO";

class CommentAudioPlayView : public UIView {
public:
    // A bubble at (x, y), `width` wide and 35 high.
    static std::shared_ptr<CommentAudioPlayView> create(long x, long y, long width);
    ~CommentAudioPlayView() override;

    std::string audioUrl;
    std::string audioLength;
    std::string backImgName;
    std::string wifi_static_string;
    std::string wifi_gif_string;
    std::shared_ptr<UIImageView> backImgView;
    std::shared_ptr<UIImageView> wifi_static;
    std::shared_ptr<UIImageView> wifi_gif;
    std::shared_ptr<UILabel> secendsLabel;
    std::function<void()> playDidStartBlock;
    std::function<void()> playDidFinishBlock;

    void setAudioUrl(const std::string& url) { audioUrl = url; }
    // Stores the length and builds the bubble's views.
    void setAudioLength(const std::string& length);
    void setPlayDidStartBlock(std::function<void()> block) { playDidStartBlock = std::move(block); }
    void setPlayDidFinishBlock(std::function<void()> block) { playDidFinishBlock = std::move(block); }

    void playRecord();
    void moviePlayDidEnd();
    void audioPause();
    void NoticeDidPlay_fun(const NSNotification& notification);

    bool isPlaying() const;
    std::shared_ptr<UIButton> playButton() const { return playButton_; }
    std::shared_ptr<AVPlayer> player() const { return player_; }

    // The whole seconds of a length text, from 1 to 60.
    static int secondsForLength(const std::string& length);
    // The address to play for an audio text, or nothing when it must not be played.
    static std::optional<std::string> playableURL(const std::string& audioUrl);

private:
    void backToIdle();
    void itemFailed();

    std::shared_ptr<UIButton> playButton_;
    std::shared_ptr<AVPlayer> player_;
    NSNotificationToken endToken_;
    NSNotificationToken failedToken_;
    std::shared_ptr<void> statusObservation_;
};
