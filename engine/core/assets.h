#pragma once
// Finding data files by name inside the assets folder. Names come from scene files and scripts,
// so a name that could leave its folder (a separator, "..", an absolute path) is refused.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// True when `name` is a plain file name: no separator, no "..", not empty.
bool isPlainAssetName(std::string_view name);

// assetsDir/folder/name + extension when the name is plain and the file exists.
std::optional<std::filesystem::path> findAsset(const std::filesystem::path& assetsDir,
                                               std::string_view folder, std::string_view name,
                                               std::string_view extension);

}  // namespace engine
