#pragma once
// Forgiving element access by index. Lists filled from server replies are read by indices
// that come from outside data (a tapped row, a page offset, a stored position); an index
// past the end gives no element (and a console line) instead of undefined behaviour.
// Use these accessors wherever an index can come from outside the list itself.
#include "platform/core/JsonFwd.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace NSArray_Extension {

// Writes the console line for an index that is not below the count.
void logIndexOutOfRange(std::size_t index, std::size_t count);

// The element at `index`, or an empty pointer past the end.
template <class T>
std::shared_ptr<T> mr_objectAtIndex(const std::vector<std::shared_ptr<T>>& list, std::size_t index) {
    if (index >= list.size()) {
        logIndexOutOfRange(index, list.size());
        return nullptr;
    }
    return list[index];
}

// A signed index (a row or an offset that may be negative) is seen as unsigned, so a negative
// one is past the end of any list.
template <class T>
std::shared_ptr<T> mr_objectAtIndex(const std::vector<std::shared_ptr<T>>& list, long index) {
    return mr_objectAtIndex(list, static_cast<std::size_t>(index));
}

// A copy of a plain element, or nothing past the end.
template <class T>
std::optional<T> mr_valueAtIndex(const std::vector<T>& list, std::size_t index) {
    if (index >= list.size()) {
        logIndexOutOfRange(index, list.size());
        return std::nullopt;
    }
    return list[index];
}
template <class T>
std::optional<T> mr_valueAtIndex(const std::vector<T>& list, long index) {
    return mr_valueAtIndex(list, static_cast<std::size_t>(index));
}

// An element of a JSON list, or null past the end (and for anything that is not a list).
Json mr_objectAtIndex(const Json& list, std::size_t index);
Json mr_objectAtIndex(const Json& list, long index);

}  // namespace NSArray_Extension
