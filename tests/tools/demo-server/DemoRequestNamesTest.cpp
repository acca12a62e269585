// Every request the app sends is known to the demo server. The names are collected the same way
// for every subsystem: the string literals of src/ (comments left out) that name an API of the
// app's API dictionary. A name the server does not serve yet stands in the list below, which
// shrinks to nothing as the handlers come; a name that is served, or no longer sent, leaves it.
#include "tools/demo-server/DemoServer.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

// Not answered yet.
const std::set<std::string>& notYetServed() {
    static const std::set<std::string> names = {};
    return names;
}

// The string literals of a C++ source, comments and character literals skipped.
std::vector<std::string> sourceStrings(const std::string& text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        if (text.compare(i, 2, "//") == 0) {
            i = text.find('\n', i);
            if (i == std::string::npos) break;
        } else if (text.compare(i, 2, "/*") == 0) {
            i = text.find("*/", i + 2);
            if (i == std::string::npos) break;
            i += 2;
        } else if (text[i] == 'R' && i + 1 < n && text[i + 1] == '"') {
            // A raw string: R"delim( ... )delim"
            auto open = text.find('(', i);
            if (open == std::string::npos) break;
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            auto end = text.find(close, open);
            if (end == std::string::npos) break;
            out.push_back(text.substr(open + 1, end - open - 1));
            i = end + close.size();
        } else if (text[i] == '"' || text[i] == '\'') {
            const char quote = text[i];
            std::string value;
            for (++i; i < n && text[i] != quote; ++i) {
                if (text[i] == '\\' && i + 1 < n) ++i;
                value += text[i];
            }
            ++i;
            if (quote == '"') out.push_back(value);
        } else {
            ++i;
        }
    }
    return out;
}

// The API names src/ sends, each with the first file that sends it.
std::map<std::string, std::string> namesTheAppSends(const Json& dictionary) {
    std::map<std::string, std::string> names;
    const fs::path src = fs::path(NSBundle::builtInResourcesPath()).parent_path() / "src";
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        auto text = FileIO::readText(entry.path().string());
        if (!text) continue;
        for (const auto& literal : sourceStrings(*text)) {
            if (dictionary.contains(literal)) names.emplace(literal, fs::relative(entry.path(), src).string());
        }
    }
    return names;
}

}  // namespace

TEST(DemoRequestNamesTest, EveryRequestTheAppSendsIsKnownToTheServer) {
    auto text = FileIO::readText(NSBundle::builtInResourcesPath() + "/QMLarkwellConfig.json");
    ASSERT_TRUE(text);
    auto dictionary = parseJSON(*text);
    ASSERT_TRUE(dictionary && dictionary->is_object());
    const auto sent = namesTheAppSends(*dictionary);
    ASSERT_GT(sent.size(), 200u) << "the source tree was not found";
    std::set<std::string> served;
    for (const auto& name : DemoServer::servedApis()) served.insert(name);

    for (const auto& [name, file] : sent) {
        EXPECT_TRUE(served.count(name) || notYetServed().count(name)) << name << " (sent from src/" << file << ") is unknown to the demo server";
    }
    for (const auto& name : notYetServed()) {
        EXPECT_FALSE(served.count(name)) << name << " is served now: take it off the list";
        EXPECT_TRUE(sent.count(name)) << name << " is no longer sent by the app: take it off the list";
    }
}

TEST(DemoRequestNamesTest, LiteralsAreFoundOutsideComments) {
    const auto found = sourceStrings("// \"show_detail\"\n/* \"show_add\" */ f(\"home_index\", 'x', \"a\\\"b\"); R\"(raw)\"");
    EXPECT_EQ(found, (std::vector<std::string>{"home_index", "a\"b", "raw"}));
}
