#include "platform/core/Clock.h"

#include <chrono>
#include <mutex>

namespace {

// The virtual clock is read from any thread (network and media threads stamp their events)
// while the main thread moves it, so the pair (start, elapsed) is read and written together.
struct ClockState {
    std::mutex mutex;
    bool isVirtual = false;
    Date virtualStart = 0;          // wall date at kVirtualStartUptime
    double virtualUptime = Clock::kVirtualStartUptime;
};

ClockState& state() {
    // Never destroyed: threads that outlive main() may still read the clock during exit.
    static ClockState* s = new ClockState();
    return *s;
}

Date systemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double systemUptime() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Date Clock::now() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.isVirtual) return s.virtualStart + (s.virtualUptime - kVirtualStartUptime);
    return systemNow();
}

double Clock::uptime() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.isVirtual) return s.virtualUptime;
    return systemUptime();
}

void Clock::useVirtual(Date start) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.isVirtual = true;
    s.virtualStart = start;
    s.virtualUptime = kVirtualStartUptime;
}

void Clock::useSystem() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.isVirtual = false;
}

bool Clock::isVirtual() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.isVirtual;
}

void Clock::moveVirtual(double seconds) {
    if (!(seconds > 0)) return;   // time never runs backwards (also rejects NaN)
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.isVirtual) s.virtualUptime += seconds;
}

void Clock::moveVirtualTo(double uptime) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.isVirtual && uptime > s.virtualUptime) s.virtualUptime = uptime;
}
