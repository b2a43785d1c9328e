#include "engine/scene/module.h"

#include "engine/core/engine.h"

namespace engine {

void registerSceneModule(Engine& /*engine*/) {}

}  // namespace engine
