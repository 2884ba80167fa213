#pragma once

#include <cstddef>

namespace Engine::HugePages {

// The object arena's chunks are backed by 2 MiB pages where the system allows it. With 4 KiB pages
// the objects of 10,000 characters span tens of thousands of pages, far more than the processor's
// address-translation cache holds, so nearly every first touch of a character's objects in a pass
// also waits for a page-table walk; with 2 MiB pages a few hundred entries cover them all. A hint
// only: where huge pages are off or unknown the memory is ordinary and behaves the same.
constexpr std::size_t PageBytes = std::size_t{2} << 20;

// `bytes` (a multiple of PageBytes) aligned to PageBytes, asked to be backed by huge pages; null
// when the system has no memory left. Never given back: for pools that keep what they hold.
void* Reserve(std::size_t bytes);

} // namespace Engine::HugePages
