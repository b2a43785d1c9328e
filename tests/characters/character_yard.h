#pragma once
// A small yard for the characters' scripts: an engine with every module and the game's
// scripts, a recording stand-in for the director, the console captured, and a scene loaded
// from inline JSON whose walkable ground is baked into a navigation mesh. Every test of a run
// shares one data folder, so the yard's mesh is baked once and read from the cache after.
// Time is driven by hand at 60 Hz.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"
#include "engine/modules.h"
#include "engine/nav/nav_world.h"
#include "engine/scene/scene_file.h"
#include "game/register_game.h"
#include "tests/director_stand_in.h"
#include "tests/temp_dir.h"

namespace chartest {

using nlohmann::json;

// Stands in for the director the characters report to. It registers as kind "GameManager", so
// the characters reach it by that name exactly as the real one; each operation it hears is
// written to `calls` and to the console ("called GameManager.GameOver").
class FakeDirector : public testsupport::DirectorStandInBase {
  public:
    static void reflect(engine::ClassBuilder<FakeDirector>& b) {
        b.field("calls", &FakeDirector::calls);
        b.field("farmerChaseButMissionComp", &FakeDirector::farmerChaseButMissionComp);
        game::Director::bind(b);
    }

    std::string calls;
    bool farmerChaseButMissionComp = false;

  private:
    void heard(const std::string& op) override {
        calls += calls.empty() ? op : " " + op;
        engine().log().info("called GameManager." + op);
    }
};

inline json part(const std::string& type, json fields = json::object()) {
    fields["type"] = type;
    return fields;
}

inline json node(const std::string& name, json position, json components = json::array(),
                 json children = json::array()) {
    return {{"name", name},
            {"position", std::move(position)},
            {"components", std::move(components)},
            {"children", std::move(children)}};
}

// 30 x 30 m of walkable ground around the origin, the director on "GameManager" and the player
// (tagged "Player", with a kinematic body so trigger volumes see him) at `playerAt`.
inline json yardObjects(const json& playerAt) {
    json ground = node("Ground", {0, -0.1, 0},
                       {part("NavGeometry", {{"size", {30, 0.2, 30}}, {"walkable", true}})});
    json gm = node("GameManager", {0, -20, 0}, {part("FakeDirector")});
    gm["tag"] = "GameManager";
    json player =
        node("Player", playerAt,
             {part("CapsuleCollider", {{"radius", 0.35}, {"height", 1.8}, {"centre", {0, 0.9, 0}}}),
              part("RigidBody", {{"kinematic", true}})});
    player["tag"] = "Player";
    return json::array({ground, gm, player});
}

class CharacterYard : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { dir_ = new testsupport::TempDir("bb-character-yard"); }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }

    CharacterYard() : engine_(options()), capture(engine_.log()) {
        engine::registerAllModules(engine_);
        game::registerGame(engine_);
        engine_.types().add<FakeDirector>("FakeDirector", "GameManager");
    }

    static engine::EngineOptions options() {
        engine::EngineOptions o;
        o.dataDir = dir_->path();
        o.seed = 7;
        return o;
    }

    // Loads the scene, bakes its navigation mesh and runs its first frame.
    void load(const json& scene) {
        const auto report = engine::loadSceneText(engine_.scene(), scene.dump());
        for (const auto& p : report.problems) ADD_FAILURE() << p.where << ": " << p.what;
        // Loading a scene by build index bakes its mesh; a scene read from text bakes here.
        auto& nav = *engine_.scene().system<engine::NavWorld>();
        nav.bake();
        ASSERT_TRUE(nav.hasMesh());
        frame();
    }

    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine_.runFrame(1.0F / 60.0F);
    }
    void seconds(float s) { frame(static_cast<int>(s * 60.0F + 0.5F)); }
    // Runs frames until `done` holds (checked after each frame); false after `maxFrames`.
    bool runUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            frame();
            if (done()) return true;
        }
        return false;
    }

    engine::SceneObject& obj(const std::string& path) {
        engine::SceneObject* o = engine_.scene().findByPath(path);
        if (!o) throw std::runtime_error("no object " + path + " in the yard");
        return *o;
    }
    FakeDirector& director() { return *obj("GameManager").find<FakeDirector>(); }
    // Operations by name, as the director, delayed calls and the runner reach them.
    void call(engine::Component& script, const std::string& op) {
        ASSERT_TRUE(engine::callOperation(script, op)) << op;
    }
    void call(engine::Component& script, const std::string& op, const engine::Value& arg) {
        ASSERT_TRUE(engine::callOperation(script, op, engine::OpArgs(&arg, 1))) << op;
    }

    int errors() const { return capture.countLevel(engine::LogLevel::Error); }
    std::string errorText() const { return capture.text(engine::LogLevel::Error); }

    engine::Engine& eng() { return engine_; }

    static testsupport::TempDir* dir_;
    engine::Engine engine_;
    engine::LogCapture capture;
};

inline testsupport::TempDir* CharacterYard::dir_ = nullptr;

}  // namespace chartest
