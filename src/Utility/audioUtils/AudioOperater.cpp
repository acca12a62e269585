#include "src/Utility/audioUtils/AudioOperater.h"

#include "platform/core/Log.h"
#include "platform/media/AudioFile.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "src/Utility/audioUtils/WorkingAudioFormat.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

using namespace working_audio;

std::atomic<long> gBaseSize{0};

bool isMissing(const AudioOperaterPath& path) { return !path || path->empty(); }

// The two-file mix loop, shared by the mix and the volume-down copy. `second` enters at the
// first round whose output position is strictly past `offsetFrames`.
enum class Combine { Add, QuieterBase };

OSStatus runMixLoop(AudioFileID base, AudioFileID second, SInt64 offsetFrames, AudioFileID out, Combine combine,
                    const AudioOperater::Progress& progress) {
    SInt16 blockA[kBlockFrames * 2];
    SInt16 blockB[kBlockFrames * 2];
    SInt16 blockOut[kBlockFrames * 2];
    SInt64 baseRead = 0, secondRead = 0, written = 0;
    bool secondGave = false;
    for (;;) {
        UInt32 a = 0, s = 0;
        OSStatus st = readBlock(base, baseRead, blockA, &a);
        if (st != noErr) return st;
        if (written > offsetFrames) {
            st = readBlock(second, secondRead, blockB, &s);
            if (st != noErr) return st;
        } else {
            std::memset(blockB, 0, sizeof blockB);
        }
        secondRead += s;
        // The usual end: both files are done after the second one has played. A second file
        // without any packet ends the mix once it has been asked for (offset passed) and the
        // base is done, instead of growing the output forever.
        if (a == 0 && s == 0 && (secondGave || written > offsetFrames)) break;
        if (s > 0) secondGave = true;
        UInt32 n = std::max(a, s);
        if (n == 0) n = 1;
        for (UInt32 i = 0; i < n * 2; ++i) {
            if (combine == Combine::Add) {
                blockOut[i] = clip16(int(blockA[i]) + int(blockB[i]));
            } else {
                blockOut[i] = clip16(static_cast<long long>(std::trunc(double(blockA[i]) * 0.03)));
            }
        }
        st = writeBlock(out, written, blockOut, n);
        if (st != noErr) return st;
        baseRead += a;
        written += n;
        const long baseSize = gBaseSize.load();
        if (progress && baseSize >= 1) progress(float(written) / float(baseSize) * 4.0f);
    }
    return noErr;
}

struct FileCloser {
    void operator()(OpaqueAudioFileID* f) const {
        if (f) AudioFileClose(f);
    }
};
using FileHandle = std::unique_ptr<OpaqueAudioFileID, FileCloser>;

OSStatus openChecked(const std::string& path, FileHandle& out) {
    AudioFileID file = nullptr;
    OSStatus st = openWorkingFormat(path, &file);
    if (st != noErr) return st;
    out.reset(file);
    return noErr;
}

OSStatus createOutput(const std::string& path, FileHandle& out) {
    AudioFileID file = nullptr;
    OSStatus st = createWorkingFile(path, &file);
    if (st != noErr) return st;
    out.reset(file);
    return noErr;
}

// Closes the output and reports a failed close (the header sizes would be wrong).
OSStatus finishOutput(FileHandle& out, OSStatus status) {
    OSStatus closed = AudioFileClose(out.release());
    return status != noErr ? status : closed;
}

// Where one take lands when takes are mixed one after another onto a growing base: the output
// frame it enters at and the length of that step's output. Only lengths decide the rounds of
// the two-file loop, so this walks the same rounds without touching samples.
struct StepShape {
    SInt64 entry = 0;
    SInt64 length = 0;
};

StepShape shapeOfStep(SInt64 baseFrames, SInt64 takeFrames, SInt64 offsetFrames) {
    SInt64 baseRead = 0, secondRead = 0, written = 0;
    StepShape shape{-1, 0};
    for (;;) {
        const SInt64 a = std::min<SInt64>(kBlockFrames, baseFrames - baseRead);
        if (a == 0 && written <= offsetFrames) {
            // Silent one-frame rounds until the offset is passed.
            written = offsetFrames + 1;
            continue;
        }
        SInt64 s = 0;
        if (written > offsetFrames) {
            if (shape.entry < 0) shape.entry = written;
            s = std::min<SInt64>(kBlockFrames, takeFrames - secondRead);
        }
        secondRead += s;
        if (a == 0 && s == 0) break;  // offset is passed here, so the take is done or empty
        SInt64 n = std::max(a, s);
        baseRead += a;
        written += n;
        if (a == 0 && s == kBlockFrames && secondRead < takeFrames) {
            // Only the take is left: whole blocks until its last (possibly partial) one.
            const SInt64 rest = takeFrames - secondRead;
            const SInt64 whole = rest / kBlockFrames;
            secondRead += whole * kBlockFrames;
            written += whole * kBlockFrames;
        }
    }
    shape.length = written;
    return shape;
}

