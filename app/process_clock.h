#pragma once
// How long ago this process was started, as the system counts it (so the dynamic linker's work
// before main is included); to the system's clock tick, usually a hundredth of a second.
#include <optional>

namespace app {

// nullopt where the system does not say (no /proc).
std::optional<double> secondsSinceLaunch();

}  // namespace app
