#pragma once
// The persisted integer keys ("currentMission", "NoAd", ...) live in the engine's store.
#include "engine/core/engine.h"
#include "engine/persist/int_store.h"

namespace game {

// A SceneError when the engine has no store.
inline engine::IntStore& prefs(engine::Engine& engine) {
    return engine.service<engine::IntStore>();
}

}  // namespace game
