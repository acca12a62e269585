#include "src/studio/SrtPharse.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"

#include <cctype>
#include <optional>
#include <string_view>

namespace {

// Lines split at every newline character: LF, CR, VT, FF, NEL, LS and PS each end a line, so
// a CR LF pair gives an extra empty line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t newline = 0;
        if (c == '\n' || c == '\r' || c == 0x0B || c == 0x0C) newline = 1;
        else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) newline = 2;
        else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                 (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9))
            newline = 3;
        if (newline) {
            lines.push_back(std::move(current));
            current.clear();
            i += newline;
        } else {
            current.push_back(text[i]);
            ++i;
        }
    }
    lines.push_back(std::move(current));
    return lines;
}

bool isSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view trimSpaces(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// One decimal integer, optionally signed, with white space around it and nothing else.
bool isNumberLine(const std::string& line) {
    std::string_view s = trimSpaces(line);
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool readNumber(std::string_view& s, int minDigits, int maxDigits, int& out) {
    int digits = 0;
    out = 0;
    while (!s.empty() && std::isdigit(static_cast<unsigned char>(s.front())) && digits < maxDigits) {
        out = out * 10 + (s.front() - '0');
        s.remove_prefix(1);
        ++digits;
    }
    return digits >= minDigits;
}

// "HH:mm:ss,SSS" as seconds from midnight; the fraction after the comma is a decimal fraction
// of a second, as a date formatter reads it.
std::optional<double> parseTime(std::string_view piece) {
    std::string_view s = trimSpaces(piece);
    int h = 0, m = 0, sec = 0;
    if (!readNumber(s, 1, 2, h) || s.empty() || s.front() != ':') return std::nullopt;
    s.remove_prefix(1);
    if (!readNumber(s, 1, 2, m) || s.empty() || s.front() != ':') return std::nullopt;
    s.remove_prefix(1);
    if (!readNumber(s, 1, 2, sec) || s.empty() || s.front() != ',') return std::nullopt;
    s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    double fraction = 0, scale = 0.1;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        fraction += (c - '0') * scale;
        scale /= 10;
    }
    if (h > 23 || m > 59 || sec > 59) return std::nullopt;
    // Milliseconds are what the format keeps.
    const double millis = static_cast<double>(static_cast<long long>(fraction * 1000 + 1e-6));
    return h * 3600.0 + m * 60.0 + sec + millis / 1000.0;
}

std::vector<std::string_view> splitArrow(std::string_view line) {
    std::vector<std::string_view> pieces;
    const std::string_view arrow = " --> ";
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = line.find(arrow, start);
        if (at == std::string_view::npos) {
            pieces.push_back(line.substr(start));
            return pieces;
        }
        pieces.push_back(line.substr(start, at - start));
        start = at + arrow.size();
    }
}

}  // namespace

std::vector<SrtBlock> SrtPharse::pharseSrtString(const std::string& input) {
    // A text starting with a byte order mark: the mark is not part of the first line.
    std::string text = input.rfind("\xEF\xBB\xBF", 0) == 0 ? input.substr(3) : input;
    text = format("%@\n\n%@", text, std::string("99999999"));
    std::vector<SrtBlock> blocks;
    SrtBlock open;
    bool openUnreadable = false;
    auto close = [&] {
        if (open.empty()) return;
        if (!open.count("index")) {
            Log::info("SrtPharse: text before the first subtitle block is left out");
        } else if (openUnreadable) {
            Log::error("SrtPharse: block %@ left out, its time line cannot be read: %@", open["index"],
                       open.count("timeString") ? open["timeString"] : std::string());
        } else {
            blocks.push_back(open);
        }
        open.clear();
        openUnreadable = false;
    };
    for (const std::string& line : splitLines(text)) {
        if (isNumberLine(line)) {
            close();
            open["index"] = line;
        } else if (line.find("-->") != std::string::npos) {
            const auto pieces = splitArrow(line);
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                const auto seconds = parseTime(pieces[i]);
                if (!seconds) {
                    openUnreadable = true;
                    continue;
                }
                const std::string value = format("%f", static_cast<double>(static_cast<float>(*seconds)));
                open[i == 1 ? "endTime" : "beginTime"] = value;
            }
            open["timeString"] = line;
        } else if (!line.empty()) {
            if (open.count("contentLine2")) open["contentLine3"] = line;
            else if (open.count("contentLine1")) open["contentLine2"] = line;
            else open["contentLine1"] = line;
        }
    }
    // The sentinel's number line has closed the last real block; the block it opened is dropped.
    return blocks;
}
