#pragma once
// Test helpers: working-format CAF files made from sample lists, and their samples read back.
#include "platform/media/CoreAudioTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace working_files {

// Interleaved stereo samples.
using Samples = std::vector<std::int16_t>;

void writeWorking(const std::string& path, const Samples& interleaved);
// `frames` stereo frames of one value in both channels.
Samples constant(std::size_t frames, std::int16_t value);
// Frames whose left sample is (frame % 30000) + 1 and right its negative: every frame unique
// enough to see where it went.
Samples ramp(std::size_t frames);
// Samples of a working-format CAF, read from its bytes after the fixed 68-byte header.
Samples readWorking(const std::string& path);
// Writes a linear PCM file in another format (to be refused).
void writeOther(const std::string& path, AudioFileTypeID type, const AudioStreamBasicDescription& format,
                std::size_t frames);

}  // namespace working_files
