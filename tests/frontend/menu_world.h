#pragma once
// The real menu scene (build index 0) on an engine with every module and the game's scripts,
// a data directory of its own and the console captured. A second MenuWorld on the same folder
// is the next run of the game. Time is driven by hand at 60 Hz.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/modules.h"
#include "engine/net/reachability.h"
#include "engine/persist/int_store.h"
#include "engine/ui/ui_system.h"
#include "game/common/prefs.h"
#include "game/register_game.h"
#include "sdk/analytics/analytics.h"

namespace frontendtest {

inline engine::EngineOptions optionsIn(const std::filesystem::path& dir) {
    engine::EngineOptions o;
    o.dataDir = dir;
    return o;
}

class MenuWorld {
  public:
    explicit MenuWorld(const std::filesystem::path& dataDir,
                       engine::NetworkReachability network = engine::NetworkReachability::Reachable)
        : engine(optionsIn(dataDir)), capture(engine.log()) {
        engine::registerAllModules(engine);
        game::registerGame(engine);
        engine.service<engine::Network>().force(network);
        // The menu as the game ships it; a bare stand-in for the farm keeps loads cheap.
        const auto farm = dataDir / "farm.json";
        std::ofstream(farm) << R"({"objects": [{"name": "FarmStandIn"}]})";
        engine.setBuildList({engine.options().assetsDir / "scenes" / "menu.json", farm});
        eventMark_ = analytics().currentSequence();
    }

    // Opens the menu as the app does and runs its first frame.
    void openMenu() {
        EXPECT_TRUE(engine.loadNow(0));
        frames(1);
    }
    // Waits for the consent form of a first run on a data folder (it comes up within a
    // second) and accepts it; false when it never came.
    bool acceptConsent() {
        for (int i = 0; i < 120 && !active("ConsentDialogView"); ++i) frames(1);
        engine::SceneObject* accept = find("ConsentDialogView/Panel/AcceptButton");
        if (!accept || !accept->activeInScene()) return false;
        press(*accept);
        return !active("ConsentDialogView");
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0F / 60.0F);
    }
    void run(float seconds) { frames(static_cast<int>(seconds * 60.0F + 0.5F)); }

    // Any object by path from a root, active or not.
    engine::SceneObject* find(const std::string& path) { return engine.scene().findByPath(path); }
    bool active(const std::string& path) {
        engine::SceneObject* o = find(path);
        return o && o->activeInScene();
    }
    // Clicks a button as a finger would and waits the two frames it takes; false when the
    // button is not on screen.
    bool press(engine::SceneObject& button) {
        const bool onScreen = engine::pressButton(engine, button);
        frames(2);
        return onScreen;
    }
    bool press(const std::string& path) {
        engine::SceneObject* o = find(path);
        return o && press(*o);
    }

    // A shown interstitial covers the menu and holds game time still (as a phone's ad screen
    // does) until the player closes it after its countdown.
    void closeAdIfShown() {
        if (!active("AdOverlayView")) return;
        run(5.1F);
        press("AdOverlayView/CloseButton");
    }

    engine::IntStore& prefs() { return game::prefs(engine); }
    sdk::analytics::Analytics& analytics() { return engine.service<sdk::analytics::Analytics>(); }
    std::vector<std::string> events() const {
        std::vector<std::string> names;
        for (const auto& e : engine.service<sdk::analytics::Analytics>().eventsSince(eventMark_))
            names.push_back(e.name);
        return names;
    }
    int count(const std::string& line) const {
        const auto lines = capture.lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const auto& l) { return l.text == line; }));
    }

    engine::Engine engine;
    engine::LogCapture capture;

  private:
    std::int64_t eventMark_ = 0;
};

}  // namespace frontendtest
