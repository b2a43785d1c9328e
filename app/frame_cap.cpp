/*
 * Rounds each cap to one of two steps before taking the lower: anything up to 30 becomes 30, even
 * 0, and 45 becomes 60.
 */
#include "app/frame_cap.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "game/settings/player_settings.h"

namespace app {

int frameCap(int commandLineCap, const engine::Engine& engine) {
    int cap = commandLineCap <= 30 ? 30 : 60;
    if (const auto* settings = engine.findService<game::PlayerSettings>();
        settings && settings->info("frameCap")) {
        cap = std::min(cap, settings->value("frameCap") <= 30.0 ? 30 : 60);
    }
    return cap;
}

}  // namespace app
