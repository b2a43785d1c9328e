#pragma once
// The shipped farm scene (build index 1) on a headless engine with every module and the game,
// opened for a stored mission as the menu opens it, with what the tests read and do to it:
// objects by path, the scripts on them, operations called by name (as the scene's buttons and
// zones call them), the player put somewhere, fingers on its buttons, and the error lines so far.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/modules.h"
#include "engine/persist/int_store.h"
#include "engine/ui/ui_system.h"
#include "game/register_game.h"
#include "tests/temp_dir.h"

namespace farmtest {

using engine::Vec3;

inline float flatDistance(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class ShippedFarm : public ::testing::Test {
  protected:
    explicit ShippedFarm(std::uint64_t seed = 7) : engine(options(seed)), capture(engine.log()) {
        engine::registerAllModules(engine);
        game::registerGame(engine);
    }
    engine::EngineOptions options(std::uint64_t seed) {
        engine::EngineOptions o;
        o.dataDir = dir.path();
        o.seed = seed;
        return o;
    }

    // The farm set up for `mission`, a frame after its start-up.
    void open(int mission) {
        store().set("currentMission", mission);
        if (!engine.loadNow(1)) throw std::runtime_error("the farm did not load");
        frames(1);
    }
    // The farm as the menu opens it, a second on: a new player's first sight is the consent
    // form, which covers the farm until it is answered.
    void openAsTheMenuDoes(int mission) {
        open(mission);
        for (int i = 1; i < 60; ++i) {
            if (engine::SceneObject* accept =
                    engine.scene().findByPath("ConsentDialogView/Panel/AcceptButton");
                accept && accept->activeInHierarchy())
                engine::pressButton(engine, *accept);
            frames(1);
        }
    }
    engine::IntStore& store() { return engine.service<engine::IntStore>(); }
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

    // The active one of the objects on a path (a template and its copy share one).
    engine::SceneObject* standing(const std::string& path) {
        const size_t slash = path.find('/');
        for (const auto& root : engine.scene().roots()) {
            if (root->name() != path.substr(0, slash)) continue;
            engine::SceneObject* o = slash == std::string::npos
                                         ? root.get()
                                         : root->findDescendant(path.substr(slash + 1));
            if (o && o->activeInHierarchy()) return o;
        }
        return nullptr;
    }
    // Fingers `ids` put down on a button's centre together and lifted in one frame.
    void fingersOn(const std::string& path, std::initializer_list<int> ids) {
        const auto rect = engine.scene().system<engine::UiSystem>()->rectOf(obj(path));
        ASSERT_TRUE(rect.has_value()) << path << " is not on screen";
        auto& input = engine.service<engine::Input>();
        for (int id : ids) input.injectTouch(id, engine::TouchPhase::Began, rect->centre());
        frames(1);
        for (int id : ids) input.injectTouch(id, engine::TouchPhase::Ended, rect->centre());
        frames(1);
    }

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
