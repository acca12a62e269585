#include "src/Utility/audioUtils/WorkingAudioFormat.h"

#include "src/Utility/audioUtils/AudioOperater.h"

#include "platform/media/AudioFile.h"

#include <algorithm>
#include <cstring>

namespace working_audio {

void fillFormat(AudioStreamBasicDescription* format, UInt32 channels) {
    if (!format) return;
    *format = AudioStreamBasicDescription{};
    format->mSampleRate = 44100.0;
    format->mFormatID = kAudioFormatLinearPCM;
    format->mFormatFlags = kLinearPCMFormatFlagIsSignedInteger | kLinearPCMFormatFlagIsPacked;
    format->mBytesPerPacket = 2 * channels;
    format->mFramesPerPacket = 1;
    format->mBytesPerFrame = 2 * channels;
    format->mChannelsPerFrame = channels;
    format->mBitsPerChannel = 16;
    format->mReserved = 0;
}

bool isWorkingFormat(const AudioStreamBasicDescription& f) {
    return f.mFormatID == kAudioFormatLinearPCM && f.mSampleRate == 44100.0 && f.mChannelsPerFrame == 2 &&
           f.mBitsPerChannel == 16 && f.mFormatFlags == 12;
}

OSStatus openWorkingFormat(const std::string& path, AudioFileID* outFile) {
    AudioFileID file = nullptr;
    OSStatus st = AudioFileOpenURL(path, kAudioFileReadPermission, 0, &file);
    if (st != noErr) return st;
    AudioStreamBasicDescription format{};
    UInt32 size = sizeof format;
    st = AudioFileGetProperty(file, kAudioFilePropertyDataFormat, &size, &format);
    if (st != noErr) {
        AudioFileClose(file);
        return st;
    }
    if (!isWorkingFormat(format)) {
        AudioFileClose(file);
        return kAudioOperaterFormatError;
    }
    *outFile = file;
    return noErr;
}

OSStatus createWorkingFile(const std::string& path, AudioFileID* outFile) {
    AudioStreamBasicDescription format;
    fillFormat(&format, kChannels);
    return AudioFileCreateWithURL(path, kAudioFileCAFType, &format, kAudioFileFlags_EraseFile, outFile);
}

OSStatus packetCount(AudioFileID file, SInt64* outPackets) {
    UInt64 count = 0;
    UInt32 size = sizeof count;
    OSStatus st = AudioFileGetProperty(file, kAudioFilePropertyAudioDataPacketCount, &size, &count);
    if (st == noErr) *outPackets = static_cast<SInt64>(count);
    return st;
}

OSStatus readBlock(AudioFileID file, SInt64 position, SInt16* block, UInt32* outFrames) {
    UInt32 packets = kBlockFrames;
    UInt32 bytes = kBlockFrames * kBytesPerFrame;
    OSStatus st = AudioFileReadPackets(file, false, &bytes, nullptr, position, &packets, block);
    if (st != noErr) {
        *outFrames = 0;
        return st;
    }
    std::memset(reinterpret_cast<UInt8*>(block) + packets * kBytesPerFrame, 0, (kBlockFrames - packets) * kBytesPerFrame);
    *outFrames = packets;
    return noErr;
}

OSStatus writeBlock(AudioFileID file, SInt64 position, const SInt16* block, UInt32 frames) {
    UInt32 packets = frames;
    OSStatus st = AudioFileWritePackets(file, false, frames * kBytesPerFrame, nullptr, position, &packets, block);
    if (st != noErr) return st;
    return packets < frames ? kAudioOperaterShortWriteError : noErr;
}

OSStatus readFrames(AudioFileID file, SInt64 position, SInt64 frames, SInt16* out) {
    SInt64 done = 0;
    while (done < frames) {
        UInt32 packets = static_cast<UInt32>(std::min<SInt64>(frames - done, 1 << 20));
        UInt32 bytes = packets * kBytesPerFrame;
        OSStatus st = AudioFileReadPackets(file, false, &bytes, nullptr, position + done, &packets, out + done * 2);
        if (st != noErr) return st;
        if (packets == 0) break;
        done += packets;
    }
    if (done < frames) std::memset(out + done * 2, 0, static_cast<std::size_t>(frames - done) * kBytesPerFrame);
    return noErr;
}

OSStatus writeFrames(AudioFileID file, SInt64 position, const SInt16* samples, SInt64 frames) {
    UInt32 packets = static_cast<UInt32>(frames);
    OSStatus st = AudioFileWritePackets(file, false, packets * kBytesPerFrame, nullptr, position, &packets, samples);
    if (st != noErr) return st;
    return packets < frames ? kAudioOperaterShortWriteError : noErr;
}

}  // namespace working_audio
