/*
 * Holds the player's combat flags and health, and turns controls and animation events into changes
 * on the animator, the audio sources and the fire gun. A slap is a window: OnSlapTrue opens it,
 * OnSlapFalse closes it, and the sword's hit detector reads swordChecker in between. Damage
 * changes only the number, so the bar follows at the next UpdateHealth. The two around methods
 * wrap steps of the character kit, which hands its own step in as a callback.
 */
#include "game/player/slap_controller.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/dispatch.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "game/common/script_fields.h"
#include "game/player/fence_recoil.h"

namespace game {

// The strings are the names that clips and scene bindings use, so an operation renamed in C++ must
// keep its string here, odd spelling included.
void SlapController::reflect(engine::ClassBuilder<SlapController>& b) {
    b.field("slapInstance", &SlapController::slapInstance);
    b.field("health", &SlapController::health);
    b.field("healthBarObj", &SlapController::healthBarObj);
    b.field("useBtn", &SlapController::useBtn);
    b.field("sword", &SlapController::sword);
    b.field("swordChecker", &SlapController::swordChecker);
    b.field("FireGun", &SlapController::FireGun);
    b.op("OnSlapTrue", &SlapController::OnSlapTrue);
    b.op("OnSlapFalse", &SlapController::OnSlapFalse);
    b.op("UpdateHealth", &SlapController::UpdateHealth);
    b.op("TakeDemage", &SlapController::TakeDemage);
    b.op("ActiveUseBtn", &SlapController::ActiveUseBtn);
    b.op("DisableUseBtn", &SlapController::DisableUseBtn);
    b.op("ThrowBtn", &SlapController::ThrowBtn);
    b.op("EnableThrowAbleGun", &SlapController::EnableThrowAbleGun);
    b.op("DisbaleThrowAnimatorLayer", &SlapController::DisbaleThrowAnimatorLayer);
    // The slap clip sets and clears the slap flag; the throw plays on layer 7, whose clip launches
    // the fire gun and fades the layer out again. Child 3 carries the jump sound.
    b.needs().component("AudioSource");
    b.needs()
        .animator()
        .parameter("slap")
        .parameter("throw")
        .event("OnSlapTrue")
        .event("OnSlapFalse")
        .layer(7)
        .event("EnableThrowAbleGun")
        .event("DisbaleThrowAnimatorLayer");
    b.needs().child(3).component("AudioSource");
    b.needs().tagged("healthBar").component("Image");
    b.needs().field("sword").exists();
    b.needs().field("useBtn").exists();
    b.needs().field("FireGun").component("Launcher");
}

// The bar is looked up by tag, which replaces any healthBarObj set in the scene. The animator
// reference may stay empty, and DisbaleThrowAnimatorLayer checks for that before using it.
void SlapController::onStart() {
    animator_ = object().find<engine::Animator>();
    healthBarObj = scene().findByTag("healthBar");
    healthBar_ = &required(healthBarObj, "healthBarObj").get<engine::Image>();
}

void SlapController::OnSlapTrue() {
    // The sword flag rises only while the sword is active in the scene, so a bare-handed slap sets
    // slapInstance but cuts no ropes.
    if (required(sword, "sword").activeInHierarchy()) swordChecker = true;
    object().get<engine::Animator>().setBool("slap", true);
    object().get<engine::AudioSource>().setEnabled(false);
    slapInstance = true;
}

void SlapController::OnSlapFalse() {
    if (required(sword, "sword").activeInHierarchy()) swordChecker = false;
    object().get<engine::Animator>().setBool("slap", false);
    slapInstance = false;
}

void SlapController::UpdateHealth() {
    if (!healthBar_) throw engine::SceneError("missing healthBar");
    // The fill is a fraction of 100: health 75 gives 0.75.
    healthBar_->setFillAmount(health / 100.0F);
}

void SlapController::TakeDemage(float demage) {
    health -= demage;
}

void SlapController::ActiveUseBtn() {
    required(useBtn, "useBtn").setActive(true);
}

void SlapController::DisableUseBtn() {
    required(useBtn, "useBtn").setActive(false);
}

void SlapController::ThrowBtn() {
    object().get<engine::Animator>().setBool("throw", true);
}

void SlapController::EnableThrowAbleGun() {
    // The launch goes by script and method name, so renaming either on the launcher breaks it at
    // run time, not at compile time.
    engine::callScript(required(FireGun, "FireGun"), "Launcher", "Launch");
}

void SlapController::DisbaleThrowAnimatorLayer() {
    if (!animator_) throw engine::SceneError("no Animator on " + object().path());
    animator_->setLayerWeight(7, 0.0F);
}

void SlapController::aroundJump(const std::function<void()>& kitStep) {
    // A missing jump sound is one error line; the jump itself still happens.
    engine::guarded(*this, "aroundJump",
                    [&] { object().child(3).get<engine::AudioSource>().play(); });
    // The kit's step runs outside the guard, so an error from the jump itself still reaches the
    // caller.
    kitStep();
    log().info("sfasdfsaf");
}

void SlapController::aroundRecoilHit(const kits::MeleeStrike& strike,
                                     const std::function<void()>& kitStep) {
    // The kit's step is passed on uncalled; fenceRecoilHit decides when it runs.
    fenceRecoilHit(*this, strike, kitStep);
}

}  // namespace game
