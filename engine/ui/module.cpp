#include "engine/ui/module.h"

#include "engine/core/engine.h"

namespace engine {

void registerUiModule(Engine& /*engine*/) {}

}  // namespace engine
