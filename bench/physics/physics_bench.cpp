// One physics step of our layer beside a raw Bullet world built the same way (same shapes,
// flags, groups and world settings), stepped over the same ten seconds from the same start.
// Prints the ratio ours / raw for each world.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/colliders.h"
#include "engine/physics/module.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace {

using engine::Vec3;
// Taken from the layer, so that runFrame(kStep) on one side and stepSimulation(kStep) on the other
// cover the same simulated time.
constexpr float kStep = engine::PhysicsWorld::kFixedStep;
constexpr int kSteps = 600;  // ten seconds: falling, colliding and settling

// A box given by its centre and its full edge lengths. Bullet's box shape wants half lengths, so
// RawWorld halves size when it builds one.
struct BoxSpec {
    Vec3 at;
    Vec3 size;
};
// The plain description both builders read. Each adds statics, then triggers, then dynamics, so
// the two worlds get their objects in the same order; keep that order the same in both when
// changing either.
struct WorldSpec {
    std::vector<BoxSpec> statics;
    std::vector<BoxSpec> triggers;
    std::vector<BoxSpec> dynamics;
};

// A farm-sized yard: a floor and 299 buildings, fences and props, 40 trigger zones and 60
// loose bodies falling among them (some through the zones).
WorldSpec farm() {
    WorldSpec w;
    // One unit thick and centred at -0.5, so the top of the floor lies at y = 0.
    w.statics.push_back({{0, -0.5F, 0}, {240, 1, 240}});
    for (int i = 0; i < 299; ++i) {
        // 299 boxes fill 13 rows of 23, six units apart: i = 24 gives column 1, row 1, so x = -84
        // and z = -84. At height 3 and centre 1.5 they stand on the floor.
        const float x = -90.0F + 6.0F * static_cast<float>(i % 23);
        const float z = -90.0F + 6.0F * static_cast<float>(i / 23);
        w.statics.push_back({{x, 1.5F, z}, {2, 3, 2}});
    }
    for (int i = 0; i < 40; ++i) {
        // Eight columns by five rows, twelve units apart. The zones are four units high and
        // centred at y = 2, so they reach from the floor to y = 4.
        const float x = -87.0F + 12.0F * static_cast<float>(i % 8);
        const float z = -87.0F + 12.0F * static_cast<float>(i / 8);
        w.triggers.push_back({{x, 2, z}, {4, 4, 4}});
    }
    for (int i = 0; i < 60; ++i) {
        // The bodies use the zones' 8 by 5 grid, and i % 3 shifts them by 0, 0.3 or 0.6 so that
        // stacked ones are not exactly aligned. Body 0 starts at (-87, 2, -87). Body 40 wraps to
        // the same cell, one level up, at (-86.7, 3.5, -87).
        const float x =
            -87.0F + 12.0F * static_cast<float>(i % 8) + 0.3F * static_cast<float>(i % 3);
        const float z = -87.0F + 12.0F * static_cast<float>((i / 8) % 5);
        w.dynamics.push_back({{x, 2.0F + 1.5F * static_cast<float>(i / 40), z}, {1, 1, 1}});
    }
    return w;
}

// A thousand boxes dropped in ten-high columns.
WorldSpec thousandBoxes() {
    WorldSpec w;
    w.statics.push_back({{0, -0.5F, 0}, {240, 1, 240}});
    for (int i = 0; i < 1000; ++i) {
        const float x = -9.0F + 2.0F * static_cast<float>(i % 10);
        const float z = -9.0F + 2.0F * static_cast<float>((i / 10) % 10);
        // The lowest boxes start with 0.1 of air under them and the levels are 1.05 apart, which
        // leaves 0.05 between unit boxes, so nothing overlaps at the start. Box 100 sits over box
        // 0 at y = 1.65, and the top level is at 10.05.
        const float y = 0.6F + 1.05F * static_cast<float>(i / 100);
        w.dynamics.push_back({{x, y, z}, {1, 1, 1}});
    }
    return w;
}

