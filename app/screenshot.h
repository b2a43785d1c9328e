#pragma once
// Writes RGBA pixels (top row first) as an opaque PNG file: the alpha channel is left out.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace app {

bool writePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgba);

}  // namespace app
