#pragma once
// Internal to platform/media: a real thread that hands out audio slices as the clock moves
// (the virtual clock in tests, the system clock in the app). The sound hardware's threads are
// stood in for by this: capture queues and the duplex unit each run one.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

class AudioClockThread {
public:
    // `slice(startFrame)` is called on the thread for every `sliceFrames` frames of time at
    // `sampleRate`, in order, from the moment start() is called.
    AudioClockThread(double sampleRate, std::uint32_t sliceFrames, std::function<void(std::uint64_t)> slice);
    ~AudioClockThread();
    void start();
    // Stops and joins (never call from the slice callback).
    void stop();
    bool isRunning() const { return running_; }
    std::thread::id threadId() const { return id_; }

private:
    void loop();
    double rate_;
    std::uint32_t slice_;
    std::function<void(std::uint64_t)> callback_;
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread::id id_;
    double start_ = 0;
};
