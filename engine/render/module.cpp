#include "engine/render/module.h"

#include "engine/core/engine.h"

namespace engine {

void registerRenderModule(Engine& /*engine*/) {}

}  // namespace engine
