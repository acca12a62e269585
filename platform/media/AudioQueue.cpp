#include "platform/media/AudioQueue.h"

#include "platform/media/AudioClockThread.h"
#include "platform/media/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

struct OpaqueAudioQueue {
    AudioStreamBasicDescription format;
    AudioQueueInputCallback callback = nullptr;
    void* userData = nullptr;
    std::mutex mutex;
    std::vector<std::unique_ptr<AudioQueueBuffer>> buffers;
    std::deque<AudioQueueBufferRef> queued;
    std::unique_ptr<AudioClockThread> thread;
    std::uint64_t captured = 0;     // frames of sound that have passed since the start
    std::uint64_t nextFrame = 0;    // first frame not yet put into a buffer
    std::vector<float> scratch;

    UInt32 bytesPerFrame() const { return format.mBytesPerFrame; }

    // Fills the oldest queued buffer with captured frames and hands it to the callback.
    void deliver(std::uint64_t upToFrame) {
        for (;;) {
            AudioQueueBufferRef b = nullptr;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (queued.empty()) {
                    nextFrame = upToFrame;  // no buffer: the sound is lost, as on the device
                    return;
                }
                b = queued.front();
                UInt32 frames = b->mAudioDataBytesCapacity / bytesPerFrame();
                if (frames == 0 || nextFrame + frames > upToFrame) return;
                queued.pop_front();
            }
            UInt32 frames = b->mAudioDataBytesCapacity / bytesPerFrame();
            UInt32 channels = format.mChannelsPerFrame;
            scratch.resize(frames);
            AudioDevice::shared().readCapture(scratch.data(), frames, format.mSampleRate, nextFrame);
            for (UInt32 i = 0; i < frames; ++i) {
                for (UInt32 c = 0; c < channels; ++c) {
                    if (format.mFormatFlags & kAudioFormatFlagIsFloat) {
                        static_cast<float*>(b->mAudioData)[i * channels + c] = scratch[i];
                    } else {
                        float v = std::clamp(scratch[i], -1.0f, 1.0f);
                        static_cast<SInt16*>(b->mAudioData)[i * channels + c] = SInt16(std::lround(v * 32767.0f));
                    }
                }
            }
            b->mAudioDataByteSize = frames * bytesPerFrame();
            AudioTimeStamp ts;
            ts.mSampleTime = double(nextFrame);
            nextFrame += frames;
            callback(userData, this, b, &ts, 0, nullptr);
        }
    }
};

OSStatus AudioQueueNewInput(const AudioStreamBasicDescription* format, AudioQueueInputCallback callback, void* userData,
                            void* runLoop, void*, UInt32, AudioQueueRef* outQueue) {
    if (!format || !callback || !outQueue || runLoop) return kAudio_ParamError;
    *outQueue = nullptr;
    const auto& f = *format;
    bool isFloat = f.mFormatFlags & kAudioFormatFlagIsFloat;
    if (f.mFormatID != kAudioFormatLinearPCM || f.mSampleRate <= 0 || f.mChannelsPerFrame == 0 || f.mChannelsPerFrame > 2 ||
        (f.mFormatFlags & (kAudioFormatFlagIsNonInterleaved | kAudioFormatFlagIsBigEndian)) ||
        (isFloat ? f.mBitsPerChannel != 32 : f.mBitsPerChannel != 16) || f.mBytesPerFrame != f.mChannelsPerFrame * f.mBitsPerChannel / 8)
        return kAudioFormatUnsupportedDataFormat;
    auto q = std::make_unique<OpaqueAudioQueue>();
    q->format = f;
    q->callback = callback;
    q->userData = userData;
    *outQueue = q.release();
    return noErr;
}

OSStatus AudioQueueAllocateBuffer(AudioQueueRef queue, UInt32 size, AudioQueueBufferRef* outBuffer) {
    if (!queue || !outBuffer || size == 0) return kAudioQueueErr_InvalidParameter;
    auto b = std::make_unique<AudioQueueBuffer>();
    b->mAudioDataBytesCapacity = size;
    b->mAudioData = new UInt8[size]();
    std::lock_guard<std::mutex> lock(queue->mutex);
    *outBuffer = b.get();
    queue->buffers.push_back(std::move(b));
    return noErr;
}

namespace {
void freeData(AudioQueueBufferRef b) { delete[] static_cast<UInt8*>(b->mAudioData); }
}

OSStatus AudioQueueFreeBuffer(AudioQueueRef queue, AudioQueueBufferRef buffer) {
    if (!queue || !buffer) return kAudioQueueErr_InvalidBuffer;
    std::lock_guard<std::mutex> lock(queue->mutex);
    auto it = std::find_if(queue->buffers.begin(), queue->buffers.end(), [&](auto& b) { return b.get() == buffer; });
    if (it == queue->buffers.end()) return kAudioQueueErr_InvalidBuffer;
    if (std::find(queue->queued.begin(), queue->queued.end(), buffer) != queue->queued.end()) return kAudioQueueErr_BufferInQueue;
    freeData(buffer);
    queue->buffers.erase(it);
    return noErr;
}

OSStatus AudioQueueEnqueueBuffer(AudioQueueRef queue, AudioQueueBufferRef buffer, UInt32, const AudioStreamPacketDescription*) {
    if (!queue || !buffer) return kAudioQueueErr_InvalidBuffer;
    std::lock_guard<std::mutex> lock(queue->mutex);
    if (std::none_of(queue->buffers.begin(), queue->buffers.end(), [&](auto& b) { return b.get() == buffer; }))
        return kAudioQueueErr_InvalidBuffer;
    if (buffer->mAudioDataBytesCapacity < queue->bytesPerFrame()) return kAudioQueueErr_BufferEmpty;
    queue->queued.push_back(buffer);
    return noErr;
}

OSStatus AudioQueueStart(AudioQueueRef queue, const AudioTimeStamp*) {
    if (!queue) return kAudio_ParamError;
    if (queue->thread && queue->thread->isRunning()) return noErr;
    {
        std::lock_guard<std::mutex> lock(queue->mutex);
        queue->nextFrame = 0;
    }
    // Slices of 10 ms of time; a buffer goes out once enough sound for it has passed.
    auto slice = std::max<std::uint32_t>(1, std::uint32_t(queue->format.mSampleRate / 100));
    queue->thread = std::make_unique<AudioClockThread>(queue->format.mSampleRate, slice, [queue, slice](std::uint64_t start) {
        queue->deliver(start + slice);
    });
    queue->thread->start();
    return noErr;
}

OSStatus AudioQueueStop(AudioQueueRef queue, Boolean) {
    if (!queue) return kAudio_ParamError;
    if (queue->thread) queue->thread->stop();
    std::lock_guard<std::mutex> lock(queue->mutex);
    queue->queued.clear();
    return noErr;
}

OSStatus AudioQueuePause(AudioQueueRef queue) {
    if (!queue) return kAudio_ParamError;
    if (queue->thread) queue->thread->stop();
    return noErr;
}

OSStatus AudioQueueDispose(AudioQueueRef queue, Boolean immediate) {
    if (!queue) return kAudio_ParamError;
    AudioQueueStop(queue, immediate);
    for (auto& b : queue->buffers) freeData(b.get());
    delete queue;
    return noErr;
}
