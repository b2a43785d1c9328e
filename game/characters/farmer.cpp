/*
 * Steers the farmer's nav agent every frame towards one of three goals: the player, a reported
 * camera position or the next patrol point. The flags chasing and chaseLocation choose the goal,
 * with chasing taking precedence, and the operations and the trigger handler set them between
 * frames. Chasing and Petrolling both do nothing while the agent is disabled, so switching it off
 * is how he is made to stand still. Reaching the player leads through Fire to a delayed GameOver,
 * and fired_ and isPlayerDie keep the two from repeating.
 */
#include "game/characters/farmer.h"

#include <string>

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
#include "game/common/script_fields.h"

namespace game {

void Farmer::reflect(engine::ClassBuilder<Farmer>& b) {
    b.field("Player", &Farmer::Player);
    b.field("GM", &Farmer::GM);
    b.field("petrollingPoint", &Farmer::petrollingPoint);
    b.field("petrollingPointCount", &Farmer::petrollingPointCount);
    b.field("audioSource", &Farmer::audioSource);
    b.field("chasing", &Farmer::chasing);
    b.field("chaseLocation", &Farmer::chaseLocation);
    b.field("chasingLocation", &Farmer::chasingLocation);
    b.field("chasePlayer", &Farmer::chasePlayer);
    b.field("isPlayerDie", &Farmer::isPlayerDie);
    b.op("OnEnterChasing", &Farmer::OnEnterChasing);
    b.op("ExitChasing", &Farmer::ExitChasing);
    b.op("ResetPosition", &Farmer::ResetPosition);
    b.op("CamTrigger", &Farmer::CamTrigger);
    // callLater and callPending refer to operations by these same strings, so "EnableAgent" and
    // "GameOver" have to stay in step with the calls further down.
    b.op("SetPetrolingPoint", &Farmer::SetPetrolingPoint);
    b.op("EnableAgent", &Farmer::EnableAgent);
    b.op("GameOver", &Farmer::GameOver);
    b.op("Chasing", &Farmer::Chasing);
    b.op("Petrolling", &Farmer::Petrolling);
    b.op("Fire", &Farmer::Fire);
    // The sight volume, the chase sound, the walking model with its controller and the firing
    // model.
    b.needs().component("NavAgent").component("AudioSource").component("collider");
    b.needs().child(0).animator().parameter("run").parameter("walk").parameter("aim");
    b.needs().child(1).exists();
    b.needs().field("audioSource").component("AudioSource");
    b.needs().field("GM").component("GameManager");
    // ResetPosition draws from this list and Petrolling indexes it, so one entry is the least he
    // can work with.
    b.needs().field("petrollingPoint").entries(1);
    b.needs().tagged("Player").exists();
}

engine::NavAgent& Farmer::agent() {
    if (!agent_) agent_ = &object().get<engine::NavAgent>();
    return *agent_;
}

engine::Animator& Farmer::animator() {
    if (!animator_) animator_ = &object().child(0).get<engine::Animator>();
    return *animator_;
}

engine::AudioSource& Farmer::chaseSound() const {
    return object().get<engine::AudioSource>();
}

void Farmer::setChaseSound(bool on) const {
    // Enabling a source that is already on leaves it playing.
    chaseSound().setEnabled(on);
}

void Farmer::onStart() {
    // The tag lookup replaces a Player reference set in the scene.
    Player = scene().findByTag("Player");
    agent();
    animator();
    ResetPosition();
}

void Farmer::onFrame() {
    // Chasing goes first: when it ends an alarm it disables the agent, so Petrolling returns early
    // in the same frame instead of sending him off at once.
    Chasing();
    Petrolling();
}

void Farmer::Chasing() {
    engine::NavAgent& nav = agent();
    if (!nav.enabled()) return;
    if (chasing) {
        // The player moves, so the destination is renewed on every frame of the chase.
        nav.setDestination(required(Player, "Player").transform().position());
        // Once he has fired he stands aiming: his running is not heard again.
        const bool running = !fired_;
        if (running) setChaseSound(true);
        if (nav.pathPending()) {
            log().info(" farmer ne nai pakar liya");
            if (running) setChaseSound(true);
            return;
        }
        if (!agentArrived(nav)) return;
        log().info(" farmer ne pakar liya");
        // The player cannot get away once caught: the shot is fired once, on the first frame
        // he is reached, so the death animation is not restarted frame after frame.
        if (!fired_) Fire();
        return;
    }
    if (!chaseLocation || chasePlayer) return;
    setChaseSound(true);
    nav.setDestination(chasingLocation);
    if (nav.pathPending()) {
        log().info(" farmer not at cam position");
        return;
    }
    if (!agentArrived(nav)) return;
    log().info(" farmer at cam position");
    // The speed drops to patrol pace now, so that he walks rather than runs when EnableAgent wakes
    // him.
    nav.setSpeed(kPatrolSpeed);
    chaseLocation = false;
    standFrozen();
    // He stands for 5 s. If a chase begins meanwhile, OnEnterChasing has already switched agent
    // and animator on, and this late call changes nothing.
    callLater("EnableAgent", kAlarmWaitSeconds);
}

void Farmer::standFrozen() {
    agent().setEnabled(false);
    animator().setEnabled(false);
}

void Farmer::Petrolling() {
    engine::NavAgent& nav = agent();
    if (!nav.enabled() || chasing || chaseLocation) return;
    // petrollingPointCount is the index of the point he is heading for, not a number of points; a
    // negative value would turn into a huge index here.
    const auto index = static_cast<std::size_t>(petrollingPointCount);
    nav.setDestination(at(petrollingPoint, index, "petrollingPoint").transform().position());
    if (nav.pathPending()) {
        log().info("Point par nai pocha");
        return;
    }
    if (!agentArrived(nav)) return;
    log().info(" farmer ne pakar liya");
    // The index moves on only on arrival and wraps at the end: with 3 points it goes 0, 1, 2, and
    // then next is 3, which is not below 3, so it returns to 0.
    const int next = petrollingPointCount + 1;
    petrollingPointCount = next < static_cast<int>(petrollingPoint.size()) ? next : 0;
}

void Farmer::onTriggerEnter(engine::Collider& other) {
    if (!other.object().hasTag("Player")) return;
    OnEnterChasing();
    // Drops an alarm still under way. Left set, it would keep Petrolling from running after
    // ExitChasing clears chasing.
    chaseLocation = false;
    chasePlayer = true;
    setDirectorField(GM, "farmerChaseButMissionComp", engine::Value(true));
    callDirector(GM, "EnableSafeZone");
}

void Farmer::OnEnterChasing() {
    log().info("farmer chasing enter");
    engine::NavAgent& nav = agent();
    nav.setSpeed(kChaseSpeed);
    // He may be standing frozen after an alarm, with agent and animator off. Both have to come on
    // here, or Chasing would return at its first check.
    nav.setEnabled(true);
    chasing = true;
    engine::Animator& anim = animator();
    anim.setEnabled(true);
    anim.setBool("run", true);
    setChaseSound(true);
}

void Farmer::ExitChasing() {
    chasing = false;
    agent().setSpeed(kPatrolSpeed);
    engine::Animator& anim = animator();
    // Nothing here clears "walk" again, so during a later chase it is true alongside "run".
    anim.setBool("walk", true);
    anim.setBool("run", false);
    setChaseSound(false);
}

void Farmer::Fire() {
    fired_ = true;
    animator().setBool("aim", true);
    object().child(0).setActive(false);
    object().child(1).setActive(true);
    // The sound stays off although chasing is still true, because Chasing switches it on only
    // while fired_ is false, and fired_ was set at the top.
    setChaseSound(false);
    // Face the player level, without tipping over toward a lower or higher target.
    engine::Transform& body = object().transform();
    engine::Vec3 target = required(Player, "Player").transform().position();
    // For example, with the farmer at height 1 and the player at (3, 5, 4), he looks at (3, 1, 4).
    target.y = body.position().y;
    // If both stand on the same spot there is no direction to look in, so he keeps the one he has.
    if (target != body.position()) body.lookAt(target);
    required(audioSource, "audioSource").get<engine::AudioSource>().setEnabled(true);
    // The director hears of the death at once, and of the end of the game 3 s later.
    callDirector(GM, "DieAnimator");
    // Only the first shot's call acts; do not pile up more while it is pending.
    if (!isPlayerDie && !callPending("GameOver")) callLater("GameOver", kGameOverDelaySeconds);
}

void Farmer::GameOver() {
    if (isPlayerDie) return;
    callDirector(GM, "GameOver");
    isPlayerDie = true;
}

void Farmer::CamTrigger(engine::Vec3 position) {
    // A camera report never interrupts a chase; it is dropped, not kept for afterwards.
    if (chasing) return;
    log().info("camTrigger");
    // A second report before he arrives overwrites the first, so he turns towards the newest
    // position.
    chasingLocation = position;
    chaseLocation = true;
    animator().setBool("run", true);
    setChaseSound(true);
    agent().setSpeed(kAlarmSpeed);
}

void Farmer::ResetPosition() {
    setChaseSound(false);
    chasing = false;
    // The upper bound is exclusive: 4 points give 0 to 3. The draw decides only where he is
    // placed; petrollingPointCount is untouched, so he then walks to the point it already names.
    const int r = random().range(0, static_cast<int>(petrollingPoint.size()));
    log().info(std::to_string(r));
    moveTo(
        at(petrollingPoint, static_cast<std::size_t>(r), "petrollingPoint").transform().position());
    agent().setSpeed(kPatrolSpeed);
}

void Farmer::SetPetrolingPoint() {
    moveTo(at(petrollingPoint, 0, "petrollingPoint").transform().position());
}

void Farmer::EnableAgent() {
    agent().setEnabled(true);
    animator().setEnabled(true);
}

void Farmer::moveTo(const engine::Vec3& position) {
    // Moving the object takes the nav agent with it.
    object().transform().setPosition(position);
}

}  // namespace game
