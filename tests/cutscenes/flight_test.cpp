// The horse mission's camera flights: four moving frames and an end on the fifth, the animation
// events that arm them, the hand-over to the director at a flight's end, and the stepped path
// that moves one waypoint per press of A.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/physics/colliders.h"
#include "tests/cutscenes/cut_scene_farm.h"

namespace cutscenetest {
namespace {

using engine::Vec3;

constexpr float kTol = 1e-4F;

void expectNear(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, kTol);
    EXPECT_NEAR(got.y, want.y, kTol);
    EXPECT_NEAR(got.z, want.z, kTol);
}

bool sameRotation(const engine::Quat& a, const engine::Quat& b) {
    return std::abs(glm::dot(a, b)) > 1.0F - 1e-5F;
}

class Flight : public CutSceneFarm {};

TEST_F(Flight, MovesOnFourFramesAndStopsNineTenthsOfTheWay) {
    startFarm(2);
    send("Flyer", "SetTarget");
    // It faces the second waypoint from where it stands before it moves.
    const Vec3 facing = glm::normalize(position("Way1") - Vec3{0, 20, -5});
    expectNear(obj("Flyer").transform().forward(), facing);

    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        frame();
        xs.push_back(position("Flyer").x);
        EXPECT_EQ(flight("Flyer").isCutScenceStart, i < 4) << "frame " << i;
    }
    const std::vector<float> want{0.0F, 3.0F, 6.0F, 9.0F, 9.0F};
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(xs[i], want[i], kTol) << i;
    expectNear(position("Flyer"), {9, 2, 0});
    EXPECT_TRUE(
        sameRotation(obj("Flyer").transform().rotation(), obj("Way0").transform().rotation()));
    EXPECT_EQ(flight("Flyer").wayPointCounter, 1);
    EXPECT_EQ(flight("Flyer").lerpCounter, 0.0F);
    // No end action for this camera: it stays where it is, switched on.
    EXPECT_TRUE(active("Flyer"));
    frame(10);
    expectNear(position("Flyer"), {9, 2, 0});
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(Flight, ReversingTwiceRestoresTheOrderAndEachReversalArmsAFlight) {
    startFarm(2);
    send("Flyer", "SetReverseWayPointList");
    game::HorseCutScence& f = flight("Flyer");
    ASSERT_EQ(f.waypoints.size(), 3U);
    EXPECT_EQ(f.waypoints[0], &obj("Way2"));
    EXPECT_EQ(f.waypoints[2], &obj("Way0"));
    EXPECT_TRUE(f.isCutScenceStart);
    expectNear(f.startPos, position("Way2"));
    expectNear(f.endPos, position("Way1"));
    const engine::Quat before = obj("Flyer").transform().rotation();
    frame();
    // The reversed flight keeps the camera's rotation while it flies.
    EXPECT_TRUE(sameRotation(obj("Flyer").transform().rotation(), before));
    frame(4);
    EXPECT_FALSE(f.isCutScenceStart);
    EXPECT_EQ(f.wayPointCounter, 1);
    // It ends with the rotation of what is now the first waypoint.
    EXPECT_TRUE(
        sameRotation(obj("Flyer").transform().rotation(), obj("Way2").transform().rotation()));

    send("Flyer", "SetReverseWayPointList");
    EXPECT_EQ(f.waypoints[0], &obj("Way0"));
    EXPECT_EQ(f.waypoints[1], &obj("Way1"));
    EXPECT_EQ(f.waypoints[2], &obj("Way2"));
    EXPECT_TRUE(f.isCutScenceStart);
    EXPECT_EQ(f.wayPointCounter, 0);
    EXPECT_EQ(f.lerpCounter, 0.0F);
    expectNear(f.startPos, position("Way0"));
    expectNear(f.endPos, position("Way1"));
}

TEST_F(Flight, OpeningFlightRearmedMidwayRestartsAndEndsTheCutSceneOnce) {
    startFarm(2);
    ASSERT_TRUE(active("HorseStartCut"));
    ASSERT_FALSE(active("Controls/Joystick"));
    // The animation's key frame arms the flight from the first waypoint to the second.
    ASSERT_TRUE(untilFlying("HorseStartCut"));
    frame(2);
    EXPECT_GT(position("HorseStartCut").x, 0.0F);

    // A second key frame turns the path round while the first flight is under way.
    send("HorseStartCut", "SetReverseWayPointList");
    frame();
    expectNear(position("HorseStartCut"), position("Way2"));
    frame(3);
    EXPECT_TRUE(active("HorseStartCut"));
    frame();
    // Control is back, the camera has gone, and the interstitial follows a second later.
    EXPECT_FALSE(active("HorseStartCut"));
    EXPECT_TRUE(active("Controls/Joystick"));
    EXPECT_EQ(flight("HorseStartCut").wayPointCounter, 1);
    EXPECT_FALSE(journal->has("adManager.ShowAd"));
    seconds(1.1F);
    EXPECT_EQ(journal->count("adManager.ShowAd"), 1);
    seconds(4.0F);
    EXPECT_EQ(journal->count("adManager.ShowAd"), 1);
    EXPECT_EQ(journal->count("adManager.LoadAd"), 1);
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(Flight, HorseHitSceneFliesBackToTheFirstWaypointAndHandsOverToTheFarmer) {
    startFarm(2);
    seconds(2.0F);  // the opening cut scene is over
    ASSERT_FALSE(active("HorseStartCut"));
    obj("Controls/Joystick").setActive(false);
    journal->entries.clear();

    // As the horse does once it has been slapped.
    call("HorseHitCutSceneStart");
    EXPECT_TRUE(active("HorseCut"));
    EXPECT_TRUE(enabled<engine::Animator>("HorseCut"));
    // The animation's key frame stops the animation and flies the camera home.
    ASSERT_TRUE(untilFlying("HorseCut"));
    EXPECT_FALSE(enabled<engine::Animator>("HorseCut"));
    expectNear(flight("HorseCut").startPos, {0, 20, -5});
    expectNear(flight("HorseCut").endPos, position("Way0"));
    frame(4);
    EXPECT_TRUE(active("HorseCut"));
    frame();
    EXPECT_FALSE(active("HorseCut"));
    expectNear(position("HorseCut"), Vec3{0, 20, -5} + (position("Way0") - Vec3{0, 20, -5}) * 0.9F);

    EXPECT_TRUE(active("Controls/Joystick"));
    EXPECT_EQ(guideText(), "Run out of farm before farmer captures you.");
    EXPECT_FALSE(active("Famer"));
    EXPECT_TRUE(active("HorseFootSteps"));
    seconds(1.1F);
    EXPECT_TRUE(active("WarningPanel"));
    EXPECT_TRUE(active("Famer"));
    EXPECT_FALSE(journal->has("adManager.ShowAd"));
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(Flight, FarmerKeyFrameLetsTheFarmerLoose) {
    startFarm(2);
    ASSERT_FALSE(active("Famer"));
    journal->entries.clear();
    capture.clear();
    // The camera without a scene-set director finds the farm's own.
    send("Flyer", "EnableFarmer");
    EXPECT_EQ(guideText(), "Run out of farm before farmer captures you.");
    EXPECT_TRUE(capture.contains("complete"));
    EXPECT_TRUE(active("Famer"));
    EXPECT_TRUE(journal->has("Farmer.OnEnterChasing"));
    EXPECT_TRUE(enabled<engine::BoxCollider>("SafeZone0"));
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(Flight, SteppedPathMovesOneWaypointPerPressOfA) {
    startFarm(2);
    auto& path = partOf<game::ItweenCameraMovment>("Stepper");
    expectNear(position("Stepper"), position("Way0"));

    pressKey("A");
    EXPECT_EQ(path.i, 1);
    EXPECT_TRUE(path.moving);
    pressKey("A");  // under way: ignored
    EXPECT_EQ(path.i, 1);
    seconds(0.6F);  // 10 units at 20 per second
    expectNear(position("Mover"), position("Way1"));
    EXPECT_FALSE(path.moving);

    pressKey("A");
    EXPECT_EQ(path.i, 2);
    seconds(0.6F);
    expectNear(position("Mover"), position("Way2"));
    EXPECT_FALSE(path.moving);
    pressKey("A");  // past the last waypoint: nothing more
    EXPECT_EQ(path.i, 2);
    EXPECT_FALSE(path.moving);
    seconds(0.6F);
    expectNear(position("Mover"), position("Way2"));
    EXPECT_EQ(errors(), 0) << errorText();
}

}  // namespace
}  // namespace cutscenetest
