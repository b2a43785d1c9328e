/*
 * Merges the meshes of settled renderers into one world-space mesh per opaque material, plus one
 * of the shadow casters, and picks the parts of them a view needs. update rebuilds the lot when
 * the world's static version moves or a batched material turns transparent. Each piece keeps its
 * index range and bounds at the same position in parallel arrays, which visible and
 * visibleNearFirst test against a frustum to give ranges to draw.
 */
#include "engine/render/static_batches.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/render/frustum.h"
#include "engine/render/gl_objects.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_world.h"

namespace engine {

namespace {

constexpr float kFlat = 0.01F;  // metres

// A batch's triangles as they are gathered, before they go to the GPU.
struct Gathered {
    MeshData data;
    std::vector<int> firsts, counts;
    std::vector<Bounds> bounds;

    // Indices are shifted by the vertices already gathered: after a mesh of 8 vertices, the next
    // one's index 2 becomes 10. The range is counted in indices, not bytes.
    void add(const MeshData& mesh, const Mat4& model, const Bounds& box) {
        const auto base = static_cast<std::uint32_t>(data.positions.size());
        for (const Vec3& p : mesh.positions) data.positions.push_back(Vec3(model * Vec4(p, 1.0F)));
        firsts.push_back(static_cast<int>(data.indices.size()));
        counts.push_back(static_cast<int>(mesh.indices.size()));
        for (std::uint32_t i : mesh.indices) data.indices.push_back(base + i);
        bounds.push_back(box);
    }
};

// Leaves the range and bounds vectors of `g` moved from. Without indices the mesh is null, which
// the visibility tests take as nothing to draw.
void upload(Gathered& g, const Material* material, StaticBatches::Batch& out) {
    out.material = material;
    out.mesh = g.data.indices.empty() ? nullptr : std::make_unique<GlMesh>(g.data);
    out.firsts = std::move(g.firsts);
    out.counts = std::move(g.counts);
    out.bounds = std::move(g.bounds);
}

Bounds merged(const Bounds& a, const Bounds& b, bool first) {
    return first ? b : Bounds{glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

}  // namespace

StaticBatches::StaticBatches() = default;
StaticBatches::~StaticBatches() = default;

bool StaticBatches::materialsChanged() const {
    for (size_t i = 0; i < batches_.size(); ++i) {
        const Material* m = batches_[i].material;
        if ((m && m->transparent()) != transparent_[i]) return true;
    }
    return false;
}

void StaticBatches::update(const RenderWorld& world) {
    // The version is compared first, so the batches' raw material pointers are followed only while
    // it is unchanged.
    if (world.staticVersion() == builtVersion_ && !materialsChanged()) return;
    builtVersion_ = world.staticVersion();
    // Materials in the order they are first met, so the drawing order does not depend on
    // addresses.
    std::vector<const Material*> order;
    std::map<const Material*, Gathered> byMaterial;
    Gathered casters;
    bool anything = false;
    struct Piece {
        const MeshRenderer* renderer;
        Mat4 model;
        Bounds box;
    };
    std::vector<Piece> pieces;
    for (const RenderWorld::Member& m : world.members()) {
        const MeshRenderer& r = *m.renderer;
        if (!m.settled || !r.sharedMesh() || r.sharedMesh()->indices.empty()) continue;
        const Mat4 model = r.object().transform().worldMatrix();
        pieces.push_back({&r, model, transformBounds(r.sharedMesh()->bounds(), model)});
        // The first piece replaces the bounds of the previous build instead of growing them.
        bounds_ = merged(bounds_, pieces.back().box, !anything);
        anything = true;
    }
    // A second pass, because the floor test needs the lowest point of all the pieces.
    for (const Piece& p : pieces) {
        const MeshRenderer& r = *p.renderer;
        const MeshData& mesh = *r.sharedMesh();
        const Mat4& model = p.model;
        const Bounds& box = p.box;
        const auto& materials = r.materials();
        const Material* first = materials.empty() ? nullptr : materials.front().get();
        // A flat surface at the very bottom (the ground) has nothing beneath it to shade.
        const bool floor = box.size().y < kFlat && box.max.y <= bounds_.min.y + kFlat;
        // The first material alone decides, and the mesh goes in once however many materials it
        // has.
        if ((!first || !first->transparent()) && !floor) casters.add(mesh, model, box);
        // A renderer without materials still gets one slot, with a null material. Every slot takes
        // the whole mesh, so two different opaque materials put it in two batches.
        const size_t slots = std::max<size_t>(materials.size(), 1);
        for (size_t i = 0; i < slots; ++i) {
            const Material* mat = i < materials.size() ? materials[i].get() : nullptr;
            if (mat && mat->transparent()) continue;  // blended, far to near, with the movers
            auto [it, fresh] = byMaterial.try_emplace(mat);
            if (fresh) order.push_back(mat);
            it->second.add(mesh, model, box);
        }
    }
    if (!anything) bounds_ = {};
    batches_.clear();
    transparent_.clear();
    batches_.reserve(order.size());
    for (const Material* mat : order) {
        Batch b{nullptr, nullptr, {}, {}, {}};
        upload(byMaterial[mat], mat, b);
        batches_.push_back(std::move(b));
        // Only opaque materials get this far, so false is what materialsChanged compares with
        // later.
        transparent_.push_back(false);
    }
    upload(casters, nullptr, casters_);
}

// Neighbouring ranges are joined to keep the draw list short: pieces of 36, 36 and 12 indices give
// the one range (0, 84) when all show, but (0, 36) and (72, 12) when the middle one is hidden.
bool StaticBatches::visible(const Batch& batch, const Frustum& view, std::vector<int>& firsts,
                            std::vector<int>& counts) {
    firsts.clear();
    counts.clear();
    if (!batch.mesh) return false;
    for (size_t i = 0; i < batch.bounds.size(); ++i) {
        if (!view.mayShow(batch.bounds[i])) continue;
        if (!firsts.empty() && firsts.back() + counts.back() == batch.firsts[i]) {
            counts.back() += batch.counts[i];
        } else {
            firsts.push_back(batch.firsts[i]);
            counts.push_back(batch.counts[i]);
        }
    }
    return !firsts.empty();
}

// Like visible, but ordered by distance from the eye to the centre of each piece's bounds.
// `nearest` is written only when the result is true.
bool StaticBatches::visibleNearFirst(const Batch& batch, const Frustum& view, const Vec3& eye,
                                     std::vector<int>& firsts, std::vector<int>& counts,
                                     float& nearest) {
    firsts.clear();
    counts.clear();
    if (!batch.mesh) return false;
    std::vector<std::pair<float, size_t>> shown;
    for (size_t i = 0; i < batch.bounds.size(); ++i) {
        if (!view.mayShow(batch.bounds[i])) continue;
        const Vec3 d = batch.bounds[i].centre() - eye;
        shown.emplace_back(glm::dot(d, d), i);
    }
    if (shown.empty()) return false;
    // Squared distances sort the same as true ones, so a single root is taken, for the nearest.
    // Ties fall back to the piece's index.
    std::sort(shown.begin(), shown.end());
    nearest = std::sqrt(shown.front().first);
    for (const auto& [distance, i] : shown) {
        // Joins only pieces that follow each other both in distance and in the index buffer; a
        // nearer piece stored later stays a range of its own, which keeps the order.
        if (!firsts.empty() && firsts.back() + counts.back() == batch.firsts[i]) {
            counts.back() += batch.counts[i];
        } else {
            firsts.push_back(batch.firsts[i]);
            counts.push_back(batch.counts[i]);
        }
    }
    return true;
}

}  // namespace engine