// The progress the compose screen expects of a many-file mix: while take k of n is mixed,
// (k - 1)/n + p/n, where p is that step's own progress (the step's output position in bytes
// over the byte size of the base file, so it can pass 1 where takes run past the base). The
// single pass does all steps at once; a share t of its output stands for the same share of the
// n steps, each step reporting at least its final value.
class StepProgress {
public:
    StepProgress(std::vector<SInt64> stepLengths, long baseSize, const AudioOperater::Progress& block)
        : lengths_(std::move(stepLengths)), baseSize_(baseSize), block_(block) {}

    // The single pass has written the share `done` (0 ... 1] of its output.
    void reach(double done) {
        // As in the two-file mix, no progress without a base size.
        if (!block_ || baseSize_ < 1 || lengths_.empty()) return;
        const std::size_t n = lengths_.size();
        const double steps = std::min(1.0, done) * double(n);
        const std::size_t k = std::clamp<std::size_t>(std::size_t(std::ceil(steps)), 1, n);
        for (; finished_ + 1 < k; ++finished_) report(finished_ + 1, 1.0);
        report(k, steps - double(k - 1));
        if (steps >= double(k)) finished_ = k;
    }

private:
    void report(std::size_t k, double shareOfStep) {
        const double n = double(lengths_.size());
        const double written = std::floor(shareOfStep * double(lengths_[k - 1]));
        const double p = float(written) / float(baseSize_) * 4.0f;
        block_(float(double(k - 1) / n + p / n));
    }

    std::vector<SInt64> lengths_;
    long baseSize_;
    const AudioOperater::Progress& block_;
    std::size_t finished_ = 0;   // steps whose final value was reported
};

struct TakeInput {
    FileHandle file;
    SInt64 frames = 0;
    SInt64 entry = 0;
};

}  // namespace

long AudioOperater::baseSizeForProgress() { return gBaseSize.load(); }

void AudioOperater::_setDefaultAudioFormatFlags(AudioStreamBasicDescription* format, UInt32 numChannels) {
    working_audio::fillFormat(format, numChannels);
}

OSStatus AudioOperater::mix(const AudioOperaterPath& file1, const AudioOperaterPath& file2, SInt32 offset,
                            const std::string& mixfile, const Progress& subProgress) {
    if (isMissing(file1) || isMissing(file2)) return kAudioOperaterMissingPathError;
    FileHandle base, second, out;
    OSStatus st = openChecked(*file1, base);
    if (st != noErr) return st;
    st = openChecked(*file2, second);
    if (st != noErr) return st;
    st = createOutput(mixfile, out);
    if (st != noErr) return st;
    st = runMixLoop(base.get(), second.get(), SInt64(offset) * 1024, out.get(), Combine::Add, subProgress);
    return finishOutput(out, st);
}

