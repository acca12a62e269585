#include "tests/support/TestResets.h"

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
