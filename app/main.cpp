// barnbreak: the game in a window, or headless (scenarios, bots, checks) with the same code.
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <memory>

#include "app/app_options.h"
#include "app/bot/bot.h"
#include "app/focus_pause.h"
#include "app/frame_stats.h"
#include "app/monkey.h"
#include "app/scenario/scenario_runner.h"
#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/modules.h"
#include "engine/persist/data_dir.h"
#include "engine/persist/store_listing.h"
#include "engine/replay/input_recording.h"
#include "engine/replay/replay_file.h"
#include "engine/replay/replay_player.h"
#include "engine/scene/scene_file.h"
#include "game/register_game.h"
#include "sdk/analytics/outbox_listing.h"
#ifdef BB_HAS_WINDOW
#include "app/offscreen_shots.h"
#include "app/window_mode.h"
#endif

namespace {

// Shared by play and by checkScene, so a scene file is checked against the same registrations the
// game runs with. The order matters: the focus system takes its input service by reference as it
// is built, so the modules must be registered by then. Audio is looked up with findService because
// it may be absent.
void setUp(engine::Engine& engine) {
    engine::registerAllModules(engine);
    game::registerGame(engine);
    engine.scene().addSystem(
        std::make_unique<app::FocusPauseSystem>(engine.service<engine::Input>(), engine.clock(),
                                                engine.findService<engine::AudioDevice>()));
}

// Builds an engine of its own with default options apart from the assets folder, and runs no
// frames. Two problems print two lines and then "2 problem(s)", with exit code 1.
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

// Call it only when monkeySeconds is set, as it is dereferenced unchecked. One reported error is
// enough for exit code 1.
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
    // The count is reduced to 0 or 1 because POSIX keeps only the low 8 bits of an exit status:
    // 256 failures would read as success.
    return failures == 0 ? 0 : 1;
}

// The menu (build index 0) unless --scene or --scene-file says otherwise.
bool openFirstScene(engine::Engine& engine, const app::AppOptions& options) {
    // A scene file wins when both are set.
    return options.sceneFile ? engine.loadFile(*options.sceneFile) : engine.loadNow(options.scene);
}

// Headless play: the game runs on its own at 60 Hz and prints its console log.
int runHeadless(engine::Engine& engine, const app::AppOptions& options) {
    // Zero or a negative count means the default of 3600 frames, one minute of game time at 60 Hz.
    const int frames = options.frames > 0 ? options.frames : 60 * 60;
    std::cout << "barnbreak: headless, scene " << options.scene << ", " << frames
              << " frames, data in " << engine.options().dataDir.string() << "\n";
    if (!openFirstScene(engine, options)) return 1;
    // The quit request is looked at between frames, so the frame that raises it still runs to its
    // end.
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) engine.runFrame(engine::kFixedStep);
    std::cout << "barnbreak: stopped after " << engine.clock().now().frame << " frames\n";
    return 0;
}

// The bot plays from the menu; headless it runs as fast as the machine allows, in a window at
// the window's pace so a person can watch.
int runBot(engine::Engine& engine, const app::AppOptions& options, app::FrameStats& stats) {
    // Plays the bot to its end and returns its verdict. Plan data that cannot be loaded gives 2
    // before any scene is opened, which keeps a bad setup apart from the 1 of a scene that does
    // not open.
    std::string error;
    auto data = app::bot::loadBotData(engine.options().assetsDir / "bot", error);
    if (!data) {
        std::cerr << "barnbreak: bot plans: " << error << "\n";
        return 2;
    }
    app::bot::BotOptions botOptions;
    botOptions.firstMission = options.botFirst;
    botOptions.lastMission = options.botLast;
    botOptions.recordDir = options.botRecord;
    botOptions.startButton = options.botStart;
    if (!options.botPlan.empty()) {
        botOptions.plan = app::bot::loadPlanFile(options.botPlan, error);
        // An empty --bot-plan leaves the plan unset; a named file that fails to load ends the run
        // instead of falling back to the default.
        if (!botOptions.plan) {
            std::cerr << "barnbreak: --bot-plan: " << error << "\n";
            return 2;
        }
    }
    app::bot::Bot bot(engine, std::move(*data), botOptions, std::cout);
#ifdef BB_HAS_WINDOW
    // Pictures are wanted only when a headless run records. If no offscreen context can be made,
    // the message is printed and the bot still plays, without a snapshot callback.
    std::unique_ptr<app::OffscreenShots> shots;
    if (options.botRecord && options.headless) {
        shots =
            app::OffscreenShots::create(engine, options.screenWidth, options.screenHeight, error);
        if (!shots) std::cerr << "barnbreak: --record: no offscreen OpenGL: " << error << "\n";
    }
    if (shots) bot.setSnapshot([&](const std::filesystem::path& file) { shots->shoot(file); });
#endif
    // The observer refers to the local bot, so the engine must not run another frame once this
    // function has returned. Its quit request is what ends the headless loop below before the
    // ceiling.
    engine.addFrameObserver([&bot, &engine] {
        bot.afterFrame();
        if (bot.finished()) engine.requestQuit();
    });
#ifdef BB_HAS_WINDOW
    if (!options.headless) {
        app::WindowOptions window;
        window.frameCap = options.frameCap;
        window.stats = &stats;
        window.openScene = [&] { return openFirstScene(engine, options); };
        // A scene or window that does not open leaves the bot without a result: exit code 1.
        app::runWindowed(engine, window);
        return bot.exitCode();
    }
#endif
    if (!openFirstScene(engine, options)) return 1;
    // A generous ceiling: eleven missions take a few minutes of game.
    constexpr int kMostFrames = 60 * 60 * 30;
    // The ceiling is 108000 frames, 30 minutes of game time at 60 Hz, so a stuck bot cannot run
    // forever.
    for (int i = 0; i < kMostFrames && !engine.quitRequested(); ++i)
        engine.runFrame(engine::kFixedStep);
    if (!bot.finished()) std::cout << "bot: gave up after " << kMostFrames << " frames\n";
    return bot.exitCode();
}

