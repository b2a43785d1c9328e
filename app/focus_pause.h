#pragma once
// Pauses and mutes the game while the window has no focus or is minimised: game time stops
// (scale 0), every sound falls silent, and the game's own time scale and sound come back on
// return. If the game changes the scale itself while
// paused (a script running on unscaled time), its new scale is kept rather than overwritten.
#include "engine/core/scene_system.h"

namespace engine {
class AudioDevice;
class Clock;
class Input;
}  // namespace engine

namespace app {

class FocusPause {
  public:
    // The window lost focus or was minimised; a second call while paused does nothing.
    void pause(engine::Clock& clock, engine::AudioDevice* audio = nullptr);
    // The window is back (focused and not minimised).
    void resume(engine::Clock& clock, engine::AudioDevice* audio = nullptr);
    bool paused() const { return paused_; }

  private:
    bool paused_ = false;
    float savedScale_ = 1.0F;
};

// Follows the window's focus as the input queue reports it, at the start of each frame. The
// focus goes through the queue like any input, so a recording holds it and a replay pauses
// where the recorded run did.
class FocusPauseSystem : public engine::SceneSystem {
  public:
    FocusPauseSystem(const engine::Input& input, engine::Clock& clock,
                     engine::AudioDevice* audio = nullptr)
        : SceneSystem(engine::stageSet(engine::FrameStage::Input)),
          input_(input),
          clock_(clock),
          audio_(audio) {}
    void frameStage(engine::FrameStage stage, const engine::FrameTime& time) override;

  private:
    const engine::Input& input_;
    engine::Clock& clock_;
    engine::AudioDevice* audio_;
    FocusPause pause_;
};

}  // namespace app
