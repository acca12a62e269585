#pragma once
// The seconds one firing of a one-second clock stands for. The run loop skips the firings a
// busy main thread made a timer miss, while the talk the clock counts went on; a clock that
// added one second per firing would fall behind the call. Each firing adds at least one second,
// and as many as bring the count to the whole seconds since the start.
#include <algorithm>
#include <cmath>

class SecondsCounter {
public:
    // Counting starts at `uptime` with `counted` seconds already on the clock.
    void start(double uptime, long long counted = 0) {
        since_ = uptime - static_cast<double>(counted);
        counted_ = counted;
    }
    // The seconds a firing at `uptime` adds (a firing may come a little early or late).
    long long secondsAt(double uptime) {
        const auto due = static_cast<long long>(std::floor(uptime - since_ + 0.05));
        const long long step = std::max<long long>(1, due - counted_);
        counted_ += step;
        return step;
    }

private:
    double since_ = 0;
    long long counted_ = 0;
};
