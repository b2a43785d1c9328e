#include "engine/fx/module.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/fx/camera_shake.h"
#include "engine/fx/effect_emitter.h"
#include "engine/fx/effect_library.h"
#include "engine/fx/particle_system.h"

namespace engine {

void registerFxModule(Engine& engine) {
    engine.addService(std::make_unique<EffectLibrary>(engine.options().assetsDir, engine.log()));
    engine.types().add<EffectEmitter>("EffectEmitter", "effect");
    engine.types().add<CameraShake>("CameraShake", "shake");
    // Its own generator: the game's draws come out the same with effects or without.
    engine.scene().addSystem(std::make_unique<ParticleSystem>(engine.options().seed ^ 0x9e3779b9U));
}

}  // namespace engine
