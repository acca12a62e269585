#include "src/media/QMAACAudioConverter.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/media/AudioFile.h"
#include "platform/media/ExtAudioFile.h"

#include <atomic>
#include <fstream>
#include <mutex>
#include <sched.h>
#include <cmath>
#include <cstdlib>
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
    std::weak_ptr<QMAACAudioConverter> weakSelf = self<QMAACAudioConverter>();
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

namespace {

// One encoder pass over the source frames [from, to) (to < 0: to the end) into an ADTS file.
// `advance` is told of the frames read.
OSStatus aacEncodeRange(const std::string& source, const std::string& destination, SInt64 from, SInt64 to,
                        const std::function<void(SInt64)>& advance, const std::function<bool()>& cancelled, NSError* error) {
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
    if (from > 0 && (status = ExtAudioFileSeek(in, from)) != noErr)
        return finish(aacFailed(error, "Couldn't seek in the source", status));

    std::vector<std::uint8_t> buffer(32768);
    SInt64 position = from;
    while (to < 0 || position < to) {
        if (cancelled && cancelled()) return finish(aacFailed(error, "Conversion cancelled", kAudio_ParamError));
        AudioBufferList list;
        list.mNumberBuffers = 1;
        list.mBuffers[0] = {client.mChannelsPerFrame, static_cast<UInt32>(buffer.size()), buffer.data()};
        UInt32 frames = static_cast<UInt32>(buffer.size() / client.mBytesPerFrame);
        if (to >= 0) frames = static_cast<UInt32>(std::min<SInt64>(frames, to - position));
        status = ExtAudioFileRead(in, &frames, &list);
        if (status != noErr) return finish(aacFailed(error, "Couldn't read the source", status));
        if (frames == 0) break;
        list.mBuffers[0].mDataByteSize = frames * client.mBytesPerFrame;
        status = ExtAudioFileWrite(out, frames, &list);
        if (status != noErr) return finish(aacFailed(error, "Couldn't write the AAC file", status));
        position += frames;
        if (advance) advance(frames);
    }
    return finish(noErr);
}

// The ADTS frames of a file, each with its header.
std::vector<std::vector<std::uint8_t>> aacAdtsFrames(const std::string& path) {
    std::vector<std::vector<std::uint8_t>> frames;
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::size_t at = 0;
    while (at + 7 <= bytes.size() && bytes[at] == 0xFF && (bytes[at + 1] & 0xF0) == 0xF0) {
        const std::size_t length = (std::size_t(bytes[at + 3] & 0x03) << 11) | (std::size_t(bytes[at + 4]) << 3) | (bytes[at + 5] >> 5);
        if (length < 7 || at + length > bytes.size()) break;
        frames.emplace_back(bytes.begin() + long(at), bytes.begin() + long(at + length));
        at += length;
    }
    return frames;
}

// Cores the process may use that are idle now: chunks encoded on busy cores only add their
// pre-roll to the work, so a loaded machine encodes in one pass.
unsigned aacUsableCores() {
    int cores = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set);
    if (cores <= 0) cores = int(std::max(1u, std::thread::hardware_concurrency()));
    double load = 0;
    if (getloadavg(&load, 1) == 1) cores = std::min(cores, int(std::max<long>(1, std::lround(std::thread::hardware_concurrency() - load))));
    return unsigned(std::max(1, cores));
}

}  // namespace

std::vector<long> QMAACAudioConverter::chunkStarts(long packets, unsigned chunks) {
    std::vector<long> starts(chunks + 1);
    const long n = long(std::max(1u, chunks));
    // Work of each chunk: the first chunk's own packets, the others' own packets and pre-roll.
    const long work = (packets + (n - 1) * kPreroll) / n;
    const bool balanced = work - kPreroll >= 1;
    for (long j = 0; j <= n; ++j) {
        if (!balanced) starts[std::size_t(j)] = packets * j / n;
        else starts[std::size_t(j)] = j == 0 ? 0 : j == n ? packets : work + (j - 1) * (work - kPreroll);
    }
    return starts;
}

OSStatus QMAACAudioConverter::convertFile(const std::string& source, const std::string& destination,
                                          const std::function<void(float)>& progress,
                                          const std::function<bool()>& cancelled, NSError* error) {
    return convertFile(source, destination, progress, cancelled, error, 0);
}

