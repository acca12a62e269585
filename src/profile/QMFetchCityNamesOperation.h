#pragma once
// Loads the area list into the local city table, then sets "kUserDefaultsHadSaveCityNames".
// Least form: it marks the list as stored without loading it; completed by the profile
// feature that owns the city table.
#include "platform/core/Dispatch.h"

inline constexpr const char* kUserDefaultsHadSaveCityNames = "kUserDefaultsHadSaveCityNames";

class QMFetchCityNamesOperation : public NSOperation {
public:
    void main() override;
};
