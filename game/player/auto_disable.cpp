/*
 * Deactivates the object it sits on; nothing here reactivates it.
 */
#include "game/player/auto_disable.h"

#include "engine/core/scene_object.h"

namespace game {

void AutoDisable::AutoDisableFun() {
    object().setActive(false);
}

}  // namespace game
