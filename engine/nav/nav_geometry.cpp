/*
 * Walks the scene and appends each enabled marker's geometry on active objects to one bake input.
 * The transform is applied while collecting, so the result is a snapshot that later moves do not
 * change.
 */
#include "engine/nav/nav_geometry.h"

#include "engine/core/mesh_data.h"
#include "engine/core/scene.h"

namespace engine {

void NavGeometry::reflect(ClassBuilder<NavGeometry>& b) {
    b.field("size", &NavGeometry::size).field("walkable", &NavGeometry::walkable);
}

NavBuildInput collectNavGeometry(const Scene& scene) {
    NavBuildInput input;
    scene.visit([&](SceneObject& o) {
        if (!o.activeInScene()) return;
        for (NavGeometry* g : o.findAll<NavGeometry>()) {
            if (!g->enabled()) continue;
            const Mat4 toWorld = o.transform().worldMatrix();
            const MeshProvider* provider = o.find<MeshProvider>();
            // A provider that has no mesh to give counts as no provider, and the box is used.
            const MeshData* mesh = provider ? provider->meshData() : nullptr;
            if (mesh) {
                input.add(*mesh, toWorld, g->walkable);
            } else {
                input.add(makeBox(g->size), toWorld, g->walkable);
            }
        }
    });
    return input;
}

}  // namespace engine
