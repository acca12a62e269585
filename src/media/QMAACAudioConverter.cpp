#include "src/media/QMAACAudioConverter.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/media/AudioFile.h"
#include "platform/media/ExtAudioFile.h"

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

struct QMAACAudioConverter::Job {
    std::atomic<bool> cancelled{false};
    std::thread thread;
};

namespace {

constexpr const char* kAACErrorDomain = "QMAACAudioConverterErrorDomain";

OSStatus aacFailed(NSError* error, const std::string& step, OSStatus status) {
    if (error) *error = NSError(kAACErrorDomain, status, step + " (" + std::to_string(status) + ")");
    Log::error("AAC conversion: %@ (%d)", step, int(status));
    return status;
}

}  // namespace

QMAACAudioConverter::QMAACAudioConverter(std::weak_ptr<QMAACAudioConverterDelegate> delegate, std::string source,
                                         std::string destination)
    : delegate_(std::move(delegate)), source_(std::move(source)), destination_(std::move(destination)) {}

QMAACAudioConverter::~QMAACAudioConverter() { cancel(); }

namespace {
std::optional<bool>& aacAvailableOverride() {
    static std::optional<bool> value;
    return value;
}
}  // namespace

void QMAACAudioConverter::setAvailableForTests(std::optional<bool> available) { aacAvailableOverride() = available; }

bool QMAACAudioConverter::AACConverterAvailable() {
    if (aacAvailableOverride()) return *aacAvailableOverride();
    AudioClassDescription encoders[8];
    UInt32 size = sizeof encoders;
    const UInt32 format = kAudioFormatMPEG4AAC;
    if (AudioFormatGetProperty(kAudioFormatProperty_Encoders, sizeof format, &format, &size, encoders) != noErr) return false;
    return size >= sizeof(AudioClassDescription);
}

bool QMAACAudioConverter::isRunning() const { return job_ && job_->thread.joinable(); }

void QMAACAudioConverter::cancel() {
    if (!job_) return;
    job_->cancelled = true;
    if (job_->thread.joinable()) job_->thread.join();
    job_.reset();
}

void QMAACAudioConverter::start() {
    if (job_) return;
    job_ = std::make_shared<Job>();
    auto job = job_;
    std::weak_ptr<QMAACAudioConverter> weakSelf = std::static_pointer_cast<QMAACAudioConverter>(shared_from_this());
    // Reports go to the main queue and are dropped once the converter has gone or was cancelled.
    auto report = [weakSelf, job](std::function<void(QMAACAudioConverter&, QMAACAudioConverterDelegate&)> tell) {
        dispatch_async(dispatch_get_main_queue(), [weakSelf, job, tell = std::move(tell)] {
            auto converter = weakSelf.lock();
            if (!converter || job->cancelled) return;
            if (auto delegate = converter->delegate_.lock()) tell(*converter, *delegate);
        });
    };
    job->thread = std::thread([job, report, source = source_, destination = destination_] {
        float lastReported = -1;
        NSError error;
        const OSStatus status = convertFile(
            source, destination,
            [&](float progress) {
                // A report per percent is plenty for a progress bar.
                if (progress - lastReported < 0.01f && progress < 1.f) return;
                lastReported = progress;
                report([progress](QMAACAudioConverter& c, QMAACAudioConverterDelegate& d) {
                    d.AACAudioConverterDidMakeProgress(c, progress);
                });
            },
            [&] { return job->cancelled.load(); }, &error);
        if (job->cancelled) return;
        if (status == noErr) {
            report([](QMAACAudioConverter& c, QMAACAudioConverterDelegate& d) { d.AACAudioConverterDidFinishConversion(c); });
        } else {
            report([error](QMAACAudioConverter& c, QMAACAudioConverterDelegate& d) { d.AACAudioConverterDidFailWithError(c, error); });
        }
    });
}

