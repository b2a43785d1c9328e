#pragma once
// Pauses the game while the window has no focus or is minimised: game time stops (scale 0) and
// the game's own time scale comes back on return. If the game changes the scale itself while
// paused (a script running on unscaled time), its new scale is kept rather than overwritten.
namespace engine {
class Clock;
}

namespace app {

class FocusPause {
  public:
    // The window lost focus or was minimised; a second call while paused does nothing.
    void pause(engine::Clock& clock);
    // The window is back (focused and not minimised).
    void resume(engine::Clock& clock);
    bool paused() const { return paused_; }

  private:
    bool paused_ = false;
    float savedScale_ = 1.0F;
};

}  // namespace app
