// The per-frame cost of the UI on a game-sized screen: laying out a HUD of panels, buttons and
// labels, and building its draw list (glyphs already in the atlas after the first frame).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/module.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/module.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace {

// Makes a flat HUD: each item is a direct child of the canvas and carries its rectangle, image,
// button and label on one object.
void buildHud(engine::Engine& e, int elements) {
    auto& canvas = e.scene().createObject("Canvas");
    canvas.add<engine::Canvas>();
    for (int i = 0; i < elements; ++i) {
        auto& o = e.scene().createObject("Item" + std::to_string(i), &canvas);
        auto& r = o.add<engine::UiRect>();
        // Cells are 230 by 90 and items 220 by 80, which leaves gaps of 10. Item 9 is in column 1,
        // row 1, and spans (230, 90) to (450, 170). Eight columns end at 1830, within the 1920
        // drawn below, and 40 items end at 440.
        const float x = static_cast<float>((i % 8) * 230);
        const int row = i / 8;  // whole rows of eight
        const float y = static_cast<float>(row * 90);
        r.setAnchors(engine::Vec3{0.0F}, engine::Vec3{0.0F});
        r.setOffsets(engine::Vec3{x, y, 0.0F}, engine::Vec3{x + 220.0F, y + 80.0F, 0.0F});
        o.add<engine::Image>();
        o.add<engine::Button>();
        o.add<engine::Label>().setText("Mission " + std::to_string(i) + " complete");
    }
}

void BM_UiDrawList(benchmark::State& state) {
    engine::Engine e;
    engine::registerInputModule(e);
    engine::registerUiModule(e);
    buildHud(e, static_cast<int>(state.range(0)));
    // The lookup gives a pointer that is used directly, so the UI module must be registered by
    // this point.
    auto& ui = *e.scene().system<engine::UiSystem>();
    size_t quads = 0;
    for (auto _ : state) {
        auto list = ui.buildDrawList(1920, 1080);
        // Keeps the size of the latest list for the counter, as the list itself ends with the
        // iteration.
        quads = list.quads.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_UiDrawList)->Arg(10)->Arg(40);

void BM_UiFrameWithTouch(benchmark::State& state) {
    engine::Engine e;
    engine::registerInputModule(e);
    engine::registerUiModule(e);
    buildHud(e, 40);
    auto& input = e.service<engine::Input>();
    for (auto _ : state) {
        // A whole tap is queued before a frame runs. Its point has the numbers of a spot inside
        // Item0, whose offsets run from (0, 0) to (220, 80).
        input.injectTouch(1, engine::TouchPhase::Began, {100, 40});
        input.injectTouch(1, engine::TouchPhase::Ended, {100, 40});
        // Two frames per iteration, so the reported time is for both together.
        e.runFrame(1.0F / 60);
        e.runFrame(1.0F / 60);
    }
}
BENCHMARK(BM_UiFrameWithTouch);

}  // namespace

BENCHMARK_MAIN();
