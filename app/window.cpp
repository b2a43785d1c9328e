#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "app/frame_cap.h"
#include "app/frame_drawing.h"
#include "app/frame_stats.h"
#include "app/gl_window.h"
#include "app/input_bridge.h"
#include "app/process_clock.h"
#include "app/screenshot.h"
#include "app/stats_overlay.h"
#include "app/window_mode.h"
#include "app/window_settings.h"
#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/gl_context.h"
#include "engine/render/gl_objects.h"
#include "engine/render/renderer.h"
#include "engine/replay/replay_player.h"

namespace app {
namespace {

constexpr float kScreenshotStep = 1.0F / 60;
constexpr float kLongestFrame = 0.25F;  // after a stall, time moves on by at most this much

// Runs the next frame: the replay's next one, or one `dt` seconds on. False when a replay is over.
bool nextFrame(engine::Engine& engine, const WindowOptions& options, float dt) {
    if (options.replay) return options.replay->step();
    engine.runFrame(dt);
    return true;
}

// Draws the last frame into an offscreen target of the same size and writes it out.
bool takeScreenshot(engine::Engine& engine, engine::Renderer& renderer, const char* file, int w,
                    int h) {
    engine::RenderTarget target(w, h, kAntiAliasSamples);
    target.bind();
    drawFrame(engine, renderer, w, h);
    if (!writePng(file, w, h, target.readPixels())) {
        engine.log().error(std::string("cannot write screenshot ") + file);
        return false;
    }
    engine.log().info(std::string("screenshot written to ") + file);
    return true;
}

// No display (or no GL on it): frames run and the screenshot is drawn through EGL alone.
int runOffscreen(engine::Engine& engine, const WindowOptions& options,
                 const WindowSettings& settings) {
    std::string error;
    auto context = engine::OffscreenGlContext::create(error);
    if (!context) {
        engine.log().error("no OpenGL context for the screenshot: " + error);
        return 1;
    }
    engine::Renderer renderer(engine);
    // The picture is the screen: the UI lays out, and scripts measure, at its size.
    if (auto* input = engine.findService<engine::Input>())
        input->setScreenSize(settings.width, settings.height);
    const int frames = std::max(options.frames, 1);
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
        if (!nextFrame(engine, options, kScreenshotStep)) break;
    }
    return takeScreenshot(engine, renderer, options.screenshotFile, settings.width, settings.height)
               ? 0
               : 1;
}

void toggleFullscreen(SDL_Window* window, WindowSettings& settings) {
    settings.fullscreen = !settings.fullscreen;
    SDL_SetWindowFullscreen(window, settings.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void releaseMouse(SDL_Window* window) {
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_SetWindowGrab(window, SDL_FALSE);
}

// Opens the window and its context while `openScene`, when there is one, loads the first scene on
// a second thread: until it is done the engine is the loading's alone, and the window thread
// calls only SDL's video. False in `sceneOpened` when the scene could not be opened.
bool openBesideLoading(std::optional<GlWindow>& w, engine::Engine& engine,
                       const WindowSettings& settings, const std::function<bool()>& openScene,
                       bool& sceneOpened, std::string& error) {
    // The loading may start the audio device, and SDL starts its subsystems from one thread at
    // a time.
    if (openScene) {
        if (auto* audio = engine.findService<engine::AudioDevice>()) audio->open();
    }
    w.emplace(GlApi::Egl);
    bool opened = false;
    {
        std::future<bool> loading;
        if (openScene) loading = std::async(std::launch::async, openScene);
        opened = w->open(settings, error);
        sceneOpened = !loading.valid() || loading.get();
    }
    if (!opened && sceneOpened && w->videoUp(error)) {
        // No EGL on this display: SDL's video starts again for GLX, now that the loading is done.
        w.reset();
        w.emplace(GlApi::Glx);
        opened = w->open(settings, error);
    }
    return opened;
}

}  // namespace

int runWindowed(engine::Engine& engine, const WindowOptions& options) {
    const auto dataDir = engine.options().dataDir;
    WindowSettings settings = WindowSettings::load(dataDir);

    std::optional<GlWindow> w;
    std::string error;
    bool sceneOpened = true;
    const bool opened =
        openBesideLoading(w, engine, settings, options.openScene, sceneOpened, error);
    if (!sceneOpened) return 1;
    if (!opened) {
        if (options.screenshotFile) {
            engine.log().info("no window (" + error + "): drawing the screenshot offscreen");
            return runOffscreen(engine, options, settings);
        }
        engine.log().error("cannot open the game window: " + error);
        return 1;
    }

    engine::Renderer renderer(engine);
    if (!options.replay) feedWindowSize(engine, w->window());
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    int frame = 0;
    int exitCode = 0;
    FrameStats ownStats;
    FrameStats& stats = options.stats ? *options.stats : ownStats;
    StatsOverlay overlay;

    while (!engine.quitRequested()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // The focus goes through the input queue too, so a pause starts with the next frame.
            if (!options.replay) feedInput(engine, event);
            if (event.type == SDL_QUIT) engine.requestQuit();
            if (event.type == SDL_KEYDOWN && !event.key.repeat) {
                const SDL_Keycode key = event.key.keysym.sym;
                const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
                if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
                    toggleFullscreen(w->window(), settings);
                }
                if (key == SDLK_F3) overlay.toggle();
            }
            if (event.type == SDL_WINDOWEVENT) {
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        releaseMouse(w->window());
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        if (!settings.fullscreen) {
                            settings.width = event.window.data1;
                            settings.height = event.window.data2;
                        }
                        break;
                    default:
                        break;
                }
            }
        }

        // Some size changes (a move to a screen of another density) come without an event.
        if (!options.replay) feedWindowSize(engine, w->window());
        const Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(static_cast<double>(now - last) /
                                      static_cast<double>(ticksPerSecond));
        last = now;
        // Screenshot runs step time by hand so the picture is the same on every machine.
        dt = options.screenshotFile ? kScreenshotStep : std::min(dt, kLongestFrame);
        stats.frameStarted();
        if (!nextFrame(engine, options, dt)) break;
        ++frame;

        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(w->window(), &width,
                               &height);  // pixels, not points, on high-DPI screens
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        drawFrame(engine, renderer, width, height);
        overlay.draw(engine, renderer, stats, width, height);
        if (options.screenshotFile && frame >= std::max(options.frames, 1)) {
            exitCode =
                takeScreenshot(engine, renderer, options.screenshotFile, width, height) ? 0 : 1;
            break;
        }
        SDL_GL_SwapWindow(w->window());
        stats.frameEnded(renderer.stats().drawCalls);
        if (frame == 1) {
            if (auto launched = secondsSinceLaunch()) stats.firstFrameShown(*launched);
        }
        if (options.frames > 0 && frame >= options.frames) break;

        // Vsync paces most screens; the cap holds the rate on fast ones and without vsync. A
        // replay shows each frame for as long as it took when it was recorded.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) /
                             static_cast<double>(ticksPerSecond);
        const double wanted =
            options.replay ? engine.clock().unscaledDt() : 1.0 / frameCap(options.frameCap, engine);
        if (spent < wanted) SDL_Delay(static_cast<Uint32>((wanted - spent) * 1000.0));
    }
    stats.noteMemory();
    if (!settings.save(dataDir) && !dataDir.empty())
        engine.log().warning("cannot save the window settings");
    return exitCode;
}

}  // namespace app
