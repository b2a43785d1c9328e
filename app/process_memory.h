#pragma once
// How much memory this process holds, as the operating system counts it.
#include <cstdint>

namespace app {

struct ProcessMemory {
    std::uint64_t residentBytes = 0;      // now
    std::uint64_t peakResidentBytes = 0;  // the most so far
};

// Zeros where the system does not say (no /proc).
ProcessMemory processMemory();

}  // namespace app
