#pragma once
// The player's combat state: the slap flag every hit detector reads, the sword flag, the use
// button, the fire gun's throw and a health value with its bar. Its operations are bound in
// the scene to controls and animation events. It also adds the jump sound to the character
// controller's jump, and the fence push to its melee recoil hits.
#include <functional>

#include "engine/core/component_ref.h"
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"
#include "kits/character/character_hooks.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace game {

class SlapController : public engine::Script, public kits::CharacterHooks {
  public:
    static void reflect(engine::ClassBuilder<SlapController>& b);

    bool slapInstance = false;
    float health = 100.0F;
    engine::ObjectRef healthBarObj;
    engine::ObjectRef useBtn;
    engine::ObjectRef sword;
    bool swordChecker = false;
    engine::ObjectRef FireGun;

    void onStart() override;

    void OnSlapTrue();
    void OnSlapFalse();
    void UpdateHealth();
    void TakeDemage(float demage);
    void ActiveUseBtn();
    void DisableUseBtn();
    void ThrowBtn();
    void EnableThrowAbleGun();
    void DisbaleThrowAnimatorLayer();

    // The image on healthBarObj, and the player's own animation controller, found at start.
    engine::Image* healthBar() const { return healthBar_.get(); }
    engine::Animator* animator() const { return animator_.get(); }

    void aroundJump(const std::function<void()>& kitStep) override;
    void aroundRecoilHit(const kits::MeleeStrike& strike,
                         const std::function<void()>& kitStep) override;

  private:
    engine::ComponentRef<engine::Image> healthBar_;
    engine::ComponentRef<engine::Animator> animator_;
};

}  // namespace game
