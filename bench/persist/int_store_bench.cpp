// The persisted store's two costs: a read from memory (scripts do this every frame) and a
// durable write (one synced transaction).
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/persist/int_store.h"

namespace {

// Owns a scratch folder named after the process id, so two runs at once do not share a database.
// Declare it before the store: locals are destroyed in reverse order, so the store is gone before
// its folder is deleted.
class BenchDir {
  public:
    BenchDir()
        : path_(std::filesystem::temp_directory_path() /
                ("bb-persist-bench-" + std::to_string(getpid()))) {
        // A folder left by an earlier process with the same id would otherwise put old rows into
        // this run.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~BenchDir() {
        // The error_code form does not throw on a failed delete, which matters in a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::filesystem::path file() const { return path_ / "prefs.sqlite"; }

  private:
    std::filesystem::path path_;
};

std::vector<std::string> keys(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("Mission" + std::to_string(i) + "Stars");
    return names;
}

void BM_GetFromMemory(benchmark::State& state) {
    BenchDir dir;
    engine::ConsoleLog log;
    engine::IntStore store(dir.file(), log);
    const auto names = keys(static_cast<int>(state.range(0)));
    for (std::size_t i = 0; i < names.size(); ++i) store.set(names[i], static_cast<int>(i));
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.get(names[next]));
        // Wraps by comparison, so no division is timed: with 16 names, next goes 14, 15, 0.
        next = next + 1 == names.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_GetFromMemory)->Arg(16)->Arg(256);

void BM_SetDurable(benchmark::State& state) {
    BenchDir dir;
    engine::ConsoleLog log;
    engine::IntStore store(dir.file(), log);
    const auto names = keys(64);
    int value = 0;
    for (auto _ : state) {
        // The value keeps growing, so a key does not get the same number twice: names[0] gets 0,
        // then 64, then 128.
        store.set(names[static_cast<std::size_t>(value) % names.size()], value);
        ++value;
    }
}
BENCHMARK(BM_SetDurable)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
