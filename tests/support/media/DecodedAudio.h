#pragma once
// Audio read back through platform/media, for tests and benches that check what the app wrote:
// the decoded samples of a file and the signal-to-noise ratio of one stream against another.
// Kept apart from MediaFixtures, which makes its files without platform/media.
#include <cstdint>
#include <string>
#include <vector>

namespace media_fixtures {

// Interleaved stereo 16-bit samples at 44.1 kHz of the first audio track of a file, as the
// platform decodes it. Empty when the file cannot be opened; `opened` (if given) tells which.
std::vector<std::int16_t> decodedStereo(const std::string& path, bool* opened = nullptr);

// Signal-to-noise ratio (dB) of `coded` against `reference` over the frames [from, to), the
// coded stream being `delay` frames late (an encoder's priming). 200 when they are equal.
double snrDb(const std::vector<std::int16_t>& reference, const std::vector<std::int16_t>& coded, long delay, long from,
             long to);

}  // namespace media_fixtures
