// Makes the call tones of the application's resources from generated sound:
//   make-call-tones <resources folder>
// writes "A_Journey.m4r" (the ring of an incoming call, AAC in MPEG-4) and
// "zh-Hans.lproj/busy.amr" (the busy tone that ends a refused call, AMR-NB).
#include "platform/media/AmrNbWriter.h"
#include "platform/media/AudioFile.h"
#include "platform/media/ExtAudioFile.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A soft bell: a few notes, each a decaying sine with one overtone.
std::vector<float> ring(double rate) {
    const double notes[] = {659.25, 783.99, 987.77, 783.99, 659.25, 0, 659.25, 783.99, 987.77, 1318.5};
    const double noteSeconds = 0.25;
    std::vector<float> out;
    for (double f : notes) {
        const auto n = static_cast<std::size_t>(noteSeconds * rate);
        for (std::size_t i = 0; i < n; ++i) {
            double t = double(i) / rate;
            double env = std::exp(-5.0 * t);
            double v = f > 0 ? env * (0.6 * std::sin(2 * kPi * f * t) + 0.2 * std::sin(4 * kPi * f * t)) : 0.0;
            out.push_back(static_cast<float>(0.5 * v));
        }
    }
    return out;
}

// Three beeps of 450 Hz, 0.35 s on and 0.35 s off.
std::vector<float> busy(double rate) {
    std::vector<float> out;
    for (int beep = 0; beep < 3; ++beep)
        for (int half = 0; half < 2; ++half) {
            const auto n = static_cast<std::size_t>(0.35 * rate);
            for (std::size_t i = 0; i < n; ++i)
                out.push_back(half == 0 ? static_cast<float>(0.4 * std::sin(2 * kPi * 450.0 * double(i) / rate)) : 0.0f);
        }
    return out;
}

bool writeAac(const std::string& path, const std::vector<float>& samples, double rate) {
    AudioStreamBasicDescription file{};
    file.mFormatID = kAudioFormatMPEG4AAC;
    file.mSampleRate = rate;
    file.mChannelsPerFrame = 1;
    ExtAudioFileRef f = nullptr;
    if (ExtAudioFileCreateWithURL(path, kAudioFileM4AType, &file, nullptr, kAudioFileFlags_EraseFile, &f) != noErr) return false;
    const AudioStreamBasicDescription client = monoFloatFormat(rate);
    bool ok = ExtAudioFileSetProperty(f, kExtAudioFileProperty_ClientDataFormat, sizeof client, &client) == noErr;
    std::vector<float> copy = samples;
    AudioBufferList abl;
    abl.mBuffers[0] = AudioBuffer{1, UInt32(copy.size() * 4), copy.data()};
    ok = ok && ExtAudioFileWrite(f, UInt32(copy.size()), &abl) == noErr;
    return ExtAudioFileDispose(f) == noErr && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-call-tones <resources folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder / "zh-Hans.lproj", ec);
    if (!writeAac((folder / "A_Journey.m4r").string(), ring(44100), 44100)) {
        std::fprintf(stderr, "make-call-tones: cannot write A_Journey.m4r\n");
        return 1;
    }
    AmrNbWriter amr;
    if (!amr.open((folder / "zh-Hans.lproj" / "busy.amr").string())) {
        std::fprintf(stderr, "make-call-tones: cannot write busy.amr\n");
        return 1;
    }
    auto tone = busy(AmrNbWriter::kSampleRate);
    amr.write(tone.data(), tone.size());
    amr.close();
    return 0;
}
