/*
 * Hooks audio into the engine: the device as a service, the source class, and the system that
 * times playing sources, which look both the device and the system up by type.
 */
#include "engine/audio/module.h"

#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace engine {

void registerAudioModule(Engine& engine) {
    engine.addService(std::make_unique<AudioDevice>(engine.options().assetsDir, engine.log(),
                                                    engine.options().headless));
    engine.types().add<AudioSource>("AudioSource", "audio");
    engine.scene().addSystem(std::make_unique<AudioSystem>());
}

}  // namespace engine
