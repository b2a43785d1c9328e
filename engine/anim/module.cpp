/*
 * Hands the engine an AnimationLibrary service built on its assets directory and log, registers
 * the Animator component type, and adds an AnimationSystem to the scene.
 */
#include "engine/anim/module.h"

#include <memory>

#include "engine/anim/anim_library.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"

namespace engine {

void registerAnimModule(Engine& engine) {
    engine.addService(std::make_unique<AnimationLibrary>(engine.options().assetsDir, engine.log()));
    engine.types().add<Animator>("Animator", "animator");
    engine.scene().addSystem(std::make_unique<AnimationSystem>());
}

}  // namespace engine
