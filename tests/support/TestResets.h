#pragma once
// Reset hooks run before every test of a program (whatever its fixture) and again when a
// PlatformTest, AppTest or ScreenTest ends: modules with process-wide state (vendor stand-ins,
// caches, single instances) register one, so each test starts from a clean state even when
// the whole program runs in one process.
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
