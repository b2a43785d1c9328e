/*
 * Turns stick, camera and button state into body velocity, facing and attack timing once per
 * frame. Jump and Attack only queue a request, which onFrame consumes together with the touch
 * buttons. An attack opens a window in which the hit boxes' colliders are enabled and strike
 * accepts their reports; attacking_, attackTime_ and struck_ describe that window. Jump, damage
 * and recoil each run as an inner step inside the hooks found on the character's object.
 */
#include "kits/character/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "kits/character/follow_camera.h"
#include "kits/character/hook_chain.h"
#include "kits/touch/control_button.h"
#include "kits/touch/joystick.h"

namespace kits {

namespace {

constexpr float kDegrees = 57.29577951308232F;

// Brings an angle into -180 up to but not including 180, so a difference takes the short way
// round: 350 gives fmod(530, 360) = 170, then -10. fmod keeps the sign of its input, hence the
// correction for negative results.
float wrapDegrees(float d) {
    d = std::fmod(d + 180.0F, 360.0F);
    if (d < 0.0F) d += 360.0F;
    return d - 180.0F;
}

// Yaw 0 gives +Z and yaw 90 gives +X, matching the atan2(x, z) used wherever a direction is turned
// back into a yaw.
engine::Vec3 flatForward(float yawDegrees) {
    const float y = yawDegrees / kDegrees;
    return {std::sin(y), 0.0F, std::cos(y)};
}

}  // namespace

void CharacterController::reflect(engine::ClassBuilder<CharacterController>& b) {
    b.kind("character");
    b.field("speed", &CharacterController::speed);
    b.field("turnSpeed", &CharacterController::turnSpeed);
    b.field("jumpSpeed", &CharacterController::jumpSpeed);
    b.field("groundProbe", &CharacterController::groundProbe);
    b.field("joystick", &CharacterController::joystick);
    b.field("jumpButton", &CharacterController::jumpButton);
    b.field("hitButton", &CharacterController::hitButton);
    b.field("camera", &CharacterController::camera);
    b.field("hitBoxes", &CharacterController::hitBoxes);
    b.field("attackLength", &CharacterController::attackLength);
    b.field("attackTrigger", &CharacterController::attackTrigger);
    b.field("speedParam", &CharacterController::speedParam);
    b.field("hitImpulse", &CharacterController::hitImpulse);
    b.field("recoilTrigger", &CharacterController::recoilTrigger);
    b.readOnly("grounded", &CharacterController::grounded);
    b.readOnly("attacking", &CharacterController::attacking);
    b.readOnly("recoilHits", &CharacterController::recoilHits);
    b.op("Jump", &CharacterController::Jump);
    b.op("Attack", &CharacterController::Attack);
}

engine::RigidBody& CharacterController::body() const {
    return object().get<engine::RigidBody>();
}

void CharacterController::onStart() {
    // The controller turns the character itself; what it bumps into must not tip it over (a
    // tipped capsule slides into walls and through thin ones).
    body().setFreezeRotation(true);
    // Hit boxes start disarmed, so they stay disabled until startAttack arms them.
    armHitBoxes(false);
    grounded_ = probeGround();
}

// The attack timer runs only in onFrame, so an attack cut off here is ended at once instead of
// leaving its hit boxes enabled.
void CharacterController::onDisable() {
    if (attacking_) endAttack();
}

// Several calls before the next frame collapse into one jump, and the request is dropped if the
// character is not grounded then.
void CharacterController::Jump() {
    jumpQueued_ = true;
}

void CharacterController::Attack() {
    attackQueued_ = true;
}

// Without a camera object the character's own yaw is used, so forward means straight ahead. A
// camera without FollowCamera gives its facing flattened to the ground; looking straight up or
// down leaves no usable direction, and 0 is returned.
float CharacterController::cameraYaw() const {
    engine::SceneObject* cam = camera.get();
    if (!cam) return object().transform().eulerDegrees().y;
    if (const auto* follow = cam->find<FollowCamera>()) return follow->yaw();
    const engine::Vec3 f = cam->transform().forward();
    if (std::abs(f.x) + std::abs(f.z) < 1e-5F) return 0.0F;
    return std::atan2(f.x, f.z) * kDegrees;
}

engine::Vec2 CharacterController::moveInput() const {
    engine::SceneObject* stick = joystick.get();
    const Joystick* j = stick ? stick->find<Joystick>() : nullptr;
    if (!j) return engine::Vec2{0.0F};
    engine::Vec2 v = j->value();
    // Only overlong input is shortened, so a diagonal (1, 1) becomes about (0.71, 0.71) while a
    // half-pushed stick still walks slowly.
    if (glm::length(v) > 1.0F) v = glm::normalize(v);
    return v;
}

bool CharacterController::probeGround() const {
    auto* world = scene().system<engine::PhysicsWorld>();
    if (!world) return false;
    // From a little above the feet, so a foot sunk into the ground still finds it.
    constexpr float kLift = 0.2F;
    const engine::Vec3 from = object().transform().position() + engine::kUp * kLift;
    // With the default probe the ray is 0.2 + 0.15 = 0.35 long and so reaches 0.15 below the feet.
    // The character itself is passed along so that its own capsule does not count as ground.
    return world->rayCast(from, -engine::kUp, kLift + groundProbe, &object()).has_value();
}

void CharacterController::onFrame() {
    engine::RigidBody& rb = body();
    const float dt = clock().dt();
    grounded_ = probeGround();

    // Walk relative to the camera: forward on the stick is away from the camera.
    const engine::Vec2 in = moveInput();
    const float yaw = cameraYaw();
    const engine::Vec3 forward = flatForward(yaw);
    const engine::Vec3 right{forward.z, 0.0F, -forward.x};
    const engine::Vec3 move = (forward * in.y + right * in.x) * speed;
    // Only x and z are replaced below; the body's vertical speed is carried over so that falling
    // continues.
    engine::Vec3 velocity = rb.velocity();
    velocity.x = move.x;
    velocity.z = move.z;

    // The exchange clears the request even when the jump is refused, so a press in the air is not
    // saved for landing.
    const bool jumpPressed = std::exchange(jumpQueued_, false) || [&] {
        engine::SceneObject* o = jumpButton.get();
        const ControlButton* button = o ? o->find<ControlButton>() : nullptr;
        return button && button->pressed();
    }();
    if (jumpPressed && grounded_) {
        // The inner step writes to the local velocity, which reaches the body only after the hooks
        // return. A velocity that a hook sets on the body itself is therefore overwritten.
        runAroundHooks(
            object().findAll<CharacterHooks>(),
            [](CharacterHooks& h, const std::function<void()>& step) { h.aroundJump(step); },
            [&] {
                velocity.y = jumpSpeed;
                grounded_ = false;
            });
    }
    rb.setVelocity(velocity);
    rb.setAngularVelocity(engine::Vec3{0.0F});
    // Turning also keeps the capsule upright: only the yaw survives.
    faceTowards(glm::length(move) > 0.05F ? move : engine::Vec3{0.0F});

    if (auto* animator = object().find<engine::Animator>(); animator && !speedParam.empty())
        animator->setFloat(speedParam, std::min(1.0F, glm::length(in)));

    // Read and cleared during a running attack too, so a press in mid-swing does not queue a
    // second one.
    const bool attackPressed = std::exchange(attackQueued_, false) || [&] {
        engine::SceneObject* o = hitButton.get();
        const ControlButton* button = o ? o->find<ControlButton>() : nullptr;
        return button && button->pressed();
    }();
    if (attacking_) {
        attackTime_ += dt;
        if (attackTime_ >= attackLength) endAttack();
    } else if (attackPressed) {
        startAttack();
    }
}

// A zero direction keeps the current yaw but still rewrites the rotation, removing pitch and roll.
// At 720 degrees per second and a 0.02 s frame the step is 14.4: from yaw 350 towards 10 the
// difference wraps to +20 and is clamped to +14.4. turnSpeed must not be negative, as std::clamp
// needs ordered bounds.
void CharacterController::faceTowards(const engine::Vec3& direction) {
    engine::Transform& t = object().transform();
    float current = t.eulerDegrees().y;
    if (glm::length(direction) > 0.0F) {
        const float wanted = std::atan2(direction.x, direction.z) * kDegrees;
        const float step = turnSpeed * clock().dt();
        const float diff = wrapDegrees(wanted - current);
        current += std::clamp(diff, -step, step);
    }
    t.setRotation(engine::quatFromEulerDegrees(engine::Vec3{0.0F, current, 0.0F}));
}

// The flag is set and the struck list emptied before the boxes are armed, so a strike reported as
// soon as they are enabled already belongs to this attack.
void CharacterController::startAttack() {
    attacking_ = true;
    attackTime_ = 0.0F;
    struck_.clear();
    if (auto* animator = object().find<engine::Animator>(); animator && !attackTrigger.empty())
        animator->setTrigger(attackTrigger);
    armHitBoxes(true);
}

void CharacterController::endAttack() {
    attacking_ = false;
    armHitBoxes(false);
}

void CharacterController::armHitBoxes(bool armed) {
    for (const engine::ObjectRef& ref : hitBoxes) {
        engine::SceneObject* box = ref.get();
        if (!box) continue;
        for (engine::Collider* c : box->findAll<engine::Collider>()) c->setEnabled(armed);
    }
}

bool CharacterController::isOwnPart(const engine::SceneObject& o) const {
    for (const engine::SceneObject* p = &o; p; p = p->parent()) {
        if (p == &object()) return true;
    }
    return false;
}

void CharacterController::strike(engine::Collider& other, engine::SceneObject& hitBox,
                                 engine::SceneObject& weapon) {
    if (!attacking_ || other.trigger() || isOwnPart(other.object())) return;
    // Keyed by collider id, so an object with two colliders can be struck twice in one attack.
    if (!struck_.insert(other.id()).second) return;  // once per collider per attack

    // Handlers may destroy the struck object; keep what is needed as weak references.
    const engine::ObjectRef struckObject = &other.object();
    const MeleeStrike hit{other, hitBox, weapon, hitBox.transform().position()};
    const std::vector<CharacterHooks*> hooks = object().findAll<CharacterHooks>();

    engine::RigidBody* rb = other.attachedBody();
    // Decided before the hooks run, because they may destroy the body that rb points to.
    const bool solidStill = !rb || rb->kinematic();
    runAroundHooks(
        hooks,
        [&](CharacterHooks& h, const std::function<void()>& step) {
            h.aroundMeleeDamage(hit, step);
        },
        [&] {
            // Looked up again through the weak reference, since a hook may have removed the object
            // before calling this step.
            engine::SceneObject* o = struckObject.get();
            engine::RigidBody* body = o ? o->find<engine::RigidBody>() : nullptr;
            if (!body || !body->live() || body->kinematic()) return;
            // Half a unit of lift tilts the push upward: a forward of (0, 0, 1) becomes about (0,
            // 0.45, 0.89), which hitImpulse then scales.
            const engine::Vec3 away =
                glm::normalize(weapon.transform().forward() + engine::kUp * 0.5F);
            body->applyImpulse(away * hitImpulse);
        });

    // An object destroyed by the damage step gives no recoil, as hit still refers to its collider.
    if (!solidStill || !struckObject) return;
    runAroundHooks(
        hooks,
        [&](CharacterHooks& h, const std::function<void()>& step) { h.aroundRecoilHit(hit, step); },
        [&] {
            ++recoilHits_;
            if (auto* animator = object().find<engine::Animator>();
                animator && !recoilTrigger.empty())
                animator->setTrigger(recoilTrigger);
        });
    // Iterates over a copy, so a listener may add another without invalidating the loop; the new
    // one is first called on the next recoil.
    const auto listeners = recoilListeners_;
    for (const auto& listener : listeners) listener(hit);
}

}  // namespace kits
