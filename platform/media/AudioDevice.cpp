#include "platform/media/AudioDevice.h"

#include "platform/media/AmrNbWriter.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kDeviceRate = 44100.0;
constexpr std::size_t kLiveFrames = 44100 * 4;   // the microphone's ring: four seconds
}

AudioDevice& AudioDevice::shared() {
    static AudioDevice* device = new AudioDevice();  // never destroyed: audio threads may outlive main
    return *device;
}

void AudioDevice::setCaptureSilence() {
    std::lock_guard<std::mutex> lock(mutex_);
    source_ = Source::Silence;
}

void AudioDevice::setCaptureTone(double frequency, double amplitude) {
    std::lock_guard<std::mutex> lock(mutex_);
    source_ = Source::Tone;
    frequency_ = frequency;
    amplitude_ = amplitude;
}

bool AudioDevice::setCaptureFromFile(const std::string& path, bool loop, double startSeconds) {
    auto all = readAudioFileMono(path, kDeviceRate);
    if (!all) return false;
    if (startSeconds > 0) {
        const auto skip = std::min(all->size(), std::size_t(std::llround(startSeconds * kDeviceRate)));
        all->erase(all->begin(), all->begin() + std::ptrdiff_t(skip));
    }
    std::lock_guard<std::mutex> lock(mutex_);
    source_ = Source::Samples;
    samples_ = std::move(*all);
    loop_ = loop;
    return true;
}

void AudioDevice::setCaptureAllowed(bool allowed) {
    std::lock_guard<std::mutex> lock(mutex_);
    allowed_ = allowed;
}

void AudioDevice::readCapture(float* out, std::size_t frames, double sampleRate, std::uint64_t startFrame) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!allowed_) {
        std::fill(out, out + frames, 0.0f);
        return;
    }
    if (source_ == Source::Hardware) {
        // The newest sound: a reader in real time asks for what was just heard.
        const double step = kDeviceRate / sampleRate;
        const double need = double(frames) * step;
        const double end = double(liveTotal_);
        const double begin = end - need;
        for (std::size_t i = 0; i < frames; ++i) {
            double at = begin + double(i) * step;
            if (at < 0 || at < end - double(kLiveFrames) || live_.empty()) {
                out[i] = 0;
                continue;
            }
            out[i] = live_[std::uint64_t(at) % kLiveFrames];
        }
        return;
    }
    if (source_ == Source::Silence || (source_ == Source::Samples && samples_.empty())) {
        std::fill(out, out + frames, 0.0f);
        return;
    }
    for (std::size_t i = 0; i < frames; ++i) {
        double t = double(startFrame + i) / sampleRate;
        float v = 0;
        if (source_ == Source::Tone) {
            v = float(amplitude_ * std::sin(2 * M_PI * frequency_ * t));
        } else if (source_ == Source::Samples && !samples_.empty()) {
            double pos = t * kDeviceRate;
            auto k = std::uint64_t(pos);
            double frac = pos - double(k);
            std::size_t n = samples_.size();
            if (loop_) {
                k %= n;
            } else if (k >= n) {
                out[i] = 0;
                continue;
            }
            float a = samples_[k];
            float b = (k + 1 < n) ? samples_[k + 1] : (loop_ ? samples_[0] : 0.0f);
            v = float(a + (b - a) * frac);
        }
        out[i] = v;
    }
}

void AudioDevice::setKeepPlayback(bool keep) {
    std::lock_guard<std::mutex> lock(mutex_);
    keep_ = keep;
}

void AudioDevice::writePlayback(const float* data, std::size_t frames, int channels, double sampleRate) {
    if (!data || frames == 0 || channels <= 0 || sampleRate <= 0) return;
    Output output;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        output = output_;
    }
    if (output) output(data, frames, channels, sampleRate);
    std::lock_guard<std::mutex> lock(mutex_);
    double start = playedSeconds_;
    playedSeconds_ += double(frames) / sampleRate;
    if (!keep_) return;
    // Mono mix, resampled to the device rate by holding the nearest input frame.
    auto from = std::size_t(std::llround(start * kDeviceRate));
    auto to = std::size_t(std::llround(playedSeconds_ * kDeviceRate));
    if (played_.size() < from) played_.resize(from, 0.0f);
    for (std::size_t k = from; k < to; ++k) {
        double at = (double(k) - start * kDeviceRate) * sampleRate / kDeviceRate;
        auto src = std::min<std::size_t>(frames - 1, std::size_t(std::max(0.0, std::floor(at + 1e-6))));
        float sum = 0;
        for (int c = 0; c < channels; ++c) sum += data[src * std::size_t(channels) + std::size_t(c)];
        played_.push_back(sum / float(channels));
    }
}

std::vector<float> AudioDevice::playedSamples() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return played_;
}

double AudioDevice::playedSeconds() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return playedSeconds_;
}

void AudioDevice::attachHardware(Output output) {
    std::lock_guard<std::mutex> lock(mutex_);
    output_ = std::move(output);
    source_ = Source::Hardware;
    live_.assign(kLiveFrames, 0.0f);
    liveTotal_ = 0;
}

void AudioDevice::detachHardware() {
    std::lock_guard<std::mutex> lock(mutex_);
    output_ = nullptr;
    if (source_ == Source::Hardware) source_ = Source::Silence;
    live_.clear();
    liveTotal_ = 0;
}

void AudioDevice::pushCapture(const float* mono, std::size_t frames) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (live_.empty() || !mono) return;
    for (std::size_t i = 0; i < frames; ++i) live_[(liveTotal_ + i) % kLiveFrames] = mono[i];
    liveTotal_ += frames;
}

bool AudioDevice::hasHardware() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return output_ != nullptr;
}

void AudioDevice::resetForTests() {
    std::lock_guard<std::mutex> lock(mutex_);
    source_ = Source::Silence;
    samples_.clear();
    allowed_ = true;
    keep_ = false;
    played_.clear();
    playedSeconds_ = 0;
    output_ = nullptr;
    live_.clear();
    liveTotal_ = 0;
}