OSStatus QMAACAudioConverter::convertFile(const std::string& source, const std::string& destination,
                                          const std::function<void(float)>& progress,
                                          const std::function<bool()>& cancelled, NSError* error) {
    ExtAudioFileRef in = nullptr, out = nullptr;
    auto finish = [&](OSStatus status) {
        if (in) ExtAudioFileDispose(in);
        if (out) {
            const OSStatus closed = ExtAudioFileDispose(out);
            if (status == noErr && closed != noErr) status = aacFailed(error, "Couldn't finish the AAC file", closed);
        }
        if (status != noErr) std::remove(destination.c_str());
        return status;
    };
    OSStatus status = ExtAudioFileOpenURL(source, &in);
    if (status != noErr) return finish(aacFailed(error, "Couldn't open the source file", status));
    AudioStreamBasicDescription sourceFormat{};
    UInt32 size = sizeof sourceFormat;
    status = ExtAudioFileGetProperty(in, kExtAudioFileProperty_FileDataFormat, &size, &sourceFormat);
    if (status != noErr) return finish(aacFailed(error, "Couldn't read the source format", status));
    SInt64 totalFrames = 0;
    size = sizeof totalFrames;
    if (ExtAudioFileGetProperty(in, kExtAudioFileProperty_FileLengthFrames, &size, &totalFrames) != noErr) totalFrames = 0;

    AudioStreamBasicDescription aac{};
    aac.mFormatID = kAudioFormatMPEG4AAC;
    aac.mSampleRate = sourceFormat.mSampleRate;
    aac.mChannelsPerFrame = sourceFormat.mChannelsPerFrame;
    size = sizeof aac;
    status = AudioFormatGetProperty(kAudioFormatProperty_FormatInfo, 0, nullptr, &size, &aac);
    if (status != noErr) return finish(aacFailed(error, "Couldn't set up the AAC format", status));
    status = ExtAudioFileCreateWithURL(destination, kAudioFileAAC_ADTSType, &aac, nullptr, kAudioFileFlags_EraseFile, &out);
    if (status != noErr) return finish(aacFailed(error, "Couldn't create the AAC file", status));

    AudioStreamBasicDescription client{};
    client.mFormatID = kAudioFormatLinearPCM;
    client.mSampleRate = sourceFormat.mSampleRate;
    client.mChannelsPerFrame = sourceFormat.mChannelsPerFrame;
    client.mBitsPerChannel = 16;
    client.mBytesPerPacket = client.mBytesPerFrame = 2 * client.mChannelsPerFrame;
    client.mFramesPerPacket = 1;
    client.mFormatFlags = kLinearPCMFormatFlagIsPacked | kLinearPCMFormatFlagIsSignedInteger;
    status = ExtAudioFileSetProperty(in, kExtAudioFileProperty_ClientDataFormat, sizeof client, &client);
    if (status != noErr) return finish(aacFailed(error, "Couldn't set the source's client format", status));
    status = ExtAudioFileSetProperty(out, kExtAudioFileProperty_ClientDataFormat, sizeof client, &client);
    if (status != noErr) return finish(aacFailed(error, "Couldn't set the AAC file's client format", status));

    std::vector<std::uint8_t> buffer(32768);
    SInt64 done = 0;
    for (;;) {
        if (cancelled && cancelled()) return finish(aacFailed(error, "Conversion cancelled", kAudio_ParamError));
        AudioBufferList list;
        list.mNumberBuffers = 1;
        list.mBuffers[0] = {client.mChannelsPerFrame, static_cast<UInt32>(buffer.size()), buffer.data()};
        UInt32 frames = static_cast<UInt32>(buffer.size() / client.mBytesPerFrame);
        status = ExtAudioFileRead(in, &frames, &list);
        if (status != noErr) return finish(aacFailed(error, "Couldn't read the source", status));
        if (frames == 0) break;
        list.mBuffers[0].mDataByteSize = frames * client.mBytesPerFrame;
        status = ExtAudioFileWrite(out, frames, &list);
        if (status != noErr) return finish(aacFailed(error, "Couldn't write the AAC file", status));
        done += frames;
        if (progress && totalFrames > 0) progress(std::min(1.f, static_cast<float>(double(done) / double(totalFrames))));
    }
    status = finish(noErr);
    if (status == noErr && progress) progress(1.f);
    return status;
}
