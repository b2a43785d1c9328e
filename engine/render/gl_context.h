#pragma once
// An OpenGL 3.3 core context without a window, through EGL: Mesa's surfaceless platform when
// there is no display at all (headless screenshots, tests, benchmarks), else the default display.
// Drawing goes into render targets; there is no default framebuffer to show.
#include <memory>
#include <string>

namespace engine {

class OffscreenGlContext {
  public:
    // Null with `error` set when no context can be made on this machine.
    static std::unique_ptr<OffscreenGlContext> create(std::string& error);
    ~OffscreenGlContext();
    OffscreenGlContext(const OffscreenGlContext&) = delete;
    OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;

    void makeCurrent();
    // The GL_RENDERER string (for logs: "llvmpipe ...").
    std::string rendererName() const;

  private:
    OffscreenGlContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
};

}  // namespace engine
