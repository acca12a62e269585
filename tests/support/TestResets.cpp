#include "tests/support/TestResets.h"

#include <gtest/gtest.h>

#include <mutex>
#include <utility>
#include <vector>

namespace TestResets {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::pair<std::string, std::function<void()>>> hooks;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

bool add(const std::string& name, std::function<void()> hook) {
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (auto& entry : r.hooks) {
        if (entry.first == name) {
            entry.second = std::move(hook);
            return true;
        }
    }
    r.hooks.emplace_back(name, std::move(hook));
    return true;
}

void remove(const std::string& name) {
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::erase_if(r.hooks, [&](const auto& entry) { return entry.first == name; });
}

void runAll() {
    std::vector<std::function<void()>> hooks;
    {
        auto& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        for (const auto& entry : r.hooks) hooks.push_back(entry.second);
    }
    // Outside the lock: a hook may register or remove others.
    for (auto& hook : hooks) {
        if (hook) hook();
    }
}

}  // namespace TestResets

namespace {

// Runs every hook before each test of the program, whatever its fixture, so a test that uses
// none (a plain TEST) still starts without what an earlier test left in a shared instance
// when the whole program runs in one process.
class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { TestResets::runAll(); }
};

const bool listening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
    return true;
}();

}  // namespace
