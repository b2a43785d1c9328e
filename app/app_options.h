#pragma once
// Command-line options of the barnbreak executable.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct AppOptions {
    bool headless = false;
    bool verbose = false;
    bool stats = false;  // --stats: frame time, draw calls and memory printed at exit
    std::filesystem::path dataDir;                    // empty: the user's data folder
    std::filesystem::path assetsDir = BB_ASSETS_DIR;  // --assets: another asset folder
    std::uint64_t seed = 1;
    bool seedGiven = false;  // --seed was on the command line (a replay otherwise takes its own)
    std::optional<std::filesystem::path> scenario;
    std::optional<std::filesystem::path> checkScene;
    bool printOutbox = false;  // print the analytics outbox of the data folder and stop
    bool printPrefs = false;   // print the persisted keys of the data folder and stop
    std::optional<std::filesystem::path> recordInput;  // --record-input FILE
    std::optional<std::filesystem::path> replay;       // --replay FILE
    std::optional<std::filesystem::path> screenshot;
    int frames = 0;  // 0: until the game quits (headless play stops after a minute of game)
    int frameCap = 60;
    int screenWidth = 1920;
    int screenHeight = 1080;
    int scene = 0;
    std::optional<std::filesystem::path> sceneFile;  // --scene-file: a scene outside the build list
    // The play-through bot: plays from the menu, missions botFirst to botLast.
    bool bot = false;
    int botFirst = 0;
    int botLast = 10;
    std::string botPlan;   // --bot-plan: one plan file instead of choosing
    std::string botStart;  // --bot-start CAPTION: the menu button the bot starts with
    std::optional<std::filesystem::path> botRecord;  // --record DIR: a PNG at every step
    std::optional<double> monkeySeconds;             // --monkey: random play for this long
};

// Parses argv; on a bad option returns nullopt and sets `error`.
std::optional<AppOptions> parseOptions(int argc, char** argv, std::string& error);
std::string usageText();

}  // namespace app
