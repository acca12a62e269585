#include "platform/media/AVPlayer.h"

#include "platform/core/Clock.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/media/AVAsset.h"
#include "platform/media/AVAudioMix.h"
#include "platform/media/AVAudioSession.h"
#include "platform/core/Json.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/ExtAudioFile.h"
#include "platform/media/MediaInternal.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

using namespace media_ff;
using namespace media_internal;

// ---- key-value observation ----------------------------------------------------------------

NSKeyValueObservation KeyValueObservable::observe(const std::string& keyPath, std::function<void()> block) {
    auto e = std::make_shared<Entry>(Entry{keyPath, std::move(block)});
    std::lock_guard<std::mutex> lock(observersMutex_);
    observers_.push_back(e);
    return e;
}

void KeyValueObservable::didChangeValueForKey(const std::string& keyPath) {
    std::vector<std::shared_ptr<Entry>> live;
    {
        std::lock_guard<std::mutex> lock(observersMutex_);
        observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [](auto& w) { return w.expired(); }),
                         observers_.end());
        for (auto& w : observers_)
            if (auto e = w.lock(); e && e->keyPath == keyPath) live.push_back(e);
    }
    for (auto& e : live)
        if (e->block) e->block();
}

// ---- items ---------------------------------------------------------------------------------

struct AVPlayerItem::Impl {
    std::weak_ptr<AVPlayer> player;
    double duration = 0;
    bool durationKnown = false;
    // Media time: `anchor` at clock uptime `anchorClock`, moving at `rate` while playing.
    double anchor = 0;
    double anchorClock = 0;
    double rate = 0;
    bool ended = false;
    std::vector<double> keyFrames;
    std::function<void(bool)> pendingSeek;
    std::uint64_t seekGeneration = 0;
    bool loadingStarted = false;

    double now() const {
        double t = anchor + (rate != 0 ? (Clock::uptime() - anchorClock) * rate : 0);
        if (durationKnown) t = std::min(t, duration);
        return std::max(0.0, t);
    }
    void setTime(double t) {
        anchor = t;
        anchorClock = Clock::uptime();
    }
    void setRate(double r) {
        setTime(now());
        rate = r;
    }
};

std::shared_ptr<AVPlayerItem> AVPlayerItem::playerItemWithAsset(const std::shared_ptr<AVAsset>& asset) {
    return std::make_shared<AVPlayerItem>(asset);
}

std::shared_ptr<AVPlayerItem> AVPlayerItem::playerItemWithURL(const std::string& url) {
    return std::make_shared<AVPlayerItem>(AVURLAsset::URLAssetWithURL(url));
}

AVPlayerItem::AVPlayerItem(std::shared_ptr<AVAsset> asset) : asset_(std::move(asset)), impl_(std::make_unique<Impl>()) {}

AVPlayerItem::~AVPlayerItem() {
    if (impl_->pendingSeek) {
        auto done = std::move(impl_->pendingSeek);
        RunLoop::main().post([done] { done(false); });
    }
}

CMTime AVPlayerItem::duration() const {
    if (status_ != AVPlayerItemStatus::ReadyToPlay || !impl_->durationKnown) return kCMTimeIndefinite;
    return CMTimeMakeWithSeconds(impl_->duration, 600);
}

CMTime AVPlayerItem::currentTime() const { return CMTimeMakeWithSeconds(impl_->now(), 1000000000); }

std::vector<CMTimeRange> AVPlayerItem::seekableTimeRanges() const { return loaded_; }

namespace {
// Items load on threads of their own. When the process ends while one still waits for a
// resource loader's answer (the main queue that would answer has stopped), the waits are
// cancelled and the threads given a moment to end, so they leave nothing behind half made.
std::mutex loadingMutex;
std::condition_variable loadingEnded;
int loadingThreads = 0;

void waitForLoadingThreadsAtExit() {
    media_internal::cancelAllResourceReads();
    std::unique_lock lock(loadingMutex);
    loadingEnded.wait_for(lock, std::chrono::seconds(3), [] { return loadingThreads == 0; });
}

void loadingThreadStarts() {
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(waitForLoadingThreadsAtExit); });
    std::lock_guard lock(loadingMutex);
    ++loadingThreads;
}

