#include "engine/input/module.h"

#include "engine/core/engine.h"

namespace engine {

void registerInputModule(Engine& /*engine*/) {}

}  // namespace engine
