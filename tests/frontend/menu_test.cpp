// The main menu on the real menu scene, pressed through the real UI: the load button, the
// progress marks, play and new game with and without a network, and the farm loading a second
// after the loading bar goes up.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/frontend/main_menu.h"
#include "tests/frontend/menu_world.h"
#include "tests/temp_dir.h"

namespace frontendtest {
namespace {

using engine::NetworkReachability;

// Drives the real menu scene by button presses and frame steps, and checks what is shown, what is
// stored and when the farm loads. Most tests get their world from start(), which uses two worlds
// in turn on one temporary folder: the first settles the consent form and stores the given keys,
// the second is the one under test. A press starts a wait of one second of game time, so tests
// look for build index 0 just before it ends and 1 just after. An ad on show stops game time and
// has to be closed first.
constexpr int kMarks = 10;

// A returning player: the video seen, the consent answered, some progress stored.
class MenuTest : public ::testing::Test {
  protected:
    // Returns an opened menu whose stored keys are those in `keys`, with the consent already
    // answered. The inner block ends the first world before the second is built, so the two never
    // hold the folder at once. Tests that call this in a loop drop their world at the end of each
    // pass for the same reason.
    std::unique_ptr<MenuWorld> start(std::map<std::string, int> keys,
                                     NetworkReachability network = NetworkReachability::Reachable) {
        {
            // A first run on the folder answers the consent form once.
            MenuWorld first(dir.path());
            first.openMenu();
            // The form comes up once per folder, so a second start() in the same test would find
            // nothing to accept.
            if (!consentAnswered_) {
                EXPECT_TRUE(first.acceptConsent());
            }
            consentAnswered_ = true;
            // Clears whatever the first run or an earlier start() stored, so no key leaks from one
            // pass to the next. The consent answer has to outlast this, as the check on the second
            // world shows.
            first.prefs().deleteAll();
            for (const auto& [key, value] : keys) first.prefs().set(key, value);
        }
        auto w = std::make_unique<MenuWorld>(dir.path(), network);
        w->openMenu();
        EXPECT_TRUE(w->active("Menu"));
        // No consent form this time to cover the menu.
        w->run(1.0F);
        EXPECT_FALSE(w->active("ConsentDialogView"));
        return w;
    }

    testsupport::TempDir dir;

