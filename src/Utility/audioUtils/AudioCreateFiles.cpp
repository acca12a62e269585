#include "src/Utility/audioUtils/AudioCreateFiles.h"

#include "platform/media/AudioFile.h"
#include "src/Utility/audioUtils/WorkingAudioFormat.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

using namespace working_audio;

// The tone's sample counter runs on across calls, so consecutive tone files join without a
// phase jump.
std::atomic<UInt64> gToneCounter{0};

// Blocks are made one at a time and written a batch at a time: a minute of sound is some ten
// thousand blocks.
constexpr UInt32 kBatchBlocks = 256;

OSStatus writeBlocks(SInt32 seconds, const std::string& path, const std::function<void(SInt16*)>& fill) {
    AudioFileID file = nullptr;
    OSStatus st = createWorkingFile(path, &file);
    if (st != noErr) return st;
    std::vector<SInt16> batch(std::size_t(kBatchBlocks) * kBlockFrames * 2, 0);
    UInt32 pending = 0;
    SInt64 position = 0;
    auto flush = [&] {
        if (pending == 0) return noErr;
        const OSStatus written = writeBlock(file, position, batch.data(), pending * kBlockFrames);
        position += SInt64(pending) * kBlockFrames;
        pending = 0;
        return written;
    };
    const UInt32 limit = static_cast<UInt32>(seconds) * 44100u;
    UInt32 count = 0;
    while (count <= limit) {
        if (fill) fill(batch.data() + std::size_t(pending) * kBlockFrames * 2);
        if (++pending == kBatchBlocks && (st = flush()) != noErr) break;
        const UInt32 next = count + kBlockFrames;
        if (next < count) break;  // the running count would wrap: the file is as long as it can get
        count = next;
    }
    if (st == noErr) st = flush();
    const OSStatus closed = AudioFileClose(file);
    return st != noErr ? st : closed;
}

}  // namespace

void AudioCreateFiles::_setDefaultAudioFormatFlags(AudioStreamBasicDescription* format, UInt32 numChannels) {
    fillFormat(format, numChannels);
}

OSStatus AudioCreateFiles::createBlankAudioFileAudioDuration(SInt32 seconds, const std::string& path) {
    return writeBlocks(seconds, path, nullptr);
}

OSStatus AudioCreateFiles::createBlankAudioFileAudioDuration(SInt32 seconds, const std::string& path,
                                                             SInt32 frequency) {
    if (frequency <= 0 || 88200 / frequency == 0) return kAudio_ParamError;
    const UInt64 period = static_cast<UInt64>(88200 / frequency);
    return writeBlocks(seconds, path, [period](SInt16* block) {
        const UInt64 c = gToneCounter.fetch_add(kBlockFrames * 2);
        for (UInt32 i = 0; i < kBlockFrames * 2; ++i) {
            const UInt64 d = c + i + 1;
            const float phase = static_cast<float>(d % period) / static_cast<float>(period);
            const double value = std::sin(phase * 2 * std::numbers::pi) * 30000;
            block[i] = clip16(static_cast<long long>(std::trunc(value)));
        }
    });
}