// A headless replay runs exactly the recorded frames, as fast as the machine allows.
int runReplay(engine::Engine& engine, engine::ReplayPlayer& replay) {
    std::cout << "barnbreak: replaying " << replay.endFrame() << " frames, data in "
              << engine.options().dataDir.string() << "\n";
    // No first scene is opened for a replay, here or in the window branch of run().
    replay.runToEnd();
    std::cout << "barnbreak: stopped after " << engine.clock().now().frame << " frames\n";
    return 0;
}

// Where a replay without --data-dir keeps its files: it rewrites the persisted keys, so it
// never runs in the player's own data folder. Removed again when the run is over.
struct ScratchDataDir {
    // Empty means there is nothing to remove, which is how it stays for runs that use a real data
    // folder.
    std::filesystem::path path;
    ~ScratchDataDir() {
        // The error_code overload reports file system errors here instead of throwing, since an
        // exception leaving a destructor would end the program.
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

// Runs the mode the options ask for. Frames drawn in a window are timed by the window, with
// their drawing; every other mode's frames are timed from the engine's frame observers.
int run(engine::Engine& engine, const app::AppOptions& options,
        std::optional<engine::ReplayPlayer>& replay, app::FrameStats& stats) {
#ifdef BB_HAS_WINDOW
    // A scenario counts as windowless even without --headless, because run() sends it to the
    // runner before it looks at the window.
    const bool windowed = !options.headless && !options.scenario;
#else
    const bool windowed = false;
#endif
    // Watching a windowed run as well would spoil its timing: the engine's start would overwrite
    // the window's, its end would store the update alone, and the window's own end, with the
    // drawing, would then be dropped.
    if (options.stats && !windowed) stats.watch(engine);
    // The first match wins: scenario, then bot, then monkey, and only then plain play or a replay.
    if (options.scenario) return runScenario(engine, *options.scenario);
    if (options.bot) return runBot(engine, options, stats);
    if (options.monkeySeconds) return runMonkey(engine, options);
#ifdef BB_HAS_WINDOW
    if (!options.headless) {
        app::WindowOptions window;
        window.frameCap = options.frameCap;
        window.frames = options.frames;
        // Kept in a named local because the window options hold a bare pointer into it, which must
        // stay valid until runWindowed returns.
        const std::string shot = options.screenshot ? options.screenshot->string() : "";
        window.screenshotFile = options.screenshot ? shot.c_str() : nullptr;
        window.replay = replay ? &*replay : nullptr;
        window.stats = &stats;
        if (!replay) window.openScene = [&] { return openFirstScene(engine, options); };
        return app::runWindowed(engine, window);
    }
#else
    if (!options.headless)
        std::cout << "barnbreak: this build has no window support; running headless\n";
#endif
    return replay ? runReplay(engine, *replay) : runHeadless(engine, options);
}

std::int64_t systemUnixMillis() {
    using namespace std::chrono;
    // The system clock is used because a steady clock has no tie to the calendar.
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// Settles everything that can end the run early before an engine exists, then builds the engine,
// sets it up, attaches recording or replay, and runs one mode. That mode's result becomes the exit
// code; a recording that cannot be read or started gives 2.
int main(int argc, char** argv) {
    const app::CommandLine commandLine = app::parseCommandLine(argc, argv);
    if (!commandLine.options) {
        // No options means there is nothing to run. With code 0 the text is what was asked for and
        // goes to standard output; otherwise it is an error and goes to standard error.
        if (commandLine.exitCode == 0) {
            std::cout << commandLine.text;
        } else {
            std::cerr << "barnbreak: " << commandLine.text
                      << "\nRun with --help for the options.\n";
        }
        return commandLine.exitCode;
    }
    const auto& options = commandLine.options;
    if (options->checkScene) return checkScene(*options->checkScene, options->assetsDir);
    const std::filesystem::path dataDir =
        options->dataDir.empty() ? engine::userDataDirFromEnvironment() : options->dataDir;
    // The two listings return before the data folder is created and before an engine is built on
    // it.
    if (options->printOutbox) return sdk::analytics::listOutbox(dataDir, std::cout, std::cerr);
    if (options->printPrefs) return engine::listStore(dataDir, std::cout, std::cerr);

    std::optional<engine::Recording> recording;
    // Loaded ahead of the engine because the recording's start values go into the engine's
    // options.
    if (options->replay) {
        engine::ReplayFileError bad;
        recording = engine::loadRecording(*options->replay, bad);
        if (!recording) {
            std::cerr << "barnbreak: " << options->replay->string()
                      << (bad.line > 0 ? ":" + std::to_string(bad.line) : "") << ": " << bad.message
                      << "\n";
            return 2;
        }
    }

    engine::EngineOptions engineOptions;
    engineOptions.dataDir = dataDir;
    engineOptions.assetsDir = options->assetsDir;
    engineOptions.seed = options->seed;
    engineOptions.headless = options->headless;
    engineOptions.screenWidth = options->screenWidth;
    engineOptions.screenHeight = options->screenHeight;
    // A window's run keeps the time of day; a headless one starts at 0, so it repeats.
    if (!options->headless) engineOptions.startUnixMillis = systemUnixMillis();
    // Declared before the engine so that it is destroyed after it: the folder goes only once the
    // engine has let go of it, on the early return below too.
    ScratchDataDir scratch;
    if (recording) {
        // This replaces the whole set of options, so what must override the recording, the seed
        // and the scratch folder, is put in afterwards.
        engineOptions = engine::engineOptionsFor(*recording, engineOptions);
        // Only a seed given explicitly overrides the recorded one. If the recording has 7 and the
        // command line says 9, the note is printed and 9 is used; without a given seed, 7 is not
        // questioned.
        if (options->seedGiven && options->seed != recording->start.seed) {
            std::cout << "barnbreak: the recording was made with seed " << recording->start.seed
                      << "; with seed " << options->seed << " the replay will differ\n";
            engineOptions.seed = options->seed;
        }
        // Tests the option and not dataDir, which by now already holds the user's own folder. The
        // process id keeps replays running at the same time in separate folders.
        if (options->dataDir.empty()) {
            scratch.path = std::filesystem::temp_directory_path() /
                           ("barnbreak-replay-" + std::to_string(::getpid()));
            engineOptions.dataDir = scratch.path;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(engineOptions.dataDir, ec);
    engine::Engine engine(engineOptions);
    // Scenario, bot and monkey runs print their own reports, so the log joins them only with
    // --verbose. The sink is added before setUp() so that messages from registration reach it.
    if (options->verbose || !(options->scenario || options->bot || options->monkeySeconds))
        engine.log().addSink(engine::stderrSink());
    setUp(engine);

    // Starts after setUp() has registered the services and before run() opens a scene or steps a
    // frame.
    if (options->recordInput) {
        std::string why;
        if (!engine::InputRecording::start(engine, *options->recordInput, &why)) {
            std::cerr << "barnbreak: --record-input: " << why << "\n";
            return 2;
        }
    }
    std::optional<engine::ReplayPlayer> replay;
    // The recording is moved out here, so its contents must not be read after this point.
    if (recording) replay.emplace(engine, std::move(*recording));

    // Outlives every frame that run() steps, which the observers set by watch() depend on.
    app::FrameStats stats;
    const int code = run(engine, *options, replay, stats);
    if (options->stats) stats.print(std::cout);
    return code;
}