void loadingThreadEnds() {
    {
        std::lock_guard lock(loadingMutex);
        --loadingThreads;
    }
    loadingEnded.notify_all();
}
}  // namespace

void AVPlayerItem::startLoading() {
    if (impl_->loadingStarted) return;
    impl_->loadingStarted = true;
    std::weak_ptr<AVPlayerItem> weak = std::static_pointer_cast<AVPlayerItem>(shared_from_this());
    std::shared_ptr<AVAsset> asset = asset_;
    // Opening and probing decode real media; on a worker thread so the main loop runs on.
    loadingThreadStarts();
    std::thread([weak, asset] {
        NSError error;
        bool ok = true;
        CMTime duration = kCMTimeInvalid;
        CGSize size{};
        std::vector<double> keyFrames;
        auto urlAsset = std::dynamic_pointer_cast<AVURLAsset>(asset);
        if (urlAsset && !urlAsset->load(&error)) ok = false;
        if (ok) {
            duration = asset->duration();
            for (const auto& t : asset->tracks()) {
                std::shared_ptr<const AVAssetTrackSource> src = t->source;
                if (auto comp = std::dynamic_pointer_cast<AVMutableCompositionTrack>(t))
                    for (const auto& s : comp->segments())
                        if (s.sourceTrack && !src) src = s.sourceTrack->source;
                if (!src) continue;
                if (t->mediaType == AVMediaTypeVideo) {
                    // A picture must decode, or the item is damaged.
                    VideoDecoder dec(src);
                    if (!dec.open() || !dec.frameAt(0)) {
                        ok = false;
                        error = avError(AVErrorDecodeFailed, "Cannot Decode");
                        break;
                    }
                    keyFrames = dec.keyFrameTimes();
                    size = t->naturalSize;
                } else if (t->mediaType == AVMediaTypeAudio) {
                    int err = 0;
                    OpenedInput in = openSource(src->url, src->loader, &err);
                    CodecPtr dec = in.input ? openDecoder(in.input->streams[src->streamIndex], &err) : nullptr;
                    bool decoded = false;
                    auto pkt = makePacket();
                    auto frame = makeFrame();
                    for (int tries = 0; dec && !decoded && tries < 200 && av_read_frame(in.input.get(), pkt.get()) >= 0; ++tries) {
                        if (pkt->stream_index == src->streamIndex && avcodec_send_packet(dec.get(), pkt.get()) >= 0 &&
                            avcodec_receive_frame(dec.get(), frame.get()) == 0)
                            decoded = true;
                        av_packet_unref(pkt.get());
                    }
                    if (!decoded) {
                        ok = false;
                        error = avError(AVErrorDecodeFailed, "Cannot Decode");
                        break;
                    }
                }
            }
        }
        RunLoop::main().post([weak, ok, error, duration, size, keyFrames] {
            if (auto item = weak.lock()) item->finishLoading(ok, error, duration, size, keyFrames);
        });
        loadingThreadEnds();
    }).detach();
}

void AVPlayerItem::finishLoading(bool ok, const NSError& error, CMTime duration, CGSize size, std::vector<double> keyFrames) {
    if (!ok) {
        status_ = AVPlayerItemStatus::Failed;
        error_ = error;
        didChangeValueForKey("status");
        if (auto p = impl_->player.lock()) p->itemDidChange(*this);
        return;
    }
    impl_->durationKnown = CMTIME_IS_NUMERIC(duration);
    impl_->duration = impl_->durationKnown ? CMTimeGetSeconds(duration) : 0;
    impl_->keyFrames = std::move(keyFrames);
    presentationSize_ = size;
    status_ = AVPlayerItemStatus::ReadyToPlay;
    if (impl_->durationKnown) loaded_ = {CMTimeRangeMake(kCMTimeZero, duration)};
    didChangeValueForKey("status");
    didChangeValueForKey("loadedTimeRanges");
    didChangeValueForKey("playbackLikelyToKeepUp");
    if (auto p = impl_->player.lock()) p->itemDidChange(*this);
}