  private:
    // Lives as long as the folder: each test gets a new fixture, and with it an empty folder and a
    // false here.
    bool consentAnswered_ = false;
};

TEST_F(MenuTest, LoadButtonShowsOnlyWhenAGameWasStarted) {
    // The value 2 shows that the button needs exactly 1, not just something other than zero.
    for (const auto& [loadCheck, shown] : {std::pair{0, false}, {1, true}, {2, false}}) {
        auto w = start({{"video", 1}, {"loadCheck", loadCheck}});
        EXPECT_EQ(w->active("Menu/Load"), shown) << loadCheck;
    }
}

TEST_F(MenuTest, ProgressShowsOneMarkPerMissionWon) {
    // None, some and all: with 4 won, marks 1 to 4 are on and 5 to 10 are off.
    for (int won : {0, 4, kMarks}) {
        auto w = start({{"video", 1}, {"currentMission", won}});
        EXPECT_TRUE(w->active("Menu/Progress/Track")) << won;
        for (int i = 1; i <= kMarks; ++i)
            EXPECT_EQ(w->active("Menu/Progress/Mark" + std::to_string(i)), i <= won)
                << "won " << won << ", mark " << i;
    }
}

TEST_F(MenuTest, MoreMissionsThanMarksShowsEveryMarkAndOneError) {
    auto w = start({{"video", 1}, {"currentMission", kMarks + 1}});
    for (int i = 1; i <= kMarks; ++i)
        EXPECT_TRUE(w->active("Menu/Progress/Mark" + std::to_string(i)));
    EXPECT_EQ(w->capture.countLevel(engine::LogLevel::Error), 1);
}

// Builds its world directly, since the scale must be set before the menu opens. The farm's game
// over leaves the clock at 0.0001, at which one second of game time would take 10,000 s.
TEST_F(MenuTest, StartResetsAFrozenTimeScale) {
    MenuWorld w(dir.path());
    w.engine.clock().setTimeScale(0.0001F);
    w.openMenu();
    EXPECT_FLOAT_EQ(w.engine.clock().timeScale(), 1.0F);
}

TEST_F(MenuTest, PlayLoadsTheFarmOneSecondLaterAtTheStoredMission) {
    auto w = start({{"video", 1}, {"loadCheck", 1}, {"currentMission", 3}});
    ASSERT_TRUE(w->press("Menu/Play"));
    EXPECT_TRUE(w->active("Menu/LoadingBar"));
    EXPECT_FALSE(w->active("Menu/InternetPanel"));
    // The interstitial is asked for (shown when one is loaded).
    EXPECT_EQ(w->count("Showing interstitial ad.") + w->count("Interstitial ad is not ready yet."),
              1);
    w->closeAdIfShown();
    EXPECT_EQ(w->engine.scene().buildIndex(), 0) << "no game time passes while the ad is shown";
    w->run(0.9F);
    EXPECT_EQ(w->engine.scene().buildIndex(), 0);
    w->run(0.2F);
    EXPECT_EQ(w->engine.scene().buildIndex(), 1);
    EXPECT_NE(w->engine.scene().findByName("FarmStandIn"), nullptr);
    EXPECT_EQ(w->prefs().get("currentMission"), 3);
    EXPECT_EQ(w->prefs().get("Adchecker"), 1);
}

TEST_F(MenuTest, TheFarmBehindTheMenuLives) {
    auto w = start({{"video", 1}});
    const engine::Camera* camera = engine::drawingCamera(w->engine.scene());
    ASSERT_NE(camera, nullptr) << "the menu shows the farm";
    const std::vector<std::string> walkers = {"Backdrop/Cow0", "Backdrop/Goat0",
                                              "Backdrop/Chicken0", "Backdrop/Farmer"};
    // The order matters to the checks below: index 0 is the camera's position, 1 its direction,
    // and the walkers follow from 2, hence the i + 2.
    const auto places = [&] {
        std::vector<engine::Vec3> out{camera->object().transform().position(),
                                      camera->object().transform().forward()};
        for (const auto& path : walkers) out.push_back(w->find(path)->transform().position());
        return out;
    };
    const auto before = places();
    w->run(3.0F);
    const auto after = places();
    EXPECT_GT(glm::length(after[0] - before[0]), 1.0F) << "the camera circles";
    // For unit vectors a dot product of 0.9999 is a turn of about 0.8 degrees, so the camera must
    // turn by more than that.
    EXPECT_LT(glm::dot(after[1], before[1]), 0.9999F) << "and turns to keep the farm in view";
    for (size_t i = 0; i < walkers.size(); ++i)
        EXPECT_GT(glm::length(after[i + 2] - before[i + 2]), 0.3F) << walkers[i] << " walks";
    // The buttons stay over it, pressed through hit testing.
    EXPECT_TRUE(w->active("Menu/Play"));
    // The hit test must return the button itself, so anything laid over its centre would fail
    // this.
    EXPECT_EQ(
        w->engine.scene().system<engine::UiSystem>()->hitTest(
            w->engine.scene().system<engine::UiSystem>()->rectOf(*w->find("Menu/Play"))->centre()),
        w->find("Menu/Play"));
}

TEST_F(MenuTest, AFingerOnAMenuButtonShowsItPressed) {
    auto w = start({{"video", 1}});
    auto& ui = *w->engine.scene().system<engine::UiSystem>();
    // Finds a button's picture by position: the first sprite quad whose min corner equals the
    // button's exactly. An empty string means that no sprite starts there.
    const auto faceOf = [&](const std::string& path) {
        const auto rect = *ui.rectOf(*w->find(path));
        for (const auto& q : ui.buildDrawList(1920, 1080).quads)
            if (q.texture == engine::UiQuad::Texture::Sprite && q.min == rect.min) return q.sprite;
        return std::string();
    };
    for (const std::string path : {"Menu/Play", "Menu/NewGame"}) {
        EXPECT_EQ(faceOf(path), "button_round") << path;
        const auto centre = ui.rectOf(*w->find(path))->centre();
        auto& input = w->engine.service<engine::Input>();
        // The same finger id runs through all three phases, so the slide and the lift belong to
        // this press. A frame follows each one so that the UI has handled it before the face is
        // read or the next phase is sent.
        input.injectTouch(5, engine::TouchPhase::Began, centre);
        w->frames(1);
        EXPECT_EQ(faceOf(path), "button_round_pressed") << path;
        // Slid off and lifted elsewhere: no click.
        input.injectTouch(5, engine::TouchPhase::Moved, {5, 5});
        w->frames(1);
        input.injectTouch(5, engine::TouchPhase::Ended, {5, 5});
        w->frames(1);
        EXPECT_EQ(faceOf(path), "button_round") << path;
    }
    // Either button would have raised the bar if its click had gone through.
    EXPECT_FALSE(w->active("Menu/LoadingBar"));
}

TEST_F(MenuTest, TheLoadingBarFillsAsTheFarmIsBuiltAheadOfItsLoad) {
    auto w = start({{"video", 1}});
    // A stand-in farm big enough to take several frames to build: 300 roots.
    {
        std::string objects;
        for (int i = 0; i < 300; ++i)
            objects += std::string(i ? "," : "") + R"({"name": "Piece)" + std::to_string(i) + "\"}";
        // Replaces the farm's scene file before the press, since building starts ahead of the
        // load. The temporary stream closes at the end of the statement, so the file is complete
        // by then.
        std::ofstream(w->engine.buildList()[1]) << R"({"objects": [)" + objects + "]}";
    }
    ASSERT_TRUE(w->press("Menu/NewGame"));
    const auto fill = [&] {
        return w->find("Menu/LoadingBar/Bar")->get<engine::Image>().fillAmount();
    };
    std::vector<float> fills;
    for (int i = 0; i < 4; ++i) {
        // Read before the frame is stepped, so the first value is the bar right after the press
        // and the fourth is the bar three frames later.
        fills.push_back(fill());
        w->frames(1);
    }
    EXPECT_LT(fills.front(), 0.5F) << "it starts nearly empty";
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end())) << "and only grows";
    // Sorted order also accepts equal values, so this is what proves that the bar moved.
    EXPECT_GT(fills.back(), fills.front());
    // Together with the four frames above this is still short of the one-second load, yet long
    // enough for all 300 roots to be built.
    w->run(0.8F);
    EXPECT_EQ(w->engine.scene().buildIndex(), 0);
    EXPECT_FLOAT_EQ(fill(), 1.0F) << "the farm is built before the load";
    w->run(0.3F);
    EXPECT_EQ(w->engine.scene().buildIndex(), 1);
    EXPECT_NE(w->engine.scene().findByName("Piece299"), nullptr);
    EXPECT_EQ(w->capture.countLevel(engine::LogLevel::Error), 0);
}

