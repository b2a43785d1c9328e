#pragma once
// The shipped farm scene (build index 1) on a headless engine with every module and the game,
// opened for a stored mission as the menu opens it, with what the tests read and do to it:
// objects by path, the scripts on them, operations called by name (as the scene's buttons and
// zones call them), the player put somewhere, and the error lines so far.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/modules.h"
#include "engine/persist/int_store.h"
#include "game/register_game.h"
#include "tests/temp_dir.h"

namespace farmtest {

using engine::Vec3;

inline float flatDistance(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class ShippedFarm : public ::testing::Test {
  protected:
    ShippedFarm() : engine(options()), capture(engine.log()) {
        engine::registerAllModules(engine);
        game::registerGame(engine);
    }
    engine::EngineOptions options() {
        engine::EngineOptions o;
        o.dataDir = dir.path();
        o.seed = 7;
        return o;
    }

    // The farm set up for `mission`, a frame after its start-up.
    void open(int mission) {
        engine.service<engine::IntStore>().set("currentMission", mission);
        if (!engine.loadNow(1)) throw std::runtime_error("the farm did not load");
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0F / 60.0F);
    }
    void run(float seconds) { frames(static_cast<int>(seconds * 60.0F + 0.5F)); }

    engine::SceneObject& obj(const std::string& path) {
        engine::SceneObject* o = engine.scene().findByPath(path);
        if (!o) throw std::runtime_error("no " + path + " in the farm");
        return *o;
    }
    template <class T>
    T& script(const std::string& path) {
        T* s = obj(path).find<T>();
        if (!s) throw std::runtime_error("no such script on " + path);
        return *s;
    }
    void call(const std::string& path, const std::string& script, const std::string& op) {
        engine::callScript(obj(path), script, op);
    }
    // Stands the pig at `at` (with no stick input it stays there).
    void placePlayer(const Vec3& at) { obj("Player").transform().setPosition(at); }
    Vec3 positionOf(const std::string& path) { return obj(path).transform().position(); }

    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& l : capture.lines())
            if (l.level == engine::LogLevel::Error) out.push_back(l.text);
        return out;
    }

    testsupport::TempDir dir;
    engine::Engine engine;
    engine::LogCapture capture;
};

}  // namespace farmtest
