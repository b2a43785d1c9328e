#pragma once
// A small walkable yard for the animals: 40 x 40 m of ground (its top at y = 0) tagged "ground" (a
// solid box the nav mesh is baked from), a director stand-in that counts the kills reported to it,
// and builders for animals, the player and the blood template. The engine runs every module and the
// game's scripts, on a fixed seed, with time driven by hand at 60 Hz.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/modules.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "game/characters/animal_ai_controller.h"
#include "game/register_game.h"
#include "tests/director_stand_in.h"
#include "tests/temp_dir.h"

namespace animaltest {

using engine::Vec3;
using Kind = game::AnimalAIController::Behaivour;
using Species = game::AnimalAIController::AnimalName;
using State = game::AnimalAIController::State;

// Stands in for the director: counts the dog kills it hears. Registered as kind "GameManager",
// so the animals reach it by that name.
class KillCounter : public testsupport::DirectorStandInBase {
  public:
    static void reflect(engine::ClassBuilder<KillCounter>& b) { game::Director::bind(b); }
    int kills = 0;
    void heard(const std::string& call) override { kills += call == "DogKillCounter" ? 1 : 0; }
};

inline engine::EngineOptions optionsFor(const std::filesystem::path& dir, std::uint64_t seed) {
    engine::EngineOptions o;
    o.dataDir = dir;
    o.seed = seed;
    return o;
}

class AnimalYard : public ::testing::Test {
  protected:
    explicit AnimalYard(std::uint64_t seed = 7)
        : dir("animal-yard"), engine(optionsFor(dir.path(), seed)), capture(engine.log()) {
        engine::registerAllModules(engine);
        game::registerGame(engine);
        engine.types().add<KillCounter>("KillCounter", "GameManager");
        auto& gm = object("GameManager", {0, -50, 0});
        gm.setTag("GameManager");
        director = &gm.add<KillCounter>();
        auto& ground = object("Ground", {0, -0.5F, 0});
        ground.setTag("ground");
        auto& geometry = ground.add<engine::NavGeometry>();
        geometry.size = {40, 1, 40};
        ground.add<engine::BoxCollider>().setSize({40, 1, 40});
        scene().system<engine::NavWorld>()->bake();
    }

    engine::Scene& scene() { return engine.scene(); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0F / 60.0F);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0F + 0.5F)); }

    engine::SceneObject& object(const std::string& name, const Vec3& at,
                                engine::SceneObject* parent = nullptr) {
        auto& o = scene().createObject(name, parent);
        o.transform().setPosition(at);
        return o;
    }

    // A farm animal as the farm has it: tagged "animal", a solid box it stands on, a box trigger
    // for herd contact, a kinematic rigid body, a nav agent, an animation controller and its cry
    // (a sound that starts when enabled, off to begin with).
    game::AnimalAIController& animal(const std::string& name, const Vec3& at, Kind kind,
                                     Species species, std::vector<engine::ObjectRef> points = {}) {
        auto& o = object(name, at);
        o.setTag("animal");
        auto& solid = o.add<engine::BoxCollider>();
        solid.setSize({1, 1, 1});
        solid.setCentre({0, 0.5F, 0});
        auto& herd = o.add<engine::BoxCollider>();
        herd.setSize({3, 1, 3});
        herd.setCentre({0, 0.5F, 0});
        herd.setTrigger(true);
        auto& rb = o.add<engine::RigidBody>();
        rb.setKinematic(true);
        auto& agent = o.add<engine::NavAgent>();
        agent.setStoppingDistance(0.5F);
        o.add<engine::Animator>();
        o.add<engine::AudioSource>().setEnabled(false);
        auto& ai = o.add<game::AnimalAIController>();
        ai.typeOfAnimal = kind;
        ai.animalName = species;
        ai.PertollingPoints = std::move(points);
        return ai;
    }
    // Something tagged "animal" that is no farm animal of this kind: a solid box on a kinematic
    // body, moved by hand into an animal's herd trigger.
    engine::SceneObject& stranger(const std::string& name, const Vec3& at) {
        auto& o = object(name, at);
        o.setTag("animal");
        auto& solid = o.add<engine::BoxCollider>();
        solid.setSize({1, 1, 1});
        solid.setCentre({0, 0.5F, 0});
        o.add<engine::RigidBody>().setKinematic(true);
        return o;
    }
    engine::SceneObject& point(const std::string& name, const Vec3& at) { return object(name, at); }

    engine::SceneObject& player(const Vec3& at) {
        auto& p = object("Player", at);
        p.setTag("Player");
        return p;
    }

    static bool param(const engine::SceneObject& o, const char* name) {
        return o.get<engine::Animator>().getBool(name);
    }
    static bool soundOn(const engine::SceneObject& o) {
        return o.get<engine::AudioSource>().enabled();
    }

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const auto& l : capture.lines()) out.push_back(l.text);
        return out;
    }
    int errors() const { return capture.countLevel(engine::LogLevel::Error); }
    std::string errorText() const { return capture.text(engine::LogLevel::Error); }

    testsupport::TempDir dir;
    engine::Engine engine;
    engine::LogCapture capture;
    KillCounter* director = nullptr;
};

}  // namespace animaltest
