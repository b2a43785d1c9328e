#include "game/characters/register.h"

#include "engine/core/engine.h"
#include "game/characters/dog_ai.h"
#include "game/characters/farmer.h"

namespace game {

void registerCharacterScripts(engine::Engine& engine) {
    engine.types().add<Farmer>("Farmer");
    engine.types().add<DogAI>("DogAI");
}

}  // namespace game
