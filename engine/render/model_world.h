#pragma once
// The scene's live model renderers, advanced once a frame in the animation stage (on scaled
// game time, so a paused game stands still) and read by the renderer when it draws. Plain data:
// a headless engine poses its models the same.
#include <utility>
#include <vector>

#include "engine/core/live_list.h"
#include "engine/core/scene_system.h"

namespace engine {

class ModelRenderer;

class ModelWorld final : public SceneSystem {
  public:
    ModelWorld() : SceneSystem(stageSet(FrameStage::Animation)) {}
    void add(ModelRenderer& model) {
        models_.add(model);
        membershipChanged_ = true;
    }
    void remove(ModelRenderer& model) {
        models_.remove(model);
        membershipChanged_ = true;
    }
    // Whether a model came or went since the last call.
    bool takeMembershipChange() { return std::exchange(membershipChanged_, false); }
    size_t liveCount() const { return models_.size(); }
    template <class F>
    void forEach(F&& f) {
        models_.forEach(f);
    }

    void frameStage(FrameStage stage, const FrameTime& time) override;

  private:
    LiveList<ModelRenderer> models_;
    bool membershipChanged_ = false;
};

}  // namespace engine
