#pragma once

#include <cstdint>

// Counts the program's heap traffic. Linked only into the programs that count allocations: its .cpp
// replaces every global operator new and delete (plain, array, nothrow, aligned, sized) with malloc
// and free plus two relaxed atomic increments, so the counts cover the whole process (the game,
// the engine and the standard library alike). Live bytes use malloc_usable_size, so they include
// the allocator's rounding.
class CountingAllocator {
public:
    static std::uint64_t Allocations();
    static std::uint64_t Frees();
    static std::uint64_t AllocatedBytes();
    // Bytes allocated and not yet freed.
    static std::int64_t LiveBytes();
};
