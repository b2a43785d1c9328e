// Frames drawn offscreen at 1280 x 720 under the machine's OpenGL (Mesa's software renderer on a
// machine without a GPU): 500 lit, shadow-casting objects, and the shipped farm as the window
// draws it (scene, minimap, UI) beside an empty frame (a camera and a sun, nothing else) drawn
// by the same renderer in the same run, in turns. Prints draw calls per farm frame and, last,
// the median over missions of rendered / empty frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_drawing.h"
#include "bench/farm/bench_timing.h"
#include "bench/farm/farm_session.h"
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
constexpr int kWarmUpFrames = 600;
constexpr int kFramesPerBlock = 10;
constexpr int kRounds = 12;

// Returns null after marking the benchmark as skipped, so a caller must return before it makes any
// OpenGL call.
std::unique_ptr<engine::OffscreenGlContext> context(benchmark::State& state) {
    std::string error;
    auto c = engine::OffscreenGlContext::create(error);
    if (!c) state.SkipWithError(("no OpenGL context: " + error).c_str());
    return c;
}

// Shared by both benchmarks, so that an empty frame has the same light and the same view wherever
// it is drawn.
void addCameraAndSun(engine::Engine& eng) {
    eng.scene().createObject("sun").add<engine::Light>().object().transform().setEulerDegrees(
        {50.0F, 30.0F, 0.0F});
    auto& cam = eng.scene().createObject("camera");
    cam.transform().setPosition({0.0F, 12.0F, -12.0F});
    cam.transform().lookAt({0.0F, 0.0F, 15.0F});
    cam.add<engine::Camera>();
}

void frame(benchmark::State& state, int objects) {
    // Declared first so that the context outlives the renderer and the target, whose OpenGL
    // objects need it when they are destroyed.
    auto gl = context(state);
    if (!gl) return;
    engine::Engine eng;
    engine::registerRenderModule(eng);
    const char* meshes[] = {"box", "sphere", "cylinder", "capsule", "cone"};
    for (int i = 0; i < objects; ++i) {
        auto& o = eng.scene().createObject("o" + std::to_string(i));
        // Object 26 falls in row 1, column 1, at x = -23 and z = 2. 500 objects make 20 rows,
        // reaching z = 38.
        const int row = i / 25;  // rows of 25
        o.transform().setPosition(
            {static_cast<float>(i % 25) * 2.0F - 25.0F, 0.5F, static_cast<float>(row) * 2.0F});
        auto& r = o.add<engine::MeshRenderer>();
        // Meshes repeat every 5 objects and colours every 7, so a pairing comes back only after
        // 35. Each object also gets a material of its own, even where the colours are equal.
        r.setMesh(meshes[i % 5]);
        auto m = std::make_shared<engine::Material>("m");
        m->setColour("colour",
                     engine::Colour{0.2F + 0.1F * static_cast<float>(i % 7), 0.5F, 0.3F, 1.0F});
        r.setMaterial(m);
    }
    addCameraAndSun(eng);
    engine::Renderer renderer(eng);
    engine::RenderTarget target(kWidth, kHeight);
    target.bind();
    for (auto _ : state) {
        renderer.drawScene(kWidth, kHeight);
        glFinish();  // count the GPU's work, not just the queueing of it
    }
    state.counters["meshDraws"] = renderer.stats().meshDraws;
    state.counters["drawCalls"] = renderer.stats().drawCalls;
}

void BM_FrameEmpty(benchmark::State& state) {
    frame(state, 0);
}
void BM_Frame500Objects(benchmark::State& state) {
    frame(state, 500);
}
BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame500Objects)->Unit(benchmark::kMillisecond);

using farmbench::median;
using farmbench::secondsOf;

// The one place that names the scratch folder. The farm sessions read it from here, as do main's
// create and remove.
std::filesystem::path dataDir() {
    return farmbench::scratchDataDir("bb-render-bench-");
}

