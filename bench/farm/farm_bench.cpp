// The shipped farm's headless frame beside a raw-library floor doing the same physics and
// navigation work (bench/farm/raw_floor.h), in the same process: each round runs a block of
// farm frames, then the floor replays what that block asked of Bullet and Detour, so the two
// take turns and a drift in the machine's speed hits both. Missions 1, 5 and 9, then the growth
// series: one mission with 1, 2, 4 and 8 times the animals. The last line is the median over the
// missions of farm frame / raw floor.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/farm/bench_timing.h"
#include "bench/farm/farm_recorder.h"
#include "bench/farm/farm_session.h"
#include "bench/farm/raw_floor.h"

namespace {

constexpr int kWarmUpFrames = 600;  // ten seconds: the opening flights are over
constexpr int kFramesPerBlock = 240;
constexpr int kRounds = 24;
constexpr int kGrowthMission = 5;

using farmbench::median;
using farmbench::secondsOf;

std::filesystem::path dataDir() {
    return farmbench::scratchDataDir("bb-farm-bench-");
}

// Runs the farm's frames one by one, timing only the frames (not the recording after each).
double timeFarmBlock(farmbench::FarmSession& farm, farmbench::FarmRecorder& recorder) {
    double seconds = 0.0;
    for (int i = 0; i < kFramesPerBlock; ++i) {
        seconds += secondsOf([&] { farm.runFrames(1); });
        recorder.record();
    }
    return seconds;
}

void farmAgainstFloor(benchmark::State& state) {
    const int mission = static_cast<int>(state.range(0));
    const int times = static_cast<int>(state.range(1));
    farmbench::FarmSession farm(dataDir(), mission, times, kWarmUpFrames);
    farmbench::RawFloor floor(farm.engine());
    farmbench::FarmRecorder recorder(farm.engine());
    const farmbench::FarmCounts counts = farm.counts();
    std::vector<double> farmFrame, floorFrame, ratio;
    for (auto _ : state) {
        // The floor replays the block the farm has just run, so the two take turns.
        const double farmSeconds = timeFarmBlock(farm, recorder);
        const std::vector<farmbench::FrameRecord> block = recorder.take();
        const double floorSeconds = secondsOf([&] { floor.replay(block); });
        state.SetIterationTime(farmSeconds + floorSeconds);
        farmFrame.push_back(farmSeconds / kFramesPerBlock * 1e6);
        floorFrame.push_back(floorSeconds / kFramesPerBlock * 1e6);
        ratio.push_back(farmSeconds / floorSeconds);
    }
    state.counters["farm_us"] = median(farmFrame);
    state.counters["floor_us"] = median(floorFrame);
    state.counters["ratio"] = median(ratio);
    state.counters["agents"] = counts.agents;
    state.counters["animals"] = counts.animals;
    state.counters["objects"] = counts.bulletObjects;
}

void BM_FarmFrame(benchmark::State& state) {
    farmAgainstFloor(state);
}
BENCHMARK(BM_FarmFrame)
    ->ArgNames({"mission", "animals"})
    ->Args({1, 1})
    ->Args({5, 1})
    ->Args({9, 1})
    ->Iterations(kRounds)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_FarmGrowth(benchmark::State& state) {
    farmAgainstFloor(state);
}
BENCHMARK(BM_FarmGrowth)
    ->ArgNames({"mission", "animals"})
    ->Args({kGrowthMission, 1})
    ->Args({kGrowthMission, 2})
    ->Args({kGrowthMission, 4})
    ->Args({kGrowthMission, 8})
    ->Iterations(kRounds)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

struct Figures {
    int mission = 0;
    int times = 1;
    std::map<std::string, double> counters;
};

// Keeps each run's counters for the summary printed after the runs.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            Figures f;
            const std::string args = r.run_name.args;
            std::sscanf(args.c_str(), "mission:%d/animals:%d", &f.mission, &f.times);
            for (const auto& [name, counter] : r.counters) f.counters[name] = counter.value;
            (r.run_name.function_name == "BM_FarmFrame" ? missions : growth).push_back(f);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::vector<Figures> missions;
    std::vector<Figures> growth;
};

void printSummary(const SummaryReporter& r) {
    std::printf("\n");
    std::vector<double> ratios;
    for (const Figures& f : r.missions) {
        const auto& c = f.counters;
        std::printf(
            "mission %d: farm %.1f us/frame, raw floor %.1f us/frame, ratio %.2f "
            "(%g agents, %g Bullet objects)\n",
            f.mission, c.at("farm_us"), c.at("floor_us"), c.at("ratio"), c.at("agents"),
            c.at("objects"));
        ratios.push_back(c.at("ratio"));
    }
    const Figures* previous = nullptr;
    for (const Figures& f : r.growth) {
        const auto& c = f.counters;
        std::printf(
            "growth, mission %d, animals x%d: %g animals, %g agents, farm %.1f us/frame, "
            "raw floor %.1f us/frame, ratio %.2f",
            f.mission, f.times, c.at("animals"), c.at("agents"), c.at("farm_us"), c.at("floor_us"),
            c.at("ratio"));
        if (previous) {
            const double added = c.at("animals") - previous->counters.at("animals");
            const double cost = c.at("farm_us") - previous->counters.at("farm_us");
            if (added > 0) std::printf(", %.2f us per added animal", cost / added);
        }
        std::printf("\n");
        previous = &f;
    }
    if (ratios.empty()) {
        std::printf("farm frame / raw floor: n/a\n");
    } else {
        std::printf("farm frame / raw floor: %.2f\n", median(ratios));
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::filesystem::create_directories(dataDir());
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter);
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir(), ignored);
    return 0;
}
