#pragma once
// Converts an audio file to AAC at 44.1 kHz on a low-priority background queue, pausing while
// the audio session is interrupted. Its `prograss` is also the process-wide progress of the
// AAC step of composing, which the recording screen resets and reads.
#include "platform/core/Object.h"
#include "platform/media/CoreAudioTypes.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct NSNotification;

inline constexpr OSStatus kAudioConvertCannotResumeError = 0x43414e54;  // 'CANT'

class AudioConvert : public Object {
public:
    static std::shared_ptr<AudioConvert> sharedInstance();

    std::string sourceURL;
    std::string destinationURL;
    UInt32 outputFormat = 0x61616320;   // 'aac '
    double sampleRate = 44100.0;
    std::atomic<float> prograss{0};
    std::function<void(bool success)> completeBlock;   // on the main queue, on every path
    std::function<void()> willBeginBlock;

    // Starts a conversion (main thread). The destination is an AAC stream in a CAF file, or in
    // an ADTS stream when the path ends in ".aac", or an M4A file for ".m4a".
    void convertAudioSourcePath(const std::string& source, const std::string& outPath);
    void handleInterruption(const NSNotification& notification);
    void handleRouteChange(const NSNotification& notification);

    // The conversion itself (never on the main thread): 0, 'CANT' when the codec cannot go on
    // after an interruption, or the failing call's status.
    static OSStatus DoConvertFile(const std::string& sourceURL, const std::string& destinationURL, UInt32 outputFormat,
                                  double outputSampleRate, const std::function<void(float)>& progress);

    // The pause state shared by the converter thread and the interruption notices.
    static void ThreadStateInitalize();
    static void ThreadStateSetRunning();
    static void ThreadStateBeginInterruption();
    static void ThreadStateEndInterruption();
    static bool ThreadStatePausedCheck();
    static void ThreadStateSetDone();

    // Log texts.
    static std::string FormatIDToString(UInt32 formatID);
    static std::string streamDescriptionText(const AudioStreamBasicDescription& format);
    // A status as four characters in quotes when printable, else decimal or hexadecimal.
    static std::string statusText(OSStatus status);

};
