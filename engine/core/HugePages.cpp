#include "engine/core/HugePages.h"

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace Engine::HugePages {

void* Reserve(std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Over-map by one page and trim both ends: mmap only promises 4 KiB alignment, and a huge page
    // needs its virtual range aligned to 2 MiB. The advice comes before the first touch, so the
    // pages are huge from their first fault (advice on touched pages waits for a background merge).
    const std::size_t mapped = bytes + PageBytes;
    void* raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + PageBytes - 1) & ~(PageBytes - 1);
    const std::uintptr_t end = aligned + bytes, mappedEnd = start + mapped;
    // NOLINTBEGIN(performance-no-int-to-ptr): page addresses computed as integers
    if (aligned > start) munmap(raw, aligned - start);
    if (mappedEnd > end) munmap(reinterpret_cast<void*>(end), mappedEnd - end);
    void* p = reinterpret_cast<void*>(aligned);
    // NOLINTEND(performance-no-int-to-ptr)
    madvise(p, bytes, MADV_HUGEPAGE); // a hint: failing it leaves ordinary pages
    return p;
#else
    return ::operator new (bytes, std::align_val_t{PageBytes}, std::nothrow);
#endif
}

} // namespace Engine::HugePages
