// The scenario runner with the game's scripts plus the stand-ins for scripts of other
// subsystems (tests/player/fake_scripts.h), for fixture scenes that need them. Same options as
// the game's own runner: --data-dir DIR --seed N --scenario FILE.
#include <filesystem>
#include <iostream>

#include "app/app_options.h"
#include "app/scenario/scenario_runner.h"
#include "engine/core/engine.h"
#include "engine/modules.h"
#include "game/register_game.h"
#include "tests/player/fake_scripts.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = app::parseOptions(argc, argv, error);
    if (!options || !options->scenario) {
        std::cerr << "fixture_runner: " << (error.empty() ? "no --scenario" : error) << "\n";
        return 2;
    }
    engine::EngineOptions engineOptions;
    engineOptions.dataDir = options->dataDir;
    engineOptions.seed = options->seed;
    std::error_code ec;
    std::filesystem::create_directories(engineOptions.dataDir, ec);
    engine::Engine engine(engineOptions);
    if (options->verbose) engine.log().addSink(engine::stderrSink());
    engine::registerAllModules(engine);
    game::registerGame(engine);
    fakes::registerFakes(engine);
    app::ScenarioRunner runner(engine, std::cout);
    const int failures = runner.runFile(*options->scenario);
    std::cout << options->scenario->string() << ": "
              << (failures == 0 ? "passed" : std::to_string(failures) + " failed") << "\n";
    return failures == 0 ? 0 : 1;
}