TEST_F(MenuTest, LoadButtonContinuesLikePlay) {
    auto w = start({{"video", 1}, {"loadCheck", 1}, {"currentMission", 2}});
    ASSERT_TRUE(w->press("Menu/Load"));
    w->closeAdIfShown();
    w->run(1.1F);
    EXPECT_EQ(w->engine.scene().buildIndex(), 1);
    EXPECT_EQ(w->prefs().get("currentMission"), 2);
}

TEST_F(MenuTest, NewGameDeletesEveryKeyThenMarksAGameStarted) {
    const std::map<std::string, int> progress = {{"currentMission", 6},
                                                 {"textCounter", 4},
                                                 {"Adchecker", 1},
                                                 {"tutorial", 1},
                                                 {"tutorialTouchCounter", 9},
                                                 {"video", 1},
                                                 {"NoAd", 1},
                                                 {"toolId", 2},
                                                 {"loadCheck", 1}};
    auto w = start(progress);
    ASSERT_TRUE(w->press("Menu/NewGame"));
    EXPECT_TRUE(w->active("Menu/LoadingBar"));
    // A missing key reads as 0 and every value stored above was greater than 0, so a 0 here means
    // the key is gone. Only loadCheck must end at 1.
    for (const auto& [key, value] : progress)
        EXPECT_EQ(w->prefs().get(key), key == "loadCheck" ? 1 : 0) << key;
    // New game shows no interstitial.
    EXPECT_EQ(w->count("Showing interstitial ad.") + w->count("Interstitial ad is not ready yet."),
              0);
    w->run(0.9F);
    EXPECT_EQ(w->engine.scene().buildIndex(), 0);
    w->run(0.2F);
    EXPECT_EQ(w->engine.scene().buildIndex(), 1);
    // It read 0 right after the press, so this 1 was written later, on the way to the farm.
    EXPECT_EQ(w->prefs().get("Adchecker"), 1);
    EXPECT_EQ(w->prefs().get("currentMission"), 0);
}

TEST_F(MenuTest, WithoutANetworkBothButtonsShowThePanelAndChangeNothing) {
    const std::map<std::string, int> progress = {
        {"video", 1}, {"loadCheck", 1}, {"currentMission", 3}, {"tutorial", 1}};
    for (const char* button : {"Menu/Play", "Menu/NewGame"}) {
        auto w = start(progress, NetworkReachability::NotReachable);
        ASSERT_TRUE(w->press(button)) << button;
        EXPECT_TRUE(w->active("Menu/InternetPanel")) << button;
        EXPECT_FALSE(w->active("Menu/LoadingBar")) << button;
        // Twice the usual wait, so a load that had been started anyway would show.
        w->run(2.0F);
        EXPECT_EQ(w->engine.scene().buildIndex(), 0) << button;
        for (const auto& [key, value] : progress) EXPECT_EQ(w->prefs().get(key), value) << key;
        EXPECT_EQ(w->prefs().get("Adchecker"), 0) << button;
        EXPECT_EQ(
            w->count("Showing interstitial ad.") + w->count("Interstitial ad is not ready yet."),
            0);

        // The panel covers the menu until it is closed; once connected, play goes on.
        w->engine.service<engine::Network>().force(NetworkReachability::Reachable);
        // The result of the press is left unchecked; what counts is that the bar stays down while
        // the panel lies over the button.
        w->press("Menu/Play");
        EXPECT_FALSE(w->active("Menu/LoadingBar")) << button;
        ASSERT_TRUE(w->press("Menu/InternetPanel/Close"));
        EXPECT_FALSE(w->active("Menu/InternetPanel"));
        ASSERT_TRUE(w->press("Menu/Play"));
        w->closeAdIfShown();
        w->run(1.1F);
        EXPECT_EQ(w->engine.scene().buildIndex(), 1) << button;
    }
}

TEST_F(MenuTest, CheckerLoadsTheFarmAtOnce) {
    auto w = start({{"video", 1}});
    // Set straight on the script, with no button pressed; a single frame must then be enough,
    // without the one-second wait.
    w->find("MainMenu")->get<game::MainMenu>().checker = true;
    w->frames(1);
    EXPECT_EQ(w->engine.scene().buildIndex(), 1);
}

}  // namespace
}  // namespace frontendtest
