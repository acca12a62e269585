#pragma once
// How much work the run loop has done: a window host draws again only when work other than
// its own display-link frame ran since it last drew.
#include <cstdint>

namespace RunLoopActivity {
// Tasks, timers and display-link frames run so far, by any run loop of the process.
std::uint64_t executedCount();
}  // namespace RunLoopActivity
