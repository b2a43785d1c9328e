/*
 * Adds the character script classes to the engine's type registry by name. For classes with an
 * orders interface the string equals its kScriptName, so the two change together. The animal and
 * dog classes are also added, under the same names, by registerAnimalScripts and
 * registerDogScripts.
 */
#include "game/characters/register.h"

#include "engine/core/engine.h"
#include "game/characters/animal_ai_controller.h"
#include "game/characters/animal_behaviour.h"
#include "game/characters/animal_melee_hook.h"
#include "game/characters/chicken_sound_controller.h"
#include "game/characters/dog_ai.h"
#include "game/characters/farmer.h"
#include "game/characters/friend_pudgel.h"
#include "game/characters/horse_ai.h"

namespace game {

void registerCharacterScripts(engine::Engine& engine) {
    auto& types = engine.types();
    types.add<Farmer>("Farmer");
    types.add<DogAI>("DogAI");
    types.add<AnimalAIController>("AnimalAIController");
    types.add<AnimalBehaviour>("AnimalBehaviour");
    types.add<AnimalAnimationController>("AnimalAnimationController");
    types.add<ChickenSoundController>("ChickenSoundController");
    types.add<AnimalMeleeHook>("AnimalMeleeHook");
    types.add<HorseAI>("HorseAI");
    types.add<FriendPudgel>("FriendPudgel");
}

}  // namespace game