void AVPlayerItem::seekToTime(const CMTime& time, std::function<void(bool)> completion) {
    // The default tolerance lets the seek land on a key frame near the time.
    seekToTime(time, kCMTimePositiveInfinity, kCMTimePositiveInfinity, std::move(completion));
}

void AVPlayerItem::seekToTime(const CMTime& time, const CMTime& before, const CMTime& after,
                              std::function<void(bool)> completion) {
    cancelPendingSeeks();
    if (status_ != AVPlayerItemStatus::ReadyToPlay || !CMTIME_IS_NUMERIC(time)) {
        if (completion) RunLoop::main().post([completion] { completion(false); });
        return;
    }
    double t = std::max(0.0, CMTimeGetSeconds(time));
    if (impl_->durationKnown) t = std::min(t, impl_->duration);
    double lo = CMTIME_IS_POSITIVE_INFINITY(before) ? -1e18 : t - std::max(0.0, CMTimeGetSeconds(before));
    double hi = CMTIME_IS_POSITIVE_INFINITY(after) ? 1e18 : t + std::max(0.0, CMTimeGetSeconds(after));
    if (lo < t || hi > t) {
        // Land on the nearest key frame the tolerance allows, as a fast seek does.
        double best = t, bestDist = 1e18;
        for (double k : impl_->keyFrames)
            if (k >= lo && k <= hi && std::fabs(k - t) < bestDist) {
                best = k;
                bestDist = std::fabs(k - t);
            }
        t = best;
    }
    if (auto p = impl_->player.lock()) p->syncAudio();  // the sound up to the jump was heard
    impl_->setTime(t);
    impl_->ended = false;
    auto generation = ++impl_->seekGeneration;
    impl_->pendingSeek = std::move(completion);
    std::weak_ptr<AVPlayerItem> weak = std::static_pointer_cast<AVPlayerItem>(shared_from_this());
    auto player = impl_->player.lock();
    if (player) player->itemDidChange(*this);
    RunLoop::main().post([weak, generation] {
        auto item = weak.lock();
        if (!item || item->impl_->seekGeneration != generation || !item->impl_->pendingSeek) return;
        auto done = std::move(item->impl_->pendingSeek);
        item->impl_->pendingSeek = nullptr;
        done(true);
    });
}

void AVPlayerItem::cancelPendingSeeks() {
    if (!impl_->pendingSeek) return;
    auto done = std::move(impl_->pendingSeek);
    impl_->pendingSeek = nullptr;
    ++impl_->seekGeneration;
    RunLoop::main().post([done] { done(false); });
}

// ---- player --------------------------------------------------------------------------------

struct AVPlayer::TimeObserver {
    bool periodic = true;
    double interval = 0;
    std::vector<double> boundaries;
    std::function<void(CMTime)> periodicBlock;
    std::function<void()> boundaryBlock;
};

std::shared_ptr<AVPlayer> AVPlayer::playerWithPlayerItem(const std::shared_ptr<AVPlayerItem>& item) {
    auto p = std::make_shared<AVPlayer>();
    p->replaceCurrentItemWithPlayerItem(item);
    return p;
}

std::shared_ptr<AVPlayer> AVPlayer::playerWithURL(const std::string& url) {
    return playerWithPlayerItem(AVPlayerItem::playerItemWithURL(url));
}

