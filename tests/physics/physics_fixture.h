#pragma once
// A small physics scene kit for the tests: an engine with the physics module, a script that
// journals every contact it hears, a stand-in mesh component, and builders for common objects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/mesh_data.h"
#include "engine/core/scene_error.h"
#include "engine/physics/colliders.h"
#include "engine/physics/module.h"
#include "engine/physics/particle_emitter.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace physicstest {

using engine::Vec3;
using Journal = std::vector<std::string>;

// Writes "Self.enter:Other" style lines; `reaction` runs inside the handler when set.
class ContactJournal : public engine::Script {
  public:
    Journal* journal = nullptr;
    std::function<void(const std::string& what, engine::Collider& other)> reaction;

    void onOverlapStart(engine::Collider& other) override { note("enter", other); }
    void onOverlapStop(engine::Collider& other) override { note("leave", other); }
    void onContactStart(engine::Collider& other) override { note("start", other); }
    void onContactStop(engine::Collider& other) override { note("stop", other); }
    void onParticleHit(engine::SceneObject& other) override {
        if (journal) journal->push_back(object().name() + ".particle:" + other.name());
    }

  private:
    void note(const std::string& what, engine::Collider& other) {
        if (journal) journal->push_back(object().name() + "." + what + ":" + other.object().name());
        if (reaction) reaction(what, other);
    }
};

// What a renderer offers other modules: the object's mesh.
class TestMesh : public engine::Component, public engine::MeshProvider {
  public:
    engine::MeshData mesh;
    const engine::MeshData* meshData() const override {
        return mesh.positions.empty() ? nullptr : &mesh;
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest() {
        engine::registerPhysicsModule(engine);
        engine.types().add<ContactJournal>("ContactJournal");
        engine.types().add<TestMesh>("TestMesh", "renderer");
    }

    engine::Scene& scene() { return engine.scene(); }
    engine::PhysicsWorld& world() { return *scene().system<engine::PhysicsWorld>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0F / 60.0F);
    }

    engine::SceneObject& object(const std::string& name, const Vec3& at,
                                engine::SceneObject* parent = nullptr) {
        auto& o = scene().createObject(name, parent);
        o.transform().setPosition(at);
        return o;
    }
    // A static floor 40 x 1 x 40 whose top is at y = 0, tagged "ground".
    engine::SceneObject& ground() {
        auto& g = object("Ground", {0, -0.5F, 0});
        g.setTag("ground");
        g.add<engine::BoxCollider>().setSize({40, 1, 40});
        return g;
    }
    engine::SceneObject& crate(const std::string& name, const Vec3& at, bool kinematic = false) {
        auto& c = object(name, at);
        c.add<engine::BoxCollider>().setSize({1, 1, 1});
        c.add<engine::RigidBody>().setKinematic(kinematic);
        return c;
    }
    ContactJournal& listen(engine::SceneObject& o) {
        auto& j = o.add<ContactJournal>();
        j.journal = &journal;
        return j;
    }
    // Lines of the journal that start with `prefix`.
    Journal linesOf(const std::string& prefix) const {
        Journal out;
        for (const auto& l : journal) {
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        }
        return out;
    }

    Journal journal;  // outlives the engine, whose teardown may still touch scripts
    engine::Engine engine;
};

}  // namespace physicstest
