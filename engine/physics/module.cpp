#include "engine/physics/module.h"

#include "engine/core/engine.h"

namespace engine {

void registerPhysicsModule(Engine& /*engine*/) {}

}  // namespace engine
