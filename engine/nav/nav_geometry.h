#pragma once
// Marks an object's static geometry for the navigation bake: the object's mesh (from a mesh
// provider on the same object) or, when it has none, a box of `size` around its origin.
// Walkable geometry is what agents walk on; blocking geometry only stands in their way.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/nav/nav_build_input.h"

namespace engine {

class Scene;

class NavGeometry final : public Component {
  public:
    static void reflect(ClassBuilder<NavGeometry>& b);

    Vec3 size{1.0F};
    bool walkable = true;
};

// Every enabled NavGeometry on an active object, in scene order, in world space.
NavBuildInput collectNavGeometry(const Scene& scene);

}  // namespace engine
