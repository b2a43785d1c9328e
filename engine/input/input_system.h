#pragma once
// Applies the input queue at the start of every frame, before anything reads it.
#include "engine/core/scene_system.h"

namespace engine {

class Input;

class InputSystem : public SceneSystem {
  public:
    explicit InputSystem(Input& input) : SceneSystem(stageSet(FrameStage::Input)), input_(input) {}
    void frameStage(FrameStage stage, const FrameTime& time) override;

  private:
    Input& input_;
};

}  // namespace engine
