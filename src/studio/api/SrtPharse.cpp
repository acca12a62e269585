#include "src/studio/api/SrtPharse.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"

#include <cctype>
#include <optional>
#include <string_view>

namespace {

// Lines split at every newline character: LF, CR, VT, FF, NEL, LS and PS each end a line. A
// CR LF pair ends one line, so a Windows file has its blank lines where the author put them.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t newline = 0;
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') newline = 2;
        else if (c == '\n' || c == '\r' || c == 0x0B || c == 0x0C) newline = 1;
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
    const std::string text = input.rfind("\xEF\xBB\xBF", 0) == 0 ? input.substr(3) : input;
    const std::vector<std::string> lines = splitLines(text);
    std::vector<SrtBlock> blocks;
    SrtBlock open;
    bool openUnreadable = false;
    // Only a block with a readable time line is a sentence.
    auto close = [&] {
        if (open.empty()) return;
        if (!open.count("index")) {
            Log::info("SrtPharse: text before the first subtitle block is left out");
        } else if (!open.count("timeString")) {
            Log::error("SrtPharse: block %@ left out, it has no time line", open["index"]);
        } else if (openUnreadable) {
            Log::error("SrtPharse: block %@ left out, its time line cannot be read: %@", open["index"],
                       open["timeString"]);
        } else {
            blocks.push_back(open);
        }
        open.clear();
        openUnreadable = false;
    };
    auto isTimeLine = [](const std::string& line) { return line.find("-->") != std::string::npos; };
    // Whether the next line with any text is a time line.
    auto timeLineFollows = [&](std::size_t i) {
        for (std::size_t j = i + 1; j < lines.size(); ++j)
            if (!lines[j].empty()) return isTimeLine(lines[j]);
        return false;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const bool afterBlankLine = i == 0 || lines[i - 1].empty();
        // A number line starts a block where a time line follows it. A lone number after a blank
        // line starts a block too, one without times that is no sentence. Any other line that is
        // only a number ("2", a year) is text of the block it stands in.
        if (isNumberLine(line) && (timeLineFollows(i) || afterBlankLine)) {
            close();
            open["index"] = line;
        } else if (isTimeLine(line)) {
            const auto pieces = splitArrow(line);
            for (std::size_t p = 0; p < pieces.size(); ++p) {
                const auto seconds = parseTime(pieces[p]);
                if (!seconds) {
                    openUnreadable = true;
                    continue;
                }
                const std::string value = format("%f", static_cast<double>(static_cast<float>(*seconds)));
                open[p == 1 ? "endTime" : "beginTime"] = value;
            }
            open["timeString"] = line;
        } else if (!line.empty()) {
            if (open.count("contentLine2")) open["contentLine3"] = line;
            else if (open.count("contentLine1")) open["contentLine2"] = line;
            else open["contentLine1"] = line;
        }
    }
    close();
    return blocks;
}
