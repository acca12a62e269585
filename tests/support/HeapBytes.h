#pragma once
// The bytes the heap holds right now, as the address sanitizer counts them: how tests bound
// the memory an operation keeps. Nothing in a build without the sanitizer.
#include <cstddef>
#include <optional>

#if defined(__SANITIZE_ADDRESS__)
#define LARKWELL_TEST_HEAP_BYTES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LARKWELL_TEST_HEAP_BYTES 1
#endif
#endif
#ifdef LARKWELL_TEST_HEAP_BYTES
#include <sanitizer/allocator_interface.h>
#endif

inline std::optional<std::size_t> heapBytesInUse() {
#ifdef LARKWELL_TEST_HEAP_BYTES
    return __sanitizer_get_current_allocated_bytes();
#else
    return std::nullopt;
#endif
}
