// The screen gallery run as the program is run (`larkwell --gallery DIR --phone 375`) against a
// freshly seeded demo server: every screen of the registry is listed once in screens.txt, each
// one opened is drawn to DIR/375/<class>.png, none fails, and the ones not opened on their own
// say why, a tab's root is drawn on its own tab, alone on its stack, and no screen shows what a
// person would see amiss (faults.txt: a missing picture, a text key without its text, text cut
// short, a view beyond the screen) beyond the faults still open below. One width only, to keep
// the test's cost down (the program draws 320 the same way).
#include "platform/store/NSBundle.h"
#include "src/app/window/LarkwellGallery.h"
#include "tests/src/app/window/AppProgram.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/TempDir.h"
#include "tools/demo-server/DemoAppBundle.h"
#include "tools/demo-server/DemoServer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Faults the gallery still finds, by screen and the start of the finding; each one is mended
// at its cause and taken off this list, which fails when an entry is no longer found.
const std::vector<std::pair<std::string, std::string>> kStillOpen = {
    // A chat line ending in an emoticon: its bubble is measured a little narrower than the
    // label draws the line with the emoticon's picture.
    {"QMChatListViewController", "cut text: QMCopyLabel \"收到！今天的配音我已经完成啦"},
    {"QMGroupChatMainViewController", "cut text: QMCopyLabel \"收到！今天的配音我已经完成啦"},
};

}  // namespace

TEST(LarkwellGalleryTest, EveryScreenOfTheRegistryIsDrawnOrListedWithItsReason) {
    TempDir dir("larkwell-gallery");
    std::string error, bundle;
    auto server = app_program::startDemo(dir.path(), &bundle, &error);
    ASSERT_TRUE(server) << error;

    const std::string gallery = (dir.path() / "gallery").string();
    const std::string output = (dir.path() / "gallery.txt").string();
    const int code = app_program::run({builtProgram(LARKWELL_PROGRAM), "--gallery", gallery, "--phone", "375"}, bundle, output);
    ASSERT_EQ(code, 0) << app_program::readAll(output) << "\n(the app's log: " << gallery << "/375/app.log)";

    // screens.txt: one line per screen, "<class>\t<result>".
    std::map<std::string, std::string> results;
    std::istringstream lines(app_program::readAll(gallery + "/375/screens.txt"));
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
        const std::string picture = gallery + "/375/" + screen.className + ".png";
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

    // faults.txt: one line per fault, "<class or (launch)>\t<finding>".
    std::vector<bool> seen(kStillOpen.size(), false);
    std::istringstream faults(app_program::readAll(gallery + "/375/faults.txt"));
    for (std::string line; std::getline(faults, line);) {
        const auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string screen = line.substr(0, tab), finding = line.substr(tab + 1);
        bool open = false;
        for (std::size_t i = 0; i < kStillOpen.size(); ++i) {
            if (kStillOpen[i].first == screen && finding.rfind(kStillOpen[i].second, 0) == 0) {
                seen[i] = true;
                open = true;
            }
        }
        EXPECT_TRUE(open) << line;
    }
    for (std::size_t i = 0; i < kStillOpen.size(); ++i)
        EXPECT_TRUE(seen[i]) << "mended, take it off the list: " << kStillOpen[i].first << " " << kStillOpen[i].second;
}
