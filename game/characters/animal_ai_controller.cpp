/*
 * Runs an animal by kind: a pet cycles through timed idle, eat and patrol sequences, an attacking
 * one chases the player, and a non-walking one just picks animations. Each frame the state handler
 * runs first, then the walk step. `stateOfAnimal` names what comes next and `corountineChecker`
 * marks a sequence as under way, so the handler starts another only once it is clear. A patrol
 * sequence picks the target and switches the nav agent on; the walk step steers there and ends the
 * patrol on arrival. A touch from a herd mate cuts into this and starts a patrol at once.
 */
#include "game/characters/animal_ai_controller.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "game/characters/agent_arrival.h"
#include "game/common/component_access.h"

namespace game {

namespace {
// Idle and eat last their full time unless stopped. The patrol time is an upper limit, since
// arriving sooner ends the patrol.
constexpr float kIdleSeconds = 5.0F;
constexpr float kEatSeconds = 10.0F;
constexpr float kPatrolSeconds = 15.0F;
// A drawn patrol point nearer than this is swapped for its neighbour.
constexpr float kNearPatrolPoint = 10.0F;
}  // namespace

void AnimalAIController::reflect(engine::ClassBuilder<AnimalAIController>& b) {
    b.field("PertollingPoints", &AnimalAIController::PertollingPoints);
    b.property("stateOfAnimal", &AnimalAIController::stateValue,
               &AnimalAIController::setStateValue);
    b.property("typeOfAnimal", &AnimalAIController::kindValue, &AnimalAIController::setKindValue);
    b.property("animalName", &AnimalAIController::speciesValue,
               &AnimalAIController::setSpeciesValue);
    b.field("corountineChecker", &AnimalAIController::corountineChecker);
    b.field("isPetrolling", &AnimalAIController::isPetrolling);
    b.field("currentTarget", &AnimalAIController::currentTarget);
    b.field("Player", &AnimalAIController::Player);
    b.field("health", &AnimalAIController::health);
    b.field("isDie", &AnimalAIController::isDie);
    b.field("Gm", &AnimalAIController::Gm);
    b.op("AnimalStateHandle", &AnimalAIController::AnimalStateHandle);
    b.op("AttackState", &AnimalAIController::AttackState);
    b.op("TakeDemage", &AnimalAIController::TakeDemage);
    b.op("AttackStateEnter", &AnimalAIController::AttackStateEnter);
    b.op("HurtAnimationCheckFalse", &AnimalAIController::HurtAnimationCheckFalse);
    b.op("EnableHowling", &AnimalAIController::EnableHowling);
    b.op("DisbleHowling", &AnimalAIController::DisbleHowling);
    b.op("Hurt", &AnimalAIController::Hurt);
    b.op("GiveDemage", &AnimalAIController::GiveDemage);
    // A slap knocks the body down off its solid box; the sounds are the animal's own.
    b.needs().component("NavAgent").component("RigidBody").component("BoxCollider");
    b.needs().component("AudioSource");
    b.needs()
        .animator()
        .parameter("walk")
        .parameter("idle")
        .parameter("eat")
        .parameter("run")
        .parameter("attack")
        .parameter("hurt")
        .parameter("die");
    b.needs().tagged("Player").exists();
}

// The return after the switch answers a value that matches no case, which a C++ enum can hold.
std::string_view AnimalAIController::speciesName(AnimalName name) {
    switch (name) {
        case AnimalName::cow:
            return "cow";
        case AnimalName::goat:
            return "goat";
        case AnimalName::dog:
            return "dog";
        case AnimalName::chicken:
            return "chicken";
    }
    return "animal";
}

// Contacts can arrive in the physics stage before the animal's first start; the parts are
// looked up then.
engine::Animator& AnimalAIController::anim() const {
    return animator_ ? *animator_ : object().get<engine::Animator>();
}

engine::NavAgent& AnimalAIController::nav() const {
    return agent_ ? *agent_ : object().get<engine::NavAgent>();
}

// Writes all three flags together so that one replaces another: each caller passes exactly one
// true. The run, attack and hurt flags are left alone.
void AnimalAIController::setCycleParams(bool walk, bool idle, bool eat) {
    engine::Animator& a = anim();
    a.setBool("walk", walk);
    a.setBool("idle", idle);
    a.setBool("eat", eat);
}

// Overwrites any health and state set beforehand. The state becomes idle or eat, so an attacking
// animal does nothing in its handler until something sets the attack state.
void AnimalAIController::onStart() {
    health = typeOfAnimal == Behaivour::attacking ? 30.0F : 15.0F;
    animator_ = object().find<engine::Animator>();
    agent_ = object().find<engine::NavAgent>();
    Player = scene().findByTag("Player");
    Gm = scene().findByName("GameManager");
    stateOfAnimal = random().range(0, 2) == 0 ? State::idle : State::eat;
}

void AnimalAIController::onFrame() {
    if (isDie) return;
    AnimalStateHandle();
    if (typeOfAnimal != Behaivour::nonWalking) walkStep();
}

void AnimalAIController::AnimalStateHandle() {
    switch (typeOfAnimal) {
        case Behaivour::attacking:
            if (stateOfAnimal == State::attack && !corountineChecker) AttackState();
            return;
        case Behaivour::pet: {
            // A sequence is still running, or the animal is resting after an arrival; either way
            // the state must not start anything new.
            if (corountineChecker) return;
            switch (stateOfAnimal) {
                case State::idle:
                    corountineChecker = true;
                    startSequence(IdleSequence());
                    return;
                case State::eat:
                    corountineChecker = true;
                    startSequence(EatingSequence());
                    return;
                case State::walk:
                    corountineChecker = true;
                    startSequence(PatrolSequence());
                    return;
                case State::die:
                case State::attack:
                    return;
            }
            return;
        }
        case Behaivour::nonWalking:
            // Never set back to false: the controller's transitions decide what shows.
            anim().setBool(random().range(0, 2) == 1 ? "eat" : "idle", true);
            return;
    }
}

// The flag and the next state are set with no wait between them, so the handler sees both changed.
// If the sequence is stopped during the wait, neither line runs and whoever stopped it decides
// both.
engine::Sequence AnimalAIController::IdleSequence() {
    setCycleParams(false, true, false);
    co_await engine::waitSeconds(kIdleSeconds);
    corountineChecker = false;
    stateOfAnimal = State::eat;
}

engine::Sequence AnimalAIController::EatingSequence() {
    setCycleParams(false, false, true);
    co_await engine::waitSeconds(kEatSeconds);
    corountineChecker = false;
    stateOfAnimal = State::walk;
}

engine::Sequence AnimalAIController::PatrolSequence() {
    setCycleParams(true, false, false);
    // Signed, so that `index - 1` below can go negative instead of wrapping early. An empty list
    // has no valid index, so the first `at` is already past its end.
    const int count = static_cast<int>(PertollingPoints.size());
    int index = random().range(0, count);
    const engine::Vec3 here = object().transform().position();
    const engine::Vec3 drawn =
        at(PertollingPoints, static_cast<std::size_t>(index), "PertollingPoints")
            .transform()
            .position();
    // Takes the next point, or the previous one at the end of the list: with 4 points, a near draw
    // of 1 becomes 2 and a near draw of 3 also becomes 2. The neighbour's own distance is not
    // checked.
    if (glm::distance(here, drawn) <= kNearPatrolPoint)
        index = index + 1 < count ? index + 1 : index - 1;
    // A negative index (a single patrol point) wraps to past the end, which `at` reports.
    currentTarget = at(PertollingPoints, static_cast<std::size_t>(index), "PertollingPoints")
                        .transform()
                        .position();
    // `walkStep` needs both this flag and an enabled agent; they are set after `currentTarget`, so
    // it cannot head for the previous patrol's point.
    isPetrolling = true;
    nav().setEnabled(true);
    co_await engine::waitSeconds(kPatrolSeconds);
    stateOfAnimal = State::idle;
    corountineChecker = false;
    // isPetrolling stays set; with the agent off the walk step has nothing to do.
    nav().setEnabled(false);
}

// The destination is set before the arrival test because that test reads the agent's state for the
// current target.
void AnimalAIController::walkStep() {
    if (!isPetrolling || !nav().enabled()) return;
    nav().setDestination(currentTarget);
    if (nav().pathPending() || !agentArrived(nav())) return;
    log().info("poch gaya ho");
    engine::Animator& a = anim();
    a.setBool("idle", true);
    a.setBool("walk", false);
    // The patrol sequence never reaches its end, so corountineChecker stays set: the animal
    // rests here until a herd mate's touch starts it walking again.
    stopAllSequences();
    stateOfAnimal = State::idle;
    // With the flag and the agent both off, the next frames return at the top, so an arrival is
    // handled once per patrol.
    isPetrolling = false;
    nav().setEnabled(false);
}

// Also registered as an operation, so it checks the state itself. Each call aims at the player's
// present position, which makes the chase follow a moving player. The agent must already be
// enabled, as nothing here turns it on.
void AnimalAIController::AttackState() {
    if (stateOfAnimal != State::attack || !nav().enabled()) return;
    setAudioEnabled(object(), true);
    engine::SceneObject& player = require(Player, "Player");
    nav().setDestination(player.transform().position());
    engine::Animator& a = anim();
    if (nav().pathPending()) {
        log().info("Kuta nai poch gaua hy");
        a.setBool("attack", false);
        a.setBool("run", true);
        return;
    }
    // On the way with a path in hand, the animation flags stay as they were: attack is cleared
    // only by a call that finds the path pending.
    if (!agentArrived(nav())) return;
    log().info("Kuta poch gaua hy");
    a.setBool("attack", true);
    a.setBool("run", false);
    // Face the player level, so a taller player does not tip the animal over.
    const engine::Vec3 target = player.transform().position();
    // Takes x and z from the player and y from the animal: a player at (3, 2, 4) and an animal at
    // height 0.5 give the point (3, 0.5, 4).
    object().transform().lookAt({target.x, object().transform().position().y, target.z});
}

void AnimalAIController::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& mate = other.object();
    // The herd volume also overlaps the animal's own box, which is no herd mate.
    if (&mate == &object() || !mate.hasTag("animal")) return;
    log().info("amails");
    // Herd mates are matched by exact object name, so "cow" does not match "cow 2" even if both
    // carry the tag.
    if (mate.name() != object().name()) return;
    log().info("amails2");
    stateOfAnimal = State::walk;
    setCycleParams(true, false, false);
    // Must come before the new patrol starts, or it would stop that one too. It also drops a
    // pending idle or eat wait, whose end would otherwise change the state in the middle of the
    // walk.
    stopAllSequences();
    // Left clear, so a pet's state handler starts a second patrol on its next pass.
    corountineChecker = false;
    startSequence(PatrolSequence());
}

// The chase itself starts in the state handler, and only for the attacking kind. On a pet, a
// sequence still running replaces this state when it ends.
void AnimalAIController::AttackStateEnter() {
    stateOfAnimal = State::attack;
    anim().setBool("run", true);
}

void AnimalAIController::HurtAnimationCheckFalse() {
    log().info("hurt");
    anim().setBool("hurt", false);
}

void AnimalAIController::EnableHowling() {
    setAudioEnabled(object(), true);
}

// `AttackState` switches the sound on at each call that gets past its first test, so during a
// chase this lasts only until the next one.
void AnimalAIController::DisbleHowling() {
    setAudioEnabled(object(), false);
}

}  // namespace game
