#include "platform/media/AVAudioPlayer.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/media/AVAudioSession.h"
#include "platform/core/RunLoop.h"
#include "platform/media/AVAsset.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/AudioFile.h"
#include "platform/media/ExtAudioFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

float toDb(double linear) { return linear <= 1e-8 ? -160.0f : std::max(-160.0f, float(20.0 * std::log10(linear))); }

std::shared_ptr<AVAudioPlayer> decode(const std::string& url, const std::string& path, NSError* outError) {
    auto fail = [&](OSStatus s, const std::string& text) -> std::shared_ptr<AVAudioPlayer> {
        if (outError) *outError = NSError("NSOSStatusErrorDomain", s, text);
        return nullptr;
    };
    ExtAudioFileRef f = nullptr;
    if (OSStatus s = ExtAudioFileOpenURL(path, &f); s != noErr) return fail(s, "The audio file could not be opened");
    AudioStreamBasicDescription ff;
    UInt32 size = sizeof ff;
    ExtAudioFileGetProperty(f, kExtAudioFileProperty_FileDataFormat, &size, &ff);
    unsigned ch = std::clamp<unsigned>(ff.mChannelsPerFrame, 1, 2);
    AudioStreamBasicDescription c;
    c.mFormatID = kAudioFormatLinearPCM;
    c.mSampleRate = ff.mSampleRate;
    c.mChannelsPerFrame = ch;
    c.mBitsPerChannel = 32;
    c.mFormatFlags = kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked;
    c.mFramesPerPacket = 1;
    c.mBytesPerFrame = c.mBytesPerPacket = 4 * ch;
    if (OSStatus s = ExtAudioFileSetProperty(f, kExtAudioFileProperty_ClientDataFormat, sizeof c, &c); s != noErr) {
        ExtAudioFileDispose(f);
        return fail(s, "The audio file could not be decoded");
    }
    std::vector<float> all, buf(4096 * ch);
    long errorFrame = -1;
    for (;;) {
        AudioBufferList abl;
        abl.mBuffers[0] = AudioBuffer{ch, UInt32(buf.size() * 4), buf.data()};
        UInt32 n = 4096;
        if (ExtAudioFileRead(f, &n, &abl) != noErr) {
            errorFrame = long(all.size() / ch);
            break;
        }
        if (n == 0) break;
        all.insert(all.end(), buf.begin(), buf.begin() + n * ch);
    }
    ExtAudioFileDispose(f);
    if (all.empty()) return fail(kAudioFileInvalidFileError, "The audio file holds no sound");
    auto player = std::make_shared<AVAudioPlayer>(url, std::move(all), ch, ff.mSampleRate, errorFrame);
    player->watchInterruptions();
    return player;
}

}  // namespace

std::shared_ptr<AVAudioPlayer> AVAudioPlayer::playerWithContentsOfURL(const std::string& url, NSError* outError) {
    return decode(url, AudioFilePathFromURL(url), outError);
}

std::shared_ptr<AVAudioPlayer> AVAudioPlayer::playerWithData(const Bytes& data, NSError* outError) {
    if (data.empty()) {
        if (outError) *outError = NSError("NSOSStatusErrorDomain", kAudioFileInvalidFileError, "No audio data");
        return nullptr;
    }
    // The decoder reads files: the bytes go to a private temporary file (created exclusively,
    // readable by this user only) for the decode, and it is removed right after.
    std::string pattern = (std::filesystem::temp_directory_path() / "larkwell-audio-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        if (outError) *outError = NSError("NSOSStatusErrorDomain", kAudioFileUnspecifiedError, "No room for the audio data");
        return nullptr;
    }
    std::filesystem::path tmp(name.data());
    bool written = true;
    for (size_t at = 0; written && at < data.size();) {
        ssize_t n = ::write(fd, data.data() + at, data.size() - at);
        written = n > 0;
        at += written ? size_t(n) : 0;
    }
    ::close(fd);
    if (!written) {
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
        if (outError) *outError = NSError("NSOSStatusErrorDomain", kAudioFileUnspecifiedError, "No room for the audio data");
        return nullptr;
    }
    auto p = decode("", tmp.string(), outError);
    std::error_code ec;
    std::filesystem::remove(tmp, ec);
    return p;
}

AVAudioPlayer::AVAudioPlayer(std::string url, std::vector<float> samples, unsigned channels, double rate, long decodeErrorFrame)
    : url_(std::move(url)), samples_(std::move(samples)), channels_(channels), rate_(rate), decodeErrorFrame_(decodeErrorFrame) {}

AVAudioPlayer::~AVAudioPlayer() { RunLoop::main().cancelAll(this); }

double AVAudioPlayer::duration() const { return double(samples_.size() / channels_) / rate_; }

double AVAudioPlayer::elapsedTotal() const { return playing_ ? Clock::uptime() - startClock_ : 0; }

double AVAudioPlayer::position() const {
    double d = duration();
    double p = startPosition_ + elapsedTotal();
    if (p < d) return p;
    if (numberOfLoops == 0) return d;
    return std::fmod(p, d);
}

