#pragma once

#include <cstdint>

// The process's resident memory as the kernel reports it (/proc/self/status), in KiB; 0 when the
// file cannot be read.
class ProcessMemory {
public:
    // VmRSS: resident now.
    static std::int64_t ResidentKiB();
    // VmHWM: the peak resident size since the process started.
    static std::int64_t PeakResidentKiB();
};
