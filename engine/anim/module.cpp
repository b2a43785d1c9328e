#include "engine/anim/module.h"

#include "engine/core/engine.h"

namespace engine {

void registerAnimModule(Engine& /*engine*/) {}

}  // namespace engine
