/*
 * Renders the engine's current frame into an offscreen target and saves the pixels as a PNG.
 * create() builds the parts in a fixed order, context first, since the renderer and target need a
 * current one; shoot() then reuses them for each picture.
 */
#include "app/offscreen_shots.h"

#include "app/frame_drawing.h"
#include "app/screenshot.h"
#include "engine/core/engine.h"
#include "engine/render/gl_context.h"
#include "engine/render/gl_objects.h"
#include "engine/render/renderer.h"

namespace app {

OffscreenShots::OffscreenShots(engine::Engine& engine, int width, int height)
    : engine_(engine), width_(width), height_(height) {}

OffscreenShots::~OffscreenShots() {
    // GL objects go while their context is still current.
    target_.reset();
    renderer_.reset();
}

std::unique_ptr<OffscreenShots> OffscreenShots::create(engine::Engine& engine, int width,
                                                       int height, std::string& error) {
    auto context = engine::OffscreenGlContext::create(error);
    if (!context) return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<OffscreenShots> shots(new OffscreenShots(engine, width, height));
    shots->context_ = std::move(context);
    shots->context_->makeCurrent();
    shots->renderer_ = std::make_unique<engine::Renderer>(engine);
    shots->target_ = std::make_unique<engine::RenderTarget>(width, height);
    return shots;
}

bool OffscreenShots::shoot(const std::filesystem::path& file) {
    // Made current again each time, as another context may have taken its place since the last
    // shot.
    context_->makeCurrent();
    target_->bind();
    drawFrame(engine_, *renderer_, width_, height_);
    // The size must be the one the target was created with, or the pixels would not fit the
    // picture.
    if (!writePng(file, width_, height_, target_->readPixels())) {
        engine_.log().error("cannot write screenshot " + file.string());
        return false;
    }
    return true;
}

}  // namespace app
