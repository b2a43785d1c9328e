// Cost of the frame loop itself: scripts' per-frame calls and delayed calls by name.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"

namespace {

// Its methods do next to nothing, so the time measured is mostly the engine's cost of reaching
// them.
class Spinner : public engine::Script {
  public:
    float angle = 0.0F;
    int pings = 0;
    // callLater finds the method by this name, so the string has to match the one used in the
    // benchmark below.
    static void reflect(engine::ClassBuilder<Spinner>& b) { b.op("Ping", &Spinner::Ping); }
    void onFrame() override { angle += clock().dt(); }
    void Ping() { ++pings; }
};

void BM_FrameOfScriptedObjects(benchmark::State& state) {
    engine::Engine engine;
    engine.types().add<Spinner>("Spinner");
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        engine.scene().createObject("o" + std::to_string(i)).add<Spinner>();
    // One untimed frame first, so work done only on new objects' first frame stays out of the
    // figures.
    engine.runFrame(1.0F / 60.0F);
    for (auto _ : state) engine.runFrame(1.0F / 60.0F);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOfScriptedObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_DispatchDelayedCalls(benchmark::State& state) {
    engine::Engine engine;
    engine.types().add<Spinner>("Spinner");
    const auto count = static_cast<int>(state.range(0));
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 100; ++i)
        spinners.push_back(&engine.scene().createObject("s").add<Spinner>());
    engine.runFrame(1.0F / 60.0F);
    for (auto _ : state) {
        // Queueing is left out of the timing. With 10000 calls over 100 spinners, each spinner
        // gets 100 per iteration.
        state.PauseTiming();
        for (int i = 0; i < count; ++i)
            spinners[static_cast<size_t>(i) % spinners.size()]->callLater("Ping", 0.0F);
        state.ResumeTiming();
        engine.runFrame(1.0F / 60.0F);  // every call is due in this frame
    }
    // Items here are delayed calls, not objects.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DispatchDelayedCalls)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
