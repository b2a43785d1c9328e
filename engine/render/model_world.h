#pragma once
// The scene's live model renderers, advanced once a frame in the animation stage (on scaled
// game time, so a paused game stands still) and read by the renderer when it draws. Plain data:
// a headless engine poses its models the same.
#include <vector>

#include "engine/core/live_list.h"
#include "engine/core/scene_system.h"

namespace engine {

class ModelRenderer;

class ModelWorld final : public SceneSystem {
  public:
    void add(ModelRenderer& model) { models_.add(model); }
    void remove(ModelRenderer& model) { models_.remove(model); }
    size_t liveCount() const { return models_.size(); }
    template <class F>
    void forEach(F&& f) {
        models_.forEach(f);
    }

    void frameStage(FrameStage stage, const FrameTime& time) override;

  private:
    LiveList<ModelRenderer> models_;
};

}  // namespace engine
