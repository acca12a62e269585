#pragma once
// The bytes the heap holds right now: how tests bound the memory an operation keeps. Under the
// address sanitizer its allocator counts them; otherwise glibc's allocator does (the chunks in
// use in every arena plus those mapped on their own).
#include <cstddef>
#include <optional>

#if defined(__SANITIZE_ADDRESS__)
#define LARKWELL_TEST_HEAP_BYTES_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LARKWELL_TEST_HEAP_BYTES_ASAN 1
#endif
#endif
#ifdef LARKWELL_TEST_HEAP_BYTES_ASAN
#include <sanitizer/allocator_interface.h>
#elif defined(__GLIBC__) || __has_include(<malloc.h>)
#include <malloc.h>
#endif

inline std::optional<std::size_t> heapBytesInUse() {
#ifdef LARKWELL_TEST_HEAP_BYTES_ASAN
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#else
    return std::nullopt;
#endif
}