OSStatus AudioOperater::mixFiles(const std::vector<AudioOperaterPath>& files, const std::vector<float>& times,
                                 const std::string& mixfile, const Progress& block) {
    if (files.empty() || times.empty() || files.size() != times.size()) return kAudioOperaterBadListsError;
    std::size_t takeCount = 0;
    for (std::size_t j = 1; j < files.size(); ++j)
        if (files[j]) ++takeCount;
    if (isMissing(files[0])) return kAudioOperaterBadListsError;
    gBaseSize.store(static_cast<long>(static_cast<SInt32>(NSFileManager::defaultManager()->fileSizeAtPath(*files[0]))));
    if (files.size() < 2 || takeCount == 0) return noErr;

    FileHandle base;
    OSStatus st = openChecked(*files[0], base);
    if (st != noErr) return st;
    SInt64 length = 0;
    st = packetCount(base.get(), &length);
    if (st != noErr) return st;
    const SInt64 baseFrames = length;

    std::vector<TakeInput> takes;
    takes.reserve(takeCount);
    // The output length after each take, as the take-by-take mix would have it.
    std::vector<SInt64> stepLengths;
    stepLengths.reserve(takeCount);
    for (std::size_t j = 1; j < files.size(); ++j) {
        if (!files[j]) continue;
        TakeInput take;
        // An empty path is a take that cannot be opened, as a missing file would be.
        st = openChecked(*files[j], take.file);
        if (st != noErr) {
            Log::error("mixFiles: take %ld (%@) refused with status %d", long(j), *files[j], int(st));
            return st;
        }
        st = packetCount(take.file.get(), &take.frames);
        if (st != noErr) return st;
        const float seconds = times[j];
        const SInt32 units = static_cast<SInt32>(seconds * 44100.0f * (1.0f / 1024.0f));
        const StepShape shape = shapeOfStep(length, take.frames, SInt64(units) * 1024);
        take.entry = shape.entry;
        length = shape.length;
        stepLengths.push_back(length);
        takes.push_back(std::move(take));
    }
    StepProgress stepProgress(stepLengths, gBaseSize.load(), block);

    FileHandle out;
    st = createOutput(mixfile, out);
    if (st != noErr) return st;

    constexpr SInt64 kChunk = 16384;
    std::vector<SInt16> acc(kChunk * 2), tmp(kChunk * 2);
    for (SInt64 pos = 0; pos < length && st == noErr; pos += kChunk) {
        const SInt64 frames = std::min(kChunk, length - pos);
        std::fill(acc.begin(), acc.begin() + frames * 2, SInt16(0));
        if (pos < baseFrames) {
            st = readFrames(base.get(), pos, std::min(frames, baseFrames - pos), acc.data());
            if (st != noErr) break;
        }
        for (auto& take : takes) {
            const SInt64 from = std::max(pos, take.entry);
            const SInt64 to = std::min(pos + frames, take.entry + take.frames);
            if (from >= to) continue;
            st = readFrames(take.file.get(), from - take.entry, to - from, tmp.data());
            if (st != noErr) break;
            SInt16* dst = acc.data() + (from - pos) * 2;
            const SInt64 samples = (to - from) * 2;
            for (SInt64 i = 0; i < samples; ++i) dst[i] = clip16(int(dst[i]) + int(tmp[i]));
        }
        if (st != noErr) break;
        st = writeFrames(out.get(), pos, acc.data(), frames);
        if (st == noErr) stepProgress.reach(double(pos + frames) / double(length));
    }
    return finishOutput(out, st);
}

OSStatus AudioOperater::trimFile(const std::string& path, float timeFrom, float to, const std::string& outFileName) {
    FileHandle in, out;
    OSStatus st = openChecked(path, in);
    if (st != noErr) return st;
    st = createOutput(outFileName, out);
    if (st != noErr) return st;
    auto toFrame = [](float seconds) -> UInt32 {
        const float blocks = seconds * 44100.0f * (1.0f / 256.0f);
        if (!(blocks > 0)) return 0;
        if (blocks >= 4294967295.0f) return 0xFFFFFF00u;
        return static_cast<UInt32>(blocks) * 256u;
    };
    const SInt64 startFrame = toFrame(timeFrom);
    const SInt64 endFrame = toFrame(to);
    // An end at or before the start asks for no frames at all; reading blocks would otherwise
    // still copy the first block when both fall in it.
    if (endFrame <= startFrame) return finishOutput(out, noErr);
    SInt16 block[kBlockFrames * 2];
    SInt64 readPos = 0, writePos = 0;
    for (;;) {
        UInt32 m = 0;
        st = readBlock(in.get(), readPos, block, &m);
        if (st != noErr) break;
        readPos += m;
        if (m == 0) break;
        if (readPos > startFrame) {
            st = writeBlock(out.get(), writePos, block, m);
            if (st != noErr) break;
            writePos += m;
        }
        if (readPos >= endFrame) break;
    }
    return finishOutput(out, st);
}

OSStatus AudioOperater::trimFile(const std::string& path, float timeFrom, float to) {
    const std::string trimPath = Sandbox::documentsPath() + "/trim.caf";
    OSStatus st = trimFile(path, timeFrom, to, trimPath);
    if (st != noErr) return st;
    auto fm = NSFileManager::defaultManager();
    NSError error;
    if (!fm->removeItemAtPath(path, &error)) {
        Log::error("trimFile: cannot replace %@: %@", path, error.localizedDescription);
        return kAudio_FileNotFoundError;
    }
    if (!fm->moveItemAtPath(trimPath, path, &error)) {
        Log::error("trimFile: cannot move the trimmed file to %@: %@", path, error.localizedDescription);
        return kAudio_FileNotFoundError;
    }
    return noErr;
}

OSStatus AudioOperater::VolumeDown(const std::string& path, float /*downPercent*/) {
    FileHandle base, second, out;
    OSStatus st = openChecked(path, base);
    if (st != noErr) return st;
    st = openChecked(path, second);
    if (st != noErr) return st;
    st = createOutput(Sandbox::documentsPath() + "/backMusicDownVolum.caf", out);
    if (st != noErr) return st;
    st = runMixLoop(base.get(), second.get(), 0, out.get(), Combine::QuieterBase, nullptr);
    return finishOutput(out, st);
}
