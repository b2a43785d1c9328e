/*
 * Fills a scene with boxes for a navigation bake to work on: one ground slab, obstacles standing
 * on it and low bales that can be walked on. buildFarm draws places and sizes from a seeded
 * generator and hands each box to addBlock, which turns it into a scene object with navigation
 * geometry. Since all draws share one sequence, adding or removing one shifts everything placed
 * after it.
 */
#pragma once
// A farm-like level for the navigation benchmarks: 200 x 200 m of ground with barns and sheds,
// fenced fields, trees and hay bales, placed from a fixed seed.
#include <cstdint>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_geometry.h"

namespace navbench {

class Lcg {
  public:
    explicit Lcg(std::uint32_t seed) : state_(seed) {}
    // Uses the upper 24 bits of the state, as many as a float holds exactly. Half of that range,
    // asked for between -80 and 80, gives 0.
    float uniform(float lo, float hi) {
        state_ = state_ * 1664525U + 1013904223U;
        return lo + (hi - lo) * static_cast<float>(state_ >> 8) / static_cast<float>(1U << 24);
    }

  private:
    std::uint32_t state_;
};

// The position is the middle of the box, so a block stands on the ground when its y is half its
// height.
inline void addBlock(engine::Scene& scene, const std::string& name, engine::Vec3 centre,
                     engine::Vec3 size, float yawDegrees, bool walkable) {
    auto& o = scene.createObject(name);
    o.transform().setPosition(centre);
    o.transform().setEulerDegrees({0, yawDegrees, 0});
    auto& g = o.add<engine::NavGeometry>();
    g.size = size;
    g.walkable = walkable;
}

inline void buildFarm(engine::Scene& scene) {
    Lcg rng(12345);
    // Half a metre thick and centred at -0.25, which puts the walking surface at y = 0.
    addBlock(scene, "Ground", {0, -0.25F, 0}, {200, 0.5F, 200}, 0, true);
    for (int i = 0; i < 12; ++i) {  // barns, sheds, the farmhouse
        addBlock(scene, "Building" + std::to_string(i),
                 {rng.uniform(-80, 80), 3, rng.uniform(-80, 80)},
                 {rng.uniform(6, 16), 6, rng.uniform(6, 20)}, rng.uniform(0, 90), false);
    }
    for (int f = 0; f < 6; ++f) {  // fenced fields, each with a gate gap
        const float cx = rng.uniform(-70, 70);
        const float cz = rng.uniform(-70, 70);
        const float w = rng.uniform(20, 35);
        const float d = rng.uniform(20, 35);
        const std::string n = "Fence" + std::to_string(f);
        addBlock(scene, n + "N", {cx, 0.6F, cz + d / 2}, {w, 1.2F, 0.2F}, 0, false);
        // The south side is two pieces with a 4 m gate between them. For w = 24 each is 10 m long
        // and centred 7 m from the middle, covering 2 to 12 m on its side.
        addBlock(scene, n + "S", {cx - w / 4 - 1, 0.6F, cz - d / 2}, {w / 2 - 2, 1.2F, 0.2F}, 0,
                 false);
        addBlock(scene, n + "S2", {cx + w / 4 + 1, 0.6F, cz - d / 2}, {w / 2 - 2, 1.2F, 0.2F}, 0,
                 false);
        addBlock(scene, n + "E", {cx + w / 2, 0.6F, cz}, {0.2F, 1.2F, d}, 0, false);
        addBlock(scene, n + "W", {cx - w / 2, 0.6F, cz}, {0.2F, 1.2F, d}, 0, false);
    }
    for (int i = 0; i < 150; ++i) {  // trees
        addBlock(scene, "Tree" + std::to_string(i), {rng.uniform(-95, 95), 2, rng.uniform(-95, 95)},
                 {0.8F, 4, 0.8F}, rng.uniform(0, 90), false);
    }
    for (int i = 0; i < 40; ++i) {  // hay bales and ramps the agents walk over
        addBlock(scene, "Bale" + std::to_string(i),
                 {rng.uniform(-90, 90), 0.15F, rng.uniform(-90, 90)}, {2, 0.3F, 1.2F},
                 rng.uniform(0, 90), true);
    }
}

}  // namespace navbench
