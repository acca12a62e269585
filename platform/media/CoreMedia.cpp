#include "platform/media/CoreMedia.h"

#include <cmath>
#include <limits>
#include <numeric>

namespace {

// Largest common timescale that keeps both values exact, capped to a 32-bit scale.
CMTimeScale commonScale(CMTimeScale a, CMTimeScale b) {
    std::int64_t l = std::lcm<std::int64_t>(a, b);
    if (l > std::numeric_limits<CMTimeScale>::max()) return std::max(a, b);
    return static_cast<CMTimeScale>(l);
}

bool isInfinite(const CMTime& t) {
    return CMTIME_IS_POSITIVE_INFINITY(t) || CMTIME_IS_NEGATIVE_INFINITY(t);
}

}  // namespace

CMTime CMTimeMake(CMTimeValue value, CMTimeScale timescale) {
    if (timescale <= 0) return kCMTimeInvalid;
    return CMTime{value, timescale, kCMTimeFlags_Valid, 0};
}

CMTime CMTimeMakeWithSeconds(double seconds, CMTimeScale preferredTimescale) {
    if (std::isnan(seconds) || preferredTimescale <= 0) return kCMTimeInvalid;
    if (std::isinf(seconds)) return seconds > 0 ? kCMTimePositiveInfinity : kCMTimeNegativeInfinity;
    double v = std::llround(seconds * preferredTimescale);
    CMTime t = CMTimeMake(static_cast<CMTimeValue>(v), preferredTimescale);
    if (v != seconds * preferredTimescale) t.flags |= kCMTimeFlags_HasBeenRounded;
    return t;
}

double CMTimeGetSeconds(const CMTime& t) {
    if (!CMTIME_IS_VALID(t) || CMTIME_IS_INDEFINITE(t)) return std::numeric_limits<double>::quiet_NaN();
    if (CMTIME_IS_POSITIVE_INFINITY(t)) return std::numeric_limits<double>::infinity();
    if (CMTIME_IS_NEGATIVE_INFINITY(t)) return -std::numeric_limits<double>::infinity();
    return static_cast<double>(t.value) / t.timescale;
}

CMTime CMTimeConvertScale(const CMTime& t, CMTimeScale newTimescale) {
    if (!CMTIME_IS_NUMERIC(t) || newTimescale <= 0) return t;
    if (t.timescale == newTimescale) return t;
    // Round half away from zero, as the platform's default rounding does.
    long double v = static_cast<long double>(t.value) * newTimescale / t.timescale;
    CMTime r = CMTimeMake(static_cast<CMTimeValue>(std::llroundl(v)), newTimescale);
    if (static_cast<long double>(r.value) != v) r.flags |= kCMTimeFlags_HasBeenRounded;
    return r;
}

CMTime CMTimeAdd(const CMTime& a, const CMTime& b) {
    if (!CMTIME_IS_VALID(a) || !CMTIME_IS_VALID(b)) return kCMTimeInvalid;
    if (CMTIME_IS_INDEFINITE(a) || CMTIME_IS_INDEFINITE(b)) return kCMTimeIndefinite;
    if (isInfinite(a) || isInfinite(b)) {
        if (CMTIME_IS_POSITIVE_INFINITY(a) && CMTIME_IS_NEGATIVE_INFINITY(b)) return kCMTimeInvalid;
        if (CMTIME_IS_NEGATIVE_INFINITY(a) && CMTIME_IS_POSITIVE_INFINITY(b)) return kCMTimeInvalid;
        return isInfinite(a) ? a : b;
    }
    CMTimeScale s = commonScale(a.timescale, b.timescale);
    CMTime x = CMTimeConvertScale(a, s), y = CMTimeConvertScale(b, s);
    return CMTimeMake(x.value + y.value, s);
}

CMTime CMTimeSubtract(const CMTime& a, const CMTime& b) {
    if (!CMTIME_IS_VALID(b)) return kCMTimeInvalid;
    CMTime nb = b;
    if (CMTIME_IS_POSITIVE_INFINITY(b)) nb = kCMTimeNegativeInfinity;
    else if (CMTIME_IS_NEGATIVE_INFINITY(b)) nb = kCMTimePositiveInfinity;
    else nb.value = -b.value;
    return CMTimeAdd(a, nb);
}

