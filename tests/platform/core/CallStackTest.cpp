#include "platform/core/CallStack.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> __attribute__((noinline)) stackFromHere() { return callStackSymbols(); }

TEST(CallStack, ListsTheCallersFramesOneLineEach) {
    const auto lines = stackFromHere();
    ASSERT_GE(lines.size(), 2u);
    for (const auto& line : lines) EXPECT_FALSE(line.empty());
    // The outermost frames belong to the test program itself.
    bool program = false;
    for (const auto& line : lines) program = program || line.find("test_platform_core") != std::string::npos;
    EXPECT_TRUE(program);
}

}  // namespace
