/*
 * Runs a dog as a small state machine: onFrame steers by dogCurrentBehaviour, patrolling in walk
 * and pursuing in chase, and does nothing in the other states. TakeDemage throws the dog, parks it
 * in hurt and schedules WaitHandel, which ends in die or recover. Meanwhile waiterLocker turns
 * further slaps away and isHit lets onContactStart set the dog upright on landing. recover
 * releases both flags, while die leaves waiterLocker set, so a dead dog takes no more slaps. The
 * game manager is told by name of the kill and of the hit button's state.
 */
#include "game/characters/dog_ai.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/dispatch.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "game/characters/agent_arrival.h"
#include "game/characters/knock_down.h"
#include "game/common/component_access.h"
#include "game/common/script_fields.h"

namespace game {

namespace {
constexpr float kWalkSpeed = 1.5F;
constexpr float kChaseSpeed = 3.5F;
// How long a knocked-down dog lies before it gets up or dies.
constexpr float kOutcomeDelay = 2.0F;
}  // namespace

void DogAI::reflect(engine::ClassBuilder<DogAI>& b) {
    b.field("health", &DogAI::health);
    b.field("Gm", &DogAI::Gm);
    b.field("Player", &DogAI::Player);
    b.field("waiterLocker", &DogAI::waiterLocker);
    b.field("healthReduceFactor", &DogAI::healthReduceFactor);
    b.field("isDie", &DogAI::isDie);
    b.field("isHit", &DogAI::isHit);
    b.field("wayPoints", &DogAI::wayPoints);
    b.field("currentWayPoint", &DogAI::currentWayPoint);
    b.property("dogCurrentBehaviour", &DogAI::behaviourValue, &DogAI::setBehaviourValue);
    b.op("EnterChasingStage", &DogAI::EnterChasingStage);
    b.op("TakeDemage", &DogAI::TakeDemage);
    b.op("WaitHandel", &DogAI::WaitHandel);
    b.op("EnableHowling", &DogAI::EnableHowling);
    b.op("DisbleHowling", &DogAI::DisbleHowling);
    b.op("IdleState", &DogAI::IdleState);
    b.op("PetrollingStage", &DogAI::PetrollingStage);
    b.op("ChasigState", &DogAI::ChasigState);
    b.op("AttackingState", &DogAI::AttackingState);
    // The knock-down throws the body, the hand hits the mesh collider, the howling is its own
    // sound.
    b.needs().component("NavAgent").component("RigidBody").component("MeshCollider");
    b.needs().component("AudioSource");
    b.needs()
        .animator()
        .parameter("walk")
        .parameter("run")
        .parameter("attack")
        .parameter("die")
        .parameter("hurt");
    b.needs().field("wayPoints").entries(1);
    b.needs().tagged("Player").exists();
}

// Accepts 0 to 4, the values of the first and last enumerators; 5 throws and leaves the state
// unchanged. An enumerator added after walk needs the upper bound moved with it.
void DogAI::setBehaviourValue(int value) {
    if (value < static_cast<int>(DogBehavour::idle) || value > static_cast<int>(DogBehavour::walk))
        throw engine::SceneError("no dog behaviour " + std::to_string(value));
    dogCurrentBehaviour = static_cast<DogBehavour>(value);
}

engine::NavAgent& DogAI::agent() const {
    return object().get<engine::NavAgent>();
}

engine::Animator& DogAI::animator() const {
    return object().get<engine::Animator>();
}

engine::RigidBody& DogAI::body() const {
    return object().get<engine::RigidBody>();
}

void DogAI::onStart() {
    // Both results are dropped: the calls make a dog that lacks either part fail at start rather
    // than later in play.
    agent();
    animator();
    Player = scene().findByTag("Player");
    dogCurrentBehaviour = DogBehavour::walk;
    animator().setBool("walk", true);
    Gm = scene().findByName("GameManager");
    agent().setSpeed(kWalkSpeed);
}

void DogAI::onFrame() {
    if (dogCurrentBehaviour == DogBehavour::walk) {
        PetrollingStage();
    } else if (dogCurrentBehaviour == DogBehavour::chase) {
        ChasigState();
    }
}

void DogAI::PetrollingStage() {
    engine::NavAgent& a = agent();
    // The state is checked again because this is also registered as an op and can be called from
    // outside onFrame.
    if (!a.enabled() || dogCurrentBehaviour != DogBehavour::walk) return;
    const engine::Vec3 target =
        at(wayPoints, static_cast<std::size_t>(currentWayPoint), "wayPoints")
            .transform()
            .position();
    a.setDestination(target);
    if (a.pathPending()) {
        a.setDestination(target);
        animator().setBool("walk", true);
        return;
    }
    if (!agentArrived(a)) return;
    // With three way points the index runs 0, 1, 2 and back to 0; the new target is taken up on
    // the next frame.
    ++currentWayPoint;
    if (currentWayPoint >= static_cast<int>(wayPoints.size())) currentWayPoint = 0;
}

void DogAI::ChasigState() {
    engine::NavAgent& a = agent();
    if (!a.enabled()) return;
    const engine::Vec3 target = required(Player, "Player").transform().position();
    a.setDestination(target);
    if (a.pathPending()) return;
    if (a.remainingDistance() > a.stoppingDistance()) {
        a.setDestination(target);
        animator().setBool("run", true);
        animator().setBool("attack", false);
        reportHitButton(false);
        return;
    }
    const engine::Vec3 v = a.velocity();
    // Inside the stopping distance the dog may still be moving, and the attack waits until it
    // stands. With a stopping distance of 2, a remaining 5 keeps it running, 1.5 with speed left
    // returns here, and 1.5 at rest attacks.
    if (a.hasPath() && glm::dot(v, v) != 0.0F) return;
    AttackingState();
}

// The state stays chase, so this runs again each frame within reach, and a player who steps away
// brings ChasigState back to running.
void DogAI::AttackingState() {
    animator().setBool("attack", true);
    animator().setBool("run", false);
    // Face the player while staying upright.
    engine::Transform& t = object().transform();
    engine::Vec3 look = required(Player, "Player").transform().position();
    look.y = t.position().y;
    // A player straight above or below becomes the dog's own position once the height is levelled,
    // which would leave lookAt no direction to turn to.
    if (glm::distance(look, t.position()) > 1e-4F) t.lookAt(look);
    reportHitButton(true);
    setHowling(true);
}

void DogAI::EnterChasingStage() {
    if (isDie) return;
    dogCurrentBehaviour = DogBehavour::chase;
    animator().setBool("run", true);
    animator().setBool("attack", false);
    agent().setSpeed(kChaseSpeed);
    setHowling(true);
}

void DogAI::TakeDemage() {
    if (waiterLocker) return;
    log().info("hit register");
    waiterLocker = true;
    knockDown(object());
    dogCurrentBehaviour = DogBehavour::hurt;
    isHit = true;
    health -= healthReduceFactor;
    // Health is already reduced but is judged only when this call arrives. The method is given as
    // a string, so renaming it means changing this line and reflect together.
    callLater("WaitHandel", kOutcomeDelay);
}

void DogAI::onContactStart(engine::Collider& other) {
    // isHit goes up with a slap. Without this test an ordinary ground contact on patrol would put
    // the body under physics and wipe the dog's heading.
    if (!isHit || !other.object().hasTag("ground")) return;
    engine::RigidBody& b = body();
    b.setKinematic(false);
    // Standing up ends the throw: what is left of it would slide the dog off under its agent.
    b.setVelocity(engine::Vec3{0.0F});
    b.setAngularVelocity(engine::Vec3{0.0F});
    animator().setEnabled(true);
    agent().setEnabled(true);
    object().transform().setRotation(engine::Quat{1.0F, 0.0F, 0.0F, 0.0F});
    log().info("ground");
    animator().setBool("hurt", false);
}

void DogAI::WaitHandel() {
    // A dead dog has had its outcome: reporting it again would count one kill twice.
    if (isDie) return;
    if (health <= 0) {
        die();
    } else {
        recover();
    }
}

void DogAI::die() {
    setMeshColliderEnabled(object(), false);
    animator().setEnabled(true);
    animator().setBool("die", true);
    // Set before the report to the game manager, so if the report throws, a later WaitHandel does
    // not run the death again.
    isDie = true;
    agent().setEnabled(false);
    setHowling(false);
    body().setKinematic(true);
    engine::callScript(required(Gm, "Gm"), "GameManager", "DogKillCounter");
    animator().setBool("die", true);
    engine::Transform& t = object().transform();
    t.setRotation(engine::Quat{1.0F, 0.0F, 0.0F, 0.0F});
    const engine::Vec3 p = t.position();
    t.setPosition({p.x, 0.0F, p.z});
}

void DogAI::recover() {
    waiterLocker = false;
    agent().setEnabled(true);
    // Back under its agent, the body follows the dog again as it did before the hit; left under
    // physics it would keep the throw's speed and fight the agent for the dog's position.
    body().setKinematic(true);
    dogCurrentBehaviour = DogBehavour::chase;
    setMeshColliderEnabled(object(), true);
    // Ground contacts go back to being ignored, now that the throw is over.
    isHit = false;
}

void DogAI::EnableHowling() {
    setHowling(true);
}

void DogAI::DisbleHowling() {
    setHowling(false);
}

void DogAI::IdleState() {
    animator().setBool("run", true);
    agent().setEnabled(false);
}

void DogAI::setHowling(bool on) {
    setAudioEnabled(object(), on);
}

void DogAI::reportHitButton(bool pulse) {
    engine::callScript(required(Gm, "Gm"), "GameManager", "HightHitBtn", engine::Value(pulse));
}

}  // namespace game
