// The command line: what each option sets, and one clear line for each kind of mistake.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app_options.h"

namespace {

// Puts a program name before the words, as argv[0] holds one in a real run, and hands over
// pointers into the strings. The insert has to come before any c_str() call, because it moves the
// strings and would leave earlier pointers dangling. The vector is taken by value, so the pointers
// stay good until the call returns. No null pointer closes the array: only the count bounds it.
app::CommandLine parse(std::vector<std::string> words) {
    words.insert(words.begin(), "barnbreak");
    std::vector<const char*> argv;
    argv.reserve(words.size());
    for (const auto& w : words) argv.push_back(w.c_str());
    return app::parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// One row: the words to parse and a function that checks the options they give. The name becomes
// the end of the test's name, so it must be unique in the suite and hold no spaces or dashes.
struct EffectCase {
    const char* name;
    std::vector<std::string> words;
    std::function<void(const app::AppOptions&)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EffectCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const EffectCase& c, std::ostream* os) {
    *os << c.name;
}

class OptionEffect : public ::testing::TestWithParam<EffectCase> {};

TEST_P(OptionEffect, SetsWhatItSays) {
    const app::CommandLine line = parse(GetParam().words);
    // ASSERT keeps the row's check from dereferencing empty options; the text then shows why the
    // words were turned down.
    ASSERT_TRUE(line.options) << line.text;
    EXPECT_EQ(line.exitCode, 0);
    GetParam().check(*line.options);
}

using O = app::AppOptions;

// Each row runs as a test of its own, such as Cases/OptionEffect.SetsWhatItSays/Defaults. A row's
// check looks only at the fields it names, so an unexpected change elsewhere in the options goes
// unnoticed except where a row asks for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionEffect,
    ::testing::Values(
        EffectCase{"Defaults",
                   {},
                   [](const O& o) {
                       EXPECT_FALSE(o.headless);
                       EXPECT_EQ(o.seed, 1U);
                       // Tells a seed of 1 that nobody asked for from an explicit one.
                       EXPECT_FALSE(o.seedGiven);
                       EXPECT_EQ(o.frameCap, 60);
                       EXPECT_EQ(o.screenWidth, 1920);
                       EXPECT_EQ(o.screenHeight, 1080);
                       EXPECT_EQ(o.botFirst, 0);
                       EXPECT_EQ(o.botLast, 10);
                       EXPECT_EQ(o.assetsDir, std::filesystem::path(BB_ASSETS_DIR));
                       // One check covers four optional values: if any of them is set the row
                       // fails, without saying which.
                       EXPECT_FALSE(o.scenario || o.replay || o.monkeySeconds || o.sceneFile);
                   }},
        EffectCase{"SeedIsMarkedGiven",
                   {"--seed", "9000000000"},
                   [](const O& o) {
                       // Larger than 4294967295, the most 32 bits can hold, so the seed has to be
                       // kept in a wider type.
                       EXPECT_EQ(o.seed, 9000000000U);
                       EXPECT_TRUE(o.seedGiven);
                   }},
        EffectCase{"SeedWithEquals", {"--seed=5"}, [](const O& o) { EXPECT_EQ(o.seed, 5U); }},
        EffectCase{"LastOfTwoWins",
                   {"--seed", "3", "--frames", "10", "--seed", "4"},
                   [](const O& o) {
                       // The second --seed replaces the 3, while the --frames between the two
                       // keeps its 10.
                       EXPECT_EQ(o.seed, 4U);
                       EXPECT_EQ(o.frames, 10);
                   }},
        EffectCase{"ScenarioRunsHeadless",
                   {"--scenario", "a/b.scn", "--data-dir", "/tmp/d"},
                   [](const O& o) {
                       // The words hold no --headless: the scenario alone turns it on.
                       EXPECT_TRUE(o.headless);
                       EXPECT_EQ(o.scenario, std::filesystem::path("a/b.scn"));
                       EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/d"));
                   }},
        EffectCase{"MonkeyRunsHeadless",
                   {"--monkey", "30"},
                   [](const O& o) {
                       // As with a scenario, headless follows from the option itself.
                       EXPECT_TRUE(o.headless);
                       EXPECT_EQ(o.monkeySeconds, 30.0);
                   }},
        EffectCase{"ScreenSize",
                   {"--screen", "640x360"},
                   [](const O& o) {
                       EXPECT_EQ(o.screenWidth, 640);
                       EXPECT_EQ(o.screenHeight, 360);
                   }},
        EffectCase{"OneMission",
                   {"--bot", "--bot-missions", "3"},
                   [](const O& o) {
                       EXPECT_TRUE(o.bot);
                       // A single number sets both ends of the range, so "3" runs from 3 to 3
                       // instead of from 3 to the default 10.
                       EXPECT_EQ(o.botFirst, 3);
                       EXPECT_EQ(o.botLast, 3);
                   }},
        EffectCase{"MissionRange",
                   {"--bot-missions", "2-5", "--bot-start", "Play", "--record", "shots"},
                   [](const O& o) {
                       // --bot is absent here, and the range is still accepted and stored.
                       EXPECT_EQ(o.botFirst, 2);
                       EXPECT_EQ(o.botLast, 5);
                       EXPECT_EQ(o.botStart, "Play");
                       EXPECT_EQ(o.botRecord, std::filesystem::path("shots"));
                   }},
        EffectCase{"ReplayAndRecording",
                   {"--headless", "--replay", "in.replay", "--record-input", "out.replay"},
                   [](const O& o) {
                       EXPECT_TRUE(o.headless);
                       EXPECT_EQ(o.replay, std::filesystem::path("in.replay"));
                       EXPECT_EQ(o.recordInput, std::filesystem::path("out.replay"));
                   }},
        EffectCase{
            "AssetsFolderThatExists",
            {"--assets", BB_TEST_DATA_DIR},
            [](const O& o) { EXPECT_EQ(o.assetsDir, std::filesystem::path(BB_TEST_DATA_DIR)); }},
        EffectCase{"Flags",
                   {"--verbose", "--stats", "--print-prefs", "--frame-cap", "30", "--scene", "2"},
                   [](const O& o) {
                       EXPECT_TRUE(o.verbose);
                       EXPECT_TRUE(o.stats);
                       EXPECT_TRUE(o.printPrefs);
                       // Guards against --print-prefs switching on the other print option as well.
                       EXPECT_FALSE(o.printOutbox);
                       EXPECT_EQ(o.frameCap, 30);
                       EXPECT_EQ(o.scene, 2);
                   }}),
    [](const auto& p) { return std::string(p.param.name); });

// One row: words that must be turned down, and the complete line expected for them.
struct ErrorCase {
    const char* name;
    std::vector<std::string> words;
    const char* message;
};

// The same hook for the second row type; each type printed by name needs its own overload.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class BadCommandLine : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(BadCommandLine, StopsWithOneLineNamingTheMistake) {
    const app::CommandLine line = parse(GetParam().words);
    EXPECT_FALSE(line.options);
    // Empty options alone do not mean a mistake, since asking for help leaves them empty too, with
    // exit code 0. The code is what tells the caller which it was.
    EXPECT_EQ(line.exitCode, app::kBadCommandLine);
    // The whole text is compared, so any rewording of a message, or a line break added to it, has
    // to be made in the rows below as well.
    EXPECT_EQ(line.text, GetParam().message);
}

