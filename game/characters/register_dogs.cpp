/*
 * Adds the dog script alone, under the name in GuardDogOrders::kScriptName.
 */
#include "game/characters/register_dogs.h"

#include "engine/core/engine.h"
#include "game/characters/dog_ai.h"

namespace game {

void registerDogScripts(engine::Engine& engine) {
    engine.types().add<DogAI>("DogAI");
}

}  // namespace game
