// Cost of one animation frame for a crowd of characters, each blending two looping clips on
// two children.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/module.h"
#include "engine/core/engine.h"

static void AnimateCrowd(benchmark::State& state) {
    using nlohmann::json;
    // Both tracks are keyed at 0 and 1, so the pose differs from frame to frame. The paths name
    // children, and the objects created below have to match them.
    const json clip = {
        {"length", 1.0},
        {"tracks",
         {{{"path", "Body"},
           {"position", {{{"t", 0}, {"v", {0, 0, 0}}}, {{"t", 1}, {"v", {0, 1, 0}}}}}},
          {{"path", "Body/Hand"},
           {"rotation", {{{"t", 0}, {"v", {0, 0, 0}}}, {{"t", 1}, {"v", {0, 90, 0}}}}}}}}};
    // The second layer plays the same clip at half weight and double speed, finishing in half a
    // second, so the two layers blend different poses.
    const json asset = {
        {"layers",
         {{{"states", {{{"name", "a"}, {"clip", clip}}}}},
          {{"weight", 0.5}, {"states", {{{"name", "b"}, {"clip", clip}, {"speed", 2}}}}}}}};
    // Parsed once and shared by the whole crowd. The clips are written inline, so the lookup
    // callback can return null.
    auto controller = std::make_shared<const engine::ControllerAsset>(
        engine::parseController(asset, "bench", [](std::string_view) { return nullptr; }));
    engine::Engine engine;
    engine::registerAnimModule(engine);
    for (int i = 0; i < state.range(0); ++i) {
        auto& o = engine.scene().createObject("c" + std::to_string(i));
        auto& body = engine.scene().createObject("Body", &o);
        engine.scene().createObject("Hand", &body);
        o.add<engine::Animator>().setControllerAsset(controller);
    }
    for (auto _ : state) engine.runFrame(1.0F / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(AnimateCrowd)->Arg(10)->Arg(100);
