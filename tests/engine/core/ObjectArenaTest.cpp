// Checks the object arena: aligned places, a freed place reused by the next allocation of its size
// (last freed first), sizes kept apart, large allocations left to the heap, and the accounting of
// live bytes. The arena is shared by the whole test program, so each case uses sizes of its own and
// compares before and after instead of absolute figures.
#include "engine/core/ObjectArena.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Engine::ObjectArena;

TEST(ObjectArena, PlacesAreAlignedForEverySize) {
    std::vector<std::pair<void*, std::size_t>> held;
    for (std::size_t bytes : {1u, 8u, 15u, 16u, 17u, 100u, 1000u, 4096u, 4097u, 100000u}) {
        void* p = ObjectArena::Allocate(bytes);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % ObjectArena::Alignment, 0u) << bytes;
        held.emplace_back(p, bytes);
    }
    for (auto [p, bytes] : held)
        ObjectArena::Free(p, bytes);
}

TEST(ObjectArena, AFreedPlaceGoesToTheNextAllocationOfItsSize) {
    if (!ObjectArena::Pooled) GTEST_SKIP() << "sanitizer build: every allocation comes from the heap";
    // Two sizes of one 16-byte class share places; another class does not.
    void* a = ObjectArena::Allocate(3000);
    void* b = ObjectArena::Allocate(3000);
    ObjectArena::Free(a, 3000);
    ObjectArena::Free(b, 3000);
    void* other = ObjectArena::Allocate(3100);
    EXPECT_NE(other, a);
    EXPECT_NE(other, b);
    void* first = ObjectArena::Allocate(2995); // rounds to 3008, as 3000 does
    void* second = ObjectArena::Allocate(3000);
    EXPECT_EQ(first, b); // last freed, first reused
    EXPECT_EQ(second, a);
    ObjectArena::Free(first, 2995);
    ObjectArena::Free(second, 3000);
    ObjectArena::Free(other, 3100);
}

TEST(ObjectArena, LiveBytesCountPooledAllocationsOnly) {
    const std::size_t before = ObjectArena::LiveBytes();
    void* small = ObjectArena::Allocate(40);
    void* large = ObjectArena::Allocate(ObjectArena::LargestPooled + 1);
    EXPECT_EQ(ObjectArena::LiveBytes() - before, ObjectArena::Pooled ? 48u : 0u);
    ObjectArena::Free(large, ObjectArena::LargestPooled + 1);
    ObjectArena::Free(small, 40);
    EXPECT_EQ(ObjectArena::LiveBytes(), before);
}

TEST(ObjectArena, ChunksAreKeptForReuseNotGrownByChurn) {
    if (!ObjectArena::Pooled) GTEST_SKIP() << "sanitizer build: every allocation comes from the heap";
    // Allocating and freeing a crowd's worth of objects over and over reserves memory once.
    auto churn = [] {
        std::vector<void*> held;
        held.reserve(2000);
        for (int i = 0; i < 2000; ++i)
            held.push_back(ObjectArena::Allocate(272));
        for (void* p : held)
            ObjectArena::Free(p, 272);
    };
    churn();
    const std::size_t reserved = ObjectArena::ReservedBytes();
    for (int round = 0; round < 10; ++round)
        churn();
    EXPECT_EQ(ObjectArena::ReservedBytes(), reserved);
}

} // namespace
