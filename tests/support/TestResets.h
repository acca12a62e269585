#pragma once
// Reset hooks that AppTest runs before every test: modules with process-wide fakes (vendor
// stand-ins, caches, single instances) register one so each test starts from a clean state.
//
//   static const bool registered = TestResets::add("im", [] { IMFake::reset(); });
//
// A hook in a static library only runs when its object file is linked: register it from a
// file the test program uses (for example the fake's own source).
#include <functional>
#include <string>

namespace TestResets {
// Adds (or replaces, by name) a hook. Returns true so it can initialise a static.
bool add(const std::string& name, std::function<void()> hook);
void remove(const std::string& name);
// Runs every hook in the order they were added.
void runAll();
}  // namespace TestResets