CMTime CMTimeMultiplyByFloat64(const CMTime& t, double multiplier) {
    if (!CMTIME_IS_NUMERIC(t)) return t;
    return CMTimeMakeWithSeconds(CMTimeGetSeconds(t) * multiplier, t.timescale);
}

int CMTimeCompare(const CMTime& a, const CMTime& b) {
    bool va = CMTIME_IS_VALID(a), vb = CMTIME_IS_VALID(b);
    if (!va || !vb) return va == vb ? 0 : (va ? 1 : -1);
    auto rank = [](const CMTime& t) {
        if (CMTIME_IS_NEGATIVE_INFINITY(t)) return 0;
        if (CMTIME_IS_POSITIVE_INFINITY(t)) return 2;
        if (CMTIME_IS_INDEFINITE(t)) return 3;
        return 1;
    };
    int ra = rank(a), rb = rank(b);
    if (ra != rb || ra != 1) return ra < rb ? -1 : (ra > rb ? 1 : 0);
    // Cross-multiply in 128 bits so large values at different scales compare exactly.
    __int128 l = static_cast<__int128>(a.value) * b.timescale;
    __int128 r = static_cast<__int128>(b.value) * a.timescale;
    return l < r ? -1 : (l > r ? 1 : 0);
}

CMTime CMTimeMinimum(const CMTime& a, const CMTime& b) {
    if (!CMTIME_IS_VALID(a)) return b;
    if (!CMTIME_IS_VALID(b)) return a;
    return CMTimeCompare(a, b) <= 0 ? a : b;
}

CMTime CMTimeMaximum(const CMTime& a, const CMTime& b) {
    if (!CMTIME_IS_VALID(a)) return b;
    if (!CMTIME_IS_VALID(b)) return a;
    return CMTimeCompare(a, b) >= 0 ? a : b;
}

CMTime CMTimeAbsoluteValue(const CMTime& t) {
    if (CMTIME_IS_NEGATIVE_INFINITY(t)) return kCMTimePositiveInfinity;
    if (!CMTIME_IS_NUMERIC(t) || t.value >= 0) return t;
    CMTime r = t;
    r.value = -t.value;
    return r;
}

CMTimeRange CMTimeRangeMake(const CMTime& start, const CMTime& duration) {
    if (!CMTIME_IS_VALID(start) || !CMTIME_IS_VALID(duration)) return kCMTimeRangeInvalid;
    return CMTimeRange{start, duration};
}

CMTimeRange CMTimeRangeFromTimeToTime(const CMTime& start, const CMTime& end) {
    return CMTimeRangeMake(start, CMTimeSubtract(end, start));
}

CMTime CMTimeRangeGetEnd(const CMTimeRange& r) { return CMTimeAdd(r.start, r.duration); }

bool CMTIMERANGE_IS_VALID(const CMTimeRange& r) {
    return CMTIME_IS_VALID(r.start) && CMTIME_IS_VALID(r.duration) && r.duration.epoch == 0 &&
           (CMTIME_IS_NUMERIC(r.duration) ? r.duration.value >= 0 : true);
}

bool CMTimeRangeContainsTime(const CMTimeRange& r, const CMTime& t) {
    if (!CMTIMERANGE_IS_VALID(r) || !CMTIME_IS_VALID(t)) return false;
    return CMTimeCompare(t, r.start) >= 0 && CMTimeCompare(t, CMTimeRangeGetEnd(r)) < 0;
}

CMTimeRange CMTimeRangeGetIntersection(const CMTimeRange& a, const CMTimeRange& b) {
    if (!CMTIMERANGE_IS_VALID(a) || !CMTIMERANGE_IS_VALID(b)) return kCMTimeRangeInvalid;
    CMTime s = CMTimeMaximum(a.start, b.start);
    CMTime e = CMTimeMinimum(CMTimeRangeGetEnd(a), CMTimeRangeGetEnd(b));
    if (CMTimeCompare(e, s) <= 0) return CMTimeRange{s, kCMTimeZero};
    return CMTimeRangeFromTimeToTime(s, e);
}