OSStatus QMAACAudioConverter::convertFile(const std::string& source, const std::string& destination,
                                          const std::function<void(float)>& progress,
                                          const std::function<bool()>& cancelled, NSError* error, unsigned chunks) {
    // What the source holds: only linear PCM is cut into chunks, since only it seeks to the exact frame.
    SInt64 totalFrames = 0;
    bool pcm = false;
    {
        ExtAudioFileRef in = nullptr;
        if (ExtAudioFileOpenURL(source, &in) == noErr) {
            AudioStreamBasicDescription format{};
            UInt32 size = sizeof format;
            if (ExtAudioFileGetProperty(in, kExtAudioFileProperty_FileDataFormat, &size, &format) == noErr)
                pcm = format.mFormatID == kAudioFormatLinearPCM;
            size = sizeof totalFrames;
            if (ExtAudioFileGetProperty(in, kExtAudioFileProperty_FileLengthFrames, &size, &totalFrames) != noErr) totalFrames = 0;
            ExtAudioFileDispose(in);
        }
    }
    std::mutex progressMutex;
    SInt64 done = 0;
    auto advance = [&](SInt64 frames) {
        if (!progress || totalFrames <= 0) return;
        std::lock_guard lock(progressMutex);
        done += frames;
        progress(std::min(1.f, static_cast<float>(double(done) / double(totalFrames))));
    };
    const SInt64 packets = totalFrames / kAACFrame;
    if (chunks == 0)
        chunks = static_cast<unsigned>(std::min<SInt64>(std::min<unsigned>(aacUsableCores(), kMaxChunks), packets / kMinChunkPackets));
    else
        chunks = static_cast<unsigned>(std::min<SInt64>(chunks, packets));
    if (!pcm || chunks < 2) {
        const OSStatus status = aacEncodeRange(source, destination, 0, -1, advance, cancelled, error);
        if (status == noErr && progress) progress(1.f);
        return status;
    }

    // Chunk j owns the source packets [begin_j, begin_{j+1}) (1024 frames each) and is encoded
    // from kPreroll packets before its start, so the encoder's overlap and its adaptation have
    // settled on the same signal when its first own packet is made; it reads kRunout packets
    // past its end for the encoder's look-ahead. Packet n of a pass starting at frame s holds the source frames
    // [s + (n - 1) * 1024, s + n * 1024): the pass's first packet is the encoder's priming.
    std::vector<SInt64> begin;
    for (long start : chunkStarts(long(packets), chunks)) begin.push_back(start);
    std::vector<std::string> parts(chunks);
    std::vector<OSStatus> results(chunks, noErr);
    std::vector<NSError> errors(chunks);
    std::vector<std::thread> workers;
    for (unsigned j = 0; j < chunks; ++j) {
        parts[j] = destination + ".part" + std::to_string(j);
        workers.emplace_back([&, j] {
            const SInt64 from = std::max<SInt64>(0, begin[j] - kPreroll) * kAACFrame;
            const SInt64 to = j + 1 == chunks ? -1 : (begin[j + 1] + kRunout) * kAACFrame;
            // Pre-roll and run-out are read twice; progress counts each frame once.
            const SInt64 ownFrom = begin[j] * kAACFrame, ownTo = j + 1 == chunks ? totalFrames : begin[j + 1] * kAACFrame;
            SInt64 position = from;
            results[j] = aacEncodeRange(
                source, parts[j], from, to,
                [&, ownFrom, ownTo](SInt64 frames) {
                    const SInt64 a = std::max(position, ownFrom), b = std::min(position + frames, ownTo);
                    position += frames;
                    if (b > a) advance(b - a);
                },
                cancelled, &errors[j]);
        });
    }
    for (auto& worker : workers) worker.join();
    auto removeParts = [&] {
        for (const auto& part : parts) std::remove(part.c_str());
    };
    for (unsigned j = 0; j < chunks; ++j) {
        if (results[j] != noErr) {
            if (error) *error = errors[j];
            removeParts();
            return results[j];
        }
    }
    std::ofstream out(destination, std::ios::binary | std::ios::trunc);
    for (unsigned j = 0; j < chunks && out; ++j) {
        const auto frames = aacAdtsFrames(parts[j]);
        const SInt64 startPacket = std::max<SInt64>(0, begin[j] - kPreroll);
        // Global packet m holds the frames [(m - 1) * 1024, m * 1024); chunk j keeps the packets
        // m in [begin_j + 1, begin_{j+1} + 1), the first chunk also the priming packet 0 and the
        // last one everything to its end (the final partial frame and the flush).
        const SInt64 first = j == 0 ? 0 : begin[j] + 1 - startPacket;
        const SInt64 last = j + 1 == chunks ? SInt64(frames.size()) : begin[j + 1] + 1 - startPacket;
        if (last > SInt64(frames.size()) || first > last) {
            out.close();
            removeParts();
            std::remove(destination.c_str());
            return aacFailed(error, "Couldn't join the AAC chunks", kAudio_ParamError);
        }
        for (SInt64 n = first; n < last; ++n)
            out.write(reinterpret_cast<const char*>(frames[std::size_t(n)].data()), std::streamsize(frames[std::size_t(n)].size()));
    }
    const bool written = bool(out);
    out.close();
    removeParts();
    if (!written) {
        std::remove(destination.c_str());
        return aacFailed(error, "Couldn't write the AAC file", kAudio_ParamError);
    }
    if (progress) progress(1.f);
    return noErr;
}
