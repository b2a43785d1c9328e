#pragma once
// The third-person character: walks relative to the follow camera's yaw at a speed that
// follows the stick's deflection, turns to face where it walks, jumps when standing on
// something (a ray below its feet), and swings a melee attack that plays the character's slap
// action (a trigger parameter of its animator) and arms its hit boxes for the attack's length.
//
// The character's object carries a capsule collider and a dynamic rigid body; the controller
// sets the body's velocity each frame and keeps it upright. Each collider the hit boxes strike
// is struck once per attack: its damage step pushes a dynamic body away, and a strike on
// something solid that does not move (static or kinematic) is also a recoil hit. The game's
// CharacterHooks on the same object wrap the jump, the damage and the recoil.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"
#include "kits/character/character_hooks.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

namespace kits {

class CharacterController : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<CharacterController>& b);

    float speed = 5.0F;         // metres per second at full deflection
    float turnSpeed = 720.0F;   // degrees per second
    float jumpSpeed = 5.5F;     // upward speed at take-off
    float groundProbe = 0.15F;  // how far below the feet still counts as standing
    engine::ObjectRef joystick;
    engine::ObjectRef jumpButton;
    engine::ObjectRef hitButton;
    engine::ObjectRef camera;  // carries the FollowCamera (or any camera: its facing is used)
    std::vector<engine::ObjectRef> hitBoxes;
    float attackLength = 0.6F;
    std::string attackTrigger = "attack";
    std::string speedParam = "speed";  // float parameter fed with the walking speed (0..1)
    float hitImpulse = 6.0F;
    std::string recoilTrigger;  // trigger parameter set on a recoil hit (none when empty)

    void onStart() override;
    void onFrame() override;
    void onDisable() override;

    // Operations (buttons, scripts, the runner).
    void Jump();
    void Attack();

    bool grounded() const { return grounded_; }
    bool attacking() const { return attacking_; }
    int recoilHits() const { return recoilHits_; }
    // The yaw (degrees) that "forward" on the stick walks towards.
    float cameraYaw() const;
    // The stick's value this frame (x right, y forward).
    engine::Vec2 moveInput() const;

    // A hit box struck `other`; called by MeleeHitBox.
    void strike(engine::Collider& other, engine::SceneObject& hitBox, engine::SceneObject& weapon);
    // Called after every recoil hit, after the hooks' aroundRecoilHit has returned.
    void addRecoilListener(std::function<void(const MeleeStrike&)> listener) {
        recoilListeners_.push_back(std::move(listener));
    }

  private:
    engine::RigidBody& body() const;
    bool probeGround() const;
    void startAttack();
    void endAttack();
    void armHitBoxes(bool armed);
    void faceTowards(const engine::Vec3& direction);
    bool isOwnPart(const engine::SceneObject& o) const;

    bool grounded_ = false;
    bool attacking_ = false;
    bool jumpQueued_ = false;
    bool attackQueued_ = false;
    float attackTime_ = 0.0F;
    int recoilHits_ = 0;
    std::set<std::uint64_t> struck_;  // collider ids struck by the current attack
    std::vector<std::function<void(const MeleeStrike&)>> recoilListeners_;
};

}  // namespace kits
