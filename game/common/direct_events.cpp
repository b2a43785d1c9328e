/*
 * Looks up the DirectEvents service on the engine and hands it one named event with a fixed
 * parameter.
 */
#include "game/common/direct_events.h"

#include "engine/core/engine.h"

namespace game {

void logDirectEvent(engine::Engine& engine, std::string_view name) {
    DirectEvents* events = engine.findService<DirectEvents>();
    if (!events) throw engine::SceneError("no analytics SDK for event " + std::string(name));
    events->logEvent(name, "value", "true");
}

}  // namespace game
