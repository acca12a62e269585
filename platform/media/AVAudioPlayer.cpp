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

std::shared_ptr<AVAudioPlayer> decode(const std::string& url, const std::string& path, NSError* outError,
                                      const std::string& ownedFile = {}) {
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
    // One pass learns the length and where a damaged file stops decoding; the sound is not
    // kept (a ten-minute file would hold hundreds of megabytes) but decoded again as it plays.
    std::vector<float> buf(4096 * ch);
    long frames = 0, errorFrame = -1;
    for (;;) {
        AudioBufferList abl;
        abl.mBuffers[0] = AudioBuffer{ch, UInt32(buf.size() * 4), buf.data()};
        UInt32 n = 4096;
        if (ExtAudioFileRead(f, &n, &abl) != noErr) {
            errorFrame = frames;
            break;
        }
        if (n == 0) break;
        frames += long(n);
    }
    if (frames == 0) {
        ExtAudioFileDispose(f);
        return fail(kAudioFileInvalidFileError, "The audio file holds no sound");
    }
    auto player = std::make_shared<AVAudioPlayer>(url, f, frames, ch, ff.mSampleRate, errorFrame, ownedFile);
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
    // readable by this user only), removed when the player ends.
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
    // The player reads the file as it plays and removes it when it ends.
    auto p = decode("", tmp.string(), outError, tmp.string());
    if (!p) {
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
    }
    return p;
}

AVAudioPlayer::AVAudioPlayer(std::string url, OpaqueExtAudioFile* reader, long frames, unsigned channels, double rate,
                             long decodeErrorFrame, std::string ownedFile)
    : url_(std::move(url)), reader_(reader), frames_(std::max(1L, frames)), ownedFile_(std::move(ownedFile)),
      channels_(channels), rate_(rate), decodeErrorFrame_(decodeErrorFrame) {}

AVAudioPlayer::~AVAudioPlayer() {
    RunLoop::main().cancelAll(this);
    if (reader_) ExtAudioFileDispose(reader_);
    if (!ownedFile_.empty()) {
        std::error_code ec;
        std::filesystem::remove(ownedFile_, ec);
    }
}

double AVAudioPlayer::duration() const { return double(frames_) / rate_; }

void AVAudioPlayer::readFrames(long start, long count, float* out) {
    long got = 0;
    if (reader_ && (readerAt_ == start || ExtAudioFileSeek(reader_, SInt64(start)) == noErr)) {
        readerAt_ = start;
        while (got < count) {
            AudioBufferList abl;
            abl.mBuffers[0] = AudioBuffer{channels_, UInt32(std::size_t(count - got) * channels_ * 4),
                                          out + std::size_t(got) * channels_};
            UInt32 n = UInt32(count - got);
            if (ExtAudioFileRead(reader_, &n, &abl) != noErr || n == 0) break;
            got += long(n);
        }
        readerAt_ = got == count ? start + got : -1;
    } else {
        readerAt_ = -1;
    }
    std::fill(out + std::size_t(got) * channels_, out + std::size_t(count) * channels_, 0.0f);
}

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
    auto from = long(std::llround((startPosition_ + pushedTotal_) * rate_));
    auto to = long(std::llround((startPosition_ + total) * rate_));
    pushedTotal_ = std::max(pushedTotal_, total);
    // A second at a time, each piece within one pass of the file.
    const long kPiece = std::max(1L, long(rate_));
    std::vector<float> out;
    double sum = 0, pk = 0;
    std::size_t values = 0;
    for (long k = from; k < to;) {
        const long at = k % frames_;
        const long n = std::min({to - k, frames_ - at, kPiece});
        out.resize(std::size_t(n) * channels_);
        readFrames(at, n, out.data());
        for (float& v : out) {
            v *= volume_;
            sum += double(v) * v;
            pk = std::max(pk, double(std::fabs(v)));
        }
        values += out.size();
        AudioDevice::shared().writePlayback(out.data(), std::size_t(n), int(channels_), rate_);
        k += n;
    }
    if (values > 0) {
        // Meters follow the last sound played.
        average_ = toDb(std::sqrt(sum / double(values)));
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
