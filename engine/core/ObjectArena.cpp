/*
 * Hands out object memory by advancing a cursor through large chunks, and recycles freed blocks
 * through one linked list per rounded size. Allocate tries the matching list first, then the
 * current chunk, then a new chunk. Free finds the list again from the byte count alone, because
 * blocks carry no header. Requests above the pooled limit, and all requests in address-sanitizer
 * builds, use the aligned heap instead.
 */
#include "engine/core/ObjectArena.h"

#include "engine/core/HugePages.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define CHESTGUARD_ARENA_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CHESTGUARD_ARENA_OFF 1
#endif
#endif

namespace Engine {

namespace {

// 4096 / 16 gives 256 classes; the list array has one more entry so that index 256 is valid, and
// index 0 stays unused.
constexpr std::size_t Classes = ObjectArena::LargestPooled / ObjectArena::Alignment;

// Lies inside the freed block itself, so the lists need no memory of their own; the smallest
// block, 16 bytes, has room for the pointer.
struct FreeSlot {
    FreeSlot* next;
};

struct State {
    char* cursor = nullptr; // the next free byte of the chunk being filled
    char* end = nullptr;
    std::array<FreeSlot*, Classes + 1> freed{}; // by size class (bytes / 16, rounded up)
    std::size_t reserved = 0;
    std::size_t live = 0;
};

State& Arena() {
    static State state; // trivially destructible: still usable while other statics go at exit
    return state;
}

// A zero-byte request still gets a place of its own.
[[maybe_unused]] std::size_t Rounded(std::size_t bytes) {
    const std::size_t atLeastOne = bytes == 0 ? 1 : bytes;
    // For 40 bytes: 40 + 15 = 55, and clearing the low four bits gives 48, which is class 3.
    return (atLeastOne + ObjectArena::Alignment - 1) & ~(ObjectArena::Alignment - 1);
}

void* FromHeap(std::size_t bytes) {
    return ::operator new (bytes, std::align_val_t{ObjectArena::Alignment});
}

void ToHeap(void* p) noexcept {
    ::operator delete (p, std::align_val_t{ObjectArena::Alignment});
}

} // namespace

void* ObjectArena::Allocate(std::size_t bytes) {
#ifdef CHESTGUARD_ARENA_OFF
    return FromHeap(bytes);
#else
    if (bytes > LargestPooled) return FromHeap(bytes);
    State& s = Arena();
    const std::size_t size = Rounded(bytes);
    s.live += size;
    if (FreeSlot*& head = s.freed[size / Alignment]; head) {
        FreeSlot* slot = head;
        head = slot->next;
        return slot;
    }
    // Before the first chunk both pointers are null, so the difference is 0 and a chunk is
    // reserved.
    if (static_cast<std::size_t>(s.end - s.cursor) < size) {
        // The rest of the old chunk stays unused: at most LargestPooled of every chunk.
        char* chunk = static_cast<char*>(HugePages::Reserve(ChunkBytes));
        if (!chunk) {
            // Takes back the count added above, since nothing is handed out.
            s.live -= size;
            throw std::bad_alloc();
        }
        s.cursor = chunk;
        s.end = s.cursor + ChunkBytes;
        s.reserved += ChunkBytes;
    }
    void* p = s.cursor;
    s.cursor += size;
    return p;
#endif
}

void ObjectArena::Free(void* p, std::size_t bytes) noexcept {
    if (!p) return;
#ifdef CHESTGUARD_ARENA_OFF
    (void)bytes;
    ToHeap(p);
#else
    if (bytes > LargestPooled) {
        ToHeap(p);
        return;
    }
    State& s = Arena();
    const std::size_t size = Rounded(bytes);
    s.live -= size;
    auto* slot = static_cast<FreeSlot*>(p);
    FreeSlot*& head = s.freed[size / Alignment];
    slot->next = head;
    head = slot;
#endif
}

#ifdef CHESTGUARD_ARENA_OFF
const bool ObjectArena::Pooled = false;
#else
const bool ObjectArena::Pooled = true;
#endif

std::size_t ObjectArena::ReservedBytes() {
    return Arena().reserved;
}

std::size_t ObjectArena::LiveBytes() {
    return Arena().live;
}

} // namespace Engine
