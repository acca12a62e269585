#pragma once
// Fetches a material's subtitle text (from the network, or from a stored file under the
// Caches folder), decodes it and cuts it into blocks with SrtPharse.
#include "src/studio/api/SrtPharse.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QMParseSrtString {
public:
    using Completion = std::function<void(const std::vector<SrtBlock>&)>;

    // A URL (scheme and host) is fetched with a GET; on success the blocks reach `complectBlock`
    // on the main queue, a failed or refused download calls nothing back. Any other text is a
    // stored path: its last three pieces are read under the Caches folder and the blocks are
    // handed over at once, before this returns (an empty list when the file cannot be read).
    // Nothing (no text), or a path of two pieces or fewer, calls nothing back.
    static void getSrtString(const std::optional<std::string>& srtUrl, Completion complectBlock);

    // Body bytes as text: UTF-8, else UTF-16 (by its byte order mark, else by the zero bytes of
    // its characters), else ASCII; nothing when none of them fits.
    static std::optional<std::string> decodeText(const std::string& bytes, bool tryAscii = true);
};
