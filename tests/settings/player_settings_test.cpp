// The settings table: what a stored value reads as, and the shipped table's entries.
#include <algorithm>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "app/frame_cap.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/persist/module.h"
#include "engine/persist/settings_file.h"
#include "engine/replay/start_values.h"
#include "game/settings/player_settings.h"
#include "tests/temp_dir.h"

namespace game {
namespace {

using testsupport::TempDir;

struct FitCase {
    double stored;
    double reads;
};

class StoredValues : public testing::TestWithParam<FitCase> {};

// A slider 30..60 in steps of 30 (the frame cap), default 60.
TEST_P(StoredValues, ReadWithinTheRangeAndOnAStep) {
    TempDir dir;
    engine::ConsoleLog log;
    engine::SettingsFile file(engine::settingsFile(dir.path()), log);
    // The order is name, label, whether it is a switch, least, greatest, step, default and unit.
    SettingInfo cap{"frameCap", "Frame rate", false, 30, 60, 30, 60, "fps"};
    PlayerSettings settings({cap}, file);
    EXPECT_EQ(settings.value("frameCap"), 60.0) << "the default before any choice";
    // Written straight to the file, so nothing fits the number on its way in. The read below has
    // to do that, and must not keep returning the 60 it gave above.
    file.set("frameCap", GetParam().stored);  // as a hand-edited file might hold it
    EXPECT_EQ(settings.value("frameCap"), GetParam().reads);
}

// 44 lies 14 above the least value, under half a step of 30, so it falls to 30; 46 lies 16 above
// and rises to 60. 5 and -1 stop at the lower end, 1000 at the upper.
INSTANTIATE_TEST_SUITE_P(Cases, StoredValues,
                         testing::Values(FitCase{30, 30}, FitCase{60, 60}, FitCase{44, 30},
                                         FitCase{46, 60}, FitCase{5, 30}, FitCase{1000, 60},
                                         FitCase{-1, 30}));

// A number between a switch's two ends is fitted before it is stored: 0.9 goes in, the file holds
// 1.0 and the setting reads as on.
TEST(PlayerSettingsTable, SetFitsTheValueAndSavesIt) {
    TempDir dir;
    engine::ConsoleLog log;
    engine::SettingsFile file(engine::settingsFile(dir.path()), log);
    SettingInfo left{"leftHanded", "Left-handed", true, 0, 1, 0, 0, ""};
    PlayerSettings settings({left}, file);
    EXPECT_FALSE(settings.chosen("leftHanded"));
    settings.set("leftHanded", 0.9);
    EXPECT_TRUE(settings.on("leftHanded"));
    EXPECT_EQ(file.value("leftHanded"), 1.0);
    // An unknown name throws instead of reading as 0, so a misspelt key can't pass for a setting
    // that is off.
    EXPECT_THROW(settings.value("noSuchSetting"), std::exception);
}

// value() throws for a name that isn't in its table, so a missing entry would fail only where the
// game reads it. The list is kept by hand: a new setting has to be added here too.
TEST(PlayerSettingsTable, TheShippedTableHasEveryEntryTheGameReads) {
    const auto infos =
        loadSettingInfos(std::filesystem::path(BB_ASSETS_DIR) / "settings" / "player.json");
    for (const char* name :
         {"musicVolume", "effectsVolume", "cameraSensitivity", "invertLookX", "invertLookY",
          "leftHanded", "stickSize", "stickOpacity", "stickDeadZone", "floatingStick", "buttonSize",
          "frameCap", "textSize", "analyticsSharing", "minimapTurns"}) {
        const auto it = std::find_if(infos.begin(), infos.end(),
                                     [&](const SettingInfo& s) { return s.name == name; });
        // Stops the test on a missing entry, because the next line would dereference the end
        // iterator.
        ASSERT_NE(it, infos.end()) << name;
        // A default has to come back unchanged from its own fit. On a range of 30..60 in steps of
        // 30, a default of 50 would read as 60.
        EXPECT_EQ(it->fit(it->defaultValue), it->defaultValue) << name << " default off its range";
    }
}

// The name becomes the suffix of the generated test, so it may hold only letters, digits and
// underscores.
struct BadTable {
    const char* name;
    const char* text;
};

class BadTables : public testing::TestWithParam<BadTable> {};

TEST_P(BadTables, AreRefusedNamingTheEntry) {
    TempDir dir;
    const auto file = dir.path() / "player.json";
    // The unnamed stream is closed at the end of this statement, so the whole text is written
    // before the loader opens the file.
    std::ofstream(file) << GetParam().text;
    EXPECT_THROW(loadSettingInfos(file), std::runtime_error);
}

// Even a switch needs its default: leaving the field out is an error, not a silent 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTables,
    testing::Values(BadTable{"NoList", "{}"},
                    BadTable{"UnknownKind", R"({"settings": [{"name": "a", "label": "A",
                             "kind": "dial", "default": 0}]})"},
                    BadTable{"SliderWithoutRange", R"({"settings": [{"name": "a", "label": "A",
                             "kind": "slider", "default": 0}]})"},
                    BadTable{"NoDefault", R"({"settings": [{"name": "a", "label": "A",
                             "kind": "switch"}]})"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace game

