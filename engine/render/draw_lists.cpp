/*
 * Walks the RenderWorld's members, drops what the frustum cannot show, and fills a DrawLists for
 * either the camera or a shadow light. Opaque instances pass through a Grouper, which turns them
 * into runs of matrices in one shared array, while transparent slots stay single draws sorted by
 * distance. Both gather functions clear the output first, so one DrawLists can be reused but holds
 * just one view at a time.
 */
#include "engine/render/draw_lists.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/render/frustum.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_world.h"

namespace engine {

namespace {

// Instances gathered per (mesh, material) in the order the pairs are first met.
class Grouper {
  public:
    void add(const GlMesh* mesh, const Material* material, const Mat4& model) {
        // The stored index is right only because a fresh pair's group is pushed straight after.
        // Lookup goes by pointer order, but drawing follows groups_, so addresses do not affect
        // the draw order.
        auto [it, fresh] = index_.try_emplace({mesh, material}, groups_.size());
        if (fresh) groups_.push_back({mesh, material, {}});
        groups_[it->second].models.push_back(model);
    }
    void emit(DrawLists& out) {
        for (auto& g : groups_) {
            // Each group's matrices lie together: groups of 3 and 2 instances give first 0, count
            // 3 and first 3, count 2.
            const int first = static_cast<int>(out.models.size());
            out.models.insert(out.models.end(), g.models.begin(), g.models.end());
            out.opaque.push_back({g.mesh, g.material, first, static_cast<int>(g.models.size())});
        }
    }

  private:
    struct Group {
        const GlMesh* mesh;
        const Material* material;
        std::vector<Mat4> models;
    };
    std::map<std::pair<const GlMesh*, const Material*>, size_t> index_;
    std::vector<Group> groups_;
};

// The renderer's GPU mesh, world matrix and world box, when `view` may show it.
const GlMesh* inView(const MeshRenderer& r, const Frustum& view, const MeshUpload& upload,
                     Mat4& model, Bounds& box) {
    if (!r.sharedMesh()) return nullptr;
    // Asked for before the view test, because the local box that test needs comes with the GPU
    // copy.
    const MeshOnGpu gpu = upload(r.sharedMesh());
    if (!gpu.mesh) return nullptr;
    model = r.object().transform().worldMatrix();
    box = transformBounds(gpu.bounds, model);
    return view.mayShow(box) ? gpu.mesh : nullptr;
}

bool anyTransparent(const MeshRenderer& r) {
    for (const auto& m : r.materials()) {
        if (m && m->transparent()) return true;
    }
    return false;
}

}  // namespace

void gatherView(const RenderWorld& world, const Frustum& view, const Vec3& eye,
                const MeshUpload& upload, DrawLists& out) {
    out.clear();
    Grouper opaque;
    for (const RenderWorld::Member& m : world.members()) {
        const MeshRenderer& r = *m.renderer;
        // A settled renderer's opaque slots are in the static batches.
        if (m.settled && !anyTransparent(r)) continue;
        Mat4 model{1.0F};
        Bounds box;
        const GlMesh* mesh = inView(r, view, upload, model, box);
        if (!mesh) continue;
        const auto& materials = r.materials();
        // A renderer without materials still gets one slot, drawn with the null material.
        const size_t slots = std::max<size_t>(materials.size(), 1);
        for (size_t i = 0; i < slots; ++i) {
            const Material* mat = i < materials.size() ? materials[i].get() : nullptr;
            if (mat && mat->transparent()) {
                // Measured to the object's origin, the matrix's translation column, not to the
                // centre of its box.
                out.blended.push_back({mesh, mat, model, glm::length(Vec3(model[3]) - eye)});
            } else if (!m.settled) {
                // A settled renderer gets this far only for its transparent slots; adding its
                // opaque ones would draw them twice.
                opaque.add(mesh, mat, model);
            }
        }
    }
    opaque.emit(out);
    // Stable, so draws at equal distance keep the member order and do not swap between frames.
    std::stable_sort(
        out.blended.begin(), out.blended.end(),
        [](const BlendedDraw& a, const BlendedDraw& b) { return a.distance > b.distance; });
}

void gatherCasters(const RenderWorld& world, const Frustum& light, const MeshUpload& upload,
                   DrawLists& out) {
    out.clear();
    Grouper casters;
    for (const RenderWorld::Member& m : world.members()) {
        if (m.settled) continue;
        const MeshRenderer& r = *m.renderer;
        const Material* first = r.material();
        // The first material decides for the whole renderer, and a missing one counts as opaque.
        if (first && first->transparent()) continue;
        Mat4 model{1.0F};
        Bounds box;
        if (const GlMesh* mesh = inView(r, light, upload, model, box)) {
            // With no material in the key, renderers of one mesh share a draw whatever they wear.
            casters.add(mesh, nullptr, model);
            // Boxes stay in member order while models are grouped: meshes A, B, A give models A,
            // A, B, so the two do not match by index.
            out.boxes.push_back(box);
        }
    }
    casters.emit(out);
}

}  // namespace engine