// The farm as the window draws it against an empty frame; the farm plays on between its drawn
// frames (untimed), so what moves is drawn moving.
void BM_FarmAgainstEmpty(benchmark::State& state) {
    auto gl = context(state);
    if (!gl) return;
    const int mission = static_cast<int>(state.range(0));
    farmbench::FarmSession farm(dataDir(), mission, 1, kWarmUpFrames);
    engine::Engine empty;
    engine::registerRenderModule(empty);
    addCameraAndSun(empty);
    // Both renderers are built in the same context and draw into one target of the same size, so
    // the two frame times differ by what is drawn and not by the setup.
    engine::Renderer farmRenderer(farm.engine());
    engine::Renderer emptyRenderer(empty);
    engine::RenderTarget target(kWidth, kHeight);
    // One entry per round. The medians taken from them keep a single slow round from moving the
    // result.
    std::vector<double> farmFrame, emptyFrame, ratio;
    double drawCalls = 0;
    for (auto _ : state) {
        double farmSeconds = 0.0;
        // The farm is simulated between its drawn frames, so each draw is timed alone and the
        // times are added up. The empty scene does not move, and its block is timed in one go.
        for (int i = 0; i < kFramesPerBlock; ++i) {
            farm.runFrames(1);
            farmSeconds += secondsOf([&] {
                target.bind();
                // Cleared for each frame, so the count added below belongs to this frame alone.
                farmRenderer.resetStats();
                app::drawFrame(farm.engine(), farmRenderer, kWidth, kHeight);
                // Waits inside the timed part until the drawing is done. Otherwise the unfinished
                // work would spill into the next measurement.
                glFinish();
            });
            drawCalls += farmRenderer.stats().drawCalls;
        }
        // Drawn straight after the farm's block, so a change in the machine's speed from round to
        // round touches both sides and largely cancels in the ratio.
        const double emptySeconds = secondsOf([&] {
            for (int i = 0; i < kFramesPerBlock; ++i) {
                target.bind();
                emptyRenderer.drawScene(kWidth, kHeight);
                glFinish();
            }
        });
        // With manual time the library reports what is set here, the two blocks together without
        // the farm's simulation. The counters below give each side on its own.
        state.SetIterationTime(farmSeconds + emptySeconds);
        // Seconds per block to milliseconds per frame: 0.05 s for 10 frames is 5 ms.
        farmFrame.push_back(farmSeconds / kFramesPerBlock * 1e3);
        emptyFrame.push_back(emptySeconds / kFramesPerBlock * 1e3);
        ratio.push_back(farmSeconds / emptySeconds);
    }
    state.counters["farm_ms"] = median(farmFrame);
    state.counters["empty_ms"] = median(emptyFrame);
    // The median of the rounds' own ratios, which keeps each farm block paired with the empty
    // block drawn next to it. It need not equal farm_ms / empty_ms.
    state.counters["ratio"] = median(ratio);
    // Divides by 12 * 10 = 120 drawn frames. This holds because the registration fixes the
    // iterations at kRounds; change the two together.
    state.counters["draw_calls"] = drawCalls / (kRounds * kFramesPerBlock);
}
// ArgName puts "mission:5" into the run's name, and SummaryReporter reads the number back from
// that text.
BENCHMARK(BM_FarmAgainstEmpty)
    ->ArgName("mission")
    ->Arg(1)
    ->Arg(5)
    ->Arg(9)
    ->Iterations(kRounds)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Keeps the farm runs' counters for the summary printed after the runs.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    struct Farm {
        int mission;
        double farmMs, emptyMs, ratio, drawCalls;
    };
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // A run skipped for want of a context has none of the counters, and at() would throw
            // on the first one.
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            if (r.run_name.function_name != "BM_FarmAgainstEmpty") continue;
            int mission = 0;
            std::sscanf(r.run_name.args.c_str(), "mission:%d", &mission);
            farms.push_back({mission, r.counters.at("farm_ms").value,
                             r.counters.at("empty_ms").value, r.counters.at("ratio").value,
                             r.counters.at("draw_calls").value});
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::vector<Farm> farms;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Leaves on an unknown flag before the scratch folder has been made, so there is nothing to
    // clean up.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::filesystem::create_directories(dataDir());
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    std::vector<double> ratios;
    for (const auto& f : reporter.farms) {
        std::printf(
            "mission %d: farm %.2f ms/frame, empty %.2f ms/frame, ratio %.2f, %.0f draw "
            "calls per farm frame\n",
            f.mission, f.farmMs, f.emptyMs, f.ratio, f.drawCalls);
        ratios.push_back(f.ratio);
    }
    // With all runs filtered out or failed there is no median to take. With the three missions,
    // the middle ratio is printed.
    if (ratios.empty()) {
        std::printf("rendered / empty frame: n/a\n");
    } else {
        std::printf("rendered / empty frame: %.2f\n", median(ratios));
    }
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir(), ignored);
    return 0;
}
