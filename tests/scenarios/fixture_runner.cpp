// The headless scenario runner with stand-ins for the engine parts that are not built in yet
// (labels, audio sources, cameras, animation controllers, agents, colliders, markers), so
// scenarios on small fixture scenes can drive the game's scripts through them. Real parts take
// over by name as their modules register them.
#include <iostream>
#include <string>

#include "app/scenario/scenario_runner.h"
#include "engine/core/engine.h"
#include "engine/modules.h"
#include "game/register_game.h"
#include "tests/support/engine_stand_ins.h"

int main(int argc, char** argv) {
    engine::EngineOptions options;
    std::filesystem::path scenario;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--data-dir")
            options.dataDir = argv[i + 1];
        else if (key == "--seed")
            options.seed = std::stoull(argv[i + 1]);
        else if (key == "--scenario")
            scenario = argv[i + 1];
    }
    if (scenario.empty() || options.dataDir.empty()) {
        std::cerr << "usage: fixture_runner --data-dir DIR --seed N --scenario FILE\n";
        return 2;
    }
    std::filesystem::create_directories(options.dataDir);
    engine::Engine engine(options);
    engine::registerAllModules(engine);
    game::registerGame(engine);
    standin::registerEngineStandIns(engine);
    app::ScenarioRunner runner(engine, std::cout);
    const int failures = runner.runFile(scenario);
    std::cout << scenario.string() << ": "
              << (failures == 0 ? "passed" : std::to_string(failures) + " failed") << "\n";
    return failures == 0 ? 0 : 1;
}
