#include "engine/nav/module.h"

#include "engine/core/engine.h"

namespace engine {

void registerNavModule(Engine& /*engine*/) {}

}  // namespace engine
