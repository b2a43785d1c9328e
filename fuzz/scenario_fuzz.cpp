// Scenario files as the headless runner reads them, run against the game: any text gives
// failures with line numbers, never a crash or a sanitizer report. Commands that only make a
// run long (many frames, another scene file) are kept short, so each input stays quick.
#include <cstdint>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/scenario/scenario_runner.h"
#include "app/scenario/tokens.h"
#include "fuzz/fuzz_engine.h"

namespace {

constexpr int kMaxFrames = 10;

// False for a scenario that would run long rather than do something new.
bool quickToRun(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const auto tokens = app::tokenize(line);
        if (!tokens || tokens->empty()) continue;
        const std::string& command = tokens->front().text;
        if (command == "load-file") return false;
        if ((command == "frames" || command == "run") && tokens->size() == 2) {
            // Read as the runner reads it; a number it refuses runs nothing.
            double frames = 0.0;
            try {
                frames = app::wholeNumber((*tokens)[1]) * (command == "run" ? 60.0 : 1.0);
            } catch (const std::invalid_argument&) {
                continue;
            }
            if (frames > kMaxFrames) return false;
        }
    }
    return true;
}

// The small test scene stands in for the build list, so "load" is quick too.
engine::Engine& scenarioEngine() {
    static engine::Engine& engine = []() -> engine::Engine& {
        engine::Engine& e = fuzzing::gameEngine("scenario");
        e.setBuildList({std::filesystem::path(BB_FUZZ_SCENES_DIR) / "smoke.json"});
        e.loadNow(0);
        return e;
    }();
    return engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!quickToRun(text)) return -1;
    engine::Engine& engine = scenarioEngine();
    std::ostream discard(nullptr);
    app::ScenarioRunner runner(engine, discard);
    runner.runText(text);
    engine.clock().setTimeScale(1.0F);
    engine.loadNow(0);  // the next input starts from the same scene
    return 0;
}
