#include "src/works/views/CommentAudioPlayView.h"

#include "platform/core/Json.h"
#include "platform/core/URL.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/media/AVAsset.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/AVPlayer.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

std::shared_ptr<CommentAudioPlayView> CommentAudioPlayView::create(long x, long y, long width) {
    auto bubble = std::make_shared<CommentAudioPlayView>();
    bubble->setFrame({CGFloat(x), CGFloat(y), CGFloat(width), 35});
    bubble->setBackgroundColor(UIColor::clearColor());
    bubble->backImgName = "语音条1秒底板@2x.png";
    bubble->wifi_static_string = "wifi_static";
    bubble->wifi_gif_string = "wifi.gif";
    auto& center = NSNotificationCenter::defaultCenter();
    CommentAudioPlayView* raw = bubble.get();
    center.addObserver(bubble, kNoticeDidPlay, [raw](const NSNotification& n) { raw->NoticeDidPlay_fun(n); });
    center.addObserver(bubble, kPauseTheAudio, [raw](const NSNotification&) { raw->audioPause(); });
    return bubble;
}

CommentAudioPlayView::~CommentAudioPlayView() {
    NSNotificationCenter::defaultCenter().removeObserver(this);
    if (player_) player_->pause();
}

int CommentAudioPlayView::secondsForLength(const std::string& length) {
    const double value = doubleValue(length);
    const double whole = std::isfinite(value) ? std::trunc(value) : 0;
    return static_cast<int>(std::clamp(whole, 1.0, 60.0));
}

std::optional<std::string> CommentAudioPlayView::playableURL(const std::string& text) {
    if (auto url = NSURL::URLWithString(text)) {
        std::string scheme = url->scheme();
        std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
        if (scheme == "http" || scheme == "https") return text;
        if (!scheme.empty()) return std::nullopt;   // file:, data:, any other scheme
    }
    if (text.empty() || text.front() != '/') return std::nullopt;
    std::error_code ec;
    const fs::path file = fs::weakly_canonical(fs::path(text), ec);
    if (ec) return std::nullopt;
    const fs::path home = fs::weakly_canonical(fs::path(Sandbox::home()), ec);
    if (ec) return std::nullopt;
    auto [homeEnd, fileIt] = std::mismatch(home.begin(), home.end(), file.begin(), file.end());
    if (homeEnd != home.end() || !fs::is_regular_file(file, ec)) return std::nullopt;
    return NSURL::fileURLWithPath(file.string()).absoluteString();
}

void CommentAudioPlayView::setAudioLength(const std::string& length) {
    audioLength = length;
    const CGFloat width = bounds().size.width;
    backImgView = std::make_shared<UIImageView>(CGRect{0, 0, width, 30});
    backImgView->contentMode = UIViewContentMode::Redraw;
    backImgView->userInteractionEnabled = true;
    if (auto picture = UIImage::imageNamed(backImgName)) {
        backImgView->setImage(picture->resizableImageWithCapInsets({22, 22, 6, 22}, UIImageResizingMode::Stretch));
    }
    addSubview(backImgView);

    wifi_static = std::make_shared<UIImageView>(CGRect{0, 0, 65, 30});
    markView(*wifi_static, QMVoiceBubbleIds::wave);
    wifi_static->setImage(UIImage::imageNamed(wifi_static_string));
    backImgView->addSubview(wifi_static);
    wifi_gif = std::make_shared<UIImageView>(CGRect{0, 0, 65, 30});
    wifi_gif->setImage(UIImage::imageNamed(wifi_gif_string));
    backImgView->addSubview(wifi_gif);

    secendsLabel = std::make_shared<UILabel>(CGRect{39, 0, 44, 30});
    markView(*secendsLabel, QMVoiceBubbleIds::seconds);
    secendsLabel->setBackgroundColor(UIColor::clearColor());
    secendsLabel->setTextColor(UIColor::whiteColor());
    secendsLabel->setFont(UIFont::boldSystemFontOfSize(12));
    secendsLabel->setText(std::to_string(secondsForLength(length)) + "\"");
    backImgView->addSubview(secendsLabel);

    playButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*playButton_, QMVoiceBubbleIds::playButton);
    playButton_->setFrame(bounds());
    playButton_->setBackgroundColor(UIColor::clearColor());
    playButton_->addTarget(self<CommentAudioPlayView>(), &CommentAudioPlayView::playRecord, UIControlEventTouchUpInside);
    addSubview(playButton_);
}

bool CommentAudioPlayView::isPlaying() const { return playButton_ && playButton_->isSelected(); }

void CommentAudioPlayView::backToIdle() {
    if (playButton_) playButton_->setSelected(false);
    if (wifi_static) wifi_static->setAlpha(1);
}

void CommentAudioPlayView::playRecord() {
    if (isPlaying()) {
        if (player_) player_->pause();
        if (playDidFinishBlock) playDidFinishBlock();
        backToIdle();
        return;
    }
    const auto url = playableURL(audioUrl);
    if (!url) return;   // nothing that may be played

    NSNotification notice;
    notice.name = kNoticeDidPlay;
    notice.userInfoPtr = std::make_shared<const Json>(Json::object());
    notice.objects["sender"] = self<CommentAudioPlayView>();
    NSNotificationCenter::defaultCenter().post(notice);
    if (playButton_) playButton_->setSelected(true);
    if (wifi_static) wifi_static->setAlpha(0);

    auto asset = AVURLAsset::URLAssetWithURL(*url);
    auto item = AVPlayerItem::playerItemWithAsset(asset);
    if (player_) player_->pause();
    player_ = AVPlayer::playerWithPlayerItem(item);
    auto& center = NSNotificationCenter::defaultCenter();
    std::weak_ptr<CommentAudioPlayView> weak = self<CommentAudioPlayView>();
    endToken_ = center.addObserver(AVPlayerItemDidPlayToEndTimeNotification, guarded(this, [](CommentAudioPlayView& bubble, const NSNotification&) {
        bubble.moviePlayDidEnd();
    }), item);
    failedToken_ = center.addObserver(AVPlayerItemFailedToPlayToEndTimeNotification, guarded(this, [](CommentAudioPlayView& bubble, const NSNotification&) {
        bubble.itemFailed();
    }), item);
    std::weak_ptr<AVPlayerItem> weakItem = item;
    statusObservation_ = item->observe("status", [weak, weakItem] {
        auto bubble = weak.lock();
        auto observed = weakItem.lock();
        if (bubble && observed && observed->status() == AVPlayerItemStatus::Failed) bubble->itemFailed();
    });

    AVAudioSession::sharedInstance()->setCategory(AVAudioSessionCategoryPlayback,
                                                  AVAudioSessionCategoryOptionMixWithOthers);
    player_->play();
    if (playDidStartBlock) playDidStartBlock();
}

void CommentAudioPlayView::itemFailed() {
    if (!isPlaying()) return;
    if (player_) player_->pause();
    backToIdle();
    if (playDidFinishBlock) playDidFinishBlock();
}

void CommentAudioPlayView::moviePlayDidEnd() {
    backToIdle();
    if (playDidFinishBlock) playDidFinishBlock();
}

void CommentAudioPlayView::audioPause() {
    if (player_) player_->pause();
    if (playDidFinishBlock) playDidFinishBlock();
    backToIdle();
}

void CommentAudioPlayView::NoticeDidPlay_fun(const NSNotification& notification) {
    auto sender = notification.objects.find("sender");
    if (sender != notification.objects.end() && sender->second.get() == this) return;
    if (player_) player_->pause();
    backToIdle();
}
