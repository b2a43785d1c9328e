#pragma once
// The settled renderers (see render_world.h) merged at load, and again whenever the settled set
// changes: one mesh per opaque material holding every such renderer's triangles in world space,
// and one more holding every shadow caster's. A view draws each mesh in one call, with only the
// pieces its frustum may show.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/mesh_data.h"

namespace engine {

class Frustum;
class GlMesh;
class Material;
class RenderWorld;

class StaticBatches {
  public:
    StaticBatches();
    ~StaticBatches();
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;

    // Rebuilds when the world's static version has moved on since the last build, or a batched
    // material has turned transparent (or back).
    void update(const RenderWorld& world);

    // What one material's batch is: draw `mesh` with the material applied.
    struct Batch {
        const Material* material;  // null: the default material
        std::unique_ptr<GlMesh> mesh;
        std::vector<int> firsts, counts;  // index range per piece
        std::vector<Bounds> bounds;       // world box per piece
    };
    const std::vector<Batch>& batches() const { return batches_; }
    const Batch& casters() const { return casters_; }
    // Index ranges of `batch` that `view` may show, neighbouring ones joined; false when none.
    static bool visible(const Batch& batch, const Frustum& view, std::vector<int>& firsts,
                        std::vector<int>& counts);
    // The same, the pieces nearest to `eye` (by their centres) first, and how far the nearest
    // one is: drawn in that order, near things cover what they hide before it is drawn.
    static bool visibleNearFirst(const Batch& batch, const Frustum& view, const Vec3& eye,
                                 std::vector<int>& firsts, std::vector<int>& counts,
                                 float& nearest);
    // Around everything merged; empty when nothing is.
    const Bounds& bounds() const { return bounds_; }
    bool empty() const { return batches_.empty() && !casters_.mesh; }
    std::uint64_t builtVersion() const { return builtVersion_; }

  private:
    bool materialsChanged() const;

    std::vector<Batch> batches_;
    std::vector<bool> transparent_;  // each batch material's, when built
    Batch casters_{nullptr, nullptr, {}, {}, {}};
    Bounds bounds_;
    std::uint64_t builtVersion_ = ~std::uint64_t{0};
};

}  // namespace engine
