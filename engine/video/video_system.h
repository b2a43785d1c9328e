#pragma once
// Advances every live video player once per frame, after the scripts have run.
#include <vector>

#include "engine/core/scene_system.h"

namespace engine {

class VideoPlayer;

class VideoSystem : public SceneSystem {
  public:
    VideoSystem() : SceneSystem(stageSet(FrameStage::Late)) {}
    void frameStage(FrameStage stage, const FrameTime& time) override;
    void add(VideoPlayer& player);
    void remove(VideoPlayer& player);
    // The live players, in the order they went live.
    const std::vector<VideoPlayer*>& players() const { return players_; }

  private:
    std::vector<VideoPlayer*> players_;
};

}  // namespace engine
