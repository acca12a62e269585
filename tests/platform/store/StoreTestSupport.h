#pragma once
// Helpers for the store tests: a fresh sandbox in a temporary folder, file helpers, and a way
// to run part of a test in a second process (a fresh copy of this program), which is how a
// restart or a crash is acted out.
#include "tests/support/TempDir.h"
#include "platform/core/Types.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/store/Sandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace storetest {

namespace fs = std::filesystem;

using ::TempDir;

inline void writeFile(const fs::path& p, std::string_view data) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(data.data(), static_cast<long>(data.size()));
}

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A sandbox of its own for one test; when `home` is given (a child process), that one.
class SandboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* childHome = std::getenv("LARKWELL_TEST_CHILD_HOME");
        if (!childHome) tmp_ = std::make_unique<TempDir>();
        home_ = childHome ? std::string(childHome) : tmp_->str();
        Sandbox::setHome(home_);
        NSBundle::setMainBundlePath({});
        NSUserDefaults::resetStandardUserDefaults();
    }
    void TearDown() override {
        NSUserDefaults::resetStandardUserDefaults();
        Sandbox::setHome({});
    }
    static bool isChild() { return std::getenv("LARKWELL_TEST_CHILD_HOME") != nullptr; }
    static std::string childRole() {
        const char* r = std::getenv("LARKWELL_TEST_CHILD_ROLE");
        return r ? r : "";
    }

    // Runs the current test again in a fresh process on the same sandbox, with `role` telling
    // it which side to play. Returns the child's exit status (0 when its checks passed).
    int runChild(const std::string& role) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("LARKWELL_TEST_CHILD_HOME", home_.c_str(), 1);
            setenv("LARKWELL_TEST_CHILD_ROLE", role.c_str(), 1);
            execl("/proc/self/exe", "store-test-child", filter.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    std::unique_ptr<TempDir> tmp_;   // only in the parent: a child uses the parent's sandbox
    std::string home_;
};

}  // namespace storetest
