/*
 * Chooses the per-user folder and only builds its path; nothing here creates or checks a
 * directory. userDataDirFromEnvironment gathers the inputs and userDataDir decides from its
 * arguments alone.
 */
#include "engine/persist/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr const char* kFolder = "barnbreak";

std::string homeFromPasswordDatabase() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no limit to report; the buffer then gets 16384 bytes.
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 with a null `found` when the user has no entry, so both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir) {
        return {};
    }
    return found->pw_dir;
}

}  // namespace

std::filesystem::path userDataDir(std::string_view xdgDataHome, std::string_view home) {
    const std::filesystem::path xdg(xdgDataHome);
    // With "data" and "/home/u", the relative first value is skipped and the result is
    // /home/u/.local/share/barnbreak.
    if (!xdgDataHome.empty() && xdg.is_absolute()) return xdg / kFolder;
    const std::filesystem::path homeDir(home);
    if (!home.empty() && homeDir.is_absolute()) return homeDir / ".local" / "share" / kFolder;
    return {};
}

std::filesystem::path userDataDirFromEnvironment() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string homeDir = home != nullptr ? home : "";
    if (homeDir.empty()) homeDir = homeFromPasswordDatabase();
    return userDataDir(xdg != nullptr ? xdg : "", homeDir);
}

}  // namespace engine
