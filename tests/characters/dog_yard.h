#pragma once
// A small yard for the guard dogs: 60 x 60 m of ground tagged "ground" with a baked nav mesh,
// two way points, the player, a stand-in director that records what the dogs report, and dogs
// built from the real engine parts (nav agent, animation controller, rigid body, mesh collider,
// howling sound). Time is driven by hand at 60 Hz.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/mesh_data.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"
#include "engine/modules.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "game/characters/dog_ai.h"
#include "game/register_game.h"
#include "tests/director_stand_in.h"
#include "tests/temp_dir.h"

namespace dogtest {

using engine::Vec3;

// Stands in for the director: writes each report it hears into `calls`.
class DirectorStandIn : public testsupport::DirectorStandInBase {
  public:
    static void reflect(engine::ClassBuilder<DirectorStandIn>& b) {
        b.field("calls", &DirectorStandIn::calls);
        game::Director::bind(b);
    }
    void heard(const std::string& call) override { calls.push_back(call); }

    int count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    std::string last() const { return calls.empty() ? "" : calls.back(); }

    std::vector<std::string> calls;
};

inline engine::EngineOptions optionsIn(const std::filesystem::path& dir) {
    engine::EngineOptions o;
    o.dataDir = dir;
    return o;
}

// A 0.5 m box whose bottom stands 0.1 m above the dog's feet, so a dog resting on the nav
// mesh is clear of the ground until it is thrown and falls back.
inline engine::MeshData dogMesh() {
    engine::MeshData mesh = engine::makeBox({0.5F, 0.5F, 0.5F});
    for (Vec3& p : mesh.positions) p.y += 0.35F;
    return mesh;
}

class DogYard : public ::testing::Test {
  protected:
    DogYard() : dir("dog-yard"), engine(optionsIn(dir.path())), capture(engine.log()) {
        engine::registerAllModules(engine);
        game::registerGame(engine);
        engine.types().add<DirectorStandIn>("DirectorStandIn", "GameManager");

        auto& ground = object("Ground", {0, -0.1F, 0});
        ground.setTag("ground");
        auto& geometry = ground.add<engine::NavGeometry>();
        geometry.size = {60, 0.2F, 60};
        geometry.walkable = true;
        ground.add<engine::BoxCollider>().setSize({60, 0.2F, 60});
        scene().system<engine::NavWorld>()->bake();

        auto& gm = object("GameManager", {0, -20, 0});
        gm.setTag("GameManager");
        director = &gm.add<DirectorStandIn>();

        playerObject = &object("Player", {8, 0, 8});
        playerObject->setTag("Player");

        wayPoints = {&object("WayPoint0", {-6, 0, -6}), &object("WayPoint1", {6, 0, -6})};
    }

    engine::Scene& scene() { return engine.scene(); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0F / 60.0F);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0F + 0.5F)); }

    engine::SceneObject& object(const std::string& name, const Vec3& at) {
        auto& o = scene().createObject(name);
        o.transform().setPosition(at);
        return o;
    }

    // A dog as the farm has it: tagged "Dog", walking under its agent on a kinematic body.
    game::DogAI& dog(const std::string& name, const Vec3& at, int health = 20, int perHit = 10) {
        auto& o = object(name, at);
        o.setTag("Dog");
        auto& agent = o.add<engine::NavAgent>();
        agent.setRadius(0.3F);
        agent.setStoppingDistance(1.0F);
        o.add<engine::Animator>();
        auto& body = o.add<engine::RigidBody>();
        body.setMass(1.0F);
        body.setKinematic(true);
        o.add<engine::MeshRenderer>().setMeshData(std::make_shared<engine::MeshData>(dogMesh()),
                                                  "dog");
        o.add<engine::MeshCollider>();
        o.add<engine::AudioSource>().setEnabled(false);
        auto& ai = o.add<game::DogAI>();
        ai.health = health;
        ai.healthReduceFactor = perHit;
        ai.wayPoints = wayPoints;
        return ai;
    }

    static engine::NavAgent& agentOf(game::DogAI& d) { return d.object().get<engine::NavAgent>(); }
    static engine::Animator& animatorOf(game::DogAI& d) {
        return d.object().get<engine::Animator>();
    }
    static engine::RigidBody& bodyOf(game::DogAI& d) { return d.object().get<engine::RigidBody>(); }
    static bool howling(game::DogAI& d) { return d.object().get<engine::AudioSource>().enabled(); }
    static Vec3 positionOf(game::DogAI& d) { return d.object().transform().position(); }

    int linesEqual(const std::string& text) const {
        int n = 0;
        for (const auto& l : capture.lines()) n += l.text == text ? 1 : 0;
        return n;
    }
    int errors() const { return capture.countLevel(engine::LogLevel::Error); }
    std::string errorText() const { return capture.text(engine::LogLevel::Error); }

    testsupport::TempDir dir;
    engine::Engine engine;
    engine::LogCapture capture;
    DirectorStandIn* director = nullptr;
    engine::SceneObject* playerObject = nullptr;
    std::vector<engine::ObjectRef> wayPoints;
};

}  // namespace dogtest
