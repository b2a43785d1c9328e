#pragma once
// Advances every live animation controller of the scene once per frame, after the scripts and
// delayed calls, on scaled game time.
#include <cstddef>
#include <vector>

#include "engine/core/live_list.h"
#include "engine/core/scene_system.h"

namespace engine {

class Animator;

class AnimationSystem : public SceneSystem {
  public:
    AnimationSystem() : SceneSystem(stageSet(FrameStage::Animation)) {}
    void add(Animator& animator) { animators_.add(animator); }
    void remove(Animator& animator) { animators_.remove(animator); }
    size_t liveCount() const { return animators_.size(); }

    void frameStage(FrameStage stage, const FrameTime& time) override;

  private:
    LiveList<Animator> animators_;
};

}  // namespace engine
