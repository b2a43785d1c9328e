/*
 * Adds one Resources service to the engine, built from its log and assets folder.
 */
#include "engine/resources/module.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/resources/resources.h"

namespace engine {

void registerResourcesModule(Engine& engine) {
    engine.addService(std::make_unique<Resources>(engine.log(), engine.options().assetsDir));
}

}  // namespace engine
