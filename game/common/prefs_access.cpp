/*
 * Fetches the PrefsAccess service by type on each call, caching nothing.
 */
#include "game/common/prefs_access.h"

#include "engine/core/engine.h"

namespace game {

PrefsAccess& prefs(engine::Engine& engine) {
    return engine.service<PrefsAccess>();
}

}  // namespace game
