#pragma once
// Files names under the pinyin initial of their first character, as a contact list's index
// does: each name gets a sort text (white space trimmed at both ends and common punctuation
// removed; "#" when nothing is left; a name that begins with a Latin letter in capitalised
// form; otherwise the upper-case pinyin initial of each Chinese character and "#" for any
// other character, hanInitials). Objects are ordered by their sort texts in ascending code
// order, so the "#" group comes before "A", and grouped by the first character of that text.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace PinyinSorter {

std::string sortText(std::string_view name);

template <class T> struct Group {
    std::string title;    // "#", "A" ... "Z"
    std::vector<T> items;
};

// Groups in title order; items keep their original order within equal sort texts.
template <class T, class NameOf>
std::vector<Group<T>> groups(const std::vector<T>& items, NameOf nameOf) {
    std::vector<std::pair<std::string, T>> keyed;
    keyed.reserve(items.size());
    for (const auto& item : items) keyed.emplace_back(sortText(nameOf(item)), item);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Group<T>> out;
    for (auto& [text, item] : keyed) {
        const std::string title = text.substr(0, 1);
        if (out.empty() || out.back().title != title) out.push_back({title, {}});
        out.back().items.push_back(std::move(item));
    }
    return out;
}

}  // namespace PinyinSorter
