// The screen gallery run as the program is run (`larkwell --gallery DIR --phone 375`) against a
// freshly seeded demo server: every screen of the registry is listed once in screens.txt, each
// one opened is drawn to DIR/375/<class>.png, none fails, and the ones not opened on their own
// say why. One width only, to keep the test's cost down (the program draws 320 the same way).
#include "platform/store/NSBundle.h"
#include "src/app/window/LarkwellGallery.h"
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
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

int runGallery(const std::vector<std::string>& args, const std::string& resources, const std::string& outputFile) {
    pid_t pid = ::fork();
    if (pid == 0) {
        int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        ::setenv("LARKWELL_RESOURCES", resources.c_str(), 1);
        // The gallery's own process: leaks of the app's process-wide singletons are not this test's.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(LarkwellGalleryTest, EveryScreenOfTheRegistryIsDrawnOrListedWithItsReason) {
    TempDir dir("larkwell-gallery");
    std::string error;
    DemoServer::Options options;
    options.dataFolder = (dir.path() / "data").string();
    options.port = 0;
    auto server = DemoServer::start(options, &error);
    ASSERT_TRUE(server) << error;
    const std::string bundle = (dir.path() / "bundle").string();
    ASSERT_TRUE(demo_app_bundle::prepare(NSBundle::builtInResourcesPath(), bundle, server->baseURL(), &error)) << error;

    const std::string gallery = (dir.path() / "gallery").string();
    const std::string output = (dir.path() / "gallery.txt").string();
    const int code = runGallery({builtProgram(LARKWELL_PROGRAM), "--gallery", gallery, "--phone", "375"}, bundle, output);
    ASSERT_EQ(code, 0) << readText(output) << "\n(the app's log: " << gallery << "/375/app.log)";

    // screens.txt: one line per screen, "<class>\t<result>".
    std::map<std::string, std::string> results;
    std::istringstream lines(readText(gallery + "/375/screens.txt"));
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
        if (!screen.make) {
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
}
