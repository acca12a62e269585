#include "src/foundation/picker/QMImagePickerStrings.h"

#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "src/foundation/screens/QMAppRoutes.h"

#include <map>
#include <mutex>

namespace {

// Reads a string table of lines `"key" = "value";` with backslash escapes; comments and
// anything unreadable are skipped, so a damaged line costs only its own text.
std::map<std::string, std::string> parseStrings(const std::string& text) {
    std::map<std::string, std::string> table;
    std::size_t i = 0;
    auto readQuoted = [&](std::string& out) -> bool {
        while (i < text.size() && text[i] != '"') {
            if (text[i] == ';' || text[i] == '\n') return false;
            ++i;
        }
        if (i >= text.size()) return false;
        ++i;
        out.clear();
        while (i < text.size() && text[i] != '"') {
            char c = text[i++];
            if (c == '\\' && i < text.size()) {
                char e = text[i++];
                out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
            } else {
                out += c;
            }
        }
        if (i >= text.size()) return false;
        ++i;
        return true;
    };
    while (i < text.size()) {
        if (text.compare(i, 2, "/*") == 0) {
            auto end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 2;
            continue;
        }
        if (text.compare(i, 2, "//") == 0) {
            auto end = text.find('\n', i);
            i = end == std::string::npos ? text.size() : end + 1;
            continue;
        }
        if (text[i] != '"') { ++i; continue; }
        std::string key, value;
        if (!readQuoted(key)) { ++i; continue; }
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i >= text.size() || text[i] != '=') continue;
        ++i;
        if (!readQuoted(value)) continue;
        table[key] = value;
    }
    return table;
}

const std::map<std::string, std::string>& table() {
    static std::once_flag once;
    static std::map<std::string, std::string> strings;
    std::call_once(once, [] {
        auto path = NSBundle::mainBundle()->pathForResource("QMImagePicker", "strings");
        if (!path) return;
        if (auto bytes = FileIO::readFile(*path)) strings = parseStrings(std::string(bytes->begin(), bytes->end()));
    });
    return strings;
}

}  // namespace

std::string QMImagePickerLocalizedString(const std::string& key) {
    const auto& strings = table();
    auto it = strings.find(key);
    return it == strings.end() ? key : it->second;
}

std::string QMImagePickerVideoTalkText(const std::string& key) {
    const auto& text = QMAppRoutes::shared().videoTalkText;
    return text ? text(key) : std::string();
}
