#pragma once
// One run of the game on a data folder of its own: every module and the game's scripts on a
// headless engine, driven at 60 Hz and by injected touches. A second GameRun on the same folder
// is the next start of the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/modules.h"
#include "engine/net/reachability.h"
#include "engine/persist/int_store.h"
#include "engine/ui/ui_system.h"
#include "game/register_game.h"

namespace settingstest {

class GameRun {
  public:
    explicit GameRun(const std::filesystem::path& dataDir, int width = 1920, int height = 1080)
        : engine(options(dataDir, width, height)), capture(engine.log()) {
        engine::registerAllModules(engine);
        game::registerGame(engine);
        engine.service<engine::Network>().force(engine::NetworkReachability::Reachable);
    }

    // The menu as the app opens it; a first run's consent form is answered and its intro
    // video skipped.
    void openMenu() {
        if (!engine.loadNow(0)) throw std::runtime_error("the menu did not load");
        answerConsent();
        if (auto* skip = engine.scene().findByPath("IntroVideo/Controls/Skip");
            skip && skip->activeInScene())
            tap(*skip);
    }
    // The farm at `mission`, as a player who has answered the consent form before sees it.
    void openFarm(int mission) {
        engine.service<engine::IntStore>().set("currentMission", mission);
        if (!engine.loadNow(1)) throw std::runtime_error("the farm did not load");
        answerConsent();
    }
    // Plays on until the stick is on screen (after a mission's opening cut scene); false when it
    // never came within `seconds`.
    bool waitForControls(float seconds = 30.0F) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0F); ++i) {
            if (engine::SceneObject* stick = engine.scene().findByPath("UiCanvas/Joystick");
                stick && stick->activeInScene())
                return true;
            frames(1);
        }
        return false;
    }
    void answerConsent() {
        for (int i = 0; i < 90; ++i) {
            frames(1);
            if (auto* accept = engine.scene().findByPath("ConsentDialogView/Panel/AcceptButton");
                accept && accept->activeInScene()) {
                tap(*accept);
            }
        }
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0F / 60.0F);
    }
    engine::SceneObject& obj(const std::string& path) {
        engine::SceneObject* o = engine.scene().findByPath(path);
        if (!o) throw std::runtime_error("no " + path + " in the scene");
        return *o;
    }
    engine::UiSystem& ui() { return *engine.scene().system<engine::UiSystem>(); }
    // Where an object is on screen now; a failure when it is not on screen.
    engine::ScreenRect rectOf(const std::string& path) {
        ui().layout(input().screenWidth(), input().screenHeight());
        const auto r = ui().rectOf(obj(path));
        if (!r) throw std::runtime_error(path + " is not on screen");
        return *r;
    }
    // A finger down and up at a point, a frame each.
    void tapAt(engine::Vec2 at) {
        input().injectTouch(7, engine::TouchPhase::Began, at);
        frames(1);
        input().injectTouch(7, engine::TouchPhase::Ended, at);
        frames(1);
    }
    void tap(engine::SceneObject& o) {
        ui().layout(input().screenWidth(), input().screenHeight());
        const auto r = ui().rectOf(o);
        if (r) tapAt(r->centre());
    }
    void tap(const std::string& path) { tapAt(rectOf(path).centre()); }
    engine::Input& input() { return engine.service<engine::Input>(); }

    engine::Engine engine;
    engine::LogCapture capture;

  private:
    static engine::EngineOptions options(const std::filesystem::path& dir, int w, int h) {
        engine::EngineOptions o;
        o.dataDir = dir;
        o.screenWidth = w;
        o.screenHeight = h;
        return o;
    }
};

}  // namespace settingstest
