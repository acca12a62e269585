#include "platform/media/AudioUnit.h"

#include "platform/media/AVAudioSession.h"
#include "platform/media/AudioClockThread.h"
#include "platform/media/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

struct OpaqueAudioComponent {
    UInt32 subType;
};

namespace {
OpaqueAudioComponent remoteIO{kAudioUnitSubType_RemoteIO};
OpaqueAudioComponent voiceIO{kAudioUnitSubType_VoiceProcessingIO};

AudioStreamBasicDescription defaultFormat() {
    AudioStreamBasicDescription f;
    f.mSampleRate = 44100;
    f.mFormatID = kAudioFormatLinearPCM;
    f.mFormatFlags = kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsPacked;
    f.mBitsPerChannel = 16;
    f.mChannelsPerFrame = 2;
    f.mFramesPerPacket = 1;
    f.mBytesPerFrame = f.mBytesPerPacket = 4;
    return f;
}

bool supported(const AudioStreamBasicDescription& f) {
    bool isFloat = f.mFormatFlags & kAudioFormatFlagIsFloat;
    bool planar = f.mFormatFlags & kAudioFormatFlagIsNonInterleaved;
    UInt32 per = (isFloat ? 4 : 2) * (planar ? 1 : f.mChannelsPerFrame);
    return f.mFormatID == kAudioFormatLinearPCM && f.mSampleRate > 0 && f.mChannelsPerFrame >= 1 && f.mChannelsPerFrame <= 2 &&
           (isFloat ? f.mBitsPerChannel == 32 : f.mBitsPerChannel == 16) && !(f.mFormatFlags & kAudioFormatFlagIsBigEndian) &&
           f.mBytesPerFrame == per;
}
}  // namespace

struct OpaqueAudioUnit {
    bool inputEnabled = false, outputEnabled = true;
    AudioStreamBasicDescription inputClient = defaultFormat();   // output scope of bus 1
    AudioStreamBasicDescription outputClient = defaultFormat();  // input scope of bus 0
    UInt32 maxFrames = 1156;
    AURenderCallbackStruct render;
    bool initialized = false;
    std::unique_ptr<AudioClockThread> thread;
    UInt32 sliceFrames = 256;
    // Made at initialisation, used by every slice.
    std::vector<std::vector<UInt8>> outData;
    AudioBufferList outList;
    std::vector<float> captureScratch, playScratch;
    std::uint64_t sliceStart = 0;

    void slice(std::uint64_t start) {
        sliceStart = start;
        const auto& f = outputClient;
        bool planar = f.mFormatFlags & kAudioFormatFlagIsNonInterleaved;
        for (UInt32 i = 0; i < outList.mNumberBuffers; ++i) {
            outList.mBuffers[i].mDataByteSize = sliceFrames * f.mBytesPerFrame;
            outList.mBuffers[i].mNumberChannels = planar ? 1 : f.mChannelsPerFrame;
        }
        AudioUnitRenderActionFlags flags = 0;
        AudioTimeStamp ts;
        ts.mSampleTime = double(start);
        OSStatus s = render.inputProc ? render.inputProc(render.inputProcRefCon, &flags, &ts, 0, sliceFrames, &outList)
                                      : kAudioUnitErr_NoConnection;
        if (s != noErr || !outputEnabled) return;
        // To the speaker: interleaved float.
        UInt32 ch = f.mChannelsPerFrame;
        bool isFloat = f.mFormatFlags & kAudioFormatFlagIsFloat;
        for (UInt32 i = 0; i < sliceFrames; ++i)
            for (UInt32 c = 0; c < ch; ++c) {
                const UInt8* base = static_cast<const UInt8*>(outList.mBuffers[planar ? c : 0].mData);
                size_t idx = planar ? i : i * ch + c;
                playScratch[i * ch + c] = isFloat ? reinterpret_cast<const float*>(base)[idx]
                                                  : float(reinterpret_cast<const SInt16*>(base)[idx]) / 32768.0f;
            }
        AudioDevice::shared().writePlayback(playScratch.data(), sliceFrames, int(ch), f.mSampleRate);
    }
};