double AVAudioPlayer::currentTime() const { return position(); }

void AVAudioPlayer::setCurrentTime(double seconds) {
    pushPlayed();
    startPosition_ = std::clamp(seconds, 0.0, duration());
    startClock_ = Clock::uptime();
    pushedTotal_ = 0;
    if (playing_) schedule();
}

void AVAudioPlayer::setVolume(float v) {
    pushPlayed();
    volume_ = std::clamp(v, 0.0f, 1.0f);
}

bool AVAudioPlayer::play() {
    if (playing_) return true;
    if (startPosition_ >= duration()) startPosition_ = 0;
    playing_ = true;
    startClock_ = Clock::uptime();
    pushedTotal_ = 0;
    schedule();
    return true;
}

void AVAudioPlayer::pause() {
    if (!playing_) return;
    pushPlayed();
    startPosition_ = position();
    playing_ = false;
    RunLoop::main().cancelAll(this);
}

void AVAudioPlayer::stop() { pause(); }

// Writes the sound played since the last push to the device, following loops.
void AVAudioPlayer::pushPlayed() {
    if (!playing_) return;
    double total = elapsedTotal();
    double d = duration();
    if (numberOfLoops >= 0) total = std::min(total, d * double(numberOfLoops + 1) - startPosition_);
    if (decodeErrorFrame_ >= 0) total = std::min(total, double(decodeErrorFrame_) / rate_ - startPosition_);
    std::vector<float> out;
    auto frames = long(samples_.size() / channels_);
    auto from = long(std::llround((startPosition_ + pushedTotal_) * rate_));
    auto to = long(std::llround((startPosition_ + total) * rate_));
    for (long k = from; k < to; ++k)
        for (unsigned c = 0; c < channels_; ++c) out.push_back(samples_[size_t(k % frames) * channels_ + c] * volume_);
    pushedTotal_ = std::max(pushedTotal_, total);
    if (!out.empty()) {
        AudioDevice::shared().writePlayback(out.data(), out.size() / channels_, int(channels_), rate_);
        // Meters follow the last sound played.
        double sum = 0, pk = 0;
        for (float v : out) {
            sum += double(v) * v;
            pk = std::max(pk, double(std::fabs(v)));
        }
        average_ = toDb(std::sqrt(sum / double(out.size())));
        peak_ = toDb(pk);
    }
}

void AVAudioPlayer::schedule() {
    RunLoop::main().cancelAll(this);
    double d = duration();
    double left;
    if (decodeErrorFrame_ >= 0) {
        left = double(decodeErrorFrame_) / rate_ - startPosition_;
    } else if (numberOfLoops < 0) {
        return;  // loops until stopped
    } else {
        left = d * double(numberOfLoops + 1) - startPosition_;
    }
    std::weak_ptr<AVAudioPlayer> weak = std::static_pointer_cast<AVAudioPlayer>(shared_from_this());
    RunLoop::main().postAfter(std::max(0.0, left), [weak] {
        if (auto p = weak.lock()) p->reachedEnd();
    }, this);
}

void AVAudioPlayer::reachedEnd() {
    pushPlayed();
    playing_ = false;
    bool decodeError = decodeErrorFrame_ >= 0;
    startPosition_ = decodeError ? double(decodeErrorFrame_) / rate_ : 0;
    auto d = delegate.lock();
    if (!d) return;
    if (decodeError) d->audioPlayerDecodeErrorDidOccur(*this, NSError("NSOSStatusErrorDomain", kAudioFileInvalidFileError, "decode error"));
    else d->audioPlayerDidFinishPlaying(*this, true);
}

void AVAudioPlayer::updateMeters() { pushPlayed(); }

// A phone call pauses the player and tells the delegate; its end is passed on with its options.
void AVAudioPlayer::watchInterruptions() {
    std::weak_ptr<AVAudioPlayer> weak = std::static_pointer_cast<AVAudioPlayer>(shared_from_this());
    interruptionToken_ = NSNotificationCenter::defaultCenter().addObserver(
        AVAudioSessionInterruptionNotification, [weak](const NSNotification& n) {
            auto self = weak.lock();
            if (!self) return;
            const Json& info = n.userInfo();
            auto type = info.is_object() ? info.value(AVAudioSessionInterruptionTypeKey, 0UL) : 0UL;
            auto d = self->delegate.lock();
            if (type == static_cast<unsigned long>(AVAudioSessionInterruptionType::Began)) {
                if (!self->playing_) return;
                self->pause();
                if (d) d->audioPlayerBeginInterruption(*self);
            } else if (d) {
                d->audioPlayerEndInterruption(*self, info.is_object() ? info.value(AVAudioSessionInterruptionOptionKey, 0UL) : 0UL);
            }
        });
}

float AVAudioPlayer::averagePowerForChannel(unsigned long channel) const {
    return meteringEnabled && channel < channels_ ? average_ : -160;
}

float AVAudioPlayer::peakPowerForChannel(unsigned long channel) const {
    return meteringEnabled && channel < channels_ ? peak_ : -160;
}
