/*
 * Takes the horse from waiting to running away. While isTargetSet is false a sequence repeats the
 * idle call; EnableNavMeshAgent then picks a target and sets the flag, which ends that sequence
 * and lets the frame update steer the agent. The steps are linked by animation events and by
 * delayed calls that name operations, so the names bound in reflect are part of the control flow.
 * Fences touched on the way are turned into loose bodies and pushed.
 */
#include "game/characters/horse_ai.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_error.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "game/common/component_access.h"
#include "game/common/script_fields.h"

namespace game {

void HorseAI::reflect(engine::ClassBuilder<HorseAI>& b) {
    b.field("Targets", &HorseAI::Targets);
    b.field("GM", &HorseAI::GM);
    b.field("isTargetSet", &HorseAI::isTargetSet);
    b.field("target", &HorseAI::target);
    b.field("audioClips", &HorseAI::audioClips);
    b.op("OnAttack", &HorseAI::OnAttack);
    b.op("HorseCutScene", &HorseAI::HorseCutScene);
    b.op("GetUp", &HorseAI::GetUp);
    b.op("PlayGetUpAnim", &HorseAI::PlayGetUpAnim);
    b.op("EnableNavMeshAgent", &HorseAI::EnableNavMeshAgent);
    b.op("PlayRunAnim", &HorseAI::PlayRunAnim);
    b.op("MoveTowardTarget", &HorseAI::MoveTowardTarget);
    // The attack and get-up clips call back to start the run; the voice plays the two calls.
    b.needs().component("NavAgent").component("AudioSource");
    // The two events carry the names of the operations bound above: GetUp leads to the "getup"
    // animation, and EnableNavMeshAgent to the run.
    b.needs()
        .animator()
        .parameter("attack")
        .parameter("getup")
        .parameter("run")
        .event("GetUp")
        .event("EnableNavMeshAgent");
    b.needs().field("Targets").entries(1);
    b.needs().field("audioClips").entries(2);
    b.needs().asset("audioClips", engine::AssetKind::Sound);
}

engine::NavAgent& HorseAI::agent() {
    if (!agent_) agent_ = &object().get<engine::NavAgent>();
    return *agent_;
}

engine::Animator& HorseAI::anim() {
    if (!anim_) anim_ = &object().get<engine::Animator>();
    return *anim_;
}

engine::AudioSource& HorseAI::voice() const {
    return object().get<engine::AudioSource>();
}

const std::string& HorseAI::clip(std::size_t index) const {
    // The check turns a short list into an error that names the object, where plain indexing would
    // be undefined behaviour.
    if (index >= audioClips.size()) {
        throw engine::SceneError("no audioClips[" + std::to_string(index) + "] on " +
                                 object().path());
    }
    return audioClips[index];
}

void HorseAI::onStart() {
    if (!GM) GM = findDirector(scene());
    agent();
    anim();
    startSequence(IdleCall());
}

engine::Sequence HorseAI::IdleCall() {
    // The flag is looked at only once per 10 s wait. If the target is set 3 s into a wait, the
    // loop wakes 7 s later and ends without touching the voice, which by then carries the running
    // sound.
    while (!isTargetSet) {
        engine::AudioSource& source = voice();
        source.setClip(clip(0));
        source.play();
        co_await engine::waitSeconds(kIdleCallSeconds);
    }
    co_await engine::nextFrame();
}

void HorseAI::onFrame() {
    MoveTowardTarget();
}

void HorseAI::MoveTowardTarget() {
    if (!isTargetSet) return;
    engine::NavAgent& nav = agent();
    // Setting the destination is skipped while the agent is off; the target is kept and applied on
    // the first frame it is on.
    if (nav.enabled()) nav.setDestination(target);
}

void HorseAI::OnAttack() {
    anim().setBool("attack", true);
    // Every slap has its own cut-scene call, as the director expects.
    callLater("HorseCutScene", kCutSceneDelaySeconds);
}

void HorseAI::HorseCutScene() {
    callDirector(GM, "HorseHitCutSceneStart");
}

void HorseAI::GetUp() {
    callLater("PlayGetUpAnim", kGetUpDelaySeconds);
}

void HorseAI::PlayGetUpAnim() {
    anim().setBool("getup", true);
}

void HorseAI::EnableNavMeshAgent() {
    if (runStarted_) return;
    // Checked before runStarted_ is set, so a failed call does not use up the one start.
    if (Targets.empty()) throw engine::SceneError("no Targets on " + object().path());
    runStarted_ = true;
    agent().setEnabled(true);
    isTargetSet = true;
    // The upper bound is exclusive: 3 targets give index 0, 1 or 2.
    const int r = random().range(0, static_cast<int>(Targets.size()));
    target = at(Targets, static_cast<std::size_t>(r), "Targets").transform().position();
    callLater("PlayRunAnim", kRunAnimDelaySeconds);
}

void HorseAI::PlayRunAnim() {
    anim().setBool("run", true);
    // PlayRunAnim is also bound as an operation of its own, so runStarted_ alone would not keep
    // the report to one. It precedes the sound, so a missing clip 1 cannot hold it back.
    if (!missionReported_) {
        missionReported_ = true;
        callDirector(GM, "HorseMission");
    }
    engine::AudioSource& source = voice();
    source.setEnabled(true);
    source.setLoop(true);
    source.setClip(clip(1));
    source.play();
}

void HorseAI::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& fence = other.object();
    if (!fence.hasTag("fence")) return;
    setBoxColliderEnabled(fence, false);
    auto& body = fence.get<engine::RigidBody>();
    // A kinematic body ignores forces, so this has to come before the push.
    body.setKinematic(false);
    // A continuous force over the next physics step, not an impulse.
    body.applyForce(kFencePush * object().transform().up());
}

void HorseAI::onContactStart(engine::Collider& other) {
    log().info(other.object().name());
}

}  // namespace game
