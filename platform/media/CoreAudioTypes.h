#pragma once
// The audio data types shared by the C-style audio services: status codes, stream
// descriptions, buffers and the four-character codes that name formats and file types.
#include <cstdint>
#include <string>

using OSStatus = std::int32_t;
using UInt8 = std::uint8_t;
using UInt16 = std::uint16_t;
using UInt32 = std::uint32_t;
using UInt64 = std::uint64_t;
using SInt16 = std::int16_t;
using SInt32 = std::int32_t;
using SInt64 = std::int64_t;
using Float32 = float;
using Float64 = double;
using Boolean = bool;
using AudioFormatID = UInt32;
using AudioFormatFlags = UInt32;
using AudioFileTypeID = UInt32;

inline constexpr OSStatus noErr = 0;

// Four-character code as the platform writes it: the first character in the high byte.
constexpr UInt32 FourCC(const char (&s)[5]) {
    return (UInt32(UInt8(s[0])) << 24) | (UInt32(UInt8(s[1])) << 16) | (UInt32(UInt8(s[2])) << 8) | UInt32(UInt8(s[3]));
}
// The code as four characters when all are printable, else an empty string.
std::string FourCCString(UInt32 code);

struct AudioStreamBasicDescription {
    Float64 mSampleRate = 0;
    AudioFormatID mFormatID = 0;
    AudioFormatFlags mFormatFlags = 0;
    UInt32 mBytesPerPacket = 0;
    UInt32 mFramesPerPacket = 0;
    UInt32 mBytesPerFrame = 0;
    UInt32 mChannelsPerFrame = 0;
    UInt32 mBitsPerChannel = 0;
    UInt32 mReserved = 0;
    bool operator==(const AudioStreamBasicDescription&) const = default;
};

struct AudioStreamPacketDescription {
    SInt64 mStartOffset = 0;
    UInt32 mVariableFramesInPacket = 0;
    UInt32 mDataByteSize = 0;
};

struct AudioBuffer {
    UInt32 mNumberChannels = 0;
    UInt32 mDataByteSize = 0;
    void* mData = nullptr;
};

// A list of buffers: one interleaved buffer, or one per channel for non-interleaved data.
struct AudioBufferList {
    UInt32 mNumberBuffers = 1;
    AudioBuffer mBuffers[2];
};

struct AudioTimeStamp {
    Float64 mSampleTime = 0;
    UInt64 mHostTime = 0;
    UInt32 mFlags = 0;
};

struct AudioClassDescription {
    UInt32 mType = 0;
    UInt32 mSubType = 0;
    UInt32 mManufacturer = 0;
};

// Formats.
inline constexpr AudioFormatID kAudioFormatLinearPCM = FourCC("lpcm");
inline constexpr AudioFormatID kAudioFormatMPEG4AAC = FourCC("aac ");
inline constexpr AudioFormatID kAudioFormatMPEGLayer3 = FourCC(".mp3");
inline constexpr AudioFormatID kAudioFormatAppleLossless = FourCC("alac");
inline constexpr AudioFormatID kAudioFormatAppleIMA4 = FourCC("ima4");
inline constexpr AudioFormatID kAudioFormatAMR = FourCC("samr");
inline constexpr AudioFormatID kAudioFormatiLBC = FourCC("ilbc");
inline constexpr AudioFormatID kAudioFormatULaw = FourCC("ulaw");
inline constexpr AudioFormatID kAudioFormatALaw = FourCC("alaw");

inline bool isLinearPCM(const AudioStreamBasicDescription& f) { return f.mFormatID == kAudioFormatLinearPCM; }

// Linear PCM flags.
inline constexpr AudioFormatFlags kAudioFormatFlagIsFloat = 1u << 0;
inline constexpr AudioFormatFlags kAudioFormatFlagIsBigEndian = 1u << 1;
inline constexpr AudioFormatFlags kAudioFormatFlagIsSignedInteger = 1u << 2;
inline constexpr AudioFormatFlags kAudioFormatFlagIsPacked = 1u << 3;
inline constexpr AudioFormatFlags kAudioFormatFlagIsAlignedHigh = 1u << 4;
inline constexpr AudioFormatFlags kAudioFormatFlagIsNonInterleaved = 1u << 5;
inline constexpr AudioFormatFlags kAudioFormatFlagIsNonMixable = 1u << 6;
inline constexpr AudioFormatFlags kLinearPCMFormatFlagIsFloat = kAudioFormatFlagIsFloat;
inline constexpr AudioFormatFlags kLinearPCMFormatFlagIsBigEndian = kAudioFormatFlagIsBigEndian;
inline constexpr AudioFormatFlags kLinearPCMFormatFlagIsSignedInteger = kAudioFormatFlagIsSignedInteger;
inline constexpr AudioFormatFlags kLinearPCMFormatFlagIsPacked = kAudioFormatFlagIsPacked;
inline constexpr AudioFormatFlags kLinearPCMFormatFlagIsNonInterleaved = kAudioFormatFlagIsNonInterleaved;
inline constexpr AudioFormatFlags kAudioFormatFlagsNativeFloatPacked = kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked;
inline constexpr AudioFormatFlags kAudioFormatFlagsCanonical = kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsPacked;
inline constexpr AudioFormatFlags kAudioFormatFlagsNativeEndian = 0;
// MPEG-4 audio object types (the flags of an AAC description).
inline constexpr AudioFormatFlags kMPEG4Object_AAC_LC = 2;

