/*
 * Makes the physics components known to the engine's type registry, adds a PhysicsWorld to the
 * scene and connects the scene's gravity setting to it. The world is created before the setting's
 * handler, which needs it.
 */
#include "engine/physics/module.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/colliders.h"
#include "engine/physics/particle_emitter.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/json_values.h"
#include "engine/scene/scene_file.h"

namespace engine {

void registerPhysicsModule(Engine& engine) {
    TypeRegistry& types = engine.types();
    // The abstract base is registered too, so a missing collider is named in error lines.
    types.add<Collider>("Collider", "collider");
    types.add<BoxCollider>("BoxCollider", "collider");
    types.add<SphereCollider>("SphereCollider", "collider");
    types.add<CapsuleCollider>("CapsuleCollider", "collider");
    types.add<MeshCollider>("MeshCollider", "collider");
    types.add<RigidBody>("RigidBody", "body");
    types.add<ParticleEmitter>("ParticleEmitter", "particles");
    auto& world = engine.scene().addSystem(std::make_unique<PhysicsWorld>(engine.scene()));
    // "settings": { "gravity": [0, -9.81, 0] }
    if (auto* settings = engine.findService<SceneSettings>()) {
        // The handler captures the world by reference, so it must not be called once the scene has
        // destroyed that world.
        settings->on("gravity", [&world](Scene&, const nlohmann::json& value) {
            world.setGravity(jsonToVector(value));
        });
    }
}

}  // namespace engine
