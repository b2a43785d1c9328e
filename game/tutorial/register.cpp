/*
 * Adds the tutorial's script types to the engine's registry under their exact class names, so a
 * lookup by name must use the spelling "Totorial" too.
 */
#include "game/tutorial/register.h"

#include "engine/core/engine.h"
#include "game/tutorial/totorial_camera_interaction.h"
#include "game/tutorial/totorial_manager.h"
#include "game/tutorial/totorial_trigger_point.h"

namespace game {

void registerTutorialScripts(engine::Engine& engine) {
    auto& types = engine.types();
    types.add<TotorialManager>("TotorialManager");
    types.add<TotorialCameraInteraction>("TotorialCameraInteraction");
    types.add<TotorialTriggerPoint>("TotorialTriggerPoint");
}

}  // namespace game
