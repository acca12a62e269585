#pragma once
// Weighted text limits of the group screens (nickname in a group, administrator title): ASCII
// letters and digits weigh 1, every other character 2.
#include <string>

namespace QMGroupWeightedText {
// The text's weight.
long weight(const std::string& text);
// The longest prefix within `maxWeight`. The measuring helper's prefix can end between the
// two halves of a surrogate pair; the cut then steps back before the pair, so no character
// is ever split.
std::string fittingPrefix(const std::string& text, long maxWeight);
}  // namespace QMGroupWeightedText
