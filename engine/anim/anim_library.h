#pragma once
// Loads animation controllers (assets/anim/NAME.json) and clips (assets/anim/clips/NAME.json)
// by plain name and keeps each one after its first load. A name that could leave the folder,
// a missing file or a malformed one logs one error line and yields nothing.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/clip.h"
#include "engine/anim/controller_asset.h"

namespace engine {

class ConsoleLog;

class AnimationLibrary {
  public:
    AnimationLibrary(std::filesystem::path assetsDir, ConsoleLog& log);

    std::shared_ptr<const ControllerAsset> controller(std::string_view name);
    std::shared_ptr<const AnimationClip> clip(std::string_view name);

  private:
    std::filesystem::path assetsDir_;
    ConsoleLog& log_;
    // Failed names are kept too (as null) so that a bad name logs once.
    std::map<std::string, std::shared_ptr<const ControllerAsset>, std::less<>> controllers_;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
};

}  // namespace engine
