/*
 * Turns an asset name into the path of an existing file, refusing names that are not plain before
 * a path is built from them.
 */
#include "engine/core/assets.h"

#include <string>

namespace engine {

bool isPlainAssetName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) {
        return false;
    }
    if (name.find("..") != std::string_view::npos) return false;
    return name.find('\0') == std::string_view::npos;
}

std::optional<std::filesystem::path> findAsset(const std::filesystem::path& assetsDir,
                                               std::string_view folder, std::string_view name,
                                               std::string_view extension) {
    if (!isPlainAssetName(name)) return std::nullopt;
    // A name may carry its extension already ("click.wav"); it names the same file.
    const bool hasExtension = name.size() > extension.size() && name.ends_with(extension);
    // With the extension ".wav", both "click" and "click.wav" give click.wav; a bare ".wav" is not
    // longer than the extension, so it becomes ".wav.wav".
    std::filesystem::path file =
        assetsDir / folder / (std::string(name) + (hasExtension ? "" : std::string(extension)));
    std::error_code ec;
    // With an error code passed in, a failed file query counts as not found instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

}  // namespace engine
