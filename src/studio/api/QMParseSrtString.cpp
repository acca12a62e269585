#include "src/studio/api/QMParseSrtString.h"

#include "platform/core/Log.h"
#include "platform/core/Utf16.h"
#include "platform/net/HTTPClient.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "src/foundation/categories/NSString+plus.h"
#include "src/foundation/store/QMDiskFolder.h"

#include <sstream>

namespace {

std::optional<std::string> decodeUtf16(const std::string& bytes) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::size_t start = 0;
    bool little = true;
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 2 && b(0) == 0xFF && b(1) == 0xFE) {
        start = 2;
    } else if (bytes.size() >= 2 && b(0) == 0xFE && b(1) == 0xFF) {
        start = 2;
        little = false;
    } else {
        // No mark: text is mostly ASCII, whose high byte is zero.
        std::size_t zeroEven = 0, zeroOdd = 0;
        for (std::size_t i = 0; i < bytes.size(); i += 2) {
            if (b(i) == 0) ++zeroEven;
            if (b(i + 1) == 0) ++zeroOdd;
        }
        little = zeroOdd >= zeroEven;
    }
    std::u16string units;
    units.reserve((bytes.size() - start) / 2);
    for (std::size_t i = start; i < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(little ? (b(i) | (b(i + 1) << 8)) : ((b(i) << 8) | b(i + 1))));
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) return std::nullopt;
            ++i;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return std::nullopt;
        }
    }
    return Utf16::fromUtf16(units);
}

}  // namespace

std::optional<std::string> QMParseSrtString::decodeText(const std::string& bytes, bool tryAscii) {
    if (Utf16::isValidUtf8(bytes)) return bytes;
    if (auto text = decodeUtf16(bytes)) return text;
    if (tryAscii) {
        for (char c : bytes)
            if (static_cast<unsigned char>(c) > 0x7F) return std::nullopt;
        return bytes;
    }
    return std::nullopt;
}

void QMParseSrtString::getSrtString(const std::optional<std::string>& srtUrl, Completion complectBlock) {
    if (!srtUrl) return;
    const std::string& text = *srtUrl;
    if (NSString_plus::isKindOfURL(text)) {
        HTTPClient::shared().dataTask(HTTPRequest::GET(text), [complectBlock](const HTTPResponse& response,
                                                                             const std::optional<NSError>& error) {
            if (error || !response.isSuccessStatus()) {
                Log::error("subtitle download failed: %@", error ? error->localizedDescription : std::string("status"));
                return;
            }
            const std::string body(response.data.begin(), response.data.end());
            const auto decoded = decodeText(body);
            if (complectBlock) complectBlock(SrtPharse::pharseSrtString(decoded.value_or("")));
        });
        return;
    }
    std::vector<std::string> pieces;
    std::stringstream stream(text);
    for (std::string piece; std::getline(stream, piece, '/');) pieces.push_back(piece);
    if (!text.empty() && text.back() == '/') pieces.push_back("");
    if (pieces.size() <= 2) return;
    const std::string& a = pieces[pieces.size() - 3];
    const std::string& b = pieces[pieces.size() - 2];
    const std::string& c = pieces[pieces.size() - 1];
    std::optional<std::string> decoded;
    // The stored path names a file under the Caches folder; pieces that would climb out of it
    // are not read.
    if (QMDiskFolder::isPlainFileName(a) && QMDiskFolder::isPlainFileName(b) && QMDiskFolder::isPlainFileName(c)) {
        const std::string path = Sandbox::cachesPath() + "/" + a + "/" + b + "/" + c;
        if (auto bytes = NSFileManager::defaultManager()->contentsAtPath(path)) {
            decoded = decodeText(std::string(bytes->begin(), bytes->end()), false);
        }
    } else {
        Log::error("subtitle path refused: %@", text);
    }
    if (complectBlock) complectBlock(SrtPharse::pharseSrtString(decoded.value_or("")));
}
