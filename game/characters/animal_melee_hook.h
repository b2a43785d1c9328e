#pragma once
// On the player: adds bleeding damage to aggressive animals to every melee strike of the
// character controller, after the controller's own damage.
#include <functional>

#include "engine/core/script.h"
#include "engine/core/type_registry.h"
#include "kits/character/character_hooks.h"

namespace game {

class AnimalMeleeHook : public engine::Script, public kits::CharacterHooks {
  public:
    static void reflect(engine::ClassBuilder<AnimalMeleeHook>& /*b*/) {}

    void aroundMeleeDamage(const kits::MeleeStrike& strike,
                           const std::function<void()>& kitStep) override;
};

}  // namespace game
