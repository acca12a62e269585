// The screen gallery run as the program is run (`larkwell --gallery DIR --phone W`) against a
// freshly seeded demo server, at each phone width: every screen of the registry is listed once
// in screens.txt, each one opened is drawn to DIR/W/<class>.png, none fails, and the ones not
// opened on their own say why, a tab's root is drawn on its own tab, alone on its stack, the
// screens show what the gallery's first steps made, and no screen shows what a person would see
// amiss (faults.txt: a missing picture, a text key without its text, text cut or cut short, a
// view beyond the screen, a red dot over text, a picture lost in its background, a transparent
// bar over nothing, a tab bar where the screen has none, a pop-up activity left over a screen
// other than its own, a view laid over text, text cut beside free room, a placeholder cut, the
// default avatar where an icon belongs, an icon too faint on its ground, a control drawn unlike
// its kind on the other screens) beyond the faults still open below; and the requests each width
// sent are the ones recorded before (RequestRecordCheck.h).
#include "platform/store/NSBundle.h"
#include "src/app/window/LarkwellGallery.h"
#include "tests/src/app/window/AppProgram.h"
#include "tests/src/app/window/RequestRecordCheck.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Faults the gallery still finds, by phone width (0: at every width), screen and the start of
// the finding; each one is mended at its cause and taken off this list, which fails when an
// entry is no longer found.
struct OpenFault {
    int width;
    std::string screen, finding;
};
const std::vector<OpenFault> kStillOpen = {
    // The teacher rating's submit button is a pale bordered one (#F8F8F8) whose title is green
    // while it can be tapped and light grey while it cannot: its look is asked for as it is.
    {0, "QMCommentTeacherViewController", "control drawn apart: disabled primary button drawn fill #F8F8F8"},
};

// What a screen must show of what the gallery's first steps made (texts.txt: "<class>\t<text>"
// for every text a drawn screen shows): the conversation with Lucy in the private letters and
// in its chat, the studio's work among the user's works (the published one, the one kept on the
// phone and the draft), the teacher a search finds, the word book and call records the
// personal centre's rows open, the person found in the search of the user's own follows, and
// the line written to a teacher during a call in her conversation, and the city of the group
// whose page is drawn.
struct MustShow {
    std::string screen, text;
};
const std::vector<MustShow> kMustShow = {
    {"QMPersonalMessageViewController", "Lucy"},
    {"QMPrivateMessageViewController", "Lucy"},
    {"QMChatListViewController", "Hi Lucy, shall we dub a clip together?"},
    {"QMMyDubbingMainViewController", "A Rainy Morning"},
    {"QMMyDubbingPublishedViewController", "A Rainy Morning"},
    {"QMMyDubbingUnpublishedViewController", "A Rainy Morning"},
    {"QMDraftBoxViewController", "At the Station"},
    {"QMDubbingSearchBarController", "Emma Wilson"},
    {"QMSearchDisplayController", "配音达人"},
    {"QMCommonWordViewController", "morning"},
    {"QMForeignChatRecordViewController", "Emma Wilson"},
    {"BVStuChatListViewController", "Emma Wilson"},
    {"BVTextChatViewController", "Hello Emma, can we practise tomorrow?"},
    {"QMGroupDetailViewController", "杭州"},
};

// The phones the gallery is run for: the narrowest the app supports, the common one and the
// widest.
const int kWidths[] = {320, 375, 414};

