// The tests' fake API server takes API names through the app's API dictionary: a name the
// dictionary has stands for its path, and one it lacks (a typo) fails the test that used it, so a
// check that such a request was never sent cannot pass by matching nothing.
#include "platform/core/Json.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using FakeApiNamesTest = ApiTest;

// The messages of the failures `use` reports, caught so that this test can look at them.
std::vector<std::string> failuresOf(const std::function<void()>& use) {
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        use();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < failures.size(); ++i) messages.push_back(failures.GetTestPartResult(i).message());
    return messages;
}

}  // namespace

TEST_F(FakeApiNamesTest, ANameTheDictionaryHasStandsForItsPathAndAMisspeltOneFailsTheTest) {
    EXPECT_EQ(api().pathFor("show_detail"), "/show/detail");
    EXPECT_TRUE(failuresOf([&] { api().onEnvelope("show_detail", 1, "ok", Json::object()); }).empty());
    EXPECT_TRUE(failuresOf([&] { EXPECT_EQ(api().count("show_detail"), 0u); }).empty());

    struct Case {
        const char* name;
        std::function<void()> use;
    };
    const Case cases[] = {
        {"count", [&] { (void)api().count("show_detial"); }},
        {"route", [&] { api().onEnvelope("show_detial", 1, "ok"); }},
        {"hold", [&] { api().hold("show_detial"); }},
        {"last", [&] { (void)api().last("show_detial"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto failures = failuresOf(c.use);
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_NE(failures[0].find("no API named \"show_detial\""), std::string::npos) << failures[0];
    }
    // Paths are taken as they stand.
    EXPECT_TRUE(failuresOf([&] { (void)api().count("/show/detial"); }).empty());
}
