#include "tests/src/Utility/WorkingAudioFiles.h"

#include "platform/media/AudioFile.h"
#include "tests/support/media/MediaFixtures.h"

#include <stdexcept>

namespace working_files {

void writeWorking(const std::string& path, const Samples& interleaved) {
    AudioStreamBasicDescription f{44100.0, kAudioFormatLinearPCM, 12, 4, 1, 4, 2, 16, 0};
    AudioFileID file = nullptr;
    if (AudioFileCreateWithURL(path, kAudioFileCAFType, &f, kAudioFileFlags_EraseFile, &file) != noErr)
        throw std::runtime_error("create " + path);
    UInt32 packets = static_cast<UInt32>(interleaved.size() / 2);
    if (packets > 0 &&
        AudioFileWritePackets(file, false, packets * 4, nullptr, 0, &packets, interleaved.data()) != noErr)
        throw std::runtime_error("write " + path);
    AudioFileClose(file);
}

Samples constant(std::size_t frames, std::int16_t value) { return Samples(frames * 2, value); }

Samples ramp(std::size_t frames) {
    Samples s(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        s[2 * i] = static_cast<std::int16_t>(i % 30000 + 1);
        s[2 * i + 1] = static_cast<std::int16_t>(-(static_cast<int>(i % 30000) + 1));
    }
    return s;
}

Samples readWorking(const std::string& path) {
    auto bytes = media_fixtures::readFile(path);
    const std::size_t header = AudioFileHeaderSizeForTests(kAudioFileCAFType);
    if (bytes.size() < header) throw std::runtime_error("short file " + path);
    Samples s((bytes.size() - header) / 2);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(bytes[header + 2 * i] | (bytes[header + 2 * i + 1] << 8));
    return s;
}

void writeOther(const std::string& path, AudioFileTypeID type, const AudioStreamBasicDescription& format,
                std::size_t frames) {
    AudioFileID file = nullptr;
    if (AudioFileCreateWithURL(path, type, &format, kAudioFileFlags_EraseFile, &file) != noErr)
        throw std::runtime_error("create " + path);
    std::vector<std::uint8_t> zeros(frames * format.mBytesPerFrame);
    UInt32 packets = static_cast<UInt32>(frames);
    AudioFileWritePackets(file, false, static_cast<UInt32>(zeros.size()), nullptr, 0, &packets, zeros.data());
    AudioFileClose(file);
}

}  // namespace working_files
