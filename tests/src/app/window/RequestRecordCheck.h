#pragma once
// The requests a tour or gallery run sent (its requests.txt, src/app/window/LarkwellRequestRecord.h)
// held against the ones recorded before, in tests/src/app/window/requests/<name>.txt: every
// request the app sends keeps its method, path, parameters and their order, byte for byte.
//
// What is compared is the run's distinct request lines, without the pictures of the screens
// (a GET of a .png, .jpg, .gif or .webp file without parameters). How many times a request is
// sent, from which step or screen, and whether a list's pictures were asked for before the next
// screen opened depend on how fast the servers answered on the day; the request itself does not.
// A request sent only as time allows (a video advert's beacons as its playback passes a quarter,
// a half, three quarters and its end, which a screen shown a moment shorter never reaches; the
// school list asked for the user's area as one reply or another set it first; the message
// list's advert, asked for once its list is in) is listed in the file with "? " before it:
// compared when sent, not missed when not.
//
// Re-recording, after a change that is meant to change what the app sends:
//   LARKWELL_RECORD_REQUESTS=1 ctest -R test_src_app_window
// writes the files anew from the run (in the source tree); the change and its new record are
// committed together, the commit saying which requests change and why.
#include "platform/store/NSBundle.h"
#include "tests/support/BuiltProgram.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace request_record {

inline bool isPicture(const std::string& line) {
    if (line.rfind("GET ", 0) != 0 || line.find_first_of("? ", 4) != std::string::npos) return false;
    for (const char* extension : {".png", ".jpg", ".jpeg", ".gif", ".webp"}) {
        const std::string e = extension;
        if (line.size() > e.size() && line.compare(line.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

// The distinct requests of a record's text (section lines and comments "#" left out), with the
// sections that sent each.
inline std::map<std::string, std::set<std::string>> requestsOf(const std::string& text) {
    std::map<std::string, std::set<std::string>> out;
    std::istringstream lines(text);
    std::string section;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("## ", 0) == 0) {
            section = line.substr(3);
            continue;
        }
        if (line.empty() || line[0] == '#' || line.rfind("? ", 0) == 0 || isPicture(line)) continue;
        out[line].insert(section);
    }
    return out;
}

// The requests a recorded file lists as sent only as time allows ("? " before them).
inline std::set<std::string> sentAsTimeAllows(const std::string& text) {
    std::set<std::string> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("? ", 0) == 0) out.insert(line.substr(2));
    return out;
}

// "GET /path" of a request line: what pairs a request that changed with the one before it.
inline std::string endpointOf(const std::string& line) {
    const std::size_t space = line.find(' ');
    const std::size_t end = line.find_first_of("? ", space == std::string::npos ? 0 : space + 1);
    return line.substr(0, end);
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::filesystem::path recordedFile(const std::string& name) {
    return std::filesystem::path(builtProgram(LARKWELL_SOURCE_ROOT)) / "tests/src/app/window/requests" / (name + ".txt");
}

// Empty when the run at `recordPath` sent what the file at `recorded` holds; else what differs,
// a request a line: the ones sent now and not before (with the sections that sent them), the ones
// no longer sent, side by side where their method and path are the same. With
// LARKWELL_RECORD_REQUESTS set, `recorded` is written anew from the run instead (`about` heads
// it) and nothing differs.
inline std::string differences(const std::string& recordPath, const std::filesystem::path& recorded, const std::string& about) {
    const std::string name = recorded.stem().string();
    const auto now = requestsOf(readFile(recordPath));
    if (now.empty()) return "the run recorded no request in " + recordPath;
    const std::string recordedText = readFile(recorded);
    const auto asTimeAllows = sentAsTimeAllows(recordedText);
    if (const char* again = std::getenv("LARKWELL_RECORD_REQUESTS"); again && *again) {
        // The requests sent as time allows stay listed so.
        std::ofstream out(recorded);
        out << "# " << about << "\n# Re-record: LARKWELL_RECORD_REQUESTS=1 ctest -R test_src_app_window (see "
            << "tests/src/app/window/RequestRecordCheck.h).\n";
        for (const auto& line : asTimeAllows) out << "? " << line << '\n';
        for (const auto& [line, sections] : now)
            if (!asTimeAllows.count(line)) out << line << '\n';
        return out ? std::string() : "could not write " + recorded.string();
    }
    const auto before = requestsOf(recordedText);
    if (before.empty()) return "nothing recorded in " + recorded.string();
    std::map<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>> byEndpoint;
    for (const auto& [line, sections] : now) {
        if (before.count(line) || asTimeAllows.count(line)) continue;
        std::string from;
        for (const auto& s : sections) from += (from.empty() ? "" : ", ") + s;
        byEndpoint[endpointOf(line)].first.push_back(line + "\n      (sent in " + from + ")");
    }
    for (const auto& [line, sections] : before)
        if (!now.count(line)) byEndpoint[endpointOf(line)].second.push_back(line);
    if (byEndpoint.empty()) return {};
    // The run's record is kept in the build folder, where the test's own folder is gone.
    std::error_code ec;
    const auto kept = std::filesystem::path(NSBundle::buildFolder()) / "requests" / (name + ".txt");
    std::filesystem::create_directories(kept.parent_path(), ec);
    std::filesystem::copy_file(recordPath, kept, std::filesystem::copy_options::overwrite_existing, ec);
    std::string out = "the requests differ from " + recorded.string() + " (the run's whole record: " +
                      (ec ? recordPath : kept.string()) + ")\n";
    for (const auto& [endpoint, lines] : byEndpoint) {
        out += endpoint + "\n";
        for (const auto& line : lines.second) out += "  before: " + line + "\n";
        for (const auto& line : lines.first) out += "  now:    " + line + "\n";
    }
    return out + "(a change meant to change them re-records: LARKWELL_RECORD_REQUESTS=1 ctest -R test_src_app_window)";
}

}  // namespace request_record
