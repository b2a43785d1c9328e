/*
 * Picks the current and peak resident sizes out of the "name value" lines of Linux's
 * /proc/self/status.
 */
#include "app/process_memory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace app {

ProcessMemory processMemory() {
    ProcessMemory m;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // "VmRSS:     123456 kB"
        std::istringstream fields(line);
        std::string name;
        std::uint64_t kib = 0;
        // Skips lines whose second word is no number, such as "State: S (sleeping)".
        if (!(fields >> name >> kib)) continue;
        // 123456 kB becomes 126418944 bytes.
        if (name == "VmRSS:") m.residentBytes = kib * 1024;
        if (name == "VmHWM:") m.peakResidentBytes = kib * 1024;
    }
    return m;
}

}  // namespace app
