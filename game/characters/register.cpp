#include "game/characters/register.h"

#include "engine/core/engine.h"
#include "game/characters/farmer.h"

namespace game {

void registerCharacterScripts(engine::Engine& engine) {
    engine.types().add<Farmer>("Farmer");
}

}  // namespace game
