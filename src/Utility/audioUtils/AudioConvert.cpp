#include "src/Utility/audioUtils/AudioConvert.h"
#include "src/Utility/audioUtils/AudioController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/media/AVAsset.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/AudioFile.h"
#include "platform/media/ExtAudioFile.h"

#include <cstdio>
#include <cctype>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

namespace {

enum class ConvertState { Running, Paused, Done };
std::mutex gStateMutex;
std::condition_variable gStateCondition;
ConvertState gState = ConvertState::Done;

// The four characters in single quotes.
std::string quoted(const char (&c)[4]) {
    std::string out(6, '\'');
    std::copy(c, c + 4, out.begin() + 1);
    return out;
}

OSStatus failed(const char* step, OSStatus status) {
    Log::error("Error: %s (%s)\n", std::string(step), AudioConvert::statusText(status));
    return status;
}

}  // namespace

std::shared_ptr<AudioConvert> AudioConvert::sharedInstance() {
    static std::shared_ptr<AudioConvert> instance = std::make_shared<AudioConvert>();
    return instance;
}

std::string AudioConvert::FormatIDToString(UInt32 id) {
    char c[4] = {char(id >> 24), char(id >> 16), char(id >> 8), char(id)};
    bool printable = true;
    for (char ch : c)
        if (!std::isprint(static_cast<unsigned char>(ch)) || ch == '\\') printable = false;
    if (printable) return quoted(c);
    return format("0x%02x%02x%02x%02x", int(UInt8(c[0])), int(UInt8(c[1])), int(UInt8(c[2])), int(UInt8(c[3])));
}

