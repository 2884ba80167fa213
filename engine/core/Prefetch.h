#pragma once

#include <cstddef>
#include <cstdint>

namespace Engine {

// Asks the processor to start loading the cache lines spanned by [p, p + bytes) while the caller
// goes on with other work; it changes nothing and never faults, so p may be any address, even null.
// Passes over thousands of objects spread across the heap (a crowd's components, transforms and
// library records) fetch a few objects ahead with it, so their loads overlap instead of queueing:
// at 10,000 characters nearly every first touch of an object misses every cache level.
inline void Prefetch(const void* p, std::size_t bytes = 1) {
#if defined(__GNUC__) || defined(__clang__)
    // The line addresses are computed as integers: pointer arithmetic from null, or past the object,
    // would be undefined, and the hint needs neither.
    constexpr std::uintptr_t Line = 64;
    const auto first = reinterpret_cast<std::uintptr_t>(p) & ~(Line - 1);
    const auto last = reinterpret_cast<std::uintptr_t>(p) + (bytes ? bytes - 1 : 0);
    for (std::uintptr_t line = first; line <= last; line += Line)
        __builtin_prefetch(reinterpret_cast<const void*>(line)); // NOLINT(performance-no-int-to-ptr)
#else
    (void)p;
    (void)bytes;
#endif
}

} // namespace Engine
