#pragma once
// Reading a whole data file into memory. Only a regular file of a sane size is read: a folder
// where the file should be, a device such as /dev/zero or a file of gigabytes gives a reason
// instead of an exception, a hang or an exhausted memory. Nothing here throws.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Larger than any scene, cache or settings file the game writes or ships.
inline constexpr std::size_t kMaxDataFileBytes = std::size_t{256} << 20U;

// The file's bytes, or nothing with `why` saying what is wrong ("no such file", "a folder",
// "not a regular file", "larger than ...", "cannot be read").
std::optional<std::string> readFileText(const std::filesystem::path& file, std::string& why,
                                        std::size_t maxBytes = kMaxDataFileBytes);

}  // namespace engine