AudioComponent AudioComponentFindNext(AudioComponent inComponent, const AudioComponentDescription* desc) {
    if (!desc || inComponent) return nullptr;
    if (desc->componentType != kAudioUnitType_Output) return nullptr;
    if (desc->componentManufacturer && desc->componentManufacturer != kAudioUnitManufacturer_Apple) return nullptr;
    if (desc->componentSubType == kAudioUnitSubType_RemoteIO) return &remoteIO;
    if (desc->componentSubType == kAudioUnitSubType_VoiceProcessingIO) return &voiceIO;
    return nullptr;
}

OSStatus AudioComponentInstanceNew(AudioComponent component, AudioComponentInstance* outInstance) {
    if (!component || !outInstance) return kAudio_ParamError;
    *outInstance = new OpaqueAudioUnit();
    return noErr;
}

OSStatus AudioComponentInstanceDispose(AudioComponentInstance unit) {
    if (!unit) return kAudio_ParamError;
    AudioOutputUnitStop(unit);
    delete unit;
    return noErr;
}

OSStatus AudioUnitSetProperty(AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, const void* data,
                              UInt32 size) {
    if (!unit || !data) return kAudio_ParamError;
    switch (id) {
    case kAudioOutputUnitProperty_EnableIO: {
        if (size < sizeof(UInt32)) return kAudioUnitErr_InvalidPropertyValue;
        UInt32 on = *static_cast<const UInt32*>(data);
        if (scope == kAudioUnitScope_Input && element == 1) unit->inputEnabled = on != 0;
        else if (scope == kAudioUnitScope_Output && element == 0) unit->outputEnabled = on != 0;
        else return kAudioUnitErr_InvalidElement;
        return noErr;
    }
    case kAudioUnitProperty_StreamFormat: {
        if (size < sizeof(AudioStreamBasicDescription)) return kAudioUnitErr_InvalidPropertyValue;
        const auto& f = *static_cast<const AudioStreamBasicDescription*>(data);
        if (!supported(f)) return kAudioUnitErr_FormatNotSupported;
        if (scope == kAudioUnitScope_Output && element == 1) unit->inputClient = f;
        else if (scope == kAudioUnitScope_Input && element == 0) unit->outputClient = f;
        else return kAudioUnitErr_InvalidElement;
        return noErr;
    }
    case kAudioUnitProperty_MaximumFramesPerSlice:
        if (size < sizeof(UInt32) || *static_cast<const UInt32*>(data) == 0) return kAudioUnitErr_InvalidPropertyValue;
        if (unit->initialized) return kAudioUnitErr_CannotDoInCurrentContext;
        unit->maxFrames = *static_cast<const UInt32*>(data);
        return noErr;
    case kAudioUnitProperty_SetRenderCallback:
        if (size < sizeof(AURenderCallbackStruct)) return kAudioUnitErr_InvalidPropertyValue;
        unit->render = *static_cast<const AURenderCallbackStruct*>(data);
        return noErr;
    default:
        return kAudioUnitErr_InvalidProperty;
    }
}

OSStatus AudioUnitGetProperty(AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, void* out,
                              UInt32* ioSize) {
    if (!unit || !out || !ioSize) return kAudio_ParamError;
    auto put = [&](const void* v, UInt32 n) {
        if (*ioSize < n) return kAudioUnitErr_InvalidPropertyValue;
        std::memcpy(out, v, n);
        *ioSize = n;
        return noErr;
    };
    switch (id) {
    case kAudioUnitProperty_MaximumFramesPerSlice: return put(&unit->maxFrames, sizeof(UInt32));
    case kAudioUnitProperty_StreamFormat:
        if (scope == kAudioUnitScope_Output && element == 1) return put(&unit->inputClient, sizeof(AudioStreamBasicDescription));
        if (scope == kAudioUnitScope_Input && element == 0) return put(&unit->outputClient, sizeof(AudioStreamBasicDescription));
        return kAudioUnitErr_InvalidElement;
    case kAudioOutputUnitProperty_EnableIO: {
        UInt32 on = (scope == kAudioUnitScope_Input && element == 1) ? unit->inputEnabled : unit->outputEnabled;
        return put(&on, sizeof on);
    }
    default: return kAudioUnitErr_InvalidProperty;
    }
}

