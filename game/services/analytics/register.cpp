/*
 * Makes the reporter available to scenes by name and, when the analytics SDK is present, adds the
 * player's sharing choice to the replay start values.
 */
#include "game/services/analytics/register.h"

#include "engine/core/engine.h"
#include "engine/replay/start_values.h"
#include "game/services/analytics/fire_base_handle.h"
#include "sdk/analytics/analytics.h"

namespace game {

void registerAnalyticsScripts(engine::Engine& engine) {
    engine.types().add<FireBaseHandle>("FireBaseHandle");
    // Whether the player shares analytics decides what reaches the outbox.
    if (auto* analytics = engine.findService<sdk::analytics::Analytics>()) {
        // The choice is stored as 1 or 0, and any nonzero number restores as allowed.
        engine::StartValues::of(engine).add(
            "analytics-sharing", [analytics] { return analytics->sharingAllowed() ? 1 : 0; },
            [analytics](int shared) { analytics->setSharingAllowed(shared != 0); });
    }
}

}  // namespace game
