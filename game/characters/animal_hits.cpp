// What a slap does to a farm animal: the hit, the herd's cry, and the landing that stands it up
// again or finishes it.
#include <charconv>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "game/characters/animal_ai_controller.h"
#include "game/characters/knock_down.h"
#include "game/common/component_access.h"
#include "game/common/director.h"

namespace game {

namespace {

constexpr float kHitDamage = 15.0F;

// Shortest form that reads back the same: 15, 7.5, -15.
std::string numberText(float value) {
    // 32 characters hold any float in its shortest form, sign and exponent included, so the result
    // needs no error check. to_chars writes no terminator, hence the string is built from a
    // pointer pair.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The solid box the animal stands on; its trigger volume for herd contact may be a box too.
engine::BoxCollider& solidBox(engine::SceneObject& animal) {
    for (engine::BoxCollider* box : animal.findAll<engine::BoxCollider>()) {
        if (!box->trigger()) return *box;
    }
    return animal.get<engine::BoxCollider>();
}

}  // namespace

// Health is judged before this slap's damage comes off, so the slap that uses it up still only
// throws the animal, and the landing kills it: from 30, two slaps leave 15 and then 0, and
// onContactStart finds the 0. The first branch needs health already below zero, as when 10 has
// become -5 and another slap follows. A non-walking animal not yet below zero just loses health,
// with no throw and no cry.
void AnimalAIController::TakeDemage() {
    log().info("health " + numberText(health));
    if (health < 0.0F) {
        engine::Animator& a = anim();
        a.setEnabled(true);
        a.setBool("die", true);
        isDie = true;
        nav().setEnabled(false);
        setAudioEnabled(object(), false);
        if (typeOfAnimal == Behaivour::attacking) {
            reportKill();
            knockDown(object());
        } else {
            knockDownWithSpin(object());
            herdCry();
        }
    } else if (typeOfAnimal != Behaivour::nonWalking) {
        log().info("sdfadsfa");
        if (typeOfAnimal == Behaivour::attacking) anim().setBool("hurt", true);
        knockDownWithSpin(object());
        herdCry();
    }
    health -= kHitDamage;
}

void AnimalAIController::herdCry() {
    const std::string own(speciesName(animalName));
    const bool herdAnimal = animalName == AnimalName::cow || animalName == AnimalName::goat;
    // The slapped animal is found too if it carries the tag itself. Dogs and chickens go through
    // the loop only to log.
    for (engine::SceneObject* other : scene().findAllByTag("animal")) {
        log().info("game" + own);
        if (!herdAnimal) continue;
        log().info("game" + own);
        // An object tagged "animal" that is not one of these animals is no herd mate.
        auto* mate = other->find<AnimalAIController>();
        if (!mate || mate->animalName != animalName) continue;
        log().info("game" + own + " df " + std::string(speciesName(mate->animalName)));
        setAudioEnabled(*other, true);
    }
}

void AnimalAIController::onContactStart(engine::Collider& other) {
    log().info("ground");
    if (!object().activeInScene()) return;
    engine::SceneObject& touched = other.object();
    if (touched.hasTag("ground")) {
        // Any ground contact is judged here, not just one after a throw, so an animal whose health
        // was left at its default of 0 dies on first touch.
        if (health <= 0.0F) {
            landOnGround();
        } else {
            standUp();
        }
    } else if (touched.hasTag("animal")) {
        log().info("amails");
    }
}

void AnimalAIController::landOnGround() {
    solidBox(object()).setEnabled(false);
    engine::Animator& a = anim();
    a.setEnabled(true);
    a.setBool("die", true);
    isDie = true;
    nav().setEnabled(false);
    setAudioEnabled(object(), false);
    // With its solid box off, a body under physics would drop through the ground; being kinematic
    // holds it in place.
    object().get<engine::RigidBody>().setKinematic(true);
    if (typeOfAnimal == Behaivour::attacking) reportKill();
    engine::Transform& t = object().transform();
    t.setRotation(engine::Quat(1.0F, 0.0F, 0.0F, 0.0F));
    const engine::Vec3 p = t.position();
    t.setPosition({p.x, 0.0F, p.z});
}

void AnimalAIController::standUp() {
    // The body leaves physics before the agent is switched on, so that only one of them moves the
    // animal.
    object().get<engine::RigidBody>().setKinematic(true);
    engine::Animator& a = anim();
    a.setEnabled(true);
    nav().setEnabled(true);
    object().transform().setRotation(engine::Quat(1.0F, 0.0F, 0.0F, 0.0F));
    a.setBool("hurt", false);
}

void AnimalAIController::reportKill() {
    if (killReported_) return;
    // The flag goes up after the call, so a call that throws leaves the kill open to be reported
    // by a later hit or landing.
    callDirector(Gm, &Director::DogKillCounter);
    killReported_ = true;
}

}  // namespace game
