/*
 * Flies the camera in straight lines, using a small state machine kept in bound fields. SetTarget,
 * SetReverseTarget and SwitchBackToPlayer go through arm, which stores both ends, clears the
 * progress and raises isCutScenceStart. While that flag is up, onFrame moves the object, and
 * endFlight then lowers it and reports to the director according to cutScenceId. The two start
 * operations only enable the animator.
 */
#include "game/cutscenes/horse_cut_scence.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/common/component_access.h"
#include "game/common/script_fields.h"

namespace game {

namespace {
// "Run out of farm before farmer captures you."
constexpr int kRunOutInstruction = 5;
}  // namespace

void HorseCutScence::reflect(engine::ClassBuilder<HorseCutScence>& b) {
    b.field("waypoints", &HorseCutScence::waypoints);
    b.field("wayPointCounter", &HorseCutScence::wayPointCounter);
    b.field("lerpCounter", &HorseCutScence::lerpCounter);
    b.field("startPos", &HorseCutScence::startPos);
    b.field("endPos", &HorseCutScence::endPos);
    b.field("isCutScenceStart", &HorseCutScence::isCutScenceStart);
    b.field("Gm", &HorseCutScence::Gm);
    b.field("cutScenceId", &HorseCutScence::cutScenceId);
    b.op("StartCutScence", &HorseCutScence::StartCutScence);
    b.op("HorseStartingCutScenceStart", &HorseCutScence::HorseStartingCutScenceStart);
    b.op("SetTarget", &HorseCutScence::SetTarget);
    b.op("SetReverseWayPointList", &HorseCutScence::SetReverseWayPointList);
    b.op("SetReverseTarget", &HorseCutScence::SetReverseTarget);
    b.op("SwitchBackToPlayer", &HorseCutScence::SwitchBackToPlayer);
    b.op("EnableFarmer", &HorseCutScence::EnableFarmer);
    b.needs().animator();
    b.needs().field("waypoints").entries(1);
}

void HorseCutScence::onStart() {
    wayPointCounter = 0;
    // The director is normally wired in the scene; otherwise it is the farm's tagged one.
    if (!Gm) Gm = findDirector(scene());
}

void HorseCutScence::onFrame() {
    if (!isCutScenceStart) return;
    // With a step of 0.3 the positions fall at 0, 0.3, 0.6 and 0.9 of the way; the counter then
    // reads 1.2, so the next frame ends the flight, leaving the camera at the last of these
    // positions.
    if (lerpCounter < 1.0F) {
        // Per frame, not per second: the flight always takes the same number of frames.
        const float c = std::clamp(lerpCounter, 0.0F, 1.0F);
        object().transform().setPosition(startPos + (endPos - startPos) * c);
        lerpCounter += kLerpStep;
        return;
    }
    endFlight();
}

void HorseCutScence::endFlight() {
    // Index 0 is read from the list as it stands now: if A, B was reversed to B, A, the camera
    // takes B's rotation.
    object().transform().setRotation(waypoint(0).transform().rotation());
    // Cleared first, so a missing director stops this handler without ending the flight again.
    isCutScenceStart = false;
    ++wayPointCounter;
    lerpCounter = 0.0F;
    // The director is called before the camera is switched off, so a throw leaves it active. With
    // another id the flight still ends, but no call is made and the camera stays on.
    if (cutScenceId == kOpeningCutScene) {
        callDirector(Gm, "HorseStartingCutScenceEnd");
        object().setActive(false);
    } else if (cutScenceId == kHorseHitCutScene) {
        callDirector(Gm, "OnHorseCutScenceCompletion");
        object().setActive(false);
    }
}

void HorseCutScence::StartCutScence() {
    setAnimatorEnabled(object(), true);
}

void HorseCutScence::HorseStartingCutScenceStart() {
    setAnimatorEnabled(object(), true);
}

void HorseCutScence::SetTarget() {
    const engine::SceneObject& from = waypoint(0);
    const engine::SceneObject& to = waypoint(1);
    engine::Transform& t = object().transform();
    t.setRotation(to.transform().rotation());
    // Aims from where the camera is now, not from waypoint 0, because the position first changes
    // in the next onFrame.
    t.lookAt(to.transform().position());
    arm(from.transform().position(), to.transform().position());
}

void HorseCutScence::SetReverseWayPointList() {
    // Reverses the bound list in place, so a second call restores the first order.
    std::reverse(waypoints.begin(), waypoints.end());
    SetReverseTarget();
}

void HorseCutScence::SetReverseTarget() {
    const engine::Vec3 from = waypoint(0).transform().position();
    const engine::Vec3 to = waypoint(1).transform().position();
    arm(from, to);
    wayPointCounter = 0;
}

void HorseCutScence::SwitchBackToPlayer() {
    // Stops the clip first, so that it does not compete with the positions onFrame sets.
    setAnimatorEnabled(object(), false);
    arm(object().transform().position(), waypoint(0).transform().position());
}

void HorseCutScence::EnableFarmer() {
    callDirector(Gm, "SetInstructions", engine::Value(kRunOutInstruction));
    log().info("complete");
    // The farmer must be activated here, since the director's EnableFarmer only gives him the
    // chase order.
    required(engine::toObject(directorField(Gm, "Famer")), "Famer").setActive(true);
    callDirector(Gm, "EnableFarmer");
}

void HorseCutScence::arm(const engine::Vec3& from, const engine::Vec3& to) {
    // Arming during a flight replaces it and starts again from zero progress.
    startPos = from;
    endPos = to;
    lerpCounter = 0.0F;
    isCutScenceStart = true;
}

engine::SceneObject& HorseCutScence::waypoint(std::size_t index) const {
    return at(waypoints, index, "waypoints");
}

}  // namespace game
