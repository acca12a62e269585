#include "platform/media/AudioClockThread.h"

#include "platform/core/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

AudioClockThread::AudioClockThread(double sampleRate, std::uint32_t sliceFrames, std::function<void(std::uint64_t)> slice)
    : rate_(sampleRate), slice_(sliceFrames ? sliceFrames : 1), callback_(std::move(slice)) {}

AudioClockThread::~AudioClockThread() { stop(); }

void AudioClockThread::start() {
    if (running_.exchange(true)) return;
    // Time counts from the call, not from when the thread gets going.
    start_ = Clock::uptime();
    thread_ = std::thread([this] { loop(); });
    id_ = thread_.get_id();
}

void AudioClockThread::stop() {
    if (!running_.exchange(false)) {
        if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
        return;
    }
    wake_.notify_all();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void AudioClockThread::loop() {
    double start = start_;
    std::uint64_t delivered = 0;
    while (running_) {
        // A virtual clock set back (a new test's) counts as no time passed.
        auto due = std::uint64_t(std::floor(std::max(0.0, Clock::uptime() - start) * rate_ + 1e-6));
        while (running_ && due >= delivered + slice_) {
            callback_(delivered);
            delivered += slice_;
        }
        // The hardware interrupt is stood in for by a short wait: the clock (real or
        // virtual) decides how many slices are due when it wakes.
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait_for(lock, std::chrono::milliseconds(1), [this] { return !running_; });
    }
}
