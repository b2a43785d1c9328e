// A frame of 500 lit, shadow-casting objects drawn offscreen beside the same frame with no
// objects, so the cost of the objects themselves shows.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/gl_context.h"
#include "engine/render/gl_objects.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/module.h"
#include "engine/render/renderer.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

void frame(benchmark::State& state, int objects) {
    std::string error;
    auto context = engine::OffscreenGlContext::create(error);
    if (!context) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    engine::Engine eng;
    engine::registerRenderModule(eng);
    const char* meshes[] = {"box", "sphere", "cylinder", "capsule", "cone"};
    for (int i = 0; i < objects; ++i) {
        auto& o = eng.scene().createObject("o" + std::to_string(i));
        o.transform().setPosition(
            {static_cast<float>(i % 25) * 2.0F - 25.0F, 0.5F, static_cast<float>(i / 25) * 2.0F});
        auto& r = o.add<engine::MeshRenderer>();
        r.setMesh(meshes[i % 5]);
        auto m = std::make_shared<engine::Material>("m");
        m->setColour("colour",
                     engine::Colour{0.2F + 0.1F * static_cast<float>(i % 7), 0.5F, 0.3F, 1.0F});
        r.setMaterial(m);
    }
    eng.scene().createObject("sun").add<engine::Light>().object().transform().setEulerDegrees(
        {50.0F, 30.0F, 0.0F});
    auto& cam = eng.scene().createObject("camera");
    cam.transform().setPosition({0.0F, 12.0F, -12.0F});
    cam.transform().lookAt({0.0F, 0.0F, 15.0F});
    cam.add<engine::Camera>();

    engine::Renderer renderer(eng);
    engine::RenderTarget target(kWidth, kHeight);
    target.bind();
    for (auto _ : state) {
        renderer.drawScene(kWidth, kHeight);
        glFinish();  // count the GPU's work, not just the queueing of it
    }
    state.counters["meshDraws"] = renderer.stats().meshDraws;
}

void BM_FrameEmpty(benchmark::State& state) {
    frame(state, 0);
}
void BM_Frame500Objects(benchmark::State& state) {
    frame(state, 500);
}

BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame500Objects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