// What the gallery wrote for one width, checked against the registry and the open list.
void checkWidth(const std::string& gallery, int width) {
    SCOPED_TRACE(std::to_string(width) + " points");
    const std::string folder = gallery + "/" + std::to_string(width);
    // screens.txt: one line per screen, "<class>\t<result>".
    std::map<std::string, std::string> results;
    std::istringstream lines(app_program::readAll(folder + "/screens.txt"));
    for (std::string line; std::getline(lines, line);) {
        const auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        EXPECT_TRUE(results.emplace(line.substr(0, tab), line.substr(tab + 1)).second) << "listed twice: " << line;
    }
    const auto& registry = LarkwellGallery::registry();
    EXPECT_GT(registry.size(), 150u);
    for (const auto& screen : registry) {
        SCOPED_TRACE(screen.className);
        auto found = results.find(screen.className);
        ASSERT_NE(found, results.end()) << "not in screens.txt";
        const std::string picture = folder + "/" + screen.className + ".png";
        if (!screen.make && screen.tab < 0) {
            EXPECT_FALSE(screen.notStandalone.empty());
            EXPECT_EQ(found->second, "not standalone: " + screen.notStandalone);
            EXPECT_FALSE(fs::exists(picture));
            continue;
        }
        // Each screen opened: its picture (the place to add what a picture must show).
        EXPECT_EQ(found->second, "drawn");
        ASSERT_TRUE(fs::exists(picture));
        EXPECT_GT(fs::file_size(picture), 5000u);
    }
    EXPECT_EQ(results.size(), registry.size());

    // The texts the screens show.
    std::multimap<std::string, std::string> shown;
    std::istringstream texts(app_program::readAll(folder + "/texts.txt"));
    for (std::string line; std::getline(texts, line);) {
        const auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        shown.emplace(line.substr(0, tab), line.substr(tab + 1));
    }
    for (const auto& must : kMustShow) {
        auto [from, to] = shown.equal_range(must.screen);
        bool found = false;
        std::string all;
        for (auto it = from; it != to; ++it) {
            found = found || it->second.find(must.text) != std::string::npos;
            all += "\n  " + it->second;
        }
        EXPECT_TRUE(found) << must.screen << " does not show \"" << must.text << "\"; it shows:" << all;
    }

    // controls.txt: the controls each drawn screen shows, "<class>\t<kind>\t<look>\t<view>", of
    // which the screens' back arrows and primary buttons are among the kinds.
    std::set<std::string> kinds;
    std::istringstream controls(app_program::readAll(folder + "/controls.txt"));
    for (std::string line; std::getline(controls, line);) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
        ASSERT_EQ(fields.size(), 4u) << line;
        EXPECT_TRUE(results.count(fields[0])) << "not a screen of screens.txt: " << line;
        kinds.insert(fields[1].substr(0, fields[1].find(" on a ")));
    }
    for (const char* kind : {"back arrow", "primary button", "switch"}) EXPECT_TRUE(kinds.count(kind)) << "no " << kind << " in controls.txt";

    // requests.txt: every request the width's run sent, as sent before.
    const std::string requests = request_record::differences(
        folder + "/requests.txt", request_record::recordedFile("gallery-" + std::to_string(width)),
        "The distinct requests the gallery sends at " + std::to_string(width) + " points, pictures left out.");
    EXPECT_TRUE(requests.empty()) << requests;

    // faults.txt: one line per fault, "<class or (launch)>\t<finding>".
    std::vector<bool> seen(kStillOpen.size(), false);
    std::istringstream faults(app_program::readAll(folder + "/faults.txt"));
    for (std::string line; std::getline(faults, line);) {
        const auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string screen = line.substr(0, tab), finding = line.substr(tab + 1);
        bool open = false;
        for (std::size_t i = 0; i < kStillOpen.size(); ++i) {
            if ((kStillOpen[i].width == 0 || kStillOpen[i].width == width) && kStillOpen[i].screen == screen &&
                finding.rfind(kStillOpen[i].finding, 0) == 0) {
                seen[i] = true;
                open = true;
            }
        }
        EXPECT_TRUE(open) << line;
    }
    for (std::size_t i = 0; i < kStillOpen.size(); ++i)
        if (kStillOpen[i].width == 0 || kStillOpen[i].width == width) {
            EXPECT_TRUE(seen[i]) << "mended, take it off the list: " << kStillOpen[i].screen << " " << kStillOpen[i].finding;
        }
}

}  // namespace

// The classes of the app's sources (src/) that are view controllers: every class declared in a
// header whose bases lead, through classes of the platform or of the app, to UIViewController,
// whatever its name.
static bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The last name of a base ("public QMCommonViewController", "public ns::Base<T>"): "QMCommonViewController", "Base".
static std::string baseName(std::string item) {
    item = item.substr(0, item.find('<'));
    std::size_t end = item.size();
    while (end > 0 && !isNameChar(item[end - 1])) --end;
    std::size_t begin = end;
    while (begin > 0 && isNameChar(item[begin - 1])) --begin;
    return item.substr(begin, end - begin);
}

