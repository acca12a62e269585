#pragma once
// Media time as the platform keeps it: a rational value over a timescale, with flags for
// invalid, indefinite and infinite times, and time ranges built from it.
#include <cstdint>

using CMTimeValue = std::int64_t;
using CMTimeScale = std::int32_t;
using CMTimeEpoch = std::int64_t;

enum CMTimeFlags : std::uint32_t {
    kCMTimeFlags_Valid = 1u << 0,
    kCMTimeFlags_HasBeenRounded = 1u << 1,
    kCMTimeFlags_PositiveInfinity = 1u << 2,
    kCMTimeFlags_NegativeInfinity = 1u << 3,
    kCMTimeFlags_Indefinite = 1u << 4,
};

struct CMTime {
    CMTimeValue value = 0;
    CMTimeScale timescale = 0;
    std::uint32_t flags = 0;
    CMTimeEpoch epoch = 0;
};

struct CMTimeRange {
    CMTime start;
    CMTime duration;
};

inline constexpr CMTime kCMTimeInvalid{0, 0, 0, 0};
inline constexpr CMTime kCMTimeZero{0, 1, kCMTimeFlags_Valid, 0};
inline constexpr CMTime kCMTimeIndefinite{0, 0, kCMTimeFlags_Valid | kCMTimeFlags_Indefinite, 0};
inline constexpr CMTime kCMTimePositiveInfinity{0, 0, kCMTimeFlags_Valid | kCMTimeFlags_PositiveInfinity, 0};
inline constexpr CMTime kCMTimeNegativeInfinity{0, 0, kCMTimeFlags_Valid | kCMTimeFlags_NegativeInfinity, 0};
inline constexpr CMTimeRange kCMTimeRangeZero{kCMTimeZero, kCMTimeZero};
inline constexpr CMTimeRange kCMTimeRangeInvalid{kCMTimeInvalid, kCMTimeInvalid};

inline bool CMTIME_IS_VALID(const CMTime& t) { return (t.flags & kCMTimeFlags_Valid) != 0; }
inline bool CMTIME_IS_INVALID(const CMTime& t) { return !CMTIME_IS_VALID(t); }
inline bool CMTIME_IS_INDEFINITE(const CMTime& t) {
    return CMTIME_IS_VALID(t) && (t.flags & kCMTimeFlags_Indefinite) != 0;
}
inline bool CMTIME_IS_POSITIVE_INFINITY(const CMTime& t) {
    return CMTIME_IS_VALID(t) && (t.flags & kCMTimeFlags_PositiveInfinity) != 0;
}
inline bool CMTIME_IS_NEGATIVE_INFINITY(const CMTime& t) {
    return CMTIME_IS_VALID(t) && (t.flags & kCMTimeFlags_NegativeInfinity) != 0;
}
inline bool CMTIME_IS_NUMERIC(const CMTime& t) {
    return CMTIME_IS_VALID(t) &&
           (t.flags & (kCMTimeFlags_Indefinite | kCMTimeFlags_PositiveInfinity | kCMTimeFlags_NegativeInfinity)) == 0;
}

CMTime CMTimeMake(CMTimeValue value, CMTimeScale timescale);
// Rounds seconds to the nearest value at the preferred timescale.
CMTime CMTimeMakeWithSeconds(double seconds, CMTimeScale preferredTimescale);
// Seconds as a double: NaN for invalid and indefinite times, +/-inf for infinities.
double CMTimeGetSeconds(const CMTime& t);
CMTime CMTimeConvertScale(const CMTime& t, CMTimeScale newTimescale);
CMTime CMTimeAdd(const CMTime& a, const CMTime& b);
CMTime CMTimeSubtract(const CMTime& a, const CMTime& b);
CMTime CMTimeMultiplyByFloat64(const CMTime& t, double multiplier);
// -1, 0 or 1. Invalid times compare equal to each other and less than any valid time.
int CMTimeCompare(const CMTime& a, const CMTime& b);
CMTime CMTimeMinimum(const CMTime& a, const CMTime& b);
CMTime CMTimeMaximum(const CMTime& a, const CMTime& b);
CMTime CMTimeAbsoluteValue(const CMTime& t);
inline bool operator==(const CMTime& a, const CMTime& b) { return CMTimeCompare(a, b) == 0; }

CMTimeRange CMTimeRangeMake(const CMTime& start, const CMTime& duration);
CMTimeRange CMTimeRangeFromTimeToTime(const CMTime& start, const CMTime& end);
CMTime CMTimeRangeGetEnd(const CMTimeRange& r);
bool CMTimeRangeContainsTime(const CMTimeRange& r, const CMTime& t);
bool CMTIMERANGE_IS_VALID(const CMTimeRange& r);
CMTimeRange CMTimeRangeGetIntersection(const CMTimeRange& a, const CMTimeRange& b);
