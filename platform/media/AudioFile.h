#pragma once
// Audio files read and written packet by packet. Linear PCM in CAF, WAV and AIFF is handled
// by our own reader and writer, so the bytes on disk are exactly these layouts:
//
//  CAF  (any byte order; the samples as the description says):
//    "caff" u16 version=1 u16 flags=0
//    "desc" i64 size=32  f64 rate, u32 format, u32 flags, u32 bytes/packet, u32 frames/packet,
//                        u32 channels, u32 bits                           (all big-endian)
//                        The flags are CAF's own: 1 float, 2 little-endian (so the 16-bit
//                        signed little-endian working format stores 2 and reads back as 12).
//    "data" i64 size     u32 edit count=0, then the packets. The size is -1 (up to the end of
//                        the file) while the file is open for writing, 4 + data bytes after close.
//    Header: 68 bytes.
//  WAV  (little-endian integer or float):
//    "RIFF" u32 file size-8 "WAVE" "fmt " u32 16 u16 tag(1 PCM, 3 float) u16 channels u32 rate
//    u32 bytes/s u16 block align u16 bits "data" u32 data bytes. Header: 44 bytes.
//  AIFF (big-endian signed integer only):
//    "FORM" u32 file size-8 "AIFF" "COMM" u32 18 i16 channels u32 frames i16 bits f80 rate
//    "SSND" u32 data bytes+8 u32 offset=0 u32 block size=0. Header: 54 bytes.
//
// Compressed files (MP3, AAC in ADTS, M4A or CAF) open for reading through FFmpeg; their
// packets are the coded frames.
#include "platform/media/CoreAudioTypes.h"

#include <string>

struct OpaqueAudioFileID;
using AudioFileID = OpaqueAudioFileID*;
using AudioFilePropertyID = UInt32;

enum AudioFilePermissions : SInt32 {
    kAudioFileReadPermission = 1,
    kAudioFileWritePermission = 2,
    kAudioFileReadWritePermission = 3,
};

enum AudioFileFlags : UInt32 {
    kAudioFileFlags_None = 0,
    kAudioFileFlags_EraseFile = 1,          // replace an existing file
    kAudioFileFlags_DontPageAlignAudioData = 2,
};

inline constexpr AudioFilePropertyID kAudioFilePropertyFileFormat = FourCC("ffmt");
inline constexpr AudioFilePropertyID kAudioFilePropertyDataFormat = FourCC("dfmt");
inline constexpr AudioFilePropertyID kAudioFilePropertyAudioDataByteCount = FourCC("bcnt");
inline constexpr AudioFilePropertyID kAudioFilePropertyAudioDataPacketCount = FourCC("pcnt");
inline constexpr AudioFilePropertyID kAudioFilePropertyMaximumPacketSize = FourCC("psze");
inline constexpr AudioFilePropertyID kAudioFilePropertyDataOffset = FourCC("doff");
inline constexpr AudioFilePropertyID kAudioFilePropertyEstimatedDuration = FourCC("edur");
inline constexpr AudioFilePropertyID kAudioFilePropertyPacketSizeUpperBound = FourCC("pkub");

// `url` is a file path or a "file://" URL.
OSStatus AudioFileCreateWithURL(const std::string& url, AudioFileTypeID type,
                                const AudioStreamBasicDescription* format, UInt32 flags,
                                AudioFileID* outFile);
OSStatus AudioFileOpenURL(const std::string& url, SInt32 permissions, AudioFileTypeID typeHint,
                          AudioFileID* outFile);
// Finishes the header (sizes) and closes the file.
OSStatus AudioFileClose(AudioFileID file);

OSStatus AudioFileGetPropertyInfo(AudioFileID file, AudioFilePropertyID property, UInt32* outDataSize,
                                  UInt32* isWritable);
OSStatus AudioFileGetProperty(AudioFileID file, AudioFilePropertyID property, UInt32* ioDataSize,
                              void* outData);

// Reads up to *ioNumPackets packets from `startingPacket`. Past the end it reads 0 packets and
// succeeds. *ioNumBytes is the buffer size on entry for AudioFileReadPacketData and the bytes
// read on return for both.
OSStatus AudioFileReadPackets(AudioFileID file, Boolean useCache, UInt32* outNumBytes,
                              AudioStreamPacketDescription* outPacketDescriptions, SInt64 startingPacket,
                              UInt32* ioNumPackets, void* outBuffer);
OSStatus AudioFileReadPacketData(AudioFileID file, Boolean useCache, UInt32* ioNumBytes,
                                 AudioStreamPacketDescription* outPacketDescriptions, SInt64 startingPacket,
                                 UInt32* ioNumPackets, void* outBuffer);
// Writes *ioNumPackets packets at `startingPacket` (a gap before it reads as silence).
OSStatus AudioFileWritePackets(AudioFileID file, Boolean useCache, UInt32 inNumBytes,
                               const AudioStreamPacketDescription* inPacketDescriptions, SInt64 startingPacket,
                               UInt32* ioNumPackets, const void* inBuffer);
OSStatus AudioFileReadBytes(AudioFileID file, Boolean useCache, SInt64 startingByte, UInt32* ioNumBytes,
                            void* outBuffer);
OSStatus AudioFileWriteBytes(AudioFileID file, Boolean useCache, SInt64 startingByte, UInt32* ioNumBytes,
                             const void* inBuffer);

// Byte count of the header that AudioFileCreateWithURL writes for a linear PCM file of `type`.
UInt32 AudioFileHeaderSizeForTests(AudioFileTypeID type);

// A path from a file path or a "file://" URL (percent escapes decoded).
std::string AudioFilePathFromURL(const std::string& url);