// The sound of the current item: decoded from its audio track (or the pieces of a
// composition's audio track) as media time passes on the clock, at the track's volume, into
// AudioDevice.
struct AVPlayer::AudioOut {
    struct Piece {
        std::shared_ptr<const AVAssetTrackSource> source;
        double start = 0, end = 0;  // item time
        double sourceStart = 0;     // source time at `start`
    };
    std::weak_ptr<AVPlayerItem> item;
    std::vector<Piece> pieces;
    std::int32_t trackID = 0;
    const AVAssetTrackSource* openSource = nullptr;
    ExtAudioFileRef file = nullptr;
    double fileRate = 0;
    double fileNext = -1;   // the source time the open file reads next
    double position = 0;    // item seconds already sent
    std::vector<float> buffer;
    ~AudioOut() { close(); }
    void close() {
        if (file) ExtAudioFileDispose(file);
        file = nullptr;
        openSource = nullptr;
    }
};

AVPlayer::AVPlayer() = default;

AVPlayer::~AVPlayer() { RunLoop::main().cancelAll(this); }

void AVPlayer::syncAudio() {
    constexpr double kRate = 44100;
    if (!item_ || item_->status() != AVPlayerItemStatus::ReadyToPlay) return;
    double now = item_->impl_->now();
    if (!audio_ || audio_->item.lock() != item_) {
        audio_ = std::make_unique<AudioOut>();
        audio_->item = item_;
        audio_->position = now;
        auto tracks = item_->asset()->tracksWithMediaType(AVMediaTypeAudio);
        if (tracks.empty()) return;
        audio_->trackID = tracks[0]->trackID;
        if (auto comp = std::dynamic_pointer_cast<AVMutableCompositionTrack>(tracks[0])) {
            for (const auto& seg : comp->segments())
                if (seg.sourceTrack && seg.sourceTrack->source)
                    audio_->pieces.push_back(AudioOut::Piece{seg.sourceTrack->source, CMTimeGetSeconds(seg.targetRange.start),
                                                             CMTimeGetSeconds(CMTimeRangeGetEnd(seg.targetRange)),
                                                             CMTimeGetSeconds(seg.sourceRange.start)});
        } else if (tracks[0]->source) {
            audio_->pieces.push_back(AudioOut::Piece{tracks[0]->source, 0, 1e18, 0});
        }
        return;
    }
    AudioOut& a = *audio_;
    if (now + 1e-6 < a.position || now > a.position + 5) {
        a.position = now;  // the time jumped: carry on from the new place
        a.fileNext = -1;
        return;
    }
    float gain = effectiveVolumeForTrack(a.trackID);
    while (std::llround(now * kRate) > std::llround(a.position * kRate)) {
        const AudioOut::Piece* piece = nullptr;
        double until = now;
        for (const auto& p : a.pieces) {
            if (a.position >= p.start - 1e-9 && a.position < p.end) {
                piece = &p;
                until = std::min(now, p.end);
                break;
            }
            if (p.start > a.position) until = std::min(until, p.start);
        }
        auto frames = std::llround(until * kRate) - std::llround(a.position * kRate);
        if (frames <= 0) {
            a.position = until;
            continue;
        }
        double sourceTime = piece ? piece->sourceStart + (a.position - piece->start) : 0;
        // Custom-scheme and network sources are not decoded for sound here; they play silent.
        if (piece && piece->source.get() != a.openSource) {
            a.close();
            a.openSource = piece->source.get();
            a.fileNext = -1;
            if (ExtAudioFileOpenURL(piece->source->url, &a.file) == noErr) {
                AudioStreamBasicDescription f;
                UInt32 size = sizeof f;
                ExtAudioFileGetProperty(a.file, kExtAudioFileProperty_FileDataFormat, &size, &f);
                a.fileRate = f.mSampleRate;
                AudioStreamBasicDescription c;
                c.mFormatID = kAudioFormatLinearPCM;
                c.mSampleRate = kRate;
                c.mChannelsPerFrame = 2;
                c.mBitsPerChannel = 32;
                c.mFormatFlags = kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked;
                c.mFramesPerPacket = 1;
                c.mBytesPerFrame = c.mBytesPerPacket = 8;
                ExtAudioFileSetProperty(a.file, kExtAudioFileProperty_ClientDataFormat, sizeof c, &c);
            } else {
                a.file = nullptr;
            }
        }
        bool decode = piece && a.file;
        if (decode && std::fabs(a.fileNext - sourceTime) > 1.0 / kRate) {
            ExtAudioFileSeek(a.file, SInt64(std::llround(sourceTime * a.fileRate)));
            a.fileNext = sourceTime;
        }
        while (frames > 0) {
            auto n = UInt32(std::min<long long>(frames, 4096));
            a.buffer.assign(size_t(n) * 2, 0.0f);
            UInt32 got = 0;
            if (decode) {
                AudioBufferList abl;
                abl.mBuffers[0] = AudioBuffer{2, n * 8, a.buffer.data()};
                got = n;
                if (ExtAudioFileRead(a.file, &got, &abl) != noErr) got = 0;
                a.fileNext += double(n) / kRate;
            }
            // Past the end of a source (or on a damaged packet, or in a gap) it is silent.
            for (size_t i = 0; i < size_t(n) * 2; ++i) a.buffer[i] = i < size_t(got) * 2 ? a.buffer[i] * gain : 0.0f;
            AudioDevice::shared().writePlayback(a.buffer.data(), n, 2, kRate);
            frames -= n;
        }
        a.position = until;
    }
    a.position = now;
}

