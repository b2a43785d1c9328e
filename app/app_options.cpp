#include "app/app_options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <string_view>

namespace app {

namespace {

bool toInt(std::string_view s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// A whole number in [low, high]; CLI11 puts the option's name in front of the message.
CLI::Validator wholeNumber(long long low, long long high) {
    return CLI::Validator(
        [low, high](const std::string& text) -> std::string {
            long long n = 0;
            if (toInt(text, n) && n >= low && n <= high) return {};
            return "bad number \"" + text + "\" (a whole number from " + std::to_string(low) +
                   " to " + std::to_string(high) + ")";
        },
        "");
}

void parseScreen(const std::string& text, AppOptions& o) {
    const size_t x = text.find('x');
    long long w = 0;
    long long h = 0;
    const std::string_view v = text;
    if (x == std::string_view::npos || !toInt(v.substr(0, x), w) || !toInt(v.substr(x + 1), h) ||
        w < 16 || h < 16 || w > 16384 || h > 16384) {
        throw CLI::ValidationError("--screen", "takes WxH, e.g. 1920x1080");
    }
    o.screenWidth = static_cast<int>(w);
    o.screenHeight = static_cast<int>(h);
}

// "A-B", or "A" for one mission.
void parseMissions(const std::string& text, AppOptions& o) {
    const std::string_view v = text;
    const size_t dash = v.find('-');
    const std::string_view last = dash == std::string_view::npos ? v : v.substr(dash + 1);
    long long a = 0;
    long long b = 0;
    if (!toInt(v.substr(0, dash), a) || !toInt(last, b) || a < 0 || b < a || b > 10) {
        throw CLI::ValidationError("--bot-missions", "takes A-B with 0 <= A <= B <= 10, e.g. 0-10");
    }
    o.botFirst = static_cast<int>(a);
    o.botLast = static_cast<int>(b);
}

// An option that takes a path into a path field (optional or not).
template <class Field>
CLI::Option* addPath(CLI::App& cli, const std::string& name, Field& field, const std::string& help,
                     const std::string& type = "FILE") {
    return cli
        .add_option_function<std::string>(
            name, [&field](const std::string& v) { field = std::filesystem::path(v); }, help)
        ->type_name(type);
}

void addPlayOptions(CLI::App& cli, AppOptions& o) {
    const std::string group = "Play";
    cli.add_flag("--headless", o.headless, "Run without a window, at full speed")->group(group);
    addPath(cli, "--data-dir", o.dataDir,
            "Keep the saved keys, the analytics outbox and the settings in DIR", "DIR")
        ->group(group);
    addPath(cli, "--assets", o.assetsDir, "Read the game's data files from DIR", "DIR")
        ->check(CLI::Validator(
            [](const std::string& dir) -> std::string {
                std::error_code ec;
                return std::filesystem::is_directory(dir, ec) ? "" : "no folder " + dir;
            },
            ""))
        ->group(group);
    cli.add_option("--seed", o.seed, "Seed the game's random numbers (default 1)")
        ->type_name("N")
        ->check(wholeNumber(0, 0x7fffffffffffffffLL))
        ->group(group);
    cli.add_option("--scene", o.scene, "Open build scene N instead of the menu")
        ->type_name("N")
        ->check(wholeNumber(0, 1000))
        ->group(group);
    addPath(cli, "--scene-file", o.sceneFile, "Open a scene file outside the build list")
        ->group(group);
    cli.add_option("--frames", o.frames,
                   "Stop after N frames (0: when the game quits, headless after a minute)")
        ->type_name("N")
        ->check(wholeNumber(0, 100000000))
        ->group(group);
    cli.add_option("--frame-cap", o.frameCap, "Frames per second at most in a window: 30 or 60")
        ->type_name("N")
        ->check(CLI::Validator(
            [](const std::string& v) -> std::string {
                return v == "30" || v == "60" ? "" : "is 30 or 60, not \"" + v + "\"";
            },
            ""))
        ->group(group);
    cli.add_option_function<std::string>(
           "--screen", [&o](const std::string& v) { parseScreen(v, o); },
           "Screen size the game lays out for, e.g. 1920x1080")
        ->type_name("WxH")
        ->group(group);
    cli.add_flag("--verbose", o.verbose, "Print the console log in every mode")->group(group);
    cli.add_flag("--stats", o.stats, "Print frame time, draw calls and memory at exit")
        ->group(group);
}

void addToolOptions(CLI::App& cli, AppOptions& o) {
    const std::string group = "Checks and tools";
    addPath(cli, "--scenario", o.scenario, "Run a scenario file headless and report failures")
        ->group(group);
    cli.add_option_function<long long>(
           "--monkey", [&o](long long seconds) { o.monkeySeconds = static_cast<double>(seconds); },
           "Play at random for SECONDS headless and report errors")
        ->type_name("SECONDS")
        ->check(wholeNumber(1, 24LL * 3600))
        ->group(group);
    addPath(cli, "--check-scene", o.checkScene, "Check a scene file and name every problem")
        ->group(group);
    cli.add_flag("--print-outbox", o.printOutbox, "Print the analytics outbox of the data folder")
        ->group(group);
    cli.add_flag("--print-prefs", o.printPrefs, "Print the saved keys of the data folder")
        ->group(group);
    addPath(cli, "--screenshot", o.screenshot, "Write the last frame drawn to a PNG file")
        ->group(group);
}

void addRecordingOptions(CLI::App& cli, AppOptions& o) {
    const std::string group = "Recording and replay";
    addPath(cli, "--record-input", o.recordInput, "Record this run's input to a replay file")
        ->group(group);
    addPath(cli, "--replay", o.replay, "Play a recorded run again, frame by frame")->group(group);
}

void addBotOptions(CLI::App& cli, AppOptions& o) {
    const std::string group = "Play-through bot";
    cli.add_flag("--bot", o.bot, "Let the bot play the missions from the menu")->group(group);
    cli.add_option_function<std::string>(
           "--bot-missions", [&o](const std::string& v) { parseMissions(v, o); },
           "The missions the bot plays, A-B or A (default 0-10)")
        ->type_name("A-B")
        ->group(group);
    cli.add_option("--bot-plan", o.botPlan, "Follow one plan file instead of choosing")
        ->type_name("FILE")
        ->group(group);
    cli.add_option("--bot-start", o.botStart, "The menu button the bot starts with")
        ->type_name("CAPTION")
        ->group(group);
    addPath(cli, "--record", o.botRecord, "Save a PNG of every bot step in DIR", "DIR")
        ->group(group);
}

// CLI11 says "--seed: 1 required N missing"; the line names the option and what it takes.
std::string missingValueText(const CLI::ArgumentMismatch& e) {
    std::string text = e.what();
    const size_t colon = text.find(": 1 required ");
    if (colon == std::string::npos || !text.ends_with(" missing")) return text;
    const size_t type = colon + std::string_view(": 1 required ").size();
    return text.substr(0, colon) + " needs a value (" +
           text.substr(type, text.size() - type - std::string_view(" missing").size()) + ")";
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
    AppOptions o;
    CLI::App cli("Barnbreak: the farm escape game, in a window or headless.", "barnbreak");
    // An option given twice takes its last value, as scripts that add to a base line expect.
    cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    cli.set_help_flag("-h,--help", "Print this help and stop")->group("Help");
    addPlayOptions(cli, o);
    addToolOptions(cli, o);
    addRecordingOptions(cli, o);
    addBotOptions(cli, o);
    // Left-over words are reported here, as the one thing wrong with the line.
    cli.allow_extras();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return {std::nullopt, cli.help(), 0};
    } catch (const CLI::ArgumentMismatch& e) {
        return {std::nullopt, missingValueText(e), kBadCommandLine};
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, e.what(), kBadCommandLine};
    }
    if (const std::vector<std::string> extra = cli.remaining(); !extra.empty()) {
        const std::string& word = extra.front();
        return {std::nullopt,
                (word.starts_with('-') ? "unknown option " : "unexpected argument ") + word,
                kBadCommandLine};
    }
    if (o.replay && o.scenario) {
        return {std::nullopt, "--replay and --scenario do not go together: a replay is its own run",
                kBadCommandLine};
    }
    o.seedGiven = cli.count("--seed") > 0;
    // A scenario and the monkey play headless whatever the other options say.
    if (o.scenario || o.monkeySeconds) o.headless = true;
    return {o, "", 0};
}

}  // namespace app
