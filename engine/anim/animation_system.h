#pragma once
// Advances every live animation controller of the scene once per frame, after the scripts and
// delayed calls, on scaled game time.
#include <cstddef>
#include <vector>

#include "engine/core/scene_system.h"

namespace engine {

class Animator;

class AnimationSystem : public SceneSystem {
  public:
    void add(Animator& animator);
    void remove(Animator& animator);
    size_t liveCount() const;

    void frameStage(FrameStage stage, const FrameTime& time) override;

  private:
    // Removal leaves a hole until the end of the pass: event handlers add and remove controllers
    // while the list is walked.
    std::vector<Animator*> animators_;
    bool walking_ = false;
};

}  // namespace engine