double AVPlayer::nowSeconds() const { return item_ ? item_->impl_->now() : 0; }

CMTime AVPlayer::currentTime() const {
    if (!item_) return kCMTimeInvalid;
    return item_->currentTime();
}

void AVPlayer::replaceCurrentItemWithPlayerItem(const std::shared_ptr<AVPlayerItem>& item) {
    if (!interruptionToken_) {
        // An interruption (a phone call) stops playback; the app decides whether to resume.
        std::weak_ptr<AVPlayer> weak = std::static_pointer_cast<AVPlayer>(shared_from_this());
        interruptionToken_ = NSNotificationCenter::defaultCenter().addObserver(
            AVAudioSessionInterruptionNotification, [weak](const NSNotification& n) {
                const Json& info = n.userInfo();
                auto type = info.is_object() ? info.value(AVAudioSessionInterruptionTypeKey, 0UL) : 0UL;
                auto self = weak.lock();
                if (self && type == static_cast<unsigned long>(AVAudioSessionInterruptionType::Began)) self->pause();
            });
    }
    if (item_ == item) return;
    if (item_) {
        syncAudio();
        item_->impl_->setRate(0);
        item_->impl_->player.reset();
    }
    audio_.reset();
    item_ = item;
    if (item_) {
        item_->impl_->player = std::static_pointer_cast<AVPlayer>(shared_from_this());
        item_->startLoading();
        if (item_->status() == AVPlayerItemStatus::ReadyToPlay) item_->impl_->setRate(rate_);
    }
    reschedule();
}

void AVPlayer::setRate(float rate) {
    if (rate == rate_) return;
    syncAudio();
    rate_ = rate;
    if (item_ && item_->status() == AVPlayerItemStatus::ReadyToPlay) {
        // Playing again after the end starts over only through a seek, as on the platform.
        item_->impl_->setRate(item_->impl_->ended ? 0 : rate);
    }
    didChangeValueForKey("rate");
    reschedule();
    fireTimeJump();
}

void AVPlayer::seekToTime(const CMTime& time, std::function<void(bool)> completion) {
    if (!item_) {
        if (completion) RunLoop::main().post([completion] { completion(false); });
        return;
    }
    item_->seekToTime(time, std::move(completion));
}

void AVPlayer::seekToTime(const CMTime& time, const CMTime& before, const CMTime& after, std::function<void(bool)> completion) {
    if (!item_) {
        if (completion) RunLoop::main().post([completion] { completion(false); });
        return;
    }
    item_->seekToTime(time, before, after, std::move(completion));
}

