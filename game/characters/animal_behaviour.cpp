/*
 * Sends the nav agent after the player each frame and turns arrival into an attack, while melee
 * hits drain health until death stops the frame logic. Two scripts share the Animator on child 0:
 * AnimalBehaviour writes the walking, attack and death parameters, and AnimalAnimationController
 * answers the clips' events on the model itself. They meet at OnHit, which UnderAttack raises and
 * Under_Attack lowers. onStart has to run first, since it fills the references used later and
 * hands the model its Player.
 */
#include "game/characters/animal_behaviour.h"

#include "engine/anim/animator.h"
#include "engine/core/dispatch.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/characters/agent_arrival.h"
#include "game/common/component_access.h"

namespace game {

namespace {
constexpr float kMeleeDamage = 10.0F;
// Shoves the animal sideways off the player when their bodies meet.
constexpr float kShoveForce = 2000.0F;
}  // namespace

void AnimalBehaviour::reflect(engine::ClassBuilder<AnimalBehaviour>& b) {
    b.field("Player", &AnimalBehaviour::Player);
    b.field("currentTarget", &AnimalBehaviour::currentTarget);
    b.field("bloodSplash", &AnimalBehaviour::bloodSplash);
    b.field("health", &AnimalBehaviour::health);
    b.field("isDie", &AnimalBehaviour::isDie);
    b.field("Gm", &AnimalBehaviour::Gm);
    b.field("rand", &AnimalBehaviour::rand);
    b.op("ApplyDamage", &AnimalBehaviour::ApplyDamage);
    b.op("UnderAttack", &AnimalBehaviour::UnderAttack);
    // The model on child 0 plays the walk, the attacks and the hits.
    b.needs().component("NavAgent").component("RigidBody");
    b.needs().child(0).component("AnimalAnimationController");
    b.needs()
        .child(0)
        .animator()
        .parameter("walking")
        .parameter("attackId")
        .parameter("die")
        .parameter("OnHit");
    b.needs().field("Player").component("CollisionDetecter");
}

// A missing Animator is stored as null at start and only raised here, on first use, with the
// object's path in the error.
engine::Animator& AnimalBehaviour::model() const {
    if (!anim_) throw engine::SceneError("no Animator on child 0 of " + object().path());
    return *anim_;
}

void AnimalBehaviour::onStart() {
    agent_ = object().find<engine::NavAgent>();
    currentTarget = require(Player, "Player").transform().position();
    anim_ = object().child(0).find<engine::Animator>();
    bloodSplash = scene().findByName("Blood");
    Gm = scene().findByName("GameManager");
    // The upper bound is exclusive, so this gives 0 or 1. Drawn once, the number stays the
    // animal's attack for as long as nothing else writes the field.
    rand = random().range(0, 2);
    object().child(0).get<AnimalAnimationController>().Player = Player;
}

void AnimalBehaviour::onFrame() {
    if (isDie) return;
    if (!agent_) throw engine::SceneError("no NavAgent on " + object().path());
    engine::SceneObject& player = require(Player, "Player");
    agent_->setDestination(player.transform().position());
    engine::Animator& a = model();
    if (agent_->pathPending()) {
        log().info("nai pocha");
        a.setBool("walking", true);
        // -1 lies outside the 0 and 1 that rand is drawn from, so it selects neither attack while
        // a path is being computed.
        a.setInt("attackId", -1);
        return;
    }
    // On the way the animation keeps its last parameters.
    if (!agentArrived(*agent_)) return;
    log().info("poch gaya ho");
    a.setInt("attackId", rand);
    const engine::Vec3 target = player.transform().position();
    // Taking the animal's own height for the target keeps the look direction level, so a player on
    // higher ground does not tip the body back.
    object().transform().lookAt({target.x, object().transform().position().y, target.z});
    a.setBool("walking", false);
}

// Health is compared after the subtraction and zero counts as dead: from 30 the hits leave 20, 10
// and 0, and the third one kills.
void AnimalBehaviour::ApplyDamage(engine::Vec3 position) {
    UnderAttack();
    const engine::SceneObject& blood = require(bloodSplash, "bloodSplash");
    // The copy takes its place from the hit and its rotation from the template. Child 0 is
    // switched on in the copy alone, so the scene's Blood object stays as it was.
    engine::SceneObject& splash = scene().copy(blood, position, blood.transform().rotation());
    splash.child(0).setActive(true);
    health -= kMeleeDamage;
    if (health <= 0.0F) {
        log().info("die");
        model().setBool("die", true);
        isDie = true;
    }
}

void AnimalBehaviour::UnderAttack() {
    model().setBool("OnHit", true);
}

void AnimalBehaviour::onContactStart(engine::Collider& other) {
    if (!other.object().hasTag("Player")) return;
    log().info("player");
    object().get<engine::RigidBody>().applyForce(kShoveForce * object().transform().right());
}

void AnimalBehaviour::onTriggerEnter(engine::Collider& other) {
    if (other.object().hasTag("Player")) log().info("player");
}

void AnimalAnimationController::reflect(engine::ClassBuilder<AnimalAnimationController>& b) {
    b.field("Player", &AnimalAnimationController::Player);
    b.op("Hits", &AnimalAnimationController::Hits);
    b.op("Under_Attack", &AnimalAnimationController::Under_Attack);
    b.op("Hit", &AnimalAnimationController::Hit);
    b.op("ExitUnderAttackState", &AnimalAnimationController::ExitUnderAttackState);
    // The attack clip deals the bite, the hit clip ends the hit.
    b.needs().animator().parameter("OnHit").event("Hits").event("Under_Attack");
}

void AnimalAnimationController::onStart() {
    anim_ = object().find<engine::Animator>();
}

void AnimalAnimationController::Hits() {
    log().info("hit");
    // The player's script is reached by name, so both strings must match what that script is
    // registered under.
    engine::callScript(require(Player, "Player"), "CollisionDetecter", "ApplyDemage");
}

void AnimalAnimationController::Under_Attack() {
    if (!anim_) throw engine::SceneError("no Animator on " + object().path());
    anim_->setBool("OnHit", false);
}

}  // namespace game
