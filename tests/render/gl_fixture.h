/*
 * Gives tests a shared OpenGL context per suite, with a fresh engine, renderer and render target
 * for each test. Tests fill the scene through the add helpers, call draw(), then read colours from
 * the pixels it kept, so a read shows the last draw() and not later changes. Without a context
 * each test is skipped, and renderer and target stay null.
 */
#pragma once
// A headless engine with the render module and one offscreen context and renderer, plus helpers
// to build small scenes and read pixels where a world point lands.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/gl_context.h"
#include "engine/render/gl_objects.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/module.h"
#include "engine/render/renderer.h"

namespace rendertest {

struct Rgb {
    int r, g, b;
    // The weights 3, 6 and 1 add up to 10, so the result stays within 0 to 255; pure green gives
    // 255 * 6 / 10 = 153.
    int luma() const { return (r * 3 + g * 6 + b) / 10; }
};

class GlScene : public ::testing::Test {
  protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 200;

    static void SetUpTestSuite() {
        std::string error;
        context() = engine::OffscreenGlContext::create(error);
        if (!context()) skipReason() = error;
    }
    static void TearDownTestSuite() { context().reset(); }

    void SetUp() override {
        // GTEST_SKIP returns from this function only: a derived SetUp has to check IsSkipped()
        // before it uses the renderer.
        if (!context()) GTEST_SKIP() << "no OpenGL context: " << skipReason();
        context()->makeCurrent();
        engine::registerRenderModule(eng);
        renderer = std::make_unique<engine::Renderer>(eng);
        target = std::make_unique<engine::RenderTarget>(kWidth, kHeight);
    }
    void TearDown() override {
        // GL objects go while the suite's context still exists, and before the engine the renderer
        // was built on.
        target.reset();
        renderer.reset();
    }

    static std::shared_ptr<engine::Material> colour(
        const engine::Colour& c, engine::ShaderKind kind = engine::ShaderKind::Lit) {
        auto m = std::make_shared<engine::Material>("test", kind);
        m->setColour("colour", c);
        return m;
    }
    engine::MeshRenderer& addMesh(const std::string& name, const std::string& mesh,
                                  const engine::Vec3& at, const engine::Colour& c,
                                  engine::SceneObject* parent = nullptr) {
        auto& o = eng.scene().createObject(name, parent);
        o.transform().setPosition(at);
        auto& r = o.add<engine::MeshRenderer>();
        r.setMesh(mesh);
        r.setMaterial(colour(c));
        return r;
    }
    engine::Camera& addCamera(const std::string& name, const engine::Vec3& at,
                              const engine::Vec3& lookAt, int priority = 0) {
        auto& o = eng.scene().createObject(name);
        o.transform().setPosition(at);
        o.transform().lookAt(lookAt);
        auto& c = o.add<engine::Camera>();
        c.priority = priority;
        return c;
    }
    engine::Light& addSun(const engine::Vec3& eulerDegrees) {
        auto& o = eng.scene().createObject("sun");
        o.transform().setEulerDegrees(eulerDegrees);
        return o.add<engine::Light>();
    }

    // Draws the scene (and `ui` when given) and keeps the pixels.
    void draw(const engine::UiDrawList* ui = nullptr) {
        target->bind();
        renderer->drawScene(kWidth, kHeight);
        if (ui) renderer->drawUi(*ui, kWidth, kHeight);
        pixels = target->readPixels();
    }
    Rgb at(int x, int y) const {
        // Four bytes to a pixel, rows of kWidth: at(160, 100) starts at (100 * 320 + 160) * 4 =
        // 128640. Nothing checks the range here.
        size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    Rgb centre() const { return at(kWidth / 2, kHeight / 2); }
    // The pixel where a world point shows through `camera`.
    Rgb atWorld(const engine::Camera& camera, const engine::Vec3& p) const {
        // A point out of view fails the test and reads as black, never outside the buffer. A point
        // hidden behind something gives the colour of what covers it.
        const auto shown = camera.worldToScreen(p, engine::Vec2{kWidth, kHeight});
        const bool inView = shown && shown->x >= 0.0F && shown->y >= 0.0F && shown->x < kWidth &&
                            shown->y < kHeight;
        EXPECT_TRUE(inView) << "the point is not in view";
        if (!inView) return {0, 0, 0};
        return at(static_cast<int>(shown->x), static_cast<int>(shown->y));
    }

    // A static inside a function needs no definition outside the header, and one context serves
    // all classes derived from this one.
    static std::unique_ptr<engine::OffscreenGlContext>& context() {
        static std::unique_ptr<engine::OffscreenGlContext> ctx;
        return ctx;
    }
    static std::string& skipReason() {
        static std::string reason;
        return reason;
    }

    engine::Engine eng;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::RenderTarget> target;
    // Empty until the first draw().
    std::vector<std::uint8_t> pixels;
};

}  // namespace rendertest
