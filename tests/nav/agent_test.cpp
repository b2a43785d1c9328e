/*
 * Walks navigation agents through a walled yard frame by frame and checks where they stop, how
 * fast they move and when they count as arrived. Each test places its agents through the fixture
 * and runs one frame before it gives the first destination. After that a counted loop or runUntil
 * advances time in steps of 1/60 s. Positions are read from the agent's object, so the checks see
 * the movement that the rest of a scene would see. Several checks ask for exact equality, because
 * a standing agent must not drift at all.
 */
#include <gtest/gtest.h>

#include "tests/nav/nav_fixture.h"

using engine::Vec3;
using navtest::arrived;
using navtest::Yard;

namespace {
// Height is left out because the mesh lies a little above the ground it was baked from, and that
// offset would use up the small tolerances of these tests.
float flatDistance(const Vec3& a, const Vec3& b) {
    return glm::distance(Vec3(a.x, 0, a.z), Vec3(b.x, 0, b.z));
}
}  // namespace

TEST_F(Yard, AgentWalksToItsDestinationAndTheArrivalTestHoldsOnlyThere) {
    auto& agent = addAgent("Farmer", {-5, 0, 8});
    agent.setStoppingDistance(0.5F);
    frame();
    const Vec3 target{5, 0, 8};
    // As the characters do: set the destination every frame, then apply the arrival test.
    ASSERT_TRUE(agent.setDestination(target));
    EXPECT_TRUE(agent.pathPending()) << "a new destination is pending until the navigation update";
    EXPECT_FALSE(arrived(agent));
    int framesOnTheWay = 0;
    bool faced = false;
    // 900 frames are 15 seconds. The walk needs about 170, so the limit just ends a run in which
    // the agent is stuck.
    for (int i = 0; i < 900; ++i) {
        frame();
        ASSERT_TRUE(agent.setDestination(target));
        EXPECT_FALSE(agent.pathPending())
            << "frame " << i << ": the same destination is not re-planned";
        // Leaving the loop here means the checks below see frames without arrival, which proves
        // the reverse case: while the test says no, the agent is still outside its stopping
        // distance.
        if (arrived(agent)) break;
        ++framesOnTheWay;
        const Vec3 p = agent.object().transform().position();
        EXPECT_GT(flatDistance(p, target), agent.stoppingDistance() - 1e-3F) << "frame " << i;
        const Vec3 v = agent.velocity();
        // A slow or standing agent is skipped: normalizing a zero vector gives NaN. The limit of
        // 0.95 is the cosine of about 18 degrees, and one frame that meets it is enough.
        if (glm::length(Vec3(v.x, 0, v.z)) > 1.0F) {
            const Vec3 f = agent.object().transform().forward();
            faced = faced || glm::dot(glm::normalize(Vec3(v.x, 0, v.z)), Vec3(f.x, 0, f.z)) > 0.95F;
        }
    }
    ASSERT_TRUE(arrived(agent));
    EXPECT_GT(framesOnTheWay, 60) << "10 m at 3.5 m/s takes about three seconds";
    EXPECT_TRUE(faced) << "the agent turns its object toward its motion";
    // While a path remains, arrived() compares the squared speed with zero, so a tiny leftover
    // velocity would keep the agent from arriving.
    EXPECT_EQ(agent.velocity(), Vec3(0.0F)) << "exactly zero, not merely small";
    EXPECT_LE(flatDistance(agent.object().transform().position(), target), 0.5F + 1e-3F);
    // It stays arrived, frame after frame.
    for (int i = 0; i < 30; ++i) {
        frame();
        ASSERT_TRUE(agent.setDestination(target));
        EXPECT_TRUE(arrived(agent)) << "frame " << i;
    }
}

TEST_F(Yard, AgentFollowsAMovingTargetWithoutPendingEveryFrame) {
    auto& agent = addAgent("Dog", {-5, 0, 8});
    agent.setStoppingDistance(1.0F);
    frame();
    Vec3 target{5, 0, 8};
    agent.setDestination(target);
    int pendingFrames = 0;
    const bool caught = runUntil(
        [&] {
            // Half a metre per second. Even after all 900 frames the target has moved 7.5 m, from
            // z = 8 to 0.5, and it stays east of the wall.
            target.z -= 0.5F / 60.0F;  // the player strolls south
            agent.setDestination(target);
            // Read straight after setDestination, so it counts the calls that asked for a new
            // plan. The target shifts every frame, yet at most three calls may do so.
            pendingFrames += agent.pathPending() ? 1 : 0;
            return arrived(agent);
        },
        900);
    EXPECT_TRUE(caught);
    EXPECT_LE(pendingFrames, 3);
    EXPECT_LE(flatDistance(agent.object().transform().position(), target), 1.0F + 0.05F);
}

struct StopCase {
    float stoppingDistance;
};

// Yard is already a test fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would bring a second Test base.
class StoppingDistance : public Yard, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StoppingDistance, AgentStopsAtItsStoppingDistance) {
    const float stop = GetParam().stoppingDistance;
    auto& agent = addAgent("Walker", {-5, 0, -8});
    agent.setStoppingDistance(stop);
    frame();
    const Vec3 target{5, 0, -8};
    ASSERT_TRUE(agent.setDestination(target));
    ASSERT_TRUE(runUntil([&] { return arrived(agent); }, 900));
    // Measured to the agent's own destination, which is the target after it was snapped to the
    // mesh.
    const float d = flatDistance(agent.object().transform().position(), agent.destination());
    EXPECT_LE(agent.remainingDistance(), stop);
    // With the next check this forms a narrow ring: at 3.5 m/s and a stop of 1.5 the agent must
    // stand between about 1.441 and 1.501 m away. With a stop of 0 the lower bound is negative and
    // has no effect.
    EXPECT_LE(d, stop + 1e-3F);
    // It does not walk on much past the circle: at most one frame's step inside it.
    EXPECT_GE(d, stop - agent.speed() / 60.0F - 1e-3F);
    EXPECT_EQ(agent.velocity(), Vec3(0.0F));
}

