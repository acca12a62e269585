#pragma once
// Replies held to the ones recorded beside the test program: `got` maps a name to a text, and
// each text must be the recorded one of its name, with no name missing or added. The variable
// `writeVariable` names a file the texts it got are written to, for a look at the whole of one
// or as the new record after a change that is meant to change them.
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "tests/support/BuiltProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

inline void expectRecordedReplies(const Json& got, const char* recordFile, const char* writeVariable) {
    std::ifstream in(builtProgram(recordFile));
    ASSERT_TRUE(in) << "no " << recordFile << " beside the test program";
    std::stringstream text;
    text << in.rdbuf();
    const Json expected = Json::parse(text.str(), nullptr, false);
    ASSERT_TRUE(expected.is_object());
    bool same = expected.size() == got.size();
    for (auto it = got.begin(); it != got.end(); ++it) {
        const std::string want = stringValue(jsonAt(expected, it.key()));
        EXPECT_EQ(stringValue(it.value()), want) << it.key();
        if (stringValue(it.value()) != want) same = false;
    }
    EXPECT_EQ(expected.size(), got.size());
    if (const char* out = std::getenv(writeVariable); out && *out) std::ofstream(out) << got.dump(1) << "\n";
    else if (!same) ADD_FAILURE() << writeVariable << "=<file> writes the replies it got";
}
