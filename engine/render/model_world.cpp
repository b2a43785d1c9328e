/*
 * Advances the listed models by the frame's time step in the animation stage and ignores other
 * stages.
 */
#include "engine/render/model_world.h"

#include "engine/render/model_renderer.h"

namespace engine {

void ModelWorld::frameStage(FrameStage stage, const FrameTime& time) {
    if (stage != FrameStage::Animation) return;
    models_.forEach([&](ModelRenderer& model) { model.advance(time.dt); });
}

}  // namespace engine
