#pragma once
// Decodes any audio file the extended audio-file service reads (the downloaded background
// MP3 in practice) into 16-bit PCM at 44.1 kHz stereo: a little-endian CAF when the target
// path contains ".caf", a big-endian AIFF when it contains ".aiff" (checked first).
//
// On the first failure it posts "AutoFileError" on the main thread and waits until it has
// been delivered (the recording screen leaves on it), then returns false. Called on the main
// thread it posts directly instead of waiting on itself.
#include <string>
#include <vector>

inline constexpr const char* kAutoFileErrorNotification = "AutoFileError";

class BJIConverter {
public:
    static bool convertFile(const std::string& source, const std::string& target);
    // Converts source i to target i in order, whatever each result; always true. Extra sources
    // without a target are skipped.
    static bool convertFiles(const std::vector<std::string>& sources, const std::vector<std::string>& targets);
};
