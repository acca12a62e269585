#include "src/foundation/screens/NSArray+Extension.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct Item : Object {
    explicit Item(int v) : value(v) {}
    int value;
};

TEST(SafeArrayAccess, IndicesPastTheEndGiveNothingAndALogLine) {
    std::vector<std::string> lines;
    Log::setSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    std::vector<std::shared_ptr<Item>> three = {std::make_shared<Item>(1), std::make_shared<Item>(2),
                                                std::make_shared<Item>(3)};
    ASSERT_TRUE(NSArray_Extension::mr_objectAtIndex(three, std::size_t{2}));
    EXPECT_EQ(NSArray_Extension::mr_objectAtIndex(three, std::size_t{2})->value, 3);
    EXPECT_TRUE(lines.empty());

    struct Case {
        std::size_t index;
    } bad[] = {{3}, {4}, {std::numeric_limits<std::size_t>::max()}};
    for (auto c : bad) EXPECT_FALSE(NSArray_Extension::mr_objectAtIndex(three, c.index)) << c.index;
    EXPECT_FALSE(NSArray_Extension::mr_objectAtIndex(three, -1L));   // a negative row is past the end
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("index 3"), std::string::npos);
    Log::setSink({});

    // The list itself is untouched.
    EXPECT_EQ(three.size(), 3u);
}

TEST(SafeArrayAccess, PlainValuesAndJsonLists) {
    std::vector<int> numbers = {10, 20};
    EXPECT_EQ(NSArray_Extension::mr_valueAtIndex(numbers, std::size_t{1}), 20);
    EXPECT_EQ(NSArray_Extension::mr_valueAtIndex(numbers, std::size_t{2}), std::nullopt);
    EXPECT_EQ(NSArray_Extension::mr_valueAtIndex(numbers, -5L), std::nullopt);
    std::vector<int> none;
    EXPECT_EQ(NSArray_Extension::mr_valueAtIndex(none, std::size_t{0}), std::nullopt);

    Json list = Json::parse(R"([{"id": 1}, "two"])");
    EXPECT_EQ(NSArray_Extension::mr_objectAtIndex(list, std::size_t{1}), "two");
    EXPECT_TRUE(NSArray_Extension::mr_objectAtIndex(list, std::size_t{2}).is_null());
    EXPECT_TRUE(NSArray_Extension::mr_objectAtIndex(list, -1L).is_null());
    EXPECT_TRUE(NSArray_Extension::mr_objectAtIndex(Json::parse(R"({"a": 1})"), std::size_t{0}).is_null());
}

}  // namespace