void AVPlayer::setVolume(float volume) {
    syncAudio();
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

float AVPlayer::effectiveVolumeForTrack(std::int32_t trackID) const {
    if (muted_) return 0;
    float v = volume_;
    if (item_ && item_->audioMix) v *= item_->audioMix->volumeForTrack(trackID, currentTime());
    return v;
}

void AVPlayer::itemDidChange(AVPlayerItem& item) {
    if (&item != item_.get()) return;
    if (item.status() == AVPlayerItemStatus::ReadyToPlay) {
        item.impl_->setRate(item.impl_->ended ? 0 : rate_);
    }
    reschedule();
    fireTimeJump();
}

std::shared_ptr<void> AVPlayer::addPeriodicTimeObserverForInterval(const CMTime& interval, const std::shared_ptr<DispatchQueue>&,
                                                                   std::function<void(CMTime)> block) {
    auto o = std::make_shared<TimeObserver>();
    o->periodic = true;
    o->interval = std::max(CMTimeGetSeconds(interval), 0.001);
    o->periodicBlock = std::move(block);
    observers_.push_back(o);
    reschedule();
    return o;
}

std::shared_ptr<void> AVPlayer::addBoundaryTimeObserverForTimes(const std::vector<CMTime>& times, const std::shared_ptr<DispatchQueue>&,
                                                                std::function<void()> block) {
    auto o = std::make_shared<TimeObserver>();
    o->periodic = false;
    for (const auto& t : times)
        if (CMTIME_IS_NUMERIC(t)) o->boundaries.push_back(CMTimeGetSeconds(t));
    std::sort(o->boundaries.begin(), o->boundaries.end());
    o->boundaryBlock = std::move(block);
    observers_.push_back(o);
    reschedule();
    return o;
}

void AVPlayer::removeTimeObserver(const std::shared_ptr<void>& observer) {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [&](auto& o) { return std::static_pointer_cast<void>(o) == observer; }),
                     observers_.end());
    reschedule();
}

void AVPlayer::fireTimeJump() {
    if (!item_ || item_->status() != AVPlayerItemStatus::ReadyToPlay) return;
    std::weak_ptr<AVPlayer> weak = std::static_pointer_cast<AVPlayer>(shared_from_this());
    RunLoop::main().postAfter(0, [weak] {
        auto self = weak.lock();
        if (!self || !self->item_) return;
        auto copy = self->observers_;
        for (auto& o : copy)
            if (o->periodic && o->periodicBlock) o->periodicBlock(self->currentTime());
    }, this);
}

// Plans the next clock tasks: the end of the item, the next periodic and boundary times.
void AVPlayer::reschedule() {
    RunLoop& loop = RunLoop::main();
    loop.cancelAll(this);
    if (!item_ || item_->status() != AVPlayerItemStatus::ReadyToPlay) return;
    AVPlayerItem::Impl& it = *item_->impl_;
    double rate = it.rate;
    if (rate <= 0) return;
    double t = it.now();
    std::weak_ptr<AVPlayer> weak = std::static_pointer_cast<AVPlayer>(shared_from_this());
    auto delayTo = [&](double mediaTime) { return std::max(0.0, (mediaTime - t) / rate); };
    if (it.durationKnown) {
        loop.postAfter(delayTo(it.duration), [weak] {
            auto self = weak.lock();
            if (!self || !self->item_) return;
            auto item = self->item_;
            AVPlayerItem::Impl& i = *item->impl_;
            if (i.ended || i.rate <= 0) return;
            self->syncAudio();
            i.setTime(i.duration);
            i.ended = true;
            if (self->actionAtItemEnd == AVPlayerActionAtItemEnd::Pause) {
                i.setRate(0);
                self->rate_ = 0;
                self->didChangeValueForKey("rate");
            } else {
                i.setRate(0);
            }
            self->reschedule();
            NSNotificationCenter::defaultCenter().post(AVPlayerItemDidPlayToEndTimeNotification, item);
        }, this);
    }
    // The sound goes out in tenths of a second, as a hardware buffer would take it.
    loop.postAfter(0.1, [weak] {
        if (auto self = weak.lock()) {
            self->syncAudio();
            self->reschedule();
        }
    }, this);
    for (auto& o : observers_) {
        double next = -1;
        if (o->periodic) {
            next = (std::floor(t / o->interval + 1e-9) + 1) * o->interval;
        } else {
            for (double b : o->boundaries)
                if (b > t + 1e-9) {
                    next = b;
                    break;
                }
            if (next < 0) continue;
        }
        if (it.durationKnown && next > it.duration + 1e-9) continue;
        std::weak_ptr<TimeObserver> wo = o;
        loop.postAfter(delayTo(next), [weak, wo] {
            auto self = weak.lock();
            auto obs = wo.lock();
            if (!self || !obs || !self->item_) return;
            if (obs->periodic && obs->periodicBlock) obs->periodicBlock(self->currentTime());
            if (!obs->periodic && obs->boundaryBlock) obs->boundaryBlock();
            self->reschedule();
        }, this);
    }
}

