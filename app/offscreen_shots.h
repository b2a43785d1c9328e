#pragma once
// Pictures of the game without a window: an offscreen OpenGL context, the game's renderer and
// one render target, so a headless run (the bot's --record) can keep a PNG of any frame.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Engine;
class OffscreenGlContext;
class Renderer;
class RenderTarget;
}  // namespace engine

namespace app {

class OffscreenShots {
  public:
    // Null with `error` set when this machine has no offscreen OpenGL.
    static std::unique_ptr<OffscreenShots> create(engine::Engine& engine, int width, int height,
                                                  std::string& error);
    ~OffscreenShots();
    OffscreenShots(const OffscreenShots&) = delete;
    OffscreenShots& operator=(const OffscreenShots&) = delete;

    // Draws the current frame and writes it; false (after an error line) when it cannot.
    bool shoot(const std::filesystem::path& file);

  private:
    OffscreenShots(engine::Engine& engine, int width, int height);

    engine::Engine& engine_;
    int width_;
    int height_;
    std::unique_ptr<engine::OffscreenGlContext> context_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::RenderTarget> target_;
};

}  // namespace app
