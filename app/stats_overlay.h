#pragma once
// The frame-time overlay: a small box in the top-left corner with the last second's frame time
// and draw calls and the memory the game holds. F3 shows and hides it.
#include <chrono>
#include <string>

namespace engine {
class Engine;
class Renderer;
}  // namespace engine

namespace app {

class FrameStats;

class StatsOverlay {
  public:
    void toggle() { shown_ = !shown_; }
    bool shown() const { return shown_; }
    // Draws over whatever is on screen, when shown.
    void draw(engine::Engine& engine, engine::Renderer& renderer, const FrameStats& stats,
              int width, int height);

  private:
    bool shown_ = false;
    std::string text_;
    std::chrono::steady_clock::time_point refreshed_{};
};

}  // namespace app