// ---- layer ---------------------------------------------------------------------------------

struct AVPlayerLayer::Impl {
    std::weak_ptr<AVPlayerItem> item;
    std::shared_ptr<const AVAssetTrackSource> source;
    std::unique_ptr<VideoDecoder> decoder;
};

std::shared_ptr<AVPlayerLayer> AVPlayerLayer::playerLayerWithPlayer(const std::shared_ptr<AVPlayer>& player) {
    auto l = std::make_shared<AVPlayerLayer>();
    l->player = player;
    l->impl_ = std::make_shared<Impl>();
    return l;
}

AVPlayerLayer::~AVPlayerLayer() = default;

bool AVPlayerLayer::isReadyForDisplay() const {
    auto item = player ? player->currentItem() : nullptr;
    return item && item->status() == AVPlayerItemStatus::ReadyToPlay && !item->asset()->tracksWithMediaType(AVMediaTypeVideo).empty();
}

VideoFramePtr AVPlayerLayer::currentFrame() {
    if (!impl_) impl_ = std::make_shared<Impl>();
    auto item = player ? player->currentItem() : nullptr;
    if (!item || item->status() != AVPlayerItemStatus::ReadyToPlay) return nullptr;
    auto tracks = item->asset()->tracksWithMediaType(AVMediaTypeVideo);
    if (tracks.empty()) return nullptr;
    // The picture comes from the piece of the composition that plays now (or the track itself).
    CMTime now = item->currentTime();
    std::shared_ptr<const AVAssetTrackSource> src = tracks[0]->source;
    double t = CMTimeGetSeconds(now);
    if (auto comp = std::dynamic_pointer_cast<AVMutableCompositionTrack>(tracks[0])) {
        src.reset();
        for (const auto& s : comp->segments()) {
            if (!s.sourceTrack) continue;
            bool inside = CMTimeRangeContainsTime(s.targetRange, now) ||
                          (!src && CMTimeCompare(now, CMTimeRangeGetEnd(s.targetRange)) >= 0);  // past the end: its last picture
            if (!inside) continue;
            src = s.sourceTrack->source;
            CMTime into = CMTimeMinimum(CMTimeSubtract(now, s.targetRange.start), s.targetRange.duration);
            t = CMTimeGetSeconds(CMTimeAdd(s.sourceRange.start, into));
        }
    }
    if (!src) return nullptr;
    if (impl_->item.lock() != item || impl_->source != src || !impl_->decoder) {
        impl_->item = item;
        impl_->source = src;
        impl_->decoder = std::make_unique<VideoDecoder>(src);
        if (!impl_->decoder->open()) {
            impl_->decoder.reset();
            return nullptr;
        }
    }
    return impl_->decoder->frameAt(t);
}
