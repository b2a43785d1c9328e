/*
 * Brings up SDL video, then a window with its OpenGL context, and takes them down in reverse. The
 * constructor may leave video down, which videoUp() and open() report. open() closes an earlier
 * window and makes up to two attempts; a failed one cleans up after itself, so the next starts
 * from null handles.
 */
#include "app/gl_window.h"

#include <SDL.h>

#include "app/window_settings.h"

namespace app {

GlWindow::GlWindow(GlApi api) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, api == GlApi::Egl ? "1" : "0");
    video_.emplace(SDL_INIT_VIDEO);
    if (!video_->ok()) return;
    // Gamepads are optional: without the subsystem the game plays by touch, mouse and keys.
    // Connected controllers arrive as device-added events, which the input service opens.
    controllers_.emplace(SDL_INIT_GAMECONTROLLER);
    if (!controllers_->ok())
        SDL_Log("no game controller support: %s", controllers_->error().c_str());
}

GlWindow::~GlWindow() {
    close();
}

bool GlWindow::videoUp(std::string& error) const {
    if (video_->ok()) return true;
    error = video_->error();
    return false;
}

bool GlWindow::open(const WindowSettings& settings, std::string& error) {
    if (!video_->ok()) {
        error = video_->error();
        return false;
    }
    close();
    // When the second attempt succeeds, error still holds the first one's reason, so callers must
    // go by the return value.
    return tryOpen(settings, true, error) || tryOpen(settings, false, error);
}

bool GlWindow::tryOpen(const WindowSettings& settings, bool multisampled, std::string& error) {
    // SDL uses these attributes when it creates the window and context, so they come first. They
    // persist between attempts, which is why the sample settings are put back to 0 explicitly.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisampled ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisampled ? kAntiAliasSamples : 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Barnbreak", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.width, settings.height, flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    // Covers both failures, as context_ stays null without a window. The error is copied before
    // close() makes further SDL calls that could replace it.
    if (!context_) {
        error = SDL_GetError();
        close();
        return false;
    }
    SDL_GL_SetSwapInterval(1);
    return true;
}

void GlWindow::close() {
    // Released first: a context deleted while current lingers on as this thread's.
    if (context_) SDL_GL_MakeCurrent(window_, nullptr);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

}  // namespace app
