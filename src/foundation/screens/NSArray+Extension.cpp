#include "src/foundation/screens/NSArray+Extension.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace NSArray_Extension {

void logIndexOutOfRange(std::size_t index, std::size_t count) {
    Log::warn("objectAtIndex: index %@ beyond bounds [0 .. %@)", static_cast<unsigned long long>(index),
              static_cast<unsigned long long>(count));
}

Json mr_objectAtIndex(const Json& list, std::size_t index) {
    if (!list.is_array()) return Json();
    if (index >= list.size()) {
        logIndexOutOfRange(index, list.size());
        return Json();
    }
    return list[index];
}

Json mr_objectAtIndex(const Json& list, long index) { return mr_objectAtIndex(list, static_cast<std::size_t>(index)); }

}  // namespace NSArray_Extension