// File types.
inline constexpr AudioFileTypeID kAudioFileCAFType = FourCC("caff");
inline constexpr AudioFileTypeID kAudioFileAIFFType = FourCC("AIFF");
inline constexpr AudioFileTypeID kAudioFileAIFCType = FourCC("AIFC");
inline constexpr AudioFileTypeID kAudioFileWAVEType = FourCC("WAVE");
inline constexpr AudioFileTypeID kAudioFileMP3Type = FourCC("MPG3");
inline constexpr AudioFileTypeID kAudioFileM4AType = FourCC("m4af");
inline constexpr AudioFileTypeID kAudioFileMPEG4Type = FourCC("mp4f");
inline constexpr AudioFileTypeID kAudioFileAAC_ADTSType = FourCC("adts");
inline constexpr AudioFileTypeID kAudioFileAMRType = FourCC("amrf");

// Status codes of the audio services.
inline constexpr OSStatus kAudio_ParamError = -50;
inline constexpr OSStatus kAudio_FileNotFoundError = -43;
inline constexpr OSStatus kAudio_MemFullError = -108;
inline constexpr OSStatus kAudioFileUnspecifiedError = static_cast<OSStatus>(FourCC("wht?"));
inline constexpr OSStatus kAudioFileUnsupportedFileTypeError = static_cast<OSStatus>(FourCC("typ?"));
inline constexpr OSStatus kAudioFileUnsupportedDataFormatError = static_cast<OSStatus>(FourCC("fmt?"));
inline constexpr OSStatus kAudioFileUnsupportedPropertyError = static_cast<OSStatus>(FourCC("pty?"));
inline constexpr OSStatus kAudioFileBadPropertySizeError = static_cast<OSStatus>(FourCC("!siz"));
inline constexpr OSStatus kAudioFilePermissionsError = static_cast<OSStatus>(FourCC("prm?"));
inline constexpr OSStatus kAudioFileNotOptimizedError = static_cast<OSStatus>(FourCC("optm"));
inline constexpr OSStatus kAudioFileInvalidChunkError = static_cast<OSStatus>(FourCC("chk?"));
inline constexpr OSStatus kAudioFileDoesNotAllow64BitDataSizeError = static_cast<OSStatus>(FourCC("off?"));
inline constexpr OSStatus kAudioFileInvalidPacketOffsetError = static_cast<OSStatus>(FourCC("pck?"));
inline constexpr OSStatus kAudioFileInvalidFileError = static_cast<OSStatus>(FourCC("dta?"));
inline constexpr OSStatus kAudioFileOperationNotSupportedError = 0x6F703F3F;  // 'op??'
inline constexpr OSStatus kAudioFileNotOpenError = -38;
inline constexpr OSStatus kAudioFileEndOfFileError = -39;
inline constexpr OSStatus kAudioFilePositionError = -40;
inline constexpr OSStatus kAudioFileFileNotFoundError = -43;

inline constexpr OSStatus kAudioConverterErr_FormatNotSupported = static_cast<OSStatus>(FourCC("fmt?"));
inline constexpr OSStatus kAudioConverterErr_PropertyNotSupported = static_cast<OSStatus>(FourCC("prop"));
inline constexpr OSStatus kAudioConverterErr_InvalidInputSize = static_cast<OSStatus>(FourCC("insz"));
inline constexpr OSStatus kAudioFormatUnsupportedDataFormatError = static_cast<OSStatus>(FourCC("fmt?"));
inline constexpr OSStatus kAudioFormatUnsupportedPropertyError = static_cast<OSStatus>(FourCC("prop"));

// Mono 32-bit float linear PCM at a rate: the client format of readers and writers that work
// on samples in -1...1.
inline AudioStreamBasicDescription monoFloatFormat(Float64 sampleRate) {
    AudioStreamBasicDescription d;
    d.mFormatID = kAudioFormatLinearPCM;
    d.mSampleRate = sampleRate;
    d.mChannelsPerFrame = 1;
    d.mBitsPerChannel = 32;
    d.mFormatFlags = kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked;
    d.mFramesPerPacket = 1;
    d.mBytesPerFrame = d.mBytesPerPacket = 4;
    return d;
}