static std::set<std::string> viewControllerClassesOfTheApp() {
    const fs::path root = builtProgram(LARKWELL_SOURCE_ROOT);
    std::map<std::string, std::set<std::string>> bases;
    std::set<std::string> ofTheApp;
    for (const std::string folder : {"platform", "src"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
            // The header without its line comments.
            std::string text;
            std::istringstream lines(app_program::readAll(entry.path().string()));
            for (std::string line; std::getline(lines, line);) text += line.substr(0, line.find("//")) + '\n';
            for (const std::string keyword : {"class ", "struct "}) {
                for (std::size_t at = text.find(keyword); at != std::string::npos; at = text.find(keyword, at + 1)) {
                    if (at > 0 && isNameChar(text[at - 1])) continue;
                    std::size_t i = at + keyword.size();
                    const std::size_t nameStart = i;
                    while (i < text.size() && isNameChar(text[i])) ++i;
                    const std::string name = text.substr(nameStart, i - nameStart);
                    const std::size_t colon = text.find_first_of(":{;(", i);
                    if (name.empty() || colon == std::string::npos || text[colon] != ':' || text.compare(colon, 2, "::") == 0) continue;
                    const std::size_t brace = text.find_first_of("{;", colon);
                    if (brace == std::string::npos || text[brace] != '{') continue;
                    // The bases, split at the commas outside template arguments.
                    const std::string list = text.substr(colon + 1, brace - colon - 1);
                    int depth = 0;
                    std::string item;
                    for (char c : list + ",") {
                        if (c == '<') ++depth;
                        if (c == '>') --depth;
                        if (c == ',' && depth == 0) {
                            bases[name].insert(baseName(item));
                            item.clear();
                        } else {
                            item += c;
                        }
                    }
                    if (folder == "src") ofTheApp.insert(name);
                }
            }
        }
    }
    std::set<std::string> controllers = {"UIViewController"};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, of] : bases)
            for (const auto& b : of)
                if (!controllers.count(name) && controllers.count(b)) grew = controllers.insert(name).second || grew;
    }
    std::set<std::string> found;
    for (const auto& name : controllers)
        if (ofTheApp.count(name)) found.insert(name);
    return found;
}

TEST(LarkwellGalleryTest, EveryViewControllerClassOfTheAppIsInTheRegistry) {
    std::set<std::string> registered;
    for (const auto& screen : LarkwellGallery::registry()) registered.insert(screen.className);
    const auto classes = viewControllerClassesOfTheApp();
    // The screens the registry is known to hold, found among the sources whatever their names.
    for (const char* known : {"QMHomeMainViewController", "AccountManageViewController", "CallingViewController", "PelmoZoneViewController"})
        EXPECT_TRUE(classes.count(known)) << known << " not found among the app's view controllers";
    for (const auto& name : classes) EXPECT_TRUE(registered.count(name)) << name << " is neither drawn nor listed by the gallery";
}

TEST(LarkwellGalleryTest, EveryScreenOfTheRegistryIsDrawnOrListedWithItsReason) {
    // A demo server of its own for each width, in a process of its own with its own IM service,
    // so one width's screens and messages change nothing another draws; the widths are drawn at
    // the same time, each in its own process.
    TempDir dir("larkwell-gallery");
    const std::string gallery = (dir.path() / "gallery").string();
    std::vector<std::unique_ptr<app_program::DemoProcess>> servers;
    std::vector<std::pair<pid_t, std::string>> runs;
    for (int width : kWidths) {
        const std::string name = std::to_string(width);
        std::string error;
        servers.push_back(std::make_unique<app_program::DemoProcess>(builtProgram(DEMO_SERVER_PROGRAM), dir.path() / ("server-" + name), &error));
        ASSERT_TRUE(error.empty()) << error;
        const std::string output = (dir.path() / ("gallery-" + name + ".txt")).string();
        runs.emplace_back(app_program::start({builtProgram(LARKWELL_PROGRAM), "--gallery", gallery, "--phone", name},
                                             servers.back()->bundle(), output),
                          output);
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const int code = app_program::wait(runs[i].first);
        EXPECT_EQ(code, 0) << app_program::readAll(runs[i].second) << "\n(the app's log: " << gallery << "/" << kWidths[i]
                           << "/app.log)";
    }
    for (int width : kWidths) checkWidth(gallery, width);
}
