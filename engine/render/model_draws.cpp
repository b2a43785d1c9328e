/*
 * Turns the live models into instanced draws. Renderers are first grouped by the asset they show,
 * then each part of an asset becomes at most one draw covering the instances the frustum may show.
 * Matrices and draws are appended to the caller's lists, and a draw names its matrices by first
 * index and count.
 */
#include "engine/render/model_draws.h"

#include <unordered_map>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/frustum.h"
#include "engine/render/model_asset.h"
#include "engine/render/model_renderer.h"
#include "engine/render/model_world.h"

namespace engine {

bool gatherModels(ModelWorld& world, const Frustum& frustum, const MeshUpload& upload,
                  ModelPass pass, DrawLists& out) {
    bool moved = world.takeMembershipChange();
    // Renderers by the model they show, in the order the models are first met.
    struct Showing {
        const ModelAsset* asset;
        std::vector<std::pair<const ModelRenderer*, Mat4>> renderers;
    };
    std::vector<Showing> byModel;
    std::unordered_map<const ModelAsset*, size_t> index;
    world.forEach([&](ModelRenderer& r) {
        const ModelAsset* asset = r.asset().get();
        if (!asset || r.jointMatrices().size() != asset->joints.size()) return;
        moved = moved || !r.still();
        // byModel.size() is the slot a new asset is about to take, so the push must follow at
        // once.
        auto [it, fresh] = index.try_emplace(asset, byModel.size());
        if (fresh) byModel.push_back({asset, {}});
        // The world matrix is fetched once here and reused for every part.
        byModel[it->second].renderers.emplace_back(&r, r.object().transform().worldMatrix());
    });
    for (const Showing& s : byModel) {
        const auto& parts = pass == ModelPass::View ? s.asset->parts : s.asset->shadowParts;
        for (const ModelPart& part : parts) {
            const MeshOnGpu gpu = upload(part.mesh);
            if (!gpu.mesh) continue;
            // One part's matrices must stay contiguous: with 40 already listed and 3 of 5
            // renderers visible, the draw gets first 40, count 3.
            const int first = static_cast<int>(out.models.size());
            for (const auto& [r, placed] : s.renderers) {
                const Mat4 model = placed * r->jointMatrices()[static_cast<size_t>(part.joint)];
                if (frustum.mayShow(transformBounds(gpu.bounds, model)))
                    out.models.push_back(model);
            }
            const int count = static_cast<int>(out.models.size()) - first;
            if (count == 0) continue;
            out.opaque.push_back(
                {gpu.mesh, pass == ModelPass::View ? part.drawn.get() : nullptr, first, count});
        }
    }
    return moved;
}

}  // namespace engine
