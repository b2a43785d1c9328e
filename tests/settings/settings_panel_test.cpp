// Every setting changed on the menu's settings panel by a finger, then the game started again:
// the farm's controls, camera, mixer and analytics follow the stored choices. A run with the
// defaults on a data folder of its own is the measure.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/settings/player_settings.h"
#include "kits/character/follow_camera.h"
#include "kits/minimap/minimap.h"
#include "kits/touch/joystick.h"
#include "sdk/analytics/analytics.h"
#include "tests/settings/game_run.h"
#include "tests/temp_dir.h"

namespace settingstest {
namespace {

using testsupport::TempDir;

// Rows are named after their settings, so a prefix plus a setting's name gives the row's path; the
// trailing slash is needed for that.
constexpr const char* kSettings = "Menu/Settings/Panel/Box/";
constexpr const char* kFarmSettings = "UiCanvas/Settings/Panel/Box/";

// What the farm shows of the settings, measured in one run.
struct FarmSeen {
    engine::ScreenRect stickArea, ring, hit, jump, pad;
    float ringAlpha = 0;
    float lookSpeed = 0;
    bool invertX = false, invertY = false, floating = false, mapTurns = false;
    float deadZone = 0;
    float pauseTextSize = 0;
    float music = 0, effects = 0;
    std::vector<std::string> events;
    double frameCap = 0;
};

// Starts a game on `dir`, opens the farm and copies out what the settings affect. The game ends
// when this returns, so each call is a start of its own, and the result stays usable after it.
FarmSeen lookAtTheFarm(const std::filesystem::path& dir) {
    GameRun run(dir);
    auto& analytics = run.engine.service<sdk::analytics::Analytics>();
    // Taken before the farm opens, so the events gathered below include those of its start and
    // leave out the earlier ones.
    const std::int64_t mark = analytics.currentSequence();
    run.openFarm(1);
    // An EXPECT, since the fatal ASSERT macros return without a value and don't compile in a
    // function that has to return one.
    EXPECT_TRUE(run.waitForControls());
    FarmSeen s;
    s.stickArea = run.rectOf("UiCanvas/Joystick");
    s.ring = run.rectOf("UiCanvas/Joystick/Ring");
    s.hit = run.rectOf("UiCanvas/Hit");
    s.jump = run.rectOf("UiCanvas/Jump");
    s.pad = run.rectOf("UiCanvas/TouchPad");
    s.ringAlpha = run.obj("UiCanvas/Joystick/Ring").get<engine::Image>().colour().a;
    const auto& camera = run.obj("PlayerCamera").get<kits::FollowCamera>();
    s.lookSpeed = camera.lookSpeed;
    s.invertX = camera.invertX;
    s.invertY = camera.invertY;
    const auto& stick = run.obj("UiCanvas/Joystick").get<kits::Joystick>();
    s.floating = stick.floating;
    s.deadZone = stick.deadZone;
    s.pauseTextSize = run.obj("UiCanvas/PauseButton").get<engine::Label>().fontSize();
    s.mapTurns = run.obj("Map/Panel").get<kits::Minimap>().turnWithPlayer;
    const auto& audio = run.engine.service<engine::AudioDevice>();
    s.music = audio.musicVolume();
    s.effects = audio.effectsVolume();
    for (const auto& e : analytics.eventsSince(mark)) s.events.push_back(e.name);
    s.frameCap = game::playerSettings(run.engine).value("frameCap");
    return s;
}

// Puts a finger on the slider at the place of `value`, as a player taps the track.
void slideTo(GameRun& run, const std::string& path, double value) {
    const auto& slider = run.obj(path).get<engine::Slider>();
    const engine::ScreenRect r = run.rectOf(path);
    // The value's share of the range gives the place along the track: 45 on a 30..60 slider is (45
    // - 30) / 30 = 0.5, the middle. The least and greatest values must differ, or this divides by
    // zero.
    const double f = (value - slider.minValue) / (slider.maxValue - slider.minValue);
    run.tapAt({r.min.x + static_cast<float>(f) * r.size().x, r.centre().y});
}

// `setting` is both the key in the settings table and the name of the row on the panel.
struct Choice {
    const char* setting;
    double value;  // a slider's value, or 1 / 0 for a switch
};

// Every setting, away from its default.
const Choice kChoices[] = {
    {"musicVolume", 0.3}, {"effectsVolume", 0.5},  {"cameraSensitivity", 2.0},
    {"invertLookX", 1},   {"invertLookY", 1},      {"leftHanded", 1},
    {"stickSize", 1.4},   {"stickOpacity", 0.5},   {"stickDeadZone", 0.3},
    {"floatingStick", 0}, {"buttonSize", 1.2},     {"frameCap", 30},
    {"textSize", 1.2},    {"analyticsSharing", 0}, {"minimapTurns", 1},
};

// A row with a Track is a slider; one without is taken to be a switch. Each choice is checked as
// soon as it is made, so a tap that missed its control is reported under that setting's name.
void chooseEverything(GameRun& run, const std::string& box) {
    for (const Choice& c : kChoices) {
        const std::string row = box + c.setting;
        if (engine::SceneObject* track = run.engine.scene().findByPath(row + "/Track")) {
            slideTo(run, row + "/Track", c.value);
            // The value passes through a float screen position on its way, so it can't be compared
            // exactly.
            EXPECT_NEAR(track->get<engine::Slider>().value(), c.value, 1e-4) << c.setting;
        } else {
            const bool on = run.obj(row + "/Switch").get<engine::Toggle>().on();
            // A tap flips the switch whatever it shows, so one already on the wanted side is left
            // alone; tapping it would undo the choice.
            if (on != (c.value >= 0.5)) run.tap(row + "/Switch");
            EXPECT_EQ(run.obj(row + "/Switch").get<engine::Toggle>().on(), c.value >= 0.5)
                << c.setting;
        }
    }
}

// For positions and sizes on the screen; a difference of exactly the tolerance still passes.
bool near(float a, float b, float tolerance = 1.5F) {
    return std::abs(a - b) <= tolerance;
}

// Three games run in turn: one with the defaults, one where the choices are made on the menu, and
// one on that second folder which has to find them there. Layout and camera speed are compared as
// ratios or mirror images of the first run, so the test doesn't repeat the farm's own numbers.
TEST(SettingsPanel, EveryChoiceMadeOnTheMenuHoldsInTheFarmAfterARestart) {
    TempDir defaultsDir("settings-defaults");
    const FarmSeen before = lookAtTheFarm(defaultsDir.path());
    // Without this the last check would prove little: an empty list with sharing off means
    // something only if the same start reports events with it on.
    ASSERT_FALSE(before.events.empty()) << "the farm's start is reported while sharing is on";

    TempDir dir("settings-chosen");
    {
        // The inner scope ends this game before the next one starts, so the choices can reach that
        // one only through the folder.
        GameRun menu(dir.path());
        menu.openMenu();
        EXPECT_FALSE(menu.obj("Menu/Settings/Panel").activeInScene());
        menu.tap("Menu/SettingsButton");
        ASSERT_TRUE(menu.obj("Menu/Settings/Panel").activeInScene());
        chooseEverything(menu, kSettings);
        EXPECT_EQ(
            menu.obj(std::string(kSettings) + "musicVolume/Value").get<engine::Label>().text(),
            "30%");
        EXPECT_EQ(menu.obj(std::string(kSettings) + "leftHanded/Value").get<engine::Label>().text(),
                  "On");
        menu.tap(std::string(kSettings) + "Close");
        EXPECT_FALSE(menu.obj("Menu/Settings/Panel").activeInScene());
        EXPECT_EQ(menu.capture.countLevel(engine::LogLevel::Error), 0)
            << menu.capture.text(engine::LogLevel::Error);
    }
    const FarmSeen after = lookAtTheFarm(dir.path());
    const float width = 1920.0F;

    EXPECT_NEAR(after.music, 0.3F, 1e-4F);
    EXPECT_NEAR(after.effects, 0.5F, 1e-4F);
    // Sensitivity is a factor on the camera's own speed, so 2.0 doubles it. The volumes and the
    // dead zone are taken as they are.
    EXPECT_NEAR(after.lookSpeed, before.lookSpeed * 2.0F, 1e-4F);
    EXPECT_TRUE(after.invertX && after.invertY);
    // Shows that both flags were off by default, so the check above can't pass without the choice.
    EXPECT_FALSE(before.invertX || before.invertY);
    // The stick: 1.4 times as large, half as opaque, a wider dead zone, fixed.
    EXPECT_TRUE(near(after.ring.size().x, before.ring.size().x * 1.4F))
        << after.ring.size().x << " vs " << before.ring.size().x;
    EXPECT_NEAR(after.ringAlpha, before.ringAlpha * 0.5F, 1e-4F);
    EXPECT_NEAR(after.deadZone, 0.3F, 1e-4F);
    EXPECT_TRUE(before.floating);
    EXPECT_FALSE(after.floating);
    // Left-handed: the stick and the camera pad change sides, and so do the buttons.
    EXPECT_TRUE(near(after.stickArea.min.x, width - before.stickArea.max.x));
    // Mirroring swaps a rectangle's edges: one from 960 to 1800 becomes 120 to 960, so the new
    // right edge is 1920 minus the old left one.
    EXPECT_TRUE(near(after.pad.max.x, width - before.pad.min.x));
    // The buttons and the ring changed size as well, so their centres are compared; their edges
    // would be off by half the growth.
    EXPECT_TRUE(near(after.hit.centre().x, width - before.hit.centre().x));
    EXPECT_TRUE(near(after.ring.centre().x, width - before.ring.centre().x));
    // A centre at 960 is its own mirror image, so the side is checked too.
    EXPECT_LT(after.hit.centre().x, width / 2);
    EXPECT_GT(after.ring.centre().x, width / 2);
    // Buttons 1.2 times as large; text 1.2 times as large.
    EXPECT_TRUE(near(after.jump.size().x, before.jump.size().x * 1.2F));
    EXPECT_NEAR(after.pauseTextSize, before.pauseTextSize * 1.2F, 1e-3F);
    EXPECT_FALSE(before.mapTurns);
    EXPECT_TRUE(after.mapTurns);
    EXPECT_EQ(after.frameCap, 30.0);
    EXPECT_EQ(before.frameCap, 60.0);
    // Sharing off: nothing reaches the outbox.
    EXPECT_TRUE(after.events.empty()) << after.events.front();
}

TEST(SettingsPanel, ThePausePanelOpensItInTheFarmAndAChangeShowsAtOnce) {
    TempDir dir;
    {
        GameRun run(dir.path());
        run.openFarm(1);
        ASSERT_TRUE(run.waitForControls());
        const float stickBefore = run.rectOf("UiCanvas/Joystick").centre().x;
        run.tap("UiCanvas/PauseButton");
        ASSERT_TRUE(run.obj("UiCanvas/PausePanel").activeInScene());
        run.tap("UiCanvas/PausePanel/SettingsButton");
        ASSERT_TRUE(run.obj("UiCanvas/Settings/Panel").activeInScene());
        // In a fresh folder this switch starts off, so a single tap turns it on.
        run.tap(std::string(kFarmSettings) + "leftHanded/Switch");
        slideTo(run, std::string(kFarmSettings) + "effectsVolume/Track", 0.25);
        run.frames(1);
        // Read while the panel is still open: the volume has to follow the slider without waiting
        // for Close or a restart.
        EXPECT_NEAR(run.engine.service<engine::AudioDevice>().effectsVolume(), 0.25F, 1e-4F);
        run.tap(std::string(kFarmSettings) + "Close");
        run.tap("UiCanvas/PausePanel/Resume");
        EXPECT_FALSE(run.obj("UiCanvas/PausePanel").activeInScene());
        const float stickAfter = run.rectOf("UiCanvas/Joystick").centre().x;
        EXPECT_TRUE(near(stickAfter, 1920.0F - stickBefore)) << stickBefore << " " << stickAfter;
        EXPECT_EQ(run.capture.countLevel(engine::LogLevel::Error), 0)
            << run.capture.text(engine::LogLevel::Error);
    }
    // The first game has ended by now, so both changes made in the farm must have been saved, just
    // like those from the menu.
    GameRun next(dir.path());
    next.openFarm(1);
    ASSERT_TRUE(next.waitForControls());
    // 960 is half the screen's width: left-handed puts the stick on the right.
    EXPECT_GT(next.rectOf("UiCanvas/Joystick").centre().x, 960.0F);
    EXPECT_NEAR(next.engine.service<engine::AudioDevice>().effectsVolume(), 0.25F, 1e-4F);
}

TEST(SettingsPanel, TheFarmsPrivacyButtonReopensTheConsentChoice) {
    TempDir dir;
    GameRun run(dir.path());
    run.openFarm(1);
    run.tap("UiCanvas/PauseButton");
    run.tap("UiCanvas/PausePanel/SettingsButton");
    run.tap(std::string(kFarmSettings) + "Privacy");
    // The dialog need not be up in the frame of the tap, so some frames pass before it is looked
    // for.
    run.frames(30);
    EXPECT_TRUE(run.obj("ConsentDialogView").activeInScene());
    EXPECT_EQ(run.capture.countLevel(engine::LogLevel::Error), 0)
        << run.capture.text(engine::LogLevel::Error);
}

}  // namespace
}  // namespace settingstest
