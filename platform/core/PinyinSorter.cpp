#include "platform/core/PinyinSorter.h"

#include "platform/core/Transliterate.h"

#include <cctype>

namespace {

// Marks that never decide a name's place in the index.
constexpr std::string_view kPinyinSorterPunctuation[] = {
    "~", "`", "!", "@", "#", "$", "%", "^", "&", "*", "(", ")", "_", "-", "+", "=", "[", "]", "{", "}", "|", "\\",
    ";", ":", "'", "\"", ",", ".", "<", ">", "/", "?", "，", "。", "！", "？", "、", "；", "：", "“", "”", "‘", "’",
    "（", "）", "《", "》", "【", "】", "…", "—", "·", "￥"};

bool pinyinSorterSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string pinyinSorterClean(std::string_view name) {
    std::size_t begin = 0, end = name.size();
    while (begin < end && pinyinSorterSpace(static_cast<unsigned char>(name[begin]))) ++begin;
    while (end > begin && pinyinSorterSpace(static_cast<unsigned char>(name[end - 1]))) --end;
    std::string text(name.substr(begin, end - begin));
    for (const auto mark : kPinyinSorterPunctuation) {
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) text.erase(at, mark.size());
    }
    return text;
}

// Each word's first letter upper case, its other letters lower case.
std::string pinyinSorterCapitalised(const std::string& text) {
    std::string out = text;
    bool wordStart = true;
    for (auto& ch : out) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80) {
            wordStart = false;
            continue;
        }
        if (std::isalpha(c)) {
            ch = static_cast<char>(wordStart ? std::toupper(c) : std::tolower(c));
            wordStart = false;
        } else {
            wordStart = pinyinSorterSpace(c);
        }
    }
    return out;
}

}  // namespace

std::string PinyinSorter::sortText(std::string_view name) {
    const std::string text = pinyinSorterClean(name);
    if (text.empty()) return "#";
    const auto first = static_cast<unsigned char>(text[0]);
    if (first < 0x80 && std::isalpha(first)) return pinyinSorterCapitalised(text);
    return Transliterate::hanInitials(text);
}
