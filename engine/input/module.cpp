/*
 * Creates the input service at the configured screen size, then the scene system that applies its
 * queue; the system keeps a reference, so the service must outlive it.
 */
#include "engine/input/module.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"

namespace engine {

void registerInputModule(Engine& engine) {
    Input& input = engine.addService(
        std::make_unique<Input>(engine.options().screenWidth, engine.options().screenHeight));
    engine.scene().addSystem(std::make_unique<InputSystem>(input));
}

}  // namespace engine
