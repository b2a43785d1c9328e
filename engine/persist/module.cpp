#include "engine/persist/module.h"

#include "engine/core/engine.h"

namespace engine {

void registerPersistModule(Engine& /*engine*/) {}

}  // namespace engine