namespace game {
namespace {

// An empty `chosen` stands for a player who never touched the setting, which is a different case
// from choosing 60.
struct CapCase {
    int commandLine;
    std::optional<double> chosen;  // the player's frame cap, if chosen
    int cap;
};

class FrameCaps : public testing::TestWithParam<CapCase> {};

TEST_P(FrameCaps, TheLowerOfTheCommandLineAndThePlayersChoice) {
    TempDir dir;
    engine::EngineOptions options;
    // A fresh folder keeps a cap saved by another case from being read here. It has to be set
    // before the engine is built from the options.
    options.dataDir = dir.path();
    engine::Engine eng(options);
    engine::registerPersistModule(eng);
    registerPlayerSettings(eng);
    if (GetParam().chosen) playerSettings(eng).set("frameCap", *GetParam().chosen);
    EXPECT_EQ(app::frameCap(GetParam().commandLine, eng), GetParam().cap);
}

// 30 against a chosen 60 stays 30: the player's choice can lower the command line's cap but not
// raise it.
INSTANTIATE_TEST_SUITE_P(Cases, FrameCaps,
                         testing::Values(CapCase{60, std::nullopt, 60},
                                         CapCase{30, std::nullopt, 30}, CapCase{60, 30.0, 30},
                                         CapCase{30, 60.0, 30}, CapCase{60, 60.0, 60}));

}  // namespace
}  // namespace game

namespace game {
namespace {

// A recording keeps the settings the controls answer by, and its replay plays with them.
TEST(PlayerSettingsReplay, TheSettingsAreStartValuesOfARecording) {
    TempDir dir;
    engine::EngineOptions options;
    options.dataDir = dir.path();
    engine::Engine eng(options);
    engine::registerPersistModule(eng);
    registerPlayerSettings(eng);
    playerSettings(eng).set("stickSize", 1.4);
    // Start values are whole numbers, so a setting is kept in thousandths: 1.4 becomes 1400. The
    // search compares name and number together, so a wrong number is a miss as well.
    const auto values = engine::StartValues::of(eng).read();
    const auto stick = std::find(values.begin(), values.end(),
                                 std::pair<std::string, int>{"setting-stickSize", 1400});
    EXPECT_NE(stick, values.end());
    const auto invert = std::find(values.begin(), values.end(),
                                  std::pair<std::string, int>{"setting-invertLookX", 0});
    EXPECT_NE(invert, values.end()) << "a setting never chosen is kept at its default";
    // The way back, as a replay takes it: 2500 thousandths are written under the setting's name,
    // and the setting then reads 2.5.
    EXPECT_TRUE(engine::StartValues::of(eng).write("setting-cameraSensitivity", 2500));
    EXPECT_DOUBLE_EQ(playerSettings(eng).value("cameraSensitivity"), 2.5);
}

}  // namespace
}  // namespace game