// Our layer: scene objects with collider and body components.
void runOurs(benchmark::State& state, const WorldSpec& spec) {
    // Each iteration builds a new world, because a second ten seconds in the same one would time
    // boxes that have already settled. Building and teardown happen while the timer is paused.
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<engine::Engine>();
        engine::registerPhysicsModule(*e);
        engine::Scene& scene = e->scene();
        auto add = [&](const BoxSpec& b, bool trigger, bool dynamic) {
            auto& o = scene.createObject("o");
            o.transform().setPosition(b.at);
            auto& c = o.add<engine::BoxCollider>();
            c.setSize(b.size);
            c.setTrigger(trigger);
            if (dynamic) o.add<engine::RigidBody>();
        };
        for (const auto& b : spec.statics) add(b, false, false);
        for (const auto& b : spec.triggers) add(b, true, false);
        for (const auto& b : spec.dynamics) add(b, false, true);
        e->runFrame(0.0F);  // builds the Bullet objects, steps nothing
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) e->runFrame(kStep);
        state.PauseTiming();
        // Destroyed by hand inside the pause. Left to the end of the scope, the teardown would run
        // after ResumeTiming and be counted.
        e.reset();
        state.ResumeTiming();
    }
    // An inverted rate, which is elapsed time divided by steps: 2 iterations that take 0.6 s are
    // 1200 steps, or 0.0005 s each.
    state.counters["step_us"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSteps,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Raw Bullet with the same world settings, shapes, flags and groups as the layer uses.
struct RawWorld {
    // Member order matters here. The world keeps pointers to the configuration, dispatcher,
    // broadphase and solver, so they come before it and are destroyed after it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet takes plain pointers and frees none of these, so the vectors own them. Objects are
    // declared last and therefore destroyed first, before the motion states and shapes they point
    // to.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    explicit RawWorld(const WorldSpec& spec) {
        world.setGravity(btVector3(0, -9.81F, 0));
        // With this off, Bullet refreshes the bounding boxes of active objects only. Left on, its
        // default, each step would also recompute the boxes of the 300 farm statics.
        world.setForceUpdateAllAabbs(false);
        auto shape = [&](const BoxSpec& b) {
            // Halves the full size: a {2, 3, 2} building becomes half extents {1, 1.5, 1}. The
            // returned pointer stays valid as the vector grows, since only the unique_ptr moves,
            // not the shape.
            shapes.push_back(
                std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5F));
            return shapes.back().get();
        };
        auto pose = [](const BoxSpec& b) {
            return btTransform(btQuaternion::getIdentity(), btVector3(b.at.x, b.at.y, b.at.z));
        };
        for (const auto& b : spec.statics) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shape(b));
            o->setWorldTransform(pose(b));
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            // The mask is everything except the static group, so the broadphase makes no pairs of
            // two statics, such as a building and the floor it touches.
            world.addCollisionObject(
                o.get(), btBroadphaseProxy::StaticFilter,
                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            objects.push_back(std::move(o));
        }
        for (const auto& b : spec.triggers) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shape(b));
            o->setWorldTransform(pose(b));
            // No contact response means overlaps are detected but push nothing, so bodies fall
            // through the zone.
            o->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
            // Keeps the trigger from being put to sleep, so it stays active for the whole run.
            o->setActivationState(DISABLE_DEACTIVATION);
            // Leaves the trigger group out of the mask, so two triggers do not pair with each
            // other.
            world.addCollisionObject(
                o.get(), btBroadphaseProxy::SensorTrigger,
                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::SensorTrigger);
            objects.push_back(std::move(o));
        }
        for (const auto& b : spec.dynamics) {
            btCollisionShape* s = shape(b);
            btVector3 inertia;
            // Fills in the vector declared above, which has no value until then. For a unit cube
            // of mass 1 it gives 1/6 about each axis; a zero inertia would stop the body from
            // turning.
            s->calculateLocalInertia(1.0F, inertia);
            // Made before the body, which reads its start pose from the motion state and keeps the
            // pointer.
            motions.push_back(std::make_unique<btDefaultMotionState>(pose(b)));
            btRigidBody::btRigidBodyConstructionInfo info(1.0F, motions.back().get(), s, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            world.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
            objects.push_back(std::move(body));
        }
    }
    // The members are destroyed after this body, objects before world. Without the removal the
    // world's own destructor would walk pointers to freed objects.
    ~RawWorld() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
};

void runRaw(benchmark::State& state, const WorldSpec& spec) {
    for (auto _ : state) {
        state.PauseTiming();
        auto raw = std::make_unique<RawWorld>(spec);
        state.ResumeTiming();
        // Zero for the maximum of substeps turns off Bullet's time accumulator, so each call makes
        // one step of exactly kStep. With the accumulator, rounding could give a call no step or
        // two.
        for (int i = 0; i < kSteps; ++i) raw->world.stepSimulation(kStep, 0, kStep);
        state.PauseTiming();
        // Freed while paused, for the same reason as in runOurs.
        raw.reset();
        state.ResumeTiming();
    }
    state.counters["step_us"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSteps,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FarmOurs(benchmark::State& s) {
    runOurs(s, farm());
}
void BM_FarmRaw(benchmark::State& s) {
    runRaw(s, farm());
}
void BM_ThousandBoxesOurs(benchmark::State& s) {
    runOurs(s, thousandBoxes());
}
void BM_ThousandBoxesRaw(benchmark::State& s) {
    runRaw(s, thousandBoxes());
}
// The names carry meaning: main looks for BM_, the world's name, then Ours or Raw. Renaming one
// here drops its world from the printed ratios.
BENCHMARK(BM_FarmRaw)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FarmOurs)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ThousandBoxesRaw)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_ThousandBoxesOurs)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Keeps each run's time per step so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // Skips aggregate rows such as mean and median, and runs without iterations, which
            // would divide by zero.
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                const std::string name = r.benchmark_name();
                // MinTime adds a suffix to the name, as in BM_FarmRaw/min_time:2.000, so the key
                // is cut at the first slash; with no slash, find gives npos and the whole name is
                // kept. The value is seconds per step. With repetitions, a later run replaces an
                // earlier one.
                perStep[name.substr(0, name.find('/'))] =
                    r.real_accumulated_time / static_cast<double>(r.iterations) / kSteps;
            }
        }
        // The base class still prints the usual table.
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perStep;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* world : {"Farm", "ThousandBoxes"}) {
        const auto ours = reporter.perStep.find(std::string("BM_") + world + "Ours");
        const auto raw = reporter.perStep.find(std::string("BM_") + world + "Raw");
        // A command-line filter may have left out one half of the pair, and then there is no ratio
        // to print.
        if (ours == reporter.perStep.end() || raw == reporter.perStep.end()) continue;
        std::printf(
            "%-14s ours %8.1f us/step   raw Bullet %8.1f us/step   ratio %.3f (target <= 1.10)\n",
            world, ours->second * 1e6, raw->second * 1e6, ours->second / raw->second);
    }
    benchmark::Shutdown();
    return 0;
}
