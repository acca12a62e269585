#pragma once
// Case-insensitive search of a word in a title, the way the search screens find and mark a
// suggestion's match: positions count UTF-16 units, letters compare by simple case folding.
#include <optional>
#include <string_view>

namespace QMSearchText {
// The UTF-16 position of the first case-insensitive occurrence of `word` in `text`; nothing
// when it does not occur or `word` is empty.
std::optional<long long> caseInsensitiveLocation(std::string_view text, std::string_view word);
}  // namespace QMSearchText
