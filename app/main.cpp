// barnbreak: the game in a window, or headless (scenarios, bots, checks) with the same code.
#include <iostream>

#include "app/app_options.h"
#include "app/monkey.h"
#include "app/scenario/scenario_runner.h"
#include "engine/core/engine.h"
#include "engine/modules.h"
#include "engine/persist/data_dir.h"
#include "engine/scene/scene_file.h"
#include "game/register_game.h"
#include "sdk/analytics/outbox_listing.h"
#ifdef BB_HAS_WINDOW
#include "app/window_mode.h"
#endif

namespace {

void setUp(engine::Engine& engine) {
    engine::registerAllModules(engine);
    game::registerGame(engine);
}

int checkScene(const std::filesystem::path& file, const std::filesystem::path& assetsDir) {
    engine::EngineOptions options;
    options.assetsDir = assetsDir;
    engine::Engine engine(options);
    setUp(engine);
    const engine::SceneLoadReport report = engine::checkSceneFile(engine, file);
    for (const auto& p : report.problems)
        std::cout << file.string() << ": " << p.where << ": " << p.what << "\n";
    std::cout << file.string() << ": "
              << (report.ok() ? "ok" : std::to_string(report.problems.size()) + " problem(s)")
              << "\n";
    return report.ok() ? 0 : 1;
}

int runMonkey(engine::Engine& engine, const app::AppOptions& options) {
    app::Monkey monkey(engine, options.seed);
    const app::MonkeyReport report = monkey.run(*options.monkeySeconds);
    app::printMonkeyReport(report, std::cout);
    return report.errors.empty() ? 0 : 1;
}

int runScenario(engine::Engine& engine, const std::filesystem::path& file) {
    app::ScenarioRunner runner(engine, std::cout);
    const int failures = runner.runFile(file);
    std::cout << file.string() << ": "
              << (failures == 0 ? "passed" : std::to_string(failures) + " failed") << "\n";
    return failures == 0 ? 0 : 1;
}

// The menu (build index 0) unless --scene or --scene-file says otherwise.
bool openFirstScene(engine::Engine& engine, const app::AppOptions& options) {
    return options.sceneFile ? engine.loadFile(*options.sceneFile) : engine.loadNow(options.scene);
}

// Headless play: the game runs on its own at 60 Hz and prints its console log.
int runHeadless(engine::Engine& engine, const app::AppOptions& options) {
    const int frames = options.frames > 0 ? options.frames : 60 * 60;
    std::cout << "barnbreak: headless, scene " << options.scene << ", " << frames
              << " frames, data in " << engine.options().dataDir.string() << "\n";
    if (!openFirstScene(engine, options)) return 1;
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) engine.runFrame(1.0F / 60.0F);
    std::cout << "barnbreak: stopped after " << engine.clock().now().frame << " frames\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = app::parseOptions(argc, argv, error);
    if (!options) {
        if (error == "help") {
            std::cout << app::usageText();
            return 0;
        }
        std::cerr << "barnbreak: " << error << "\n" << app::usageText();
        return 2;
    }
    if (options->checkScene) return checkScene(*options->checkScene, options->assetsDir);
    if (options->printOutbox) {
        return sdk::analytics::listOutbox(
            options->dataDir.empty() ? engine::userDataDirFromEnvironment() : options->dataDir,
            std::cout, std::cerr);
    }

    engine::EngineOptions engineOptions;
    engineOptions.dataDir =
        options->dataDir.empty() ? engine::userDataDirFromEnvironment() : options->dataDir;
    engineOptions.assetsDir = options->assetsDir;
    engineOptions.seed = options->seed;
    engineOptions.headless = options->headless;
    engineOptions.screenWidth = options->screenWidth;
    engineOptions.screenHeight = options->screenHeight;
    std::error_code ec;
    std::filesystem::create_directories(engineOptions.dataDir, ec);
    engine::Engine engine(engineOptions);
    if (options->verbose || !(options->scenario || options->monkeySeconds))
        engine.log().addSink(engine::stderrSink());
    setUp(engine);

    if (options->scenario) return runScenario(engine, *options->scenario);
    if (options->monkeySeconds) return runMonkey(engine, *options);
#ifdef BB_HAS_WINDOW
    if (!options->headless) {
        app::WindowOptions window;
        window.frameCap = options->frameCap;
        window.frames = options->frames;
        const std::string shot = options->screenshot ? options->screenshot->string() : "";
        window.screenshotFile = options->screenshot ? shot.c_str() : nullptr;
        if (!openFirstScene(engine, *options)) return 1;
        return app::runWindowed(engine, window);
    }
#else
    if (!options->headless)
        std::cout << "barnbreak: this build has no window support; running headless\n";
#endif
    return runHeadless(engine, *options);
}
