#pragma once
// Converts an audio file into AAC in an ADTS stream (".aac") on a thread of its own, with the
// source's sample rate and channel count, and tells its delegate about progress, the end and a
// failure on the main thread. Releasing the converter stops a running conversion and waits
// for its thread; nothing is told after that.
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/media/CoreAudioTypes.h"

#include <functional>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMAACAudioConverter;

class QMAACAudioConverterDelegate {
public:
    virtual ~QMAACAudioConverterDelegate() = default;
    virtual void AACAudioConverterDidFinishConversion(QMAACAudioConverter& converter) = 0;
    virtual void AACAudioConverterDidFailWithError(QMAACAudioConverter& converter, const NSError& error) = 0;
    // 0 to 1, as the source is read.
    virtual void AACAudioConverterDidMakeProgress(QMAACAudioConverter& converter, float progress) {
        (void)converter;
        (void)progress;
    }
};

class QMAACAudioConverter : public Object {
public:
    struct Job;

    QMAACAudioConverter(std::weak_ptr<QMAACAudioConverterDelegate> delegate, std::string source, std::string destination);
    ~QMAACAudioConverter() override;

    // Whether this device can encode AAC.
    static bool AACConverterAvailable();
    // Tests: a fixed answer of AACConverterAvailable (nothing: ask the platform).
    static void setAvailableForTests(std::optional<bool> available);

    const std::string& source() const { return source_; }
    const std::string& destination() const { return destination_; }
    // Starts the conversion (once); the destination is replaced.
    void start();
    // Stops a running conversion; the delegate hears nothing more. The partly written
    // destination is removed.
    void cancel();
    bool isRunning() const;

    // The conversion itself, from the calling thread: 0 on success, else the failing step's
    // status, with its description in `error`. Progress (0 to 1) goes to `progress` (from the
    // worker threads, one at a time); `cancelled` is polled between blocks.
    //
    // A linear PCM source of some length is encoded in `chunks` parts at once (0: one per
    // idle usable core, at most kMaxChunks, each at least kMinChunkPackets long), each a run of whole
    // 1024-frame AAC packets (see chunkStarts) encoded from kPreroll packets before its start
    // (the transform's overlap and the encoder's short-term adaptation settle well within it) to
    // kRunout packets past its end, and joined packet for packet. The stream is the standard one
    // of a single pass (priming packet, one packet per 1024 frames); around each join it stays
    // within the encoder's own coding noise on the material and shows no click. The encoder's
    // longer memory (its bit reservoir and rate control) makes a chunk's coding differ from a
    // single pass's for some seconds, as two encodes of the same audio differ. chunks 1 is a
    // single pass.
    static OSStatus convertFile(const std::string& source, const std::string& destination,
                                const std::function<void(float)>& progress, const std::function<bool()>& cancelled,
                                NSError* error, unsigned chunks);
    static OSStatus convertFile(const std::string& source, const std::string& destination,
                                const std::function<void(float)>& progress, const std::function<bool()>& cancelled,
                                NSError* error);
    // The first packet of each of `chunks` chunks of a source of `packets` whole packets, and
    // `packets` last. Every chunk but the first also encodes kPreroll packets before its own,
    // so the first is longer by that much and all take about as long.
    static std::vector<long> chunkStarts(long packets, unsigned chunks);

    static constexpr long kAACFrame = 1024;
    static constexpr long kPreroll = 128;          // about 3 s at 44.1 kHz
    static constexpr long kRunout = 4;
    static constexpr long kMinChunkPackets = 344;  // about 8 s at 44.1 kHz
    static constexpr unsigned kMaxChunks = 8;

private:
    std::weak_ptr<QMAACAudioConverterDelegate> delegate_;
    std::string source_, destination_;
    std::shared_ptr<Job> job_;
};
