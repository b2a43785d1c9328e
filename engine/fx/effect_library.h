#pragma once
// Particle effects by name from assets/effects/<name>.json, read once and shared by every
// emitter that plays them.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/fx/effect.h"

namespace engine {

class ConsoleLog;

class EffectLibrary {
  public:
    EffectLibrary(std::filesystem::path assetsDir, ConsoleLog& log)
        : assetsDir_(std::move(assetsDir)), log_(log) {}

    // Null (after one warning or error line per name) when there is no valid effect by that name.
    std::shared_ptr<const EffectDefinition> get(std::string_view name);

  private:
    std::filesystem::path assetsDir_;
    ConsoleLog& log_;
    std::map<std::string, std::shared_ptr<const EffectDefinition>, std::less<>> cache_;
};

}  // namespace engine
