#pragma once
// A player item from a text that names a clip or an audio file: a network URL when the text
// starts with "http://" or "https://" (percent-escaped as UTF-8), any other text a local file
// path. A local path that merely contains "http" somewhere stays a file.
#include <memory>
#include <string>

class AVPlayerItem;

namespace QMPlayerItemText {
bool isNetworkURL(const std::string& text);
// Escapes the bytes a URL may not carry (spaces, controls, non-ASCII, "\"<>\\^`{|}"),
// leaving the URL's own punctuation and existing escapes as they are.
std::string percentEscaped(const std::string& text);
std::shared_ptr<AVPlayerItem> playerItem(const std::string& text);
}  // namespace QMPlayerItemText
