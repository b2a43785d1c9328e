/*
 * Registers the player type by name and hands a new video system to the scene and a decoder
 * service to the engine; no codec library is loaded at this point.
 */
#include "engine/video/module.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/video/decoder_library.h"
#include "engine/video/video_player.h"
#include "engine/video/video_system.h"

namespace engine {

void registerVideoModule(Engine& engine) {
    engine.types().add<VideoPlayer>("VideoPlayer", "video");
    engine.scene().addSystem(std::make_unique<VideoSystem>());
    engine.addService(std::make_unique<VideoDecoderLibrary>());
}

}  // namespace engine