INSTANTIATE_TEST_SUITE_P(Yard, StoppingDistance,
                         ::testing::Values(StopCase{0.0F}, StopCase{1.5F}, StopCase{4.0F}));

TEST_F(Yard, MovingTheObjectByCodeWarpsTheAgent) {
    auto& agent = addAgent("Walker", {-5, 0, -8});
    frame();
    agent.setDestination({-5, 0, 8});
    // A third of a second, so the agent is on its way when the object is moved.
    for (int i = 0; i < 20; ++i) frame();
    // A script puts the object somewhere else, east of the wall.
    agent.object().transform().setPosition({5, 0, -2});
    frame();
    const Vec3 p = agent.object().transform().position();
    EXPECT_GT(p.x, 4.5F) << "the agent continues from where the object was put";
    EXPECT_TRUE(agent.onMesh());
    // The destination is not set again, so the one given before the jump must survive it.
    ASSERT_TRUE(runUntil([&] { return arrived(agent); }, 1200));
    EXPECT_LE(flatDistance(agent.object().transform().position(), {-5, 0, 8}), 0.05F);

    // No frame runs before the next check: warp has to move the object itself.
    ASSERT_TRUE(agent.warp({8, 0, 8}));
    EXPECT_LE(flatDistance(agent.object().transform().position(), {8, 0, 8}), 0.05F);
    EXPECT_FALSE(agent.warp({0, 0, 80})) << "no mesh there";
}

TEST_F(Yard, DisabledAgentDoesNotMoveAndRefusesDestinations) {
    auto& agent = addAgent("Farmer", {-5, 0, 8});
    frame();
    EXPECT_EQ(agent.object().findByClassOrKind("agent"), &agent) << "the runner finds it by kind";
    agent.setEnabled(false);
    // The capture starts just before the refused call, so the one error counted below belongs to
    // that call.
    engine::LogCapture log(eng().log());
    EXPECT_FALSE(agent.setDestination({5, 0, 8}));
    EXPECT_EQ(log.countLevel(engine::LogLevel::Error), 1);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    const Vec3 before = agent.object().transform().position();
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(agent.object().transform().position(), before);

    // Enabled again, it walks; disabled halfway, it stands where it is and forgets the path.
    agent.setEnabled(true);
    ASSERT_TRUE(agent.setDestination({5, 0, 8}));
    for (int i = 0; i < 60; ++i) frame();
    agent.setEnabled(false);
    const Vec3 halfway = agent.object().transform().position();
    EXPECT_GT(halfway.x, before.x + 1.0F);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(agent.object().transform().position(), halfway);
    EXPECT_EQ(agent.velocity(), Vec3(0.0F));
}

TEST_F(Yard, NothingMovesAtTimeScaleZero) {
    auto& agent = addAgent("Walker", {-5, 0, 8});
    frame();
    agent.setDestination({5, 0, 8});
    for (int i = 0; i < 30; ++i) frame();
    eng().clock().setTimeScale(0.0F);
    const Vec3 before = agent.object().transform().position();
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(agent.object().transform().position(), before);
    eng().clock().setTimeScale(1.0F);
    // One frame at normal scale must be enough to move, so the path has to outlast the pause.
    frame();
    EXPECT_NE(agent.object().transform().position(), before);
}

TEST_F(Yard, ChangingSpeedTakesEffectAtOnce) {
    auto& agent = addAgent("Walker", {-8, 0, 8});
    agent.setSpeed(4.5F);
    frame();
    agent.setDestination({8, 0, 8});
    // In 1.5 seconds the agent covers at most 6.75 of its 16 m, so it is at full speed and not yet
    // slowing down to arrive.
    for (int i = 0; i < 90; ++i) frame();
    ASSERT_GT(glm::length(agent.velocity()), 4.0F);
    agent.setSpeed(1.0F);
    // No frame has run since setSpeed, so the call itself must cut the current velocity.
    EXPECT_LE(glm::length(agent.velocity()), 1.0F + 1e-4F);
    const Vec3 before = agent.object().transform().position();
    frame();
    EXPECT_LE(glm::distance(agent.object().transform().position(), before), 1.0F / 60.0F + 1e-3F);
}

TEST_F(Yard, TwoAgentsCrossingDoNotPassThroughEachOther) {
    // The two lanes are 0.2 m apart, so without avoidance the agents would come that close. With
    // radii of 0.5 the limit below is 0.85 m, which allows a slight overlap.
    auto& a = addAgent("A", {-5, 0, 8});
    auto& b = addAgent("B", {5, 0, 8.2F});
    frame();
    ASSERT_TRUE(a.setDestination({5, 0, 8}));
    ASSERT_TRUE(b.setDestination({-5, 0, 8.2F}));
    float closest = 100.0F;
    const bool both = runUntil(
        [&] {
            closest = std::min(closest, flatDistance(a.object().transform().position(),
                                                     b.object().transform().position()));
            return arrived(a) && arrived(b);
        },
        1200);
    EXPECT_TRUE(both);
    EXPECT_GE(closest, 0.85F * (a.radius() + b.radius()));
}