// Several rows sit right at a limit. In "--seed 3 4" the 3 is taken as the value, which leaves 4
// as the stray word. "-1" is read as the seed's value, not as an option, and fails on its range.
// 86401 is one above the longest monkey run. "5-2" has both numbers within 0 to 10 and fails on
// their order alone. "8x8" has the right form but gets the same line as a size without a height.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    ::testing::Values(
        ErrorCase{"UnknownOption", {"--headless", "--fast"}, "unknown option --fast"},
        ErrorCase{"StrayWord", {"--seed", "3", "4"}, "unexpected argument 4"},
        ErrorCase{"MissingValue", {"--seed"}, "--seed needs a value (N)"},
        ErrorCase{
            "MissingValueAtTheEnd", {"--headless", "--replay"}, "--replay needs a value (FILE)"},
        ErrorCase{"NotANumber",
                  {"--frames", "ten"},
                  "--frames: bad number \"ten\" (a whole number from 0 to 100000000)"},
        ErrorCase{"NegativeSeed",
                  {"--seed", "-1"},
                  "--seed: bad number \"-1\" (a whole number from 0 to 9223372036854775807)"},
        ErrorCase{"MonkeyTooLong",
                  {"--monkey", "86401"},
                  "--monkey: bad number \"86401\" (a whole number from 1 to 86400)"},
        ErrorCase{"FrameCap", {"--frame-cap", "45"}, "--frame-cap: is 30 or 60, not \"45\""},
        ErrorCase{
            "ScreenWithoutHeight", {"--screen", "640"}, "--screen: takes WxH, e.g. 1920x1080"},
        ErrorCase{"ScreenTooSmall", {"--screen", "8x8"}, "--screen: takes WxH, e.g. 1920x1080"},
        ErrorCase{"MissionsBackwards",
                  {"--bot-missions", "5-2"},
                  "--bot-missions: takes A-B with 0 <= A <= B <= 10, e.g. 0-10"},
        ErrorCase{"NoSuchAssetsFolder",
                  {"--assets", "/no/such/folder"},
                  "--assets: no folder /no/such/folder"},
        ErrorCase{"ReplayWithScenario",
                  {"--replay", "a.replay", "--scenario", "b.scn"},
                  "--replay and --scenario do not go together: a replay is its own run"}),
    [](const auto& p) { return std::string(p.param.name); });

// Every option is listed in the help with a line of its own saying what it does.
TEST(CommandLineHelp, ListsEveryOptionWithItsHelp) {
    for (const char* flag : {"--help", "-h"}) {
        const app::CommandLine line = parse({flag});
        EXPECT_FALSE(line.options);
        EXPECT_EQ(line.exitCode, 0);
        // Declared as std::string so that each literal is converted and can be joined with +
        // below. A new option must be added to this list by hand to be covered.
        for (const std::string option :
             {"--headless",     "--data-dir",   "--assets",       "--seed",        "--scene",
              "--scene-file",   "--frames",     "--frame-cap",    "--screen",      "--verbose",
              "--stats",        "--scenario",   "--monkey",       "--check-scene", "--print-outbox",
              "--print-prefs",  "--screenshot", "--record-input", "--replay",      "--bot",
              "--bot-missions", "--bot-plan",   "--bot-start",    "--record"}) {
            // The spaces on both sides make the match exact: "  --scene " cannot be found in the
            // line for --scene-file, nor "  --bot " in the one for --bot-plan.
            const size_t at = line.text.find("  " + option + " ");
            ASSERT_NE(at, std::string::npos) << option << " is not listed:\n" << line.text;
            const size_t end = line.text.find('\n', at);
            // If the entry is the last line and no line break follows, end is npos and substr
            // simply runs to the end of the text.
            const std::string entry = line.text.substr(at, end - at);
            // After the name and its value's type comes the help: a capitalised phrase.
            EXPECT_NE(entry.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ", option.size() + 3),
                      std::string::npos)
                << "no help for " << option << ": " << entry;
        }
    }
}

}  // namespace
