#pragma once

#include <cstddef>

namespace Engine {

// Where scene objects, components and the physics layer's per-collider records are allocated: one
// after another in creation order, in 2 MiB chunks, so that the objects of one character (its scene
// object, transform, components and physics records, created together) lie side by side, and one
// character's objects follow the previous one's. A pass over a crowd then walks memory mostly
// forwards, which the processor's prefetchers follow, instead of jumping over the heap. Measured on a
// level frame, least disturbed of 5 runs: at 10,000 characters the rest of the frame 3.35 -> 2.70 ms
// and physics 2.27 -> 1.86 ms; at 1,000, 0.35 -> 0.24 and 0.23 -> 0.19 ms.
//
// Each chunk is one huge page where the system allows it (see HugePages): at 10,000 characters the
// rest of the frame then took 1.9 against 2.2-2.5 ms in interleaved runs, at 1,000 no change.
//
// Freed space is kept for the next allocation of the same size (last freed, first reused: a new
// character's objects take the places of the last one that died, side by side again); chunks are
// never returned, so the arena holds the largest number of objects alive at once, as a pool does.
// Allocations larger than LargestPooled go to the heap. Sanitizer builds allocate everything from
// the heap, so that use after free stays detectable.
//
// One simulation thread: not safe to call from several threads at once.
class ObjectArena {
public:
    // `bytes` must be the same at Free as at Allocate (class-specific sized delete gives it).
    static void* Allocate(std::size_t bytes);
    static void Free(void* p, std::size_t bytes) noexcept;

    // Bytes held in chunks, and bytes handed out and not freed (for tests).
    static std::size_t ReservedBytes();
    static std::size_t LiveBytes();

    // False in sanitizer builds, where everything comes from the heap.
    static const bool Pooled;

    static constexpr std::size_t ChunkBytes = std::size_t{2} << 20;
    static constexpr std::size_t LargestPooled = 4096;
    static constexpr std::size_t Alignment = 16;
};

} // namespace Engine
