#include "src/media/player/QMPlayerItemText.h"

#include "platform/media/AVAsset.h"
#include "platform/media/AVPlayer.h"

#include <cstring>

namespace QMPlayerItemText {

bool isNetworkURL(const std::string& text) {
    return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
}

std::string percentEscaped(const std::string& text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c <= 0x20 || c >= 0x7F || std::strchr("\"<>\\^`{|}", c)) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += char(c);
        }
    }
    return out;
}

std::shared_ptr<AVPlayerItem> playerItem(const std::string& text) {
    if (isNetworkURL(text)) return AVPlayerItem::playerItemWithURL(percentEscaped(text));
    return AVPlayerItem::playerItemWithAsset(AVURLAsset::URLAssetWithURL(text));
}

}  // namespace QMPlayerItemText
