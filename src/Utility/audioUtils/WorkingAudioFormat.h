#pragma once
// The studio's working audio format and the block-level file helpers that the audio file
// tools share: 44,100 Hz linear PCM, 16-bit signed little-endian packed samples, interleaved,
// in CAF files; blocks of 256 frames (1024 bytes for 2 channels).
#include "platform/media/CoreAudioTypes.h"

#include <string>

struct OpaqueAudioFileID;
using AudioFileID = OpaqueAudioFileID*;

namespace working_audio {

inline constexpr UInt32 kBlockFrames = 256;
inline constexpr UInt32 kChannels = 2;
inline constexpr UInt32 kBytesPerFrame = 2 * kChannels;

void fillFormat(AudioStreamBasicDescription* format, UInt32 channels);
// Whether a stored description is the working format (lpcm, 44100, 2 ch, 16 bits, flags 12).
bool isWorkingFormat(const AudioStreamBasicDescription& format);

// Opens for reading and checks the format: 'typ?' (closing the file) when it is not.
OSStatus openWorkingFormat(const std::string& path, AudioFileID* outFile);
// Creates (replacing) a CAF file in the working format.
OSStatus createWorkingFile(const std::string& path, AudioFileID* outFile);
OSStatus packetCount(AudioFileID file, SInt64* outPackets);

// Reads up to 256 frames at `position`; the rest of the block is zeroed.
OSStatus readBlock(AudioFileID file, SInt64 position, SInt16* block, UInt32* outFrames);
// Writes `frames` frames at `position`; fewer stored than asked is 'pck?'.
OSStatus writeBlock(AudioFileID file, SInt64 position, const SInt16* block, UInt32 frames);
// Reads exactly `frames` frames at `position` (zeros where the file has none).
OSStatus readFrames(AudioFileID file, SInt64 position, SInt64 frames, SInt16* out);
OSStatus writeFrames(AudioFileID file, SInt64 position, const SInt16* samples, SInt64 frames);

inline SInt16 clip16(long long v) {
    return static_cast<SInt16>(v > 32767 ? 32767 : (v < -32768 ? -32768 : v));
}

}  // namespace working_audio
