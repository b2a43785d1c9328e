#pragma once
// Where per-user files live when no data directory is given: the XDG data folder.
#include <filesystem>
#include <string_view>

namespace engine {

// "$XDG_DATA_HOME/barnbreak" when that variable holds an absolute path (the XDG rules ignore a
// relative one), else "$HOME/.local/share/barnbreak". Empty when neither is usable.
std::filesystem::path userDataDir(std::string_view xdgDataHome, std::string_view home);

// The same, read from this process's environment (and the password database for a missing HOME).
std::filesystem::path userDataDirFromEnvironment();

}  // namespace engine
