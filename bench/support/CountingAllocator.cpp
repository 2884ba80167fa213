/*
 * Replaces the global operator new and delete forms with versions over malloc and free that keep
 * four process-wide counters. The new forms end in Allocate or AllocateAligned, which retry
 * through the new-handler and tally a successful block in Counted; the delete forms end in
 * Release. The class's static methods only load the counters, so a caller measures a stretch of
 * code by reading before and after it.
 */
#include "support/CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

// Relaxed order is enough because no other data is published through these tallies. Their constant
// initialisation makes them usable by allocations from static constructors that run before main.
std::atomic<std::uint64_t> allocations{0};
std::atomic<std::uint64_t> frees{0};
std::atomic<std::uint64_t> allocatedBytes{0};
std::atomic<std::int64_t> liveBytes{0};

// Counts the usable size, not the requested one, because Release has only the pointer and must
// subtract the same number. If malloc turns 20 bytes into 24, then 24 is added here and 24 taken
// off later.
void* Counted(void* p) {
    if (p) {
        const std::size_t usable = malloc_usable_size(p);
        allocations.fetch_add(1, std::memory_order_relaxed);
        allocatedBytes.fetch_add(usable, std::memory_order_relaxed);
        liveBytes.fetch_add(static_cast<std::int64_t>(usable), std::memory_order_relaxed);
    }
    return p;
}

void* Allocate(std::size_t size) {
    for (;;) {
        // malloc(0) may return null, which would look like exhaustion, while operator new must
        // return a non-null pointer even for size zero; hence at least one byte.
        if (void* p = std::malloc(size ? size : 1)) return Counted(p);
        // Fetched again on each round, since a handler may free memory, install another handler or
        // remove itself. The loop ends with a block, with bad_alloc or with an exception from the
        // handler.
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    const auto align = static_cast<std::size_t>(alignment);
    for (;;) {
        // aligned_alloc wants a size that is a multiple of the alignment.
        const std::size_t rounded = (size + align - 1) / align * align;
        if (void* p = std::aligned_alloc(align, rounded ? rounded : align)) return Counted(p);
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

// Serves plain and aligned blocks alike, since free takes both. Null returns before the counters,
// so deleting null is not counted as a free.
void Release(void* p) noexcept {
    if (!p) return;
    frees.fetch_add(1, std::memory_order_relaxed);
    // The usable size has to be read before free, after which the block may no longer be
    // inspected.
    liveBytes.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}

} // namespace

std::uint64_t CountingAllocator::Allocations() {
    return allocations.load(std::memory_order_relaxed);
}
std::uint64_t CountingAllocator::Frees() {
    return frees.load(std::memory_order_relaxed);
}
std::uint64_t CountingAllocator::AllocatedBytes() {
    return allocatedBytes.load(std::memory_order_relaxed);
}
std::int64_t CountingAllocator::LiveBytes() {
    return liveBytes.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// Catches everything, including what a new-handler throws, because an exception leaving a noexcept
// function would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t a) {
    return AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return AllocateAligned(size, a);
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, a);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, a);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(p);
}
