#include "engine/audio/module.h"

#include "engine/core/engine.h"

namespace engine {

void registerAudioModule(Engine& /*engine*/) {}

}  // namespace engine
