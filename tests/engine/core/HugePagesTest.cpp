// Checks the huge-page reservation the object arena's chunks come from: whatever address the system
// maps, the block is aligned to a huge page and the whole of it is usable (the trimming of the
// over-mapped ends keeps neither too little nor a misaligned start).
#include "engine/core/HugePages.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Engine::HugePages::PageBytes;
using Engine::HugePages::Reserve;

TEST(HugePages, ReservedBlocksAreAlignedAndWholeAndApart) {
    // Blocks are never given back, so a few small ones keep the test program's footprint low.
    std::vector<std::pair<char*, std::size_t>> blocks; // start, bytes
    for (std::size_t pages : {1u, 1u, 2u}) {
        auto* p = static_cast<char*>(Reserve(pages * PageBytes));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % PageBytes, 0u);
        // Every page of the block can be written and read back, the first and last byte included.
        for (std::size_t at = 0; at < pages * PageBytes; at += 4096)
            p[at] = static_cast<char>(at / 4096);
        p[pages * PageBytes - 1] = 'e';
        for (std::size_t at = 0; at < pages * PageBytes; at += 4096)
            EXPECT_EQ(p[at], static_cast<char>(at / 4096));
        EXPECT_EQ(p[pages * PageBytes - 1], 'e');
        for (auto [other, bytes] : blocks)
            EXPECT_TRUE(p + pages * PageBytes <= other || other + bytes <= p) << "blocks overlap";
        blocks.emplace_back(p, pages * PageBytes);
    }
}

} // namespace
