#pragma once
// A table of what request parameters structs write: each case's JSON is compared as text, so
// the order of the keys counts as much as their values and their JSON types.
#include "platform/core/Json.h"

#include <gtest/gtest.h>

#include <vector>

struct ParametersCase {
    const char* name;
    Json sent;       // a struct's json()
    Json expected;   // the keys in the order they go
};

inline void expectParametersAsWritten(const std::vector<ParametersCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.sent.dump(), c.expected.dump());
    }
}
