#include "src/foundation/utils/QMStringsTable.h"

#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"

std::map<std::string, std::string> QMParseStringsTable(const std::string& text) {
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

std::string QMLocalizedStringFromTable(const std::string& key, const std::string& tableName) {
    auto path = NSBundle::mainBundle()->pathForResource(tableName, "strings");
    if (!path) return key;
    auto bytes = FileIO::readFile(*path);
    if (!bytes) return key;
    auto table = QMParseStringsTable(std::string(bytes->begin(), bytes->end()));
    auto it = table.find(key);
    return it == table.end() ? key : it->second;
}
