#pragma once
namespace engine {
class Engine;
}

namespace kits {
// CharacterController, MeleeHitBox and FollowCamera.
void registerCharacterKit(engine::Engine& engine);
}  // namespace kits
