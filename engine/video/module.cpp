#include "engine/video/module.h"

#include "engine/core/engine.h"

namespace engine {

void registerVideoModule(Engine& /*engine*/) {}

}  // namespace engine
