#include "engine/render/module.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_world.h"

namespace engine {

// The components are plain data the Renderer reads when it draws, so a headless engine (no
// context, no Renderer) registers and runs them all the same; live ones are listed in the
// scene's RenderWorld.
void registerRenderModule(Engine& engine) {
    engine.types().add<MeshRenderer>("MeshRenderer", "renderer");
    engine.types().add<Camera>("Camera", "camera");
    engine.types().add<Light>("Light", "light");
    engine.types().add<LineRenderer>("LineRenderer", "line");
    engine.scene().addSystem(std::make_unique<RenderWorld>(engine.scene()));
    engine.addService(std::make_unique<MaterialLibrary>(engine.options().assetsDir, engine.log()));
    engine.addService(std::make_unique<MeshLibrary>(engine.options().assetsDir, engine.log()));
}

}  // namespace engine
