#pragma once
// Audio input queues: the caller allocates buffers and enqueues them; the queue's own thread
// fills each one with captured sound (from AudioDevice) as time passes and hands it to the
// input callback, which enqueues it again to keep capturing.
#include "platform/media/CoreAudioTypes.h"

struct OpaqueAudioQueue;
using AudioQueueRef = OpaqueAudioQueue*;

struct AudioQueueBuffer {
    UInt32 mAudioDataBytesCapacity = 0;
    void* mAudioData = nullptr;
    UInt32 mAudioDataByteSize = 0;
    void* mUserData = nullptr;
    UInt32 mPacketDescriptionCapacity = 0;
    AudioStreamPacketDescription* mPacketDescriptions = nullptr;
    UInt32 mPacketDescriptionCount = 0;
};
using AudioQueueBufferRef = AudioQueueBuffer*;

using AudioQueueInputCallback = void (*)(void* userData, AudioQueueRef queue, AudioQueueBufferRef buffer,
                                         const AudioTimeStamp* startTime, UInt32 numberPacketDescriptions,
                                         const AudioStreamPacketDescription* packetDescriptions);

inline constexpr OSStatus kAudioQueueErr_InvalidBuffer = -66687;
inline constexpr OSStatus kAudioQueueErr_BufferEmpty = -66686;
inline constexpr OSStatus kAudioQueueErr_InvalidQueueType = -66682;
inline constexpr OSStatus kAudioQueueErr_InvalidParameter = -66673;
inline constexpr OSStatus kAudioQueueErr_BufferInQueue = -66675;
inline constexpr OSStatus kAudioFormatUnsupportedDataFormat = static_cast<OSStatus>(FourCC("fmt?"));

// Linear PCM (16-bit integer or 32-bit float, interleaved) input only. `runLoop` and
// `runLoopMode` must be null: the callback runs on the queue's own thread.
OSStatus AudioQueueNewInput(const AudioStreamBasicDescription* format, AudioQueueInputCallback callback, void* userData,
                            void* runLoop, void* runLoopMode, UInt32 flags, AudioQueueRef* outQueue);
OSStatus AudioQueueAllocateBuffer(AudioQueueRef queue, UInt32 bufferByteSize, AudioQueueBufferRef* outBuffer);
OSStatus AudioQueueFreeBuffer(AudioQueueRef queue, AudioQueueBufferRef buffer);
OSStatus AudioQueueEnqueueBuffer(AudioQueueRef queue, AudioQueueBufferRef buffer, UInt32 numPacketDescs,
                                 const AudioStreamPacketDescription* packetDescs);
OSStatus AudioQueueStart(AudioQueueRef queue, const AudioTimeStamp* startTime);
// Stops capturing. Immediately: queued buffers are dropped. Otherwise the buffers already
// filled are delivered first. The callback is never running when this returns.
OSStatus AudioQueueStop(AudioQueueRef queue, Boolean immediate);
OSStatus AudioQueuePause(AudioQueueRef queue);
// Stops and frees the queue and its buffers.
OSStatus AudioQueueDispose(AudioQueueRef queue, Boolean immediate);
