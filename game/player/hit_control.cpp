/*
 * Reads `trigger` at each call, so a changed name applies from the next hit.
 */
#include "game/player/hit_control.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"

namespace game {

void HitControl::Hit() {
    object().get<engine::Animator>().setTrigger(trigger);
}

}  // namespace game
