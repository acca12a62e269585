#pragma once
// The review switch the version check stores: YES shows what is hidden during store review
// (prices, amounts, the teachers tab's teacher pages). Absent counts as NO.
#include "platform/store/NSUserDefaults.h"

inline constexpr const char* kQMAppNotReviewStatusKey = "kQMAppNotReviewStatusKey";

inline bool QMAppNotReviewStatus() { return NSUserDefaults::standardUserDefaults()->boolForKey(kQMAppNotReviewStatusKey); }
