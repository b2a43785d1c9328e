/*
 * Makes the navigation components known to the type registry, adds a NavWorld to the scene and
 * lets a scene's settings change how its mesh is baked.
 */
#include "engine/nav/module.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_world.h"
#include "engine/scene/scene_file.h"

namespace engine {

void registerNavModule(Engine& engine) {
    engine.types().add<NavAgent>("NavAgent", "agent");
    engine.types().add<NavObstacle>("NavObstacle", "obstacle");
    engine.types().add<NavGeometry>("NavGeometry", "navgeometry");
    auto& world = engine.scene().addSystem(std::make_unique<NavWorld>(engine.scene()));
    // "settings": { "navigation": { "agentRadius": 0.4, "agentHeight": 1.8, "agentClimb": 0.4,
    //                               "agentSlope": 45, "cellSize": 0.2, "cellHeight": 0.1 } }
    if (auto* settings = engine.findService<SceneSettings>()) {
        // The handler is kept after this call and holds the world by reference, so it may only run
        // while that NavWorld exists.
        settings->on("navigation", [&world](Scene&, const nlohmann::json& value) {
            // Starting from the current settings lets a scene name only what it changes: with just
            // "cellSize": 0.3 the other five values stay as they were.
            NavBakeSettings bake = world.bakeSettings();
            bake.agentRadius = value.value("agentRadius", bake.agentRadius);
            bake.agentHeight = value.value("agentHeight", bake.agentHeight);
            bake.agentClimb = value.value("agentClimb", bake.agentClimb);
            bake.agentSlopeDegrees = value.value("agentSlope", bake.agentSlopeDegrees);
            bake.cellSize = value.value("cellSize", bake.cellSize);
            bake.cellHeight = value.value("cellHeight", bake.cellHeight);
            world.setBakeSettings(bake);
        });
    }
}

}  // namespace engine
