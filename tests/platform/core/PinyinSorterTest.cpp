// The contact index's sorter: sort texts of Chinese, Latin and other names, and the groups in
// code order with "#" first.
#include "platform/core/PinyinSorter.h"

#include <gtest/gtest.h>

TEST(PinyinSorterTest, NamesGetTheirSortTexts) {
    const std::pair<const char*, const char*> cases[] = {
        {"张三", "ZS"},   {"  李四 ", "LS"},     {"tom smith", "Tom Smith"}, {"mARY", "Mary"}, {"3号楼", "#HL"},
        {"", "#"},        {"（王五）", "WW"},    {"...", "#"},             {"Ann李", "Ann李"},  {"@bob", "Bob"},
    };
    for (const auto& [name, text] : cases) EXPECT_EQ(PinyinSorter::sortText(name), text) << name;
}

TEST(PinyinSorterTest, GroupsComeInCodeOrderWithTheHashGroupFirst) {
    const std::vector<std::string> names = {"王五", "Amy", "张三", "123", "阿飞", "bob", "", "王八"};
    const auto groups = PinyinSorter::groups(names, [](const std::string& n) { return n; });
    std::vector<std::string> titles;
    for (const auto& g : groups) titles.push_back(g.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"#", "A", "B", "W", "Z"}));
    EXPECT_EQ(groups[0].items, (std::vector<std::string>{"", "123"}));
    EXPECT_EQ(groups[1].items, (std::vector<std::string>{"阿飞", "Amy"}));
    EXPECT_EQ(groups[3].items, (std::vector<std::string>{"王八", "王五"}));
}
