#pragma once
// Moves every playing audio source on once per frame, at the end of the frame, on unscaled
// time: sounds go on while the game is paused or frozen.
#include <cstddef>
#include <vector>

#include "engine/core/live_list.h"
#include "engine/core/scene_system.h"

namespace engine {

class AudioSource;
class Scene;

class AudioSystem : public SceneSystem {
  public:
    AudioSystem() : SceneSystem(stageSet(FrameStage::Late)) {}
    void add(AudioSource& source) { sources_.add(source); }
    void remove(AudioSource& source) { sources_.remove(source); }
    size_t playingCount() const { return sources_.size(); }

    void frameStage(FrameStage stage, const FrameTime& time) override;

  private:
    LiveList<AudioSource> sources_;
};

// Every audio source, enabled or not, on an object active in the hierarchy, in scene order.
std::vector<AudioSource*> findAudioSources(const Scene& scene);

}  // namespace engine
