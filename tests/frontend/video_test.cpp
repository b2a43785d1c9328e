// The intro video on the real menu scene and the real video player: played once per device,
// sped up and skipped with its own buttons, its start and end reported.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/label.h"
#include "engine/video/video_player.h"
#include "game/frontend/video_manager.h"
#include "tests/frontend/menu_world.h"
#include "tests/temp_dir.h"

namespace frontendtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

engine::VideoPlayer& player(MenuWorld& w) {
    return w.find("IntroVideo")->get<engine::VideoPlayer>();
}

// Mean difference per channel of two pictures of the same size, 0 to 255.
double meanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (i % 4 != 3) sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
    }
    return sum / (static_cast<double>(a.size()) * 0.75);
}

TEST(IntroVideo, ItTellsItsStoryInShotsThatLookNothingAlike) {
    testsupport::TempDir dir;
    MenuWorld w(dir.path());
    w.openMenu();
    // One picture from each shot: the barn, the yard, the break-out.
    std::vector<std::vector<std::uint8_t>> shots;
    float at = 0.0F;
    for (const float t : {0.6F, 2.0F, 3.5F}) {
        w.run(t - at);
        at = t;
        ASSERT_TRUE(w.active("IntroVideo")) << "still playing at " << t << " s";
        shots.push_back(player(w).frame());
        ASSERT_FALSE(shots.back().empty());
    }
    // A still or a title over one backdrop changes a few per cent at most between shots.
    for (size_t i = 0; i < shots.size(); ++i) {
        for (size_t j = i + 1; j < shots.size(); ++j)
            EXPECT_GT(meanDifference(shots[i], shots[j]), 25.0) << "shots " << i << " and " << j;
    }
}

TEST(IntroVideo, FirstRunPlaysItToTheEndOnceAndTheNextRunShowsTheMenuAtOnce) {
    testsupport::TempDir dir;
    {
        MenuWorld w(dir.path());
        w.openMenu();
        EXPECT_TRUE(w.active("IntroVideo"));
        EXPECT_FALSE(w.active("Menu"));
        EXPECT_TRUE(player(w).playing());
        // Written as playback starts, so leaving now still counts as seen.
        EXPECT_EQ(w.prefs().get("video"), 1);
        EXPECT_THAT(w.events(), ElementsAre("Starting_Video_Start"));

        const float length = player(w).length();
        ASSERT_GT(length, 1.0F);
        w.run(length - 0.5F);
        EXPECT_TRUE(w.active("IntroVideo"));
        EXPECT_EQ(w.count("Video Is Over"), 0);
        w.run(1.0F);
        EXPECT_EQ(w.count("Video Is Over"), 1);
        EXPECT_FALSE(w.active("IntroVideo"));
        EXPECT_TRUE(w.active("Menu"));
        EXPECT_THAT(w.events(), ElementsAre("Starting_Video_Start", "Starting_Video_End"));
    }
    MenuWorld next(dir.path());
    next.openMenu();
    EXPECT_TRUE(next.active("Menu"));
    EXPECT_FALSE(next.active("IntroVideo"));
    next.run(5.0F);
    EXPECT_THAT(next.events(), IsEmpty());
    EXPECT_EQ(next.count("Video Is Over"), 0);
}

// A first run's consent form covers the screen; the keyboard and a gamepad skip the video under
// it, and its caption names the key while the keyboard is in use.
TEST(IntroVideo, KeysSkipItEvenUnderTheConsentForm) {
    for (const bool pad : {false, true}) {
        testsupport::TempDir dir;
        MenuWorld w(dir.path());
        w.openMenu();
        for (int i = 0; i < 60 && !w.active("ConsentDialogView"); ++i) w.frames(1);
        ASSERT_TRUE(w.active("ConsentDialogView"));
        ASSERT_TRUE(w.active("IntroVideo"));
        auto& input = w.engine.service<engine::Input>();
        if (pad) {
            input.injectGamepadButton("a", true);
        } else {
            input.injectKey("Space", true);
        }
        w.frames(2);
        EXPECT_FALSE(w.active("IntroVideo")) << (pad ? "pad" : "key");
        EXPECT_TRUE(w.active("Menu"));
        EXPECT_TRUE(w.active("ConsentDialogView")) << "the form still waits for its answer";
        EXPECT_THAT(w.events(), ElementsAre("Starting_Video_Start", "Starting_Video_End"));
    }
}

TEST(IntroVideo, SkipNamesItsKeyWhileTheKeyboardIsInUse) {
    testsupport::TempDir dir;
    MenuWorld w(dir.path());
    w.openMenu();
    ASSERT_TRUE(w.acceptConsent());
    auto& caption = w.find("IntroVideo/Controls/Skip")->get<engine::Label>();
    EXPECT_EQ(caption.text(), "Skip");
    w.engine.service<engine::Input>().injectKey("Q", true);
    w.frames(2);
    EXPECT_EQ(caption.text(), "Skip\nSpace");
    EXPECT_TRUE(w.active("IntroVideo")) << "another key does not skip";
}

TEST(IntroVideo, SkipButtonShowsTheMenuAndEndsTheVideoOnce) {
    testsupport::TempDir dir;
    MenuWorld w(dir.path());
    w.openMenu();
    ASSERT_TRUE(w.acceptConsent());
    ASSERT_TRUE(w.press("IntroVideo/Controls/Skip"));
    EXPECT_FALSE(w.active("IntroVideo"));
    EXPECT_TRUE(w.active("Menu"));
    // The clip's own end never comes: its object is gone.
    w.run(5.0F);
    EXPECT_EQ(w.count("Video Is Over"), 0);
    EXPECT_THAT(w.events(), ElementsAre("Starting_Video_Start", "Starting_Video_End"));
    EXPECT_EQ(w.prefs().get("video"), 1);
}

TEST(IntroVideo, SpeedButtonsSetDoubleOrNormalPlayback) {
    testsupport::TempDir dir;
    MenuWorld w(dir.path());
    w.openMenu();
    ASSERT_TRUE(w.acceptConsent());
    auto& manager = w.find("IntroVideo")->get<game::VideoManager>();
    ASSERT_TRUE(w.press("IntroVideo/Controls/Fast"));
    EXPECT_FLOAT_EQ(player(w).playbackSpeed(), 2.0F);
    EXPECT_TRUE(manager.isVideoIncreasSpeed);
    // Double speed covers the clip in half the time.
    const float before = player(w).time();
    w.run(0.5F);
    EXPECT_NEAR(player(w).time() - before, 1.0F, 0.05F);

    ASSERT_TRUE(w.press("IntroVideo/Controls/Normal"));
    EXPECT_FLOAT_EQ(player(w).playbackSpeed(), 1.0F);
    EXPECT_FALSE(manager.isVideoIncreasSpeed);

    // Anything but 1 is normal speed.
    for (int a : {0, 2, -1}) {
        manager.SpeedUpVideo(1);
        manager.SpeedUpVideo(a);
        EXPECT_FLOAT_EQ(player(w).playbackSpeed(), 1.0F) << a;
        EXPECT_FALSE(manager.isVideoIncreasSpeed) << a;
    }
}

}  // namespace
}  // namespace frontendtest
