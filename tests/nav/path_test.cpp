/*
 * Queries paths across the yard and checks them by their corners: two mean a straight way, three
 * or more a detour, fewer than two no path. Obstacles are then added, switched off and moved to
 * see that the mesh follows. The last two tests check the same effects through an agent, once by
 * how far it keeps from a crate and once by where its destination snaps.
 */
#include <gtest/gtest.h>

#include "tests/nav/nav_fixture.h"

using engine::Vec3;
using navtest::Yard;

namespace {

// True when the straight segment a-b passes through the wall's footprint (x in [-0.5, 0.5],
// z in [-6, 6]), sampled finely.
bool crossesWall(const Vec3& a, const Vec3& b) {
    // For a segment of 10 m the 201 samples lie 5 cm apart, far less than the wall's thickness of
    // 1 m.
    for (int i = 0; i <= 200; ++i) {
        const Vec3 p = glm::mix(a, b, static_cast<float>(i) / 200.0F);
        if (std::abs(p.x) < 0.5F && std::abs(p.z) < 6.0F) return true;
    }
    return false;
}

}  // namespace

TEST_F(Yard, PathGoesAroundTheWall) {
    const auto corners = world().findPath({-5, 0, 0}, {5, 0, 0});
    ASSERT_GE(corners.size(), 3U) << "a straight line would go through the wall";
    EXPECT_NEAR(corners.front().x, -5.0F, 0.05F);
    EXPECT_NEAR(corners.back().x, 5.0F, 0.05F);
    // The number of corners alone does not prove a detour, so each leg is tested against the wall.
    for (size_t i = 1; i < corners.size(); ++i) {
        EXPECT_FALSE(crossesWall(corners[i - 1], corners[i])) << "segment " << i;
    }
    // Around an end of the wall: at least 2 * sqrt(5^2 + 6^2).
    EXPECT_GT(navtest::pathLength(corners), 15.5F);
}

TEST_F(Yard, UnreachableTargetsGiveFewerThanTwoCorners) {
    EXPECT_LT(world().findPath({-5, 0, 0}, {32, 0, 0}).size(), 2U) << "island across the gap";
    EXPECT_LT(world().findPath({-5, 0, 0}, {0, 0, 80}).size(), 2U) << "far from any mesh";
    EXPECT_GE(world().findPath({31, 0, -1}, {33, 0, 1}).size(), 2U)
        << "the island itself is walkable";
}

TEST_F(Yard, ObstacleBlocksWhileEnabledAndOpensWhenDisabled) {
    const Vec3 from{-5, 0, 8};
    const Vec3 to{5, 0, 8};
    // The baseline: it shows that the corners found later come from the crate.
    ASSERT_EQ(world().findPath(from, to).size(), 2U) << "open ground north of the wall";

    auto& box = scene().createObject("Crate");
    box.transform().setPosition({0, 1, 8});
    auto& obstacle = box.add<engine::NavObstacle>();
    obstacle.setSize({1, 2, 3});
    const auto around = world().findPath(from, to);
    ASSERT_GE(around.size(), 3U);
    bool detoured = false;
    // The crate is 3 m deep around z = 8, so it spans 6.5 to 9.5. A corner that clears it lies
    // more than 1.5 m from its centre line.
    for (const Vec3& c : around) detoured = detoured || std::abs(c.z - 8.0F) > 1.5F;
    EXPECT_TRUE(detoured);

    obstacle.setEnabled(false);
    EXPECT_EQ(world().findPath(from, to).size(), 2U);
    obstacle.setEnabled(true);
    EXPECT_GE(world().findPath(from, to).size(), 3U);
    box.transform().setPosition({0, 1, -30});  // moved off the yard: the way opens
    // Switching the obstacle on and off is checked without running a frame, but after a move of
    // its object one frame runs before the query.
    frame();
    EXPECT_EQ(world().findPath(from, to).size(), 2U);
}

TEST_F(Yard, AgentsWalkAroundAnObstacle) {
    auto& box = scene().createObject("Crate");
    box.transform().setPosition({0, 1, 8});
    box.add<engine::NavObstacle>().setSize({1, 2, 3});
    auto& agent = addAgent("Walker", {-5, 0, 8});
    frame();
    ASSERT_TRUE(agent.setDestination({5, 0, 8}));
    float closest = 100.0F;
    ASSERT_TRUE(runUntil(
        [&] {
            const Vec3 p = agent.object().transform().position();
            // Counts just while the agent is beside the crate, which spans x from -0.5 to 0.5.
            // Elsewhere on its way it may well be on the line z = 8.
            if (std::abs(p.x) < 0.5F) closest = std::min(closest, std::abs(p.z - 8.0F));
            return navtest::arrived(agent);
        },
        900));
    // Half the crate's depth plus most of the agent's radius of 0.5, which leaves 0.1 m of
    // tolerance.
    EXPECT_GT(closest, 1.5F + 0.4F) << "the agent's body keeps clear of the crate";
}

TEST_F(Yard, TheSameTargetSnapsAfreshOnceTheMeshChanges) {
    auto& agent = addAgent("Walker", {-5, 0, 8});
    frame();
    const Vec3 target{0, 0, 8};
    // Across the ground: the mesh lies a cell or so above the boxes it was baked from.
    auto awayFromTarget = [&] {
        const Vec3 d = agent.destination() - target;
        return std::sqrt(d.x * d.x + d.z * d.z);
    };
    ASSERT_TRUE(agent.setDestination(target));
    EXPECT_LT(awayFromTarget(), 0.1F) << "open ground: on the spot";
    ASSERT_TRUE(agent.setDestination(target));
    EXPECT_LT(awayFromTarget(), 0.1F);

    // A crate over the target cuts a hole in the mesh: the same target now snaps beside it.
    auto& box = scene().createObject("Crate");
    box.transform().setPosition({0, 1, 8});
    box.add<engine::NavObstacle>().setSize({1, 2, 3});
    // The same target for the third time. An agent that ignored repeated targets without noticing
    // the new mesh would keep its old point under the crate.
    ASSERT_TRUE(agent.setDestination(target));
    // The nearest side of the crate is 0.5 m from the target, so a smaller distance would still
    // lie inside it.
    EXPECT_GT(awayFromTarget(), 0.5F);
}
