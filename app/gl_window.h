#pragma once
// The game's SDL window with its OpenGL 3.3 core context. On X11 the context is asked for through
// EGL or GLX: SDL's GLX path opens a throwaway context first, only to read the driver's
// extensions, and a software driver pays for that with a second start of its shader compiler,
// so EGL comes first and GLX is the way for systems without EGL.
#include <optional>
#include <string>

#include "engine/input/sdl_subsystem.h"

struct SDL_Window;

namespace app {

struct WindowSettings;

// Samples per pixel of the window and of screenshots, where the display offers them.
inline constexpr int kAntiAliasSamples = 4;

enum class GlApi { Egl, Glx };

// The subsystems are released after the window and its context, the last one shutting SDL down.
class GlWindow {
  public:
    // Starts SDL's video subsystem, which takes the way it asks for contexts (`api`) as it starts,
    // and game controllers where SDL can. SDL sets its hints and starts its subsystems unguarded:
    // no other thread may be in SDL meanwhile.
    explicit GlWindow(GlApi api);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // False, with SDL's reason, when there is no display to open a window on.
    bool videoUp(std::string& error) const;
    // Opens the window at the settings' size with its context current: anti-aliased where the
    // display offers it, else without. It calls nothing of SDL but the video subsystem's, so a
    // scene may load on another thread meanwhile (its sounds through SDL's audio). False, with
    // the reason, when neither gives a context.
    bool open(const WindowSettings& settings, std::string& error);
    bool isOpen() const { return context_ != nullptr; }
    SDL_Window* window() const { return window_; }

  private:
    bool tryOpen(const WindowSettings& settings, bool multisampled, std::string& error);
    void close();

    std::optional<engine::SdlSubsystem> video_;
    std::optional<engine::SdlSubsystem> controllers_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // an SDL_GLContext
};

}  // namespace app
