/*
 * Runs the register functions of the engine's modules against one engine, one after another, so a
 * module that looks something up while registering finds only what was added before it.
 */
#include "engine/modules.h"

#include "engine/anim/module.h"
#include "engine/audio/module.h"
#include "engine/fx/module.h"
#include "engine/input/module.h"
#include "engine/nav/module.h"
#include "engine/net/module.h"
#include "engine/persist/module.h"
#include "engine/physics/module.h"
#include "engine/render/module.h"
#include "engine/resources/module.h"
#include "engine/scene/module.h"
#include "engine/ui/module.h"
#include "engine/video/module.h"

namespace engine {

void registerAllModules(Engine& engine) {
    registerPersistModule(engine);
    registerSceneModule(engine);
    registerResourcesModule(engine);
    registerInputModule(engine);
    registerNetModule(engine);
    registerPhysicsModule(engine);
    // Looks up the SceneSettings service while registering and goes without its settings handler
    // if there is none yet.
    registerNavModule(engine);
    registerAnimModule(engine);
    registerAudioModule(engine);
    registerUiModule(engine);
    registerRenderModule(engine);
    registerFxModule(engine);
    registerVideoModule(engine);
}

}  // namespace engine
