#pragma once
// Extended audio files: read any audio file FFmpeg can decode (MP3, AAC, M4A, CAF, WAV, AIFF)
// converted to a linear PCM client format (rate, channels, sample type and byte order), and
// write linear PCM files (CAF, WAV, AIFF) or AAC files (M4A, MP4, ADTS ".aac") from client
// frames. Also the format queries and the converter object the conversion code asks about.
#include "platform/media/CoreAudioTypes.h"

#include <string>
#include <vector>

struct OpaqueExtAudioFile;
using ExtAudioFileRef = OpaqueExtAudioFile*;
struct OpaqueAudioConverter;
using AudioConverterRef = OpaqueAudioConverter*;
using ExtAudioFilePropertyID = UInt32;
using AudioFormatPropertyID = UInt32;
using AudioConverterPropertyID = UInt32;

inline constexpr ExtAudioFilePropertyID kExtAudioFileProperty_FileDataFormat = FourCC("ffmt");
inline constexpr ExtAudioFilePropertyID kExtAudioFileProperty_ClientDataFormat = FourCC("cfmt");
inline constexpr ExtAudioFilePropertyID kExtAudioFileProperty_FileLengthFrames = FourCC("#frm");
inline constexpr ExtAudioFilePropertyID kExtAudioFileProperty_AudioConverter = FourCC("acnv");
inline constexpr ExtAudioFilePropertyID kExtAudioFileProperty_CodecManufacturer = FourCC("cman");
inline constexpr ExtAudioFilePropertyID kExtAudioFileProperty_AudioFile = FourCC("afil");

inline constexpr OSStatus kExtAudioFileError_InvalidProperty = -66561;
inline constexpr OSStatus kExtAudioFileError_InvalidPropertySize = -66562;
inline constexpr OSStatus kExtAudioFileError_NonPCMClientFormat = -66563;
inline constexpr OSStatus kExtAudioFileError_InvalidChannelMap = -66564;
inline constexpr OSStatus kExtAudioFileError_InvalidOperationOrder = -66565;
inline constexpr OSStatus kExtAudioFileError_InvalidDataFormat = -66566;
inline constexpr OSStatus kExtAudioFileError_MaxPacketSizeUnknown = -66567;
inline constexpr OSStatus kExtAudioFileError_InvalidSeek = -66568;
inline constexpr OSStatus kExtAudioFileError_CodecUnavailableInputConsumed = -66559;
inline constexpr OSStatus kExtAudioFileError_CodecUnavailableInputNotConsumed = -66560;

// `url` is a file path or a "file://" URL.
OSStatus ExtAudioFileOpenURL(const std::string& url, ExtAudioFileRef* outExtAudioFile);
// `flags` as for AudioFileCreateWithURL (kAudioFileFlags_EraseFile replaces an existing file).
OSStatus ExtAudioFileCreateWithURL(const std::string& url, AudioFileTypeID fileType,
                                   const AudioStreamBasicDescription* streamDesc, const void* channelLayout,
                                   UInt32 flags, ExtAudioFileRef* outExtAudioFile);
// Flushes the encoder, finishes the file and frees the object.
OSStatus ExtAudioFileDispose(ExtAudioFileRef file);

OSStatus ExtAudioFileGetPropertyInfo(ExtAudioFileRef file, ExtAudioFilePropertyID property, UInt32* outSize,
                                     Boolean* outWritable);
OSStatus ExtAudioFileGetProperty(ExtAudioFileRef file, ExtAudioFilePropertyID property, UInt32* ioPropertyDataSize,
                                 void* outPropertyData);
OSStatus ExtAudioFileSetProperty(ExtAudioFileRef file, ExtAudioFilePropertyID property, UInt32 propertyDataSize,
                                 const void* propertyData);

// Reads up to *ioNumberFrames client frames into the buffers; 0 frames at the end of the file.
OSStatus ExtAudioFileRead(ExtAudioFileRef file, UInt32* ioNumberFrames, AudioBufferList* ioData);
OSStatus ExtAudioFileWrite(ExtAudioFileRef file, UInt32 numberFrames, const AudioBufferList* ioData);
// Positions (in sample frames of the file) for reading.
OSStatus ExtAudioFileSeek(ExtAudioFileRef file, SInt64 frameOffset);
OSStatus ExtAudioFileTell(ExtAudioFileRef file, SInt64* outFrameOffset);

// Converter of an extended audio file.
inline constexpr AudioConverterPropertyID kAudioConverterPropertyCanResumeFromInterruption = FourCC("crfi");
inline constexpr AudioConverterPropertyID kAudioConverterCurrentOutputStreamDescription = FourCC("acod");
inline constexpr AudioConverterPropertyID kAudioConverterEncodeBitRate = FourCC("brat");
OSStatus AudioConverterGetProperty(AudioConverterRef converter, AudioConverterPropertyID property, UInt32* ioSize,
                                   void* outData);
OSStatus AudioConverterSetProperty(AudioConverterRef converter, AudioConverterPropertyID property, UInt32 size,
                                   const void* data);

// Format queries.
inline constexpr AudioFormatPropertyID kAudioFormatProperty_FormatInfo = FourCC("fmti");
inline constexpr AudioFormatPropertyID kAudioFormatProperty_Encoders = FourCC("aven");
inline constexpr AudioFormatPropertyID kAudioFormatProperty_Decoders = FourCC("avde");
inline constexpr AudioFormatPropertyID kAudioFormatProperty_AvailableEncodeSampleRates = FourCC("aesr");
inline constexpr UInt32 kAppleSoftwareAudioCodecManufacturer = FourCC("appl");
inline constexpr UInt32 kAppleHardwareAudioCodecManufacturer = FourCC("aphw");
inline constexpr UInt32 kAudioEncoderComponentType = FourCC("aenc");
inline constexpr UInt32 kAudioDecoderComponentType = FourCC("adec");

// FormatInfo: in = a partly filled description, out = the same completed. Encoders/Decoders:
// in = the format id, out = an array of AudioClassDescription.
OSStatus AudioFormatGetPropertyInfo(AudioFormatPropertyID property, UInt32 specifierSize, const void* specifier,
                                    UInt32* outPropertyDataSize);
OSStatus AudioFormatGetProperty(AudioFormatPropertyID property, UInt32 specifierSize, const void* specifier,
                                UInt32* ioPropertyDataSize, void* outPropertyData);
