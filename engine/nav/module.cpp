#include "engine/nav/module.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_world.h"

namespace engine {

void registerNavModule(Engine& engine) {
    engine.types().add<NavAgent>("NavAgent", "agent");
    engine.types().add<NavObstacle>("NavObstacle", "obstacle");
    engine.types().add<NavGeometry>("NavGeometry", "navgeometry");
    engine.scene().addSystem(std::make_unique<NavWorld>(engine.scene()));
}

}  // namespace engine
