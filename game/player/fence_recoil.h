#pragma once
// What a melee recoil hit does to a fence piece: the piece drops its kinematic hold and is
// pushed away along the swing, around the character controller's own recoil handling.
#include <functional>

#include "kits/character/character_hooks.h"

namespace engine {
class Component;
}

namespace game {

// Force along the striking weapon's forward direction given to a struck fence piece.
inline constexpr float kFenceRecoilForce = 15.0F;

// Runs the controller's recoil step (`kitStep`) wrapped in the fence steps; errors are logged
// against `hooks` (the player's script) and never keep the controller's step from running.
void fenceRecoilHit(engine::Component& hooks, const kits::MeleeStrike& strike,
                    const std::function<void()>& kitStep);

}  // namespace game
