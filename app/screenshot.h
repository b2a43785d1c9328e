#pragma once
// Writes RGBA pixels (top row first) as a PNG file.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace app {

bool writePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgba);

}  // namespace app