OSStatus AudioUnitInitialize(AudioUnit unit) {
    if (!unit) return kAudio_ParamError;
    // The slice follows the session's I/O buffer, as the hardware does.
    double rate = unit->outputClient.mSampleRate;
    unit->sliceFrames = std::clamp<UInt32>(UInt32(std::lround(AVAudioSession::sharedInstance()->IOBufferDuration() * rate)), 16,
                                           unit->maxFrames);
    const auto& f = unit->outputClient;
    bool planar = f.mFormatFlags & kAudioFormatFlagIsNonInterleaved;
    UInt32 buffers = planar ? f.mChannelsPerFrame : 1;
    unit->outData.assign(buffers, std::vector<UInt8>(size_t(unit->maxFrames) * f.mBytesPerFrame));
    unit->outList.mNumberBuffers = buffers;
    for (UInt32 i = 0; i < buffers; ++i) unit->outList.mBuffers[i].mData = unit->outData[i].data();
    unit->captureScratch.assign(unit->maxFrames, 0.0f);
    unit->playScratch.assign(size_t(unit->maxFrames) * f.mChannelsPerFrame, 0.0f);
    unit->initialized = true;
    return noErr;
}

OSStatus AudioUnitUninitialize(AudioUnit unit) {
    if (!unit) return kAudio_ParamError;
    AudioOutputUnitStop(unit);
    unit->initialized = false;
    return noErr;
}

OSStatus AudioOutputUnitStart(AudioUnit unit) {
    if (!unit) return kAudio_ParamError;
    if (!unit->initialized) return kAudioUnitErr_Uninitialized;
    if (unit->thread && unit->thread->isRunning()) return noErr;
    unit->thread = std::make_unique<AudioClockThread>(unit->outputClient.mSampleRate, unit->sliceFrames, [unit](std::uint64_t start) {
        unit->slice(start);
    });
    unit->thread->start();
    return noErr;
}

OSStatus AudioOutputUnitStop(AudioUnit unit) {
    if (!unit) return kAudio_ParamError;
    if (unit->thread) unit->thread->stop();
    return noErr;
}

OSStatus AudioUnitRender(AudioUnit unit, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32 bus, UInt32 frames,
                         AudioBufferList* ioData) {
    if (!unit || !ioData) return kAudio_ParamError;
    if (bus != 1) return kAudioUnitErr_InvalidElement;
    if (!unit->inputEnabled) return kAudioUnitErr_NoConnection;
    if (frames > unit->maxFrames || frames > unit->captureScratch.size()) return kAudioUnitErr_TooManyFramesToProcess;
    const auto& f = unit->inputClient;
    bool planar = f.mFormatFlags & kAudioFormatFlagIsNonInterleaved;
    bool isFloat = f.mFormatFlags & kAudioFormatFlagIsFloat;
    UInt32 ch = f.mChannelsPerFrame;
    if (ioData->mNumberBuffers < (planar ? ch : 1)) return kAudio_ParamError;
    for (UInt32 b = 0; b < (planar ? ch : 1); ++b)
        if (!ioData->mBuffers[b].mData || ioData->mBuffers[b].mDataByteSize < frames * f.mBytesPerFrame) return kAudio_ParamError;
    AudioDevice::shared().readCapture(unit->captureScratch.data(), frames, f.mSampleRate, unit->sliceStart);
    for (UInt32 i = 0; i < frames; ++i)
        for (UInt32 c = 0; c < ch; ++c) {
            UInt8* base = static_cast<UInt8*>(ioData->mBuffers[planar ? c : 0].mData);
            size_t idx = planar ? i : i * ch + c;
            float v = unit->captureScratch[i];
            if (isFloat) reinterpret_cast<float*>(base)[idx] = v;
            else reinterpret_cast<SInt16*>(base)[idx] = SInt16(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        }
    return noErr;
}

std::thread::id AudioUnitRenderThreadIdForTests(AudioUnit unit) {
    return unit && unit->thread ? unit->thread->threadId() : std::thread::id();
}
