#include "src/studio/api/airecorder.h"

#include "platform/media/AudioQueue.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>

struct airecorder {
    AudioQueueRef queue = nullptr;
    char wavPath[1024] = {};
    std::FILE* wavFile = nullptr;
    const void* usrdata = nullptr;
    airecorder_feed_func feed = nullptr;
    std::atomic<int> running{0};
    // The capture thread writes the file while the main thread may close it.
    std::mutex fileMutex;
};

namespace {

void putLE32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void putLE16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void writeWavHeader(std::FILE* f) {
    std::uint8_t h[44] = {};
    std::memcpy(h, "RIFF", 4);
    putLE32(h + 4, 0);
    std::memcpy(h + 8, "WAVE", 4);
    std::memcpy(h + 12, "fmt ", 4);
    putLE32(h + 16, 16);
    putLE16(h + 20, 1);
    putLE16(h + 22, 1);
    putLE32(h + 24, 16000);
    putLE32(h + 28, 32000);
    putLE16(h + 32, 2);
    putLE16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    putLE32(h + 40, 0);
    std::fwrite(h, 1, sizeof h, f);
}

void closeWavLocked(airecorder* r) {
    if (r->wavFile) airecorder_close_wav(r->wavFile);
    r->wavFile = nullptr;
}

}  // namespace

void airecorder_close_wav(std::FILE* file) {
    if (!file) return;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::uint8_t v[4];
    if (size >= 44) {
        putLE32(v, static_cast<std::uint32_t>(size - 8));
        std::fseek(file, 4, SEEK_SET);
        std::fwrite(v, 1, 4, file);
        putLE32(v, static_cast<std::uint32_t>(size - 44));
        std::fseek(file, 40, SEEK_SET);
        std::fwrite(v, 1, 4, file);
    }
    std::fclose(file);
}

extern "C" {

struct airecorder* airecorder_new(void) { return new airecorder(); }

void airecorder_delete(struct airecorder* r) {
    if (!r) return;
    airecorder_reset(r);
    delete r;
}

void airecorder_reset(struct airecorder* r) {
    if (!r) return;
    if (r->queue) {
        AudioQueueDispose(r->queue, true);
        r->queue = nullptr;
    }
    std::lock_guard lock(r->fileMutex);
    closeWavLocked(r);
    r->running = 0;
    r->usrdata = nullptr;
    r->feed = nullptr;
}

int airecorder_is_running(const struct airecorder* r) { return r ? r->running.load() : 0; }

int airecorder_start(struct airecorder* r, const char* wavPath, airecorder_feed_func feed, const void* usrdata,
                     int intervalMs) {
    if (!r) return -1;
    airecorder_reset(r);
    std::snprintf(r->wavPath, sizeof r->wavPath, "%s", wavPath ? wavPath : "");
    r->feed = feed;
    r->usrdata = usrdata;
    r->running = 1;
    {
        std::lock_guard lock(r->fileMutex);
        r->wavFile = r->wavPath[0] ? std::fopen(r->wavPath, "wb") : nullptr;
        if (r->wavFile) writeWavHeader(r->wavFile);
    }
    AudioStreamBasicDescription format{16000.0, kAudioFormatLinearPCM, 12, 2, 1, 2, 1, 16, 0};
    OSStatus st = AudioQueueNewInput(&format, &airecorder_buffer_callback, r, nullptr, nullptr, 0, &r->queue);
    if (st != noErr) {
        r->queue = nullptr;
        airecorder_reset(r);
        return st;
    }
    const int interval = std::clamp(intervalMs, 50, 1000);
    const UInt32 bytes = static_cast<UInt32>(interval * (2 * 16000) / 1000);
    for (int i = 0; i < 5; ++i) {
        AudioQueueBufferRef buffer = nullptr;
        if (AudioQueueAllocateBuffer(r->queue, bytes, &buffer) != noErr) break;
        if (AudioQueueEnqueueBuffer(r->queue, buffer, 0, nullptr) != noErr) break;
    }
    st = AudioQueueStart(r->queue, nullptr);
    if (st != noErr) {
        airecorder_reset(r);
        return st;
    }
    return 0;
}

int airecorder_stop(struct airecorder* r) {
    if (!r || !r->running) return -1;
    r->running = 0;
    const int st = AudioQueueStop(r->queue, true);
    airecorder_reset(r);
    return st;
}

void airecorder_buffer_callback(void* userData, struct OpaqueAudioQueue* queue, struct AudioQueueBuffer* buffer,
                                const struct AudioTimeStamp*, unsigned int, const struct AudioStreamPacketDescription*) {
    auto* r = static_cast<airecorder*>(userData);
    if (buffer->mAudioDataByteSize > 0) {
        if (r->feed) r->feed(r->usrdata, buffer->mAudioData, static_cast<int>(buffer->mAudioDataByteSize));
        std::lock_guard lock(r->fileMutex);
        if (r->wavFile) {
            std::fwrite(buffer->mAudioData, 1, buffer->mAudioDataByteSize, r->wavFile);
            std::fflush(r->wavFile);  // the copy on disk follows the capture
        }
    }
    if (r->running) {
        AudioQueueEnqueueBuffer(queue, buffer, 0, nullptr);
    } else {
        std::lock_guard lock(r->fileMutex);
        closeWavLocked(r);
        AudioQueueFreeBuffer(queue, buffer);
    }
}

}  // extern "C"
