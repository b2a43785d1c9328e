/*
 * Poses the live models' parts on the CPU and joins their triangles into one vertex stream, cut
 * into a run per material. build sorts world-space positions into a buffer for each material,
 * packs those end to end and uploads the result; draw then issues one run of it. Each build
 * replaces the runs, boxes and instance count of the one before, so a run should be drawn before
 * the next build.
 */
#include "engine/render/model_batches.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/frustum.h"
#include "engine/render/gl_objects.h"
#include "engine/render/model_asset.h"
#include "engine/render/model_renderer.h"
#include "engine/render/model_world.h"

namespace engine {

ModelBatches::ModelBatches() : stream_(std::make_unique<GlStream>(std::vector<int>{3})) {}

ModelBatches::~ModelBatches() = default;

bool ModelBatches::build(ModelWorld& world, const Frustum& frustum, const Vec3& eye,
                         ModelPass pass) {
    bool moved = world.takeMembershipChange();
    // Only the inner buffers are emptied, which keeps their storage for the next build. There may
    // thus be more buffers than materials, and the slots past materials_.size() are simply empty.
    for (auto& f : perMaterial_) f.clear();
    materials_.clear();
    boxes_.clear();
    instances_ = 0;
    const bool shadows = pass == ModelPass::Shadows;
    world.forEach([&](ModelRenderer& r) {
        const ModelAsset* asset = r.asset().get();
        // part.joint indexes the matrices unchecked below, so their count must match the asset's
        // joints.
        if (!asset || r.jointMatrices().size() != asset->joints.size()) return;
        // Noted before any culling, so a model outside the frustum still counts as moved.
        moved = moved || !r.still();
        const Mat4 placed = r.object().transform().worldMatrix();
        const float distance = glm::length(Vec3(placed[3]) - eye);
        // At 27 m a model has lost its small parts but keeps its full meshes; past 30 m it takes
        // the coarser ones where a part has them.
        const bool near = distance <= kDetailDistance;
        const bool far = distance > kFarDistance;
        bool shown = false;
        Bounds drawn;
        for (const ModelPart& part : shadows ? asset->shadowParts : asset->parts) {
            if (part.small && !near) continue;
            const Mat4 model = placed * r.jointMatrices()[static_cast<size_t>(part.joint)];
            const Bounds box = transformBounds(part.bounds, model);
            if (!frustum.mayShow(box)) continue;
            // The first visible part sets the box; merging with the unset one could stretch it.
            drawn =
                shown ? Bounds{glm::min(drawn.min, box.min), glm::max(drawn.max, box.max)} : box;
            const Material* material = shadows ? nullptr : part.drawn.get();
            auto slot = std::find(materials_.begin(), materials_.end(), material);
            if (slot == materials_.end()) {
                materials_.push_back(material);
                slot = materials_.end() - 1;
                if (perMaterial_.size() < materials_.size()) perMaterial_.emplace_back();
            }
            auto& out = perMaterial_[static_cast<size_t>(slot - materials_.begin())];
            const MeshData& mesh = far && part.far ? *part.far : *part.mesh;
            out.reserve(out.size() + mesh.indices.size() * 3);
            // Indices are expanded into plain vertices, nine floats a triangle, since runs are
            // drawn without an index buffer.
            for (std::uint32_t i : mesh.indices) {
                const Vec3 p = Vec3(model * Vec4(mesh.positions[i], 1.0F));
                out.insert(out.end(), {p.x, p.y, p.z});
            }
            shown = true;
        }
        if (shown) {
            ++instances_;
            boxes_.push_back(drawn);
        }
    });
    floats_.clear();
    runs_.clear();
    for (size_t m = 0; m < materials_.size(); ++m) {
        const auto& f = perMaterial_[m];
        if (f.empty()) continue;
        // Recorded before the append, while floats_ still ends where this run starts: after a run
        // of 36 vertices (108 floats) the next has first 36.
        runs_.push_back(
            {materials_[m], static_cast<int>(floats_.size() / 3), static_cast<int>(f.size() / 3)});
        floats_.insert(floats_.end(), f.begin(), f.end());
    }
    if (!floats_.empty()) stream_->upload(floats_);
    return moved;
}

void ModelBatches::draw(const Run& run) const {
    setConstantModel(Mat4{1.0F});
    stream_->drawRange(GL_TRIANGLES, run.first, run.count);
}

}  // namespace engine
