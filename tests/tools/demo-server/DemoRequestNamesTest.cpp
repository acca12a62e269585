// Every request the app sends is known to the demo server. The names are collected from the
// table of the app's requests (QMEndpointTable, the folders' api/ endpoints) and, for the folders
// that do not declare theirs there yet, from the string literals of src/ (comments left out)
// that name an API of the app's API dictionary. A name the server does not serve yet stands in the list below, which
// shrinks to nothing as the handlers come; a name that is served, or no longer sent, leaves it.
// Every model class an endpoint of the table or of src/ maps a reply into has a row of the request table
// (DemoRequestTable.h) that drives the request and maps its reply into that class.
#include "tools/demo-server/DemoServer.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "src/app/QMEndpointTable.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/net/QMEndpoint.h"
#include "tests/tools/demo-server/DemoRequestTable.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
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
    for (const auto& row : QMEndpointTable::rows()) names.emplace(row.route.apiName, "the endpoint table");
    return names;
}

// The source with its comments blanked out (string literals kept).
std::string withoutComments(const std::string& text) {
    std::string out = text;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        if (text.compare(i, 2, "//") == 0) {
            while (i < n && text[i] != '\n') out[i++] = ' ';
        } else if (text.compare(i, 2, "/*") == 0) {
            const auto close = text.find("*/", i + 2);
            const std::size_t end = close == std::string::npos ? n : close + 2;
            for (; i < end; ++i)
                if (out[i] != '\n') out[i] = ' ';
        } else if (text[i] == '"' || text[i] == '\'') {
            const char quote = text[i];
            for (++i; i < n && text[i] != quote; ++i)
                if (text[i] == '\\') ++i;
            ++i;
        } else {
            ++i;
        }
    }
    return out;
}

// What the app's endpoints map each request's reply into: request name -> model class -> the
// first file that declares such an endpoint. A list's element class counts; QMRawData (the
// caller reads the JSON) does not.
std::map<std::string, std::map<std::string, std::string>> endpointModels() {
    const fs::path src = fs::path(NSBundle::builtInResourcesPath()).parent_path() / "src";
    std::map<std::string, std::string> code;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        if (auto text = FileIO::readText(entry.path().string())) code[fs::relative(entry.path(), src).string()] = withoutComments(*text);
    }
    auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    auto skipSpace = [](const std::string& t, std::size_t i) {
        while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
        return i;
    };
    auto listElement = [](const std::string& type) {
        return type.rfind("QMList<", 0) == 0 && type.back() == '>' ? type.substr(7, type.size() - 8) : type;
    };
    // Names given to list types: "using Works = QMList<QMHomeShowRecommendModel>;".
    std::map<std::string, std::string> aliases;
    for (const auto& [file, text] : code) {
        for (auto at = text.find("using "); at != std::string::npos; at = text.find("using ", at + 6)) {
            std::size_t i = skipSpace(text, at + 6), begin = i;
            while (i < text.size() && isName(text[i])) ++i;
            const std::string alias = text.substr(begin, i - begin);
            i = skipSpace(text, i);
            if (alias.empty() || i >= text.size() || text[i] != '=') continue;
            const auto end = text.find(';', i);
            std::string type;
            for (char c : text.substr(i + 1, end - i - 1))
                if (!std::isspace(static_cast<unsigned char>(c))) type += c;
            if (type.rfind("QMList<", 0) == 0) aliases[alias] = listElement(type);
        }
    }
    std::map<std::string, std::map<std::string, std::string>> models;
    for (const auto& [file, text] : code) {
        for (auto at = text.find("QMEndpoint<"); at != std::string::npos; at = text.find("QMEndpoint<", at + 1)) {
            // The template argument, to its closing bracket.
            std::size_t i = at + 11;
            int depth = 1;
            std::string type;
            for (; i < text.size() && depth > 0; ++i) {
                if (text[i] == '<') ++depth;
                if (text[i] == '>' && --depth == 0) break;
                if (!std::isspace(static_cast<unsigned char>(text[i]))) type += text[i];
            }
            // Then the endpoint's name and its brace: QMEndpoint<M> name{"api", ...}.
            i = skipSpace(text, i + 1);
            const std::size_t nameBegin = i;
            while (i < text.size() && isName(text[i])) ++i;
            if (i == nameBegin) continue;
            i = skipSpace(text, i);
            if (i >= text.size() || text[i] != '{') continue;
            i = skipSpace(text, i + 1);
            if (i >= text.size() || text[i] != '"') continue;
            const auto close = text.find('"', i + 1);
            const std::string api = text.substr(i + 1, close - i - 1);
            if (api.empty()) continue;   // an endpoint that sends nothing
            std::string model = listElement(type);
            if (auto alias = aliases.find(model); alias != aliases.end()) model = alias->second;
            if (model != "QMRawData") models[api].emplace(model, file);
        }
    }
    for (const auto& row : QMEndpointTable::rows())
        if (row.model) models[row.route.apiName].emplace(row.model()->className, "the endpoint table");
    return models;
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

// An endpoint of the table names an API of the dictionary (an unknown name is refused before it
// is sent) and, where it maps a model, one the registry knows by its class name.
TEST(DemoRequestNamesTest, EveryEndpointOfTheTableNamesAnApiAndAKnownModel) {
    auto text = FileIO::readText(NSBundle::builtInResourcesPath() + "/QMLarkwellConfig.json");
    ASSERT_TRUE(text);
    auto dictionary = parseJSON(*text);
    ASSERT_TRUE(dictionary && dictionary->is_object());
    const auto rows = QMEndpointTable::rows();
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        const std::string api = row.route.apiName;
        EXPECT_TRUE(dictionary->contains(api)) << api << " is not an API of the dictionary";
        if (!row.model) continue;
        const auto* table = row.model();
        ASSERT_NE(table, nullptr) << api;
        EXPECT_EQ(QMModelRegistry::tableForClassName(table->className), table) << api << " maps into " << table->className;
    }
}

TEST(DemoRequestNamesTest, LiteralsAreFoundOutsideComments) {
    const auto found = sourceStrings("// \"show_detail\"\n/* \"show_add\" */ f(\"home_index\", 'x', \"a\\\"b\"); R\"(raw)\"");
    EXPECT_EQ(found, (std::vector<std::string>{"home_index", "a\"b", "raw"}));
}

// Every model an endpoint of the app maps a request's reply into is checked by a row of the
// request table that drives that request against a started server.
TEST(DemoRequestNamesTest, EveryModelTheAppMapsARequestIntoIsCheckedByTheRequestTable) {
    // Endpoints whose reply carries no data for their model: the caller reads the status only.
    const std::set<std::pair<std::string, std::string>> statusOnly = {{"words_delete", "QMWordModel"}};
    const auto models = endpointModels();
    ASSERT_GT(models.size(), 100u) << "the source tree was not found";
    std::map<std::string, std::set<std::string>> checked;
    for (const auto& row : demo_request_table::cases())
        if (row.model) checked[row.api].insert(row.model->className);
    for (const auto& [api, classes] : models) {
        for (const auto& [model, file] : classes) {
            if (statusOnly.count({api, model})) continue;
            EXPECT_TRUE(checked[api].count(model)) << api << " maps into " << model << " (src/" << file
                                                   << ") and no row of the request table checks it";
        }
    }
}
