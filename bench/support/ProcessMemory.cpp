/*
 * Answers both memory queries from the kernel's status text for this process, opened and scanned
 * afresh on each call up to the wanted field.
 */
#include "support/ProcessMemory.h"

#include <cstdio>
#include <cstring>

namespace {

std::int64_t StatusField(const char* name) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    std::int64_t value = 0;
    const std::size_t length = std::strlen(name);
    // The colon test keeps a longer field name that merely starts with the given one from
    // matching.
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
            long long kib = 0;
            if (std::sscanf(line + length + 1, "%lld", &kib) == 1) value = kib;
            break;
        }
    std::fclose(f);
    return value;
}

} // namespace

std::int64_t ProcessMemory::ResidentKiB() {
    return StatusField("VmRSS");
}
std::int64_t ProcessMemory::PeakResidentKiB() {
    return StatusField("VmHWM");
}
