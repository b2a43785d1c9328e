#pragma once
// What a view draws besides the static batches, gathered afresh each frame: the moving
// renderers grouped by mesh and material for instanced drawing, and every transparent material
// slot (moving or settled) to blend far to near. Only what the view's frustum may show.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mesh_data.h"

namespace engine {

class Frustum;
class GlMesh;
class Material;
class RenderWorld;

// A mesh's GPU copy (null for one with no triangles) and its local box, both kept by the
// renderer from the first time the mesh is drawn.
struct MeshOnGpu {
    const GlMesh* mesh = nullptr;
    Bounds bounds;
};
using MeshUpload = std::function<MeshOnGpu(const std::shared_ptr<const MeshData>&)>;

struct InstancedDraw {
    const GlMesh* mesh;
    const Material* material;  // null: the default (or, for shadows, none)
    int first;                 // into DrawLists::models
    int count;
};

struct BlendedDraw {
    const GlMesh* mesh;
    const Material* material;
    Mat4 model;
    float distance;  // from the eye
};

struct DrawLists {
    std::vector<Mat4> models;
    std::vector<InstancedDraw> opaque;
    std::vector<BlendedDraw> blended;
    std::vector<Bounds> boxes;  // casters: the world box of each one gathered

    void clear() {
        models.clear();
        opaque.clear();
        blended.clear();
        boxes.clear();
    }
};

// The moving renderers' opaque slots and every transparent slot `view` may show.
void gatherView(const RenderWorld& world, const Frustum& view, const Vec3& eye,
                const MeshUpload& upload, DrawLists& out);
// The moving shadow casters (first material opaque) the light's frustum may show, by mesh.
void gatherCasters(const RenderWorld& world, const Frustum& light, const MeshUpload& upload,
                   DrawLists& out);

}  // namespace engine
