/*
 * Adds only the animal script classes to the type registry, under the names
 * registerCharacterScripts also uses. "AnimalAIController" equals FarmAnimalHits::kScriptName, so
 * the two have to change together.
 */
#include "game/characters/register_animals.h"
#include "engine/core/engine.h"
#include "game/characters/animal_ai_controller.h"
#include "game/characters/animal_behaviour.h"
#include "game/characters/animal_melee_hook.h"
#include "game/characters/chicken_sound_controller.h"

namespace game {

void registerAnimalScripts(engine::Engine& engine) {
    auto& types = engine.types();
    types.add<AnimalAIController>("AnimalAIController");
    types.add<AnimalBehaviour>("AnimalBehaviour");
    types.add<AnimalAnimationController>("AnimalAnimationController");
    types.add<ChickenSoundController>("ChickenSoundController");
    types.add<AnimalMeleeHook>("AnimalMeleeHook");
}

}  // namespace game
