#pragma once
// The on-disk cache of baked layers: one file per input hash, so a scene whose geometry and
// settings have not changed loads its mesh instead of baking it again.
#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/nav/nav_bake.h"

namespace engine {

class NavCache {
  public:
    explicit NavCache(std::filesystem::path dir) : dir_(std::move(dir)) {}

    std::filesystem::path fileFor(std::uint64_t hash) const;
    // Nothing when there is no file for `hash` or it is damaged or of another format.
    std::optional<NavTileLayers> read(std::uint64_t hash) const;
    // Written whole to a temporary file and then renamed, so a reader never sees half a file.
    bool write(std::uint64_t hash, const NavTileLayers& layers) const;

  private:
    std::filesystem::path dir_;
};

}  // namespace engine
