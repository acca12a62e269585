#pragma once
// A range of characters in UTF-16 units, as the platform counted them.

struct NSRange {
    unsigned long location = 0, length = 0;   // UTF-16 units
    bool operator==(const NSRange&) const = default;
};
inline constexpr unsigned long NSNotFound = static_cast<unsigned long>(-1) >> 1;
inline NSRange NSMakeRange(unsigned long loc, unsigned long len) { return {loc, len}; }
inline unsigned long NSMaxRange(NSRange range) { return range.location + range.length; }