std::string AudioConvert::statusText(OSStatus status) {
    const UInt32 v = static_cast<UInt32>(status);
    char c[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    bool printable = true;
    for (char ch : c)
        if (!std::isprint(static_cast<unsigned char>(ch))) printable = false;
    if (printable) return quoted(c);
    if (status > -200000 && status < 200000) return format("%d", int(status));
    return format("0x%x", v);
}

std::string AudioConvert::streamDescriptionText(const AudioStreamBasicDescription& f) {
    std::string s = format("%2d ch, %6.0f Hz, %s (0x%08X) ", int(f.mChannelsPerFrame), f.mSampleRate,
                           FormatIDToString(f.mFormatID), unsigned(f.mFormatFlags));
    if (f.mFormatID == kAudioFormatLinearPCM) {
        const bool isFloat = f.mFormatFlags & kAudioFormatFlagIsFloat;
        const UInt32 sampleBytes = f.mChannelsPerFrame ? f.mBytesPerFrame / f.mChannelsPerFrame : 0;
        std::string endian = sampleBytes >= 2
                                 ? ((f.mFormatFlags & kAudioFormatFlagIsBigEndian) ? " big-endian" : " little-endian")
                                 : "";
        std::string sign = isFloat ? "" : ((f.mFormatFlags & kAudioFormatFlagIsSignedInteger) ? " signed" : " unsigned");
        std::string packed;
        if (sampleBytes * 8 != f.mBitsPerChannel)
            packed = format((f.mFormatFlags & kAudioFormatFlagIsPacked) ? " packed in %d bytes" : " unpacked in %d bytes",
                            int(sampleBytes));
        s += format("%d-bit%@%@ %@%@%@", int(f.mBitsPerChannel), endian, sign, std::string(isFloat ? "float" : "integer"),
                    packed, std::string((f.mFormatFlags & kAudioFormatFlagIsNonInterleaved) ? ", deinterleaved" : ""));
    } else if (f.mFormatID == kAudioFormatAppleLossless) {
        static const char* depth[] = {"", "16", "20", "24", "32"};
        s += f.mFormatFlags >= 1 && f.mFormatFlags <= 4 ? format("from %s-bit source, ", std::string(depth[f.mFormatFlags]))
                                                        : std::string("from UNKNOWN source bit depth, ");
        s += format("%d frames/packet", int(f.mFramesPerPacket));
    } else {
        s += format("%d bits/channel, %d bytes/packet, %d frames/packet, %d bytes/frame", int(f.mBitsPerChannel),
                    int(f.mBytesPerPacket), int(f.mFramesPerPacket), int(f.mBytesPerFrame));
    }
    return s;
}

void AudioConvert::ThreadStateInitalize() {
    std::lock_guard lock(gStateMutex);
    gState = ConvertState::Done;
}

void AudioConvert::ThreadStateSetRunning() {
    std::lock_guard lock(gStateMutex);
    if (gState != ConvertState::Done) throw std::logic_error("conversion state: already running");
    gState = ConvertState::Running;
}

void AudioConvert::ThreadStateBeginInterruption() {
    std::lock_guard lock(gStateMutex);
    if (gState == ConvertState::Running) gState = ConvertState::Paused;
}

void AudioConvert::ThreadStateEndInterruption() {
    {
        std::lock_guard lock(gStateMutex);
        if (gState == ConvertState::Paused) gState = ConvertState::Running;
    }
    gStateCondition.notify_all();
}

bool AudioConvert::ThreadStatePausedCheck() {
    std::unique_lock lock(gStateMutex);
    if (gState == ConvertState::Done) throw std::logic_error("conversion state: not converting");
    bool waited = false;
    while (gState == ConvertState::Paused) {
        DispatchBlockingScope blocking;
        waited = true;
        gStateCondition.wait(lock);
    }
    return waited;
}

void AudioConvert::ThreadStateSetDone() {
    std::lock_guard lock(gStateMutex);
    if (gState == ConvertState::Done) throw std::logic_error("conversion state: not converting");
    gState = ConvertState::Done;
}

OSStatus AudioConvert::DoConvertFile(const std::string& sourceURL, const std::string& destinationURL,
                                     UInt32 outputFormat, double outputSampleRate,
                                     const std::function<void(float)>& progress) {
    const double duration = CMTimeGetSeconds(AVAsset::assetWithURL(sourceURL)->duration());
    const float totalFrames = static_cast<float>((duration > 0 ? duration : 0) * 44100.0);
    Log::debug("%f", double(totalFrames));
    ThreadStateSetRunning();
    Log::debug("DoConvertFile");

    ExtAudioFileRef source = nullptr, destination = nullptr;
    OSStatus status = noErr;
    auto finish = [&](OSStatus st) {
        if (source) ExtAudioFileDispose(source);
        if (destination) {
            const OSStatus closed = ExtAudioFileDispose(destination);
            if (st == noErr) st = closed;
            // A conversion that failed leaves no partial file behind.
            if (st != noErr) std::remove(destinationURL.c_str());
        }
        // Another conversion may have taken the pause state over meanwhile; this one still
        // closes its files and reports.
        std::lock_guard lock(gStateMutex);
        gState = ConvertState::Done;
        return st;
    };

    status = ExtAudioFileOpenURL(sourceURL, &source);
    if (status != noErr) return finish(failed("ExtAudioFileOpenURL failed2", status));
    AudioStreamBasicDescription srcFormat{};
    UInt32 size = sizeof srcFormat;
    status = ExtAudioFileGetProperty(source, kExtAudioFileProperty_FileDataFormat, &size, &srcFormat);
    if (status != noErr) return finish(failed("couldn't get source data format", status));
    Log::debug("\nSource file format: %@", streamDescriptionText(srcFormat));

    AudioStreamBasicDescription dstFormat{};
    dstFormat.mSampleRate = outputSampleRate == 0 ? srcFormat.mSampleRate : outputSampleRate;
    dstFormat.mFormatID = outputFormat;
    if (outputFormat == kAudioFormatLinearPCM) {
        dstFormat.mChannelsPerFrame = srcFormat.mChannelsPerFrame;
        dstFormat.mBitsPerChannel = 16;
        dstFormat.mBytesPerPacket = dstFormat.mBytesPerFrame = 2 * dstFormat.mChannelsPerFrame;
        dstFormat.mFramesPerPacket = 1;
        dstFormat.mFormatFlags = kLinearPCMFormatFlagIsPacked | kLinearPCMFormatFlagIsSignedInteger;
    } else {
        dstFormat.mChannelsPerFrame = outputFormat == kAudioFormatiLBC ? 1 : srcFormat.mChannelsPerFrame;
        size = sizeof dstFormat;
        status = AudioFormatGetProperty(kAudioFormatProperty_FormatInfo, 0, nullptr, &size, &dstFormat);
        if (status != noErr) return finish(failed("couldn't create destination data format", status));
    }
    Log::debug("\nDestination file format: %@", streamDescriptionText(dstFormat));
    // The destination is a Core Audio Format file whatever its name says: the AAC tracks are
    // read back through the audio-file and asset services, which look at the contents.
    status = ExtAudioFileCreateWithURL(destinationURL, kAudioFileCAFType, &dstFormat, nullptr, kAudioFileFlags_EraseFile,
                                       &destination);
    if (status != noErr) return finish(failed("ExtAudioFileCreateWithURL failed!", status));

    AudioStreamBasicDescription client{};
    if (outputFormat == kAudioFormatLinearPCM) {
        client = dstFormat;
    } else {
        client.mFormatID = kAudioFormatLinearPCM;
        client.mSampleRate = srcFormat.mSampleRate;
        client.mChannelsPerFrame = srcFormat.mChannelsPerFrame;
        client.mBitsPerChannel = 16;
        client.mBytesPerPacket = client.mBytesPerFrame = 2 * client.mChannelsPerFrame;
        client.mFramesPerPacket = 1;
        client.mFormatFlags = kLinearPCMFormatFlagIsPacked | kLinearPCMFormatFlagIsSignedInteger;
    }
    Log::debug("\nClient data format: %@", streamDescriptionText(client));
    status = ExtAudioFileSetProperty(source, kExtAudioFileProperty_ClientDataFormat, sizeof client, &client);
    if (status != noErr) return finish(failed("couldn't set source client format", status));
    status = ExtAudioFileSetProperty(destination, kExtAudioFileProperty_ClientDataFormat, sizeof client, &client);
    if (status != noErr) return finish(failed("couldn't set destination client format", status));

    AudioConverterRef converter = nullptr;
    size = sizeof converter;
    status = ExtAudioFileGetProperty(destination, kExtAudioFileProperty_AudioConverter, &size, &converter);
    if (status != noErr) return finish(failed("Couldn't get Audio Converter!", status));
    bool canResume = true;
    UInt32 canResumeValue = 0;
    size = sizeof canResumeValue;
    const OSStatus resumeStatus =
        AudioConverterGetProperty(converter, kAudioConverterPropertyCanResumeFromInterruption, &size, &canResumeValue);
    if (resumeStatus == kAudioConverterErr_PropertyNotSupported) {
        Log::debug("kAudioConverterPropertyCanResumeFromInterruption property not supported!");
    } else if (resumeStatus != noErr) {
        Log::debug("AudioConverterGetProperty kAudioConverterPropertyCanResumeFromInterruption result %d\n", int(resumeStatus));
    } else {
        canResume = canResumeValue != 0;
        Log::debug("Audio Converter %s continue after interruption!\n", std::string(canResume ? "CAN" : "CANNOT"));
    }

    Log::debug("Converting...");
    std::vector<std::uint8_t> buffer(32768);
    double converted = 0;
    bool interrupted = false;
    for (;;) {
        AudioBufferList list;
        list.mNumberBuffers = 1;
        list.mBuffers[0] = {client.mChannelsPerFrame, static_cast<UInt32>(buffer.size()), buffer.data()};
        UInt32 frames = static_cast<UInt32>(buffer.size() / client.mBytesPerFrame);
        status = ExtAudioFileRead(source, &frames, &list);
        if (status != noErr) return finish(failed("ExtAudioFileRead failed!", status));
        if (frames == 0) return finish(noErr);
        converted += frames;
        if (progress && totalFrames > 0) progress(static_cast<float>(converted / totalFrames));
        bool paused = false;
        try {
            paused = ThreadStatePausedCheck();
        } catch (const std::logic_error&) {
            return finish(failed("conversion state taken over by another conversion", kAudio_ParamError));
        }
        if (!canResume && (paused || interrupted)) return finish(failed("converter cannot resume", kAudioConvertCannotResumeError));
        list.mBuffers[0].mDataByteSize = frames * client.mBytesPerFrame;
        status = ExtAudioFileWrite(destination, frames, &list);
        if (status == kExtAudioFileError_CodecUnavailableInputNotConsumed) {
            Log::debug("ExtAudioFileWrite kExtAudioFileError_CodecUnavailableInputNotConsumed error %d\n", int(status));
            SInt64 position = 0;
            ExtAudioFileTell(source, &position);
            if (ExtAudioFileSeek(source, position - frames) != noErr) return finish(failed("ExtAudioFileSeek failed!", status));
            interrupted = true;
        } else if (status == kExtAudioFileError_CodecUnavailableInputConsumed) {
            Log::debug("ExtAudioFileWrite kExtAudioFileError_CodecUnavailableInputConsumed error %d\n", int(status));
            interrupted = true;
        } else if (status != noErr) {
            return finish(failed("ExtAudioFileWrite error!", status));
        }
    }
}

void AudioConvert::convertAudioSourcePath(const std::string& source, const std::string& outPath) {
    prograss = 0;
    if (willBeginBlock) willBeginBlock();
    ThreadStateInitalize();
    sourceURL = source;
    destinationURL = outPath;
    outputFormat = kAudioFormatMPEG4AAC;
    sampleRate = 44100.0;

    // The end is told on the main queue, and only while the converter is still there.
    auto finish = guarded(this, [](AudioConvert& converter, bool ok) {
        if (converter.completeBlock) converter.completeBlock(ok);
    });
    auto complete = [finish](bool ok) { dispatch_async(dispatch_get_main_queue(), [finish, ok] { finish(ok); }); };
    auto session = AVAudioSession::sharedInstance();
    NSError error;
    if (!session->setCategory(AVAudioSessionCategoryAudioProcessing, &error)) {
        // Without the category nothing is converted; the caller still hears that it ended.
        Log::error("Error: %s (%s)\n", std::string("couldn't set audio category"), error.localizedDescription);
        complete(false);
        return;
    }
    auto& center = NSNotificationCenter::defaultCenter();
    center.removeObserver(this);
    center.addObserver(self<AudioConvert>(), AVAudioSessionInterruptionNotification,
                       [this](const NSNotification& n) { handleInterruption(n); });
    center.addObserver(self<AudioConvert>(), AVAudioSessionRouteChangeNotification, [this](const NSNotification& n) { handleRouteChange(n); });
    const std::string src = sourceURL, dst = destinationURL;
    const UInt32 fmt = outputFormat;
    const double rate = sampleRate;
    auto progress = guarded(this, [](AudioConvert& converter, float p) { converter.prograss = p; });
    dispatch_async(dispatch_get_global_queue(DispatchPriority::Low), [progress, complete, src, dst, fmt, rate] {
        auto session = AVAudioSession::sharedInstance();
        if (!session->setActive(true)) {
            Log::error("Error: %s (%s)\n", std::string("couldn't set audio session active\n"), std::string(""));
            Log::error("You probably want to fix this before continuing!");
        }
        OSStatus status = kAudio_ParamError;
        try {
            status = DoConvertFile(src, dst, fmt, rate, progress);
        } catch (const std::logic_error& e) {
            // Another conversion was started over this one: the pause state belongs to one
            // conversion at a time. This one ends as failed instead of taking the process down.
            Log::error("AAC conversion abandoned: %@", std::string(e.what()));
        }
        complete(status == noErr);
    });
}

void AudioConvert::handleInterruption(const NSNotification& notification) {
    const long type = integerValue(jsonAt(notification.userInfo(), AVAudioSessionInterruptionTypeKey));
    if (type == static_cast<long>(AVAudioSessionInterruptionType::Began)) {
        Log::info("Session interrupted! --- %s ---\n", std::string("Begin Interruption"));
        ThreadStateBeginInterruption();
    } else {
        Log::info("Session interrupted! --- %s ---\n", std::string("End Interruption"));
        AVAudioSession::sharedInstance()->setActive(true);
        ThreadStateEndInterruption();
    }
}

void AudioConvert::handleRouteChange(const NSNotification& notification) {
    const long reason = integerValue(jsonAt(notification.userInfo(), AVAudioSessionRouteChangeReasonKey));
    const char* text = "     ReasonUnknown";
    switch (reason) {
        case 1: text = "     NewDeviceAvailable"; break;
        case 2: text = "     OldDeviceUnavailable"; break;
        case 3: text = "     CategoryChange"; break;
        case 4: text = "     Override"; break;
        case 6: text = "     WakeFromSleep"; break;
        case 7: text = "     NoSuitableRouteForCategory"; break;
        default: break;
    }
    Log::info("Route change:%@\nPrevious route:%@", std::string(text), AudioController::previousRouteText(notification));
}
