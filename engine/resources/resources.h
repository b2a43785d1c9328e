#pragma once
// Named assets from the assets folder: materials, animation clips and controllers, sprites and
// sounds, each kind in its own folder. Names come from scene files and scripts, so a name that
// could leave its folder ("..", a separator, an absolute path) is refused with a console error;
// a plain name with no such file simply finds nothing.
#include <filesystem>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/asset_kind.h"

namespace engine {

class ConsoleLog;

// "materials", "anim/clips", "anim", "sprites", "sounds", "video": where the libraries that
// load each kind look.
std::string_view assetFolder(AssetKind kind);

class Resources {
  public:
    Resources(ConsoleLog& log, std::filesystem::path assetsDir);

    // The file for `name` (materials, clips and controllers are .json, sprites .png, sounds .wav
    // or .ogg; videos are named with their extension); nullopt when refused or absent.
    std::optional<std::filesystem::path> find(AssetKind kind, std::string_view name) const;
    // The parsed data file of a material, clip or controller; a file that does not parse is an
    // error line and nullopt.
    std::optional<nlohmann::json> loadData(AssetKind kind, std::string_view name) const;
    std::optional<nlohmann::json> loadMaterial(std::string_view name) const {
        return loadData(AssetKind::Material, name);
    }

    const std::filesystem::path& assetsDir() const { return assetsDir_; }

  private:
    ConsoleLog& log_;
    std::filesystem::path assetsDir_;
};

}  // namespace engine
