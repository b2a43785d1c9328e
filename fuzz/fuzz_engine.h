#pragma once
// The engine the fuzz targets read into: every module and game script registered, headless,
// its data in a folder of its own, silent. Built once per process and reused for every input.
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/modules.h"
#include "fuzz/scratch_dir.h"
#include "game/register_game.h"

namespace fuzzing {

inline engine::Engine& gameEngine(const std::string& name) {
    static const ScratchDir data(name);
    static std::unique_ptr<engine::Engine> engine = [] {
        engine::EngineOptions options;
        options.dataDir = data.path();
        auto e = std::make_unique<engine::Engine>(options);
        engine::registerAllModules(*e);
        game::registerGame(*e);
        return e;
    }();
    return *engine;
}

}  // namespace fuzzing
