#pragma once
// A small walled yard for the navigation tests: 20 x 20 m of ground, a blocking wall across the
// middle (x = 0, z from -6 to 6) and a separate island to the east that no path reaches. Every
// engine made here shares one cache directory, so the yard is baked once per test run.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/core/mesh_data.h"
#include "engine/nav/module.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_world.h"

namespace navtest {

// Stands in for a renderer: holds a mesh for the bake to read.
class TestMesh final : public engine::Component, public engine::MeshProvider {
  public:
    const engine::MeshData* meshData() const override {
        return mesh.positions.empty() ? nullptr : &mesh;
    }
    engine::MeshData mesh;
};

inline std::filesystem::path makeTempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::unique_ptr<engine::Engine> makeEngine(const std::filesystem::path& dataDir) {
    engine::EngineOptions options;
    options.dataDir = dataDir;
    auto e = std::make_unique<engine::Engine>(options);
    engine::registerNavModule(*e);
    e->types().add<TestMesh>("TestMesh");
    return e;
}

inline engine::SceneObject& addBox(engine::Scene& scene, const std::string& name,
                                   engine::Vec3 centre, engine::Vec3 size, bool walkable) {
    auto& o = scene.createObject(name);
    o.transform().setPosition(centre);
    auto& g = o.add<engine::NavGeometry>();
    g.size = size;
    g.walkable = walkable;
    return o;
}

inline void buildYard(engine::Scene& scene) {
    addBox(scene, "Ground", {0, -0.1F, 0}, {20, 0.2F, 20}, true);
    addBox(scene, "Wall", {0, 1, 0}, {1, 2, 12}, false);
    // The island reads its surface from a mesh provider rather than the box field.
    auto& island = scene.createObject("Island");
    island.transform().setPosition({32, 0, 0});
    island.add<TestMesh>().mesh = engine::makePlane(4.0F);
    island.add<engine::NavGeometry>();
}

inline float pathLength(const std::vector<engine::Vec3>& corners) {
    float sum = 0;
    for (size_t i = 1; i < corners.size(); ++i) sum += glm::distance(corners[i - 1], corners[i]);
    return sum;
}

// The game's arrival test, as the characters apply it.
inline bool arrived(const engine::NavAgent& a) {
    const engine::Vec3 v = a.velocity();
    return !a.pathPending() && a.remainingDistance() <= a.stoppingDistance() &&
           (!a.hasPath() || glm::dot(v, v) == 0.0F);
}

class Yard : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { dir_ = new std::filesystem::path(makeTempDir("bb-nav-yard")); }
    static void TearDownTestSuite() {
        std::filesystem::remove_all(*dir_);
        delete dir_;
    }
    void SetUp() override {
        engine_ = makeEngine(*dir_);
        buildYard(scene());
        world().bake();
        ASSERT_TRUE(world().hasMesh());
    }

    engine::Scene& scene() { return engine_->scene(); }
    engine::NavWorld& world() { return *scene().system<engine::NavWorld>(); }
    engine::Engine& eng() { return *engine_; }

    engine::NavAgent& addAgent(const std::string& name, engine::Vec3 at, float radius = 0.5F) {
        auto& o = scene().createObject(name);
        o.transform().setPosition(at);
        auto& a = o.add<engine::NavAgent>();
        a.setRadius(radius);
        return a;
    }
    void frame() { engine_->runFrame(1.0F / 60); }
    // Runs frames until `done` holds (checked after each frame); false after `maxFrames`.
    bool runUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            frame();
            if (done()) return true;
        }
        return false;
    }

    static std::filesystem::path* dir_;
    std::unique_ptr<engine::Engine> engine_;
};

inline std::filesystem::path* Yard::dir_ = nullptr;

}  // namespace navtest
