/*
 * Brings up desktop OpenGL through EGL without a window and takes it down again. The steps build
 * on one another: a display is opened and initialised, the API bound, a config chosen, a context
 * created, a small pbuffer added where the driver needs a surface, and the context made current.
 * Handles are stored as soon as they exist, so the destructor can undo a half-finished start.
 */
#include "engine/render/gl_context.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstring>

#include "engine/render/gl_driver_pin.h"

namespace engine {
namespace {

// Matches whole names in a space-separated list. Looking for "EGL_A" in "EGL_AB EGL_A", the first
// hit is followed by B and passed over; the second ends the list and counts. A null list holds
// nothing.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    size_t len = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + len, name)) {
        if ((p == list || p[-1] == ' ') && (p[len] == ' ' || p[len] == '\0')) return true;
    }
    return false;
}

// The display comes back already initialised. A null extension list counts as no surfaceless
// support, and a surfaceless display that fails to initialise also falls through to the default
// one.
EGLDisplay openDisplay() {
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (hasExtension(client, "EGL_MESA_platform_surfaceless")) {
        EGLDisplay d =
            eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    return EGL_NO_DISPLAY;
}

}  // namespace

std::unique_ptr<OffscreenGlContext> OffscreenGlContext::create(std::string& error) {
    if (!epoxy_has_egl()) {
        error = "EGL is not available";
        return nullptr;
    }
    EGLDisplay display = openDisplay();
    if (display == EGL_NO_DISPLAY) {
        error = "no EGL display";
        return nullptr;
    }
    std::unique_ptr<OffscreenGlContext> ctx(new OffscreenGlContext());
    ctx->display_ = display;
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = "EGL cannot bind desktop OpenGL";
        return nullptr;
    }
    const bool surfaceless =
        hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");
    // A surface type of 0 asks nothing of the config, so one without pbuffer support still matches
    // when no surface will be made.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                    surfaceless ? 0 : EGL_PBUFFER_BIT,
                                    EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call can succeed and still match nothing, so the count is tested as well.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) {
        error = "no EGL config for desktop OpenGL";
        return nullptr;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                     3,
                                     EGL_CONTEXT_MINOR_VERSION,
                                     3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                     EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        error = "cannot create an OpenGL 3.3 core context";
        return nullptr;
    }
    ctx->context_ = context;
    if (!surfaceless) {
        const EGLint pbufferAttribs[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        EGLSurface surface = eglCreatePbufferSurface(display, config, pbufferAttribs);
        if (surface == EGL_NO_SURFACE) {
            error = "cannot create an EGL pbuffer";
            return nullptr;
        }
        ctx->surface_ = surface;
    }
    // On the surfaceless path surface_ is still null, which is EGL_NO_SURFACE; EGL takes that with
    // a real context only under the extension tested above.
    if (!eglMakeCurrent(display, ctx->surface_, ctx->surface_, context)) {
        error = "cannot make the EGL context current";
        return nullptr;
    }
    // eglTerminate may unload the driver long before the process ends.
    keepGlDriverLoaded();
    return ctx;
}

// The context is released first, since EGL puts off destroying one that is still current. Surface
// and context go before the display they belong to.
OffscreenGlContext::~OffscreenGlContext() {
    if (!display_) return;
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display_, surface_);
    if (context_) eglDestroyContext(display_, context_);
    eglTerminate(display_);
}

void OffscreenGlContext::makeCurrent() {
    eglMakeCurrent(display_, surface_, surface_, context_);
}

// Needs the context current: otherwise glGetString may give null, from which no std::string can be
// made, hence the empty string.
std::string OffscreenGlContext::rendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

}  // namespace engine
