#pragma once
// Where the game adds its own steps to the character controller's handling. A script on the
// character's object that also derives from CharacterHooks is found by the controller; each
// hook wraps one of the controller's own steps and must call `kitStep` exactly once to let that
// step happen (before, after, or between its own steps).
#include <functional>

#include "engine/core/math.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace kits {

// One strike of a melee hit box on a collider.
struct MeleeStrike {
    engine::Collider& struck;
    engine::SceneObject& hitBox;  // the hit box that struck
    engine::SceneObject& weapon;  // the object wielding it (its forward is the swing direction)
    engine::Vec3 hitBoxPosition;  // world position of the hit box at the strike
};

class CharacterHooks {
  public:
    virtual ~CharacterHooks() = default;
    // The jump input was pressed and the character may jump.
    virtual void aroundJump(const std::function<void()>& kitStep) { kitStep(); }
    // Damage of a melee strike: runs once for every collider one attack's hit boxes strike.
    virtual void aroundMeleeDamage(const MeleeStrike& /*strike*/,
                                   const std::function<void()>& kitStep) {
        kitStep();
    }
    // A strike the controller counts as a recoil hit (the swing bounced off something solid). The
    // controller raises its recoil-hit event after this returns.
    virtual void aroundRecoilHit(const MeleeStrike& /*strike*/,
                                 const std::function<void()>& kitStep) {
        kitStep();
    }
};

}  // namespace kits
