// The farmer on a baked yard with the engine's real nav agent, animation controller, audio
// sources and trigger volume, reporting to a recording stand-in for the director: the patrol
// loop, camera alarms, sighting, the chase and the shot, the end of a chase and the reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "game/characters/farmer.h"
#include "tests/characters/character_yard.h"

namespace {

using chartest::json;
using chartest::node;
using chartest::part;
using engine::Vec3;

const std::vector<Vec3> kPoints = {{-8, 0, -8}, {8, 0, -8}, {8, 0, 8}};
constexpr float kStop = 0.5F;
const Vec3 kPlayerAway{-12, 0, 12};

float flat(const Vec3& a, const Vec3& b) {
    return glm::distance(Vec3(a.x, 0, a.z), Vec3(b.x, 0, b.z));
}

// The farmer with his agent, chase sound, sight volume and two models, the patrol points, the
// gunshot's source, and the player at `playerAt`.
json farmerYard(const std::vector<Vec3>& points, const Vec3& playerAt = kPlayerAway) {
    json objects = chartest::yardObjects({playerAt.x, playerAt.y, playerAt.z});
    json refs = json::array();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string name = "Point" + std::to_string(i);
        objects.push_back(node(name, {points[i].x, points[i].y, points[i].z}));
        refs.push_back(name);
    }
    objects.push_back(node("Gunshot", {0, -20, 0},
                           {part("AudioSource", {{"clip", "gunshot"}, {"enabled", false}})}));
    json firing = node("Firing", {0, 0, 0});
    firing["active"] = false;
    objects.push_back(
        node("Famer", {0, 0, 0},
             {part("NavAgent", {{"stoppingDistance", kStop}}),
              part("AudioSource", {{"clip", "fire"}, {"loop", true}, {"enabled", false}}),
              part("SphereCollider", {{"radius", 2.5}, {"trigger", true}}),
              part("Farmer",
                   {{"GM", "GameManager"}, {"petrollingPoint", refs}, {"audioSource", "Gunshot"}})},
             {node("Walking", {0, 0, 0}, {part("Animator", {{"controller", "farmer"}})}), firing}));
    return {{"objects", objects}};
}

class FarmerTest : public chartest::CharacterYard {
  protected:
    void start(const std::vector<Vec3>& points = kPoints, const Vec3& playerAt = kPlayerAway) {
        load(farmerYard(points, playerAt));
    }
    game::Farmer& farmer() { return *obj("Famer").find<game::Farmer>(); }
    engine::NavAgent& agent() { return obj("Famer").get<engine::NavAgent>(); }
    engine::Animator& animator() { return obj("Famer/Walking").get<engine::Animator>(); }
    bool param(const std::string& name) { return animator().getBool(name); }
    bool chaseSound() { return obj("Famer").get<engine::AudioSource>().enabled(); }
    bool gunshot() { return obj("Gunshot").get<engine::AudioSource>().enabled(); }
    Vec3 where() { return obj("Famer").transform().position(); }
    void placePlayer(const Vec3& at) { obj("Player").transform().setPosition(at); }
    int heard(const std::string& op) { return capture.count("called GameManager." + op); }
};

TEST_F(FarmerTest, StartsOnARandomPatrolPointAtPatrolPace) {
    start();
    // The start logs the drawn index; he stands on that point.
    int drawn = -1;
    for (const auto& l : capture.lines())
        if (l.text.size() == 1 && l.text[0] >= '0' && l.text[0] <= '2') drawn = l.text[0] - '0';
    ASSERT_GE(drawn, 0) << "the drawn patrol point is logged";
    EXPECT_LE(flat(where(), kPoints[static_cast<std::size_t>(drawn)]), kStop + 0.05F);
    EXPECT_EQ(agent().speed(), game::Farmer::kPatrolSpeed);
    EXPECT_EQ(farmer().Player.get(), &obj("Player"));
    EXPECT_FALSE(chaseSound());
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(FarmerTest, PatrolAdvancesExactlyOnArrivalAndLoops) {
    start();
    // Walk the loop twice; each advance happens with the farmer at the point he was heading
    // for, standing still, and only then.
    std::vector<int> order;
    int heading = farmer().petrollingPointCount;
    for (int i = 0; i < 60 * 60 && order.size() < 6; ++i) {
        frame();
        const int now = farmer().petrollingPointCount;
        if (now == heading) continue;
        const Vec3 target = kPoints[static_cast<std::size_t>(heading)];
        EXPECT_LE(flat(where(), target), kStop + 0.05F) << "advanced away from point " << heading;
        EXPECT_EQ(agent().velocity(), Vec3(0.0F)) << "advanced while moving";
        order.push_back(now);
        heading = now;
    }
    ASSERT_EQ(order.size(), 6U) << "the loop stalled at point " << heading;
    // The first point may be where he was placed; from there he walks the loop in order.
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_EQ(order[i], (order[i - 1] + 1) % 3) << "step " << i;
    EXPECT_EQ(agent().speed(), game::Farmer::kPatrolSpeed);
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(FarmerTest, WithOnePatrolPointEveryFrameThereCountsAsArrival) {
    start({{4, 0, 4}});
    frame(5);
    capture.clear();
    frame(10);
    EXPECT_EQ(farmer().petrollingPointCount, 0);
    EXPECT_EQ(capture.count(" farmer ne pakar liya"), 10);
}

TEST_F(FarmerTest, CameraAlarmSendsHimThereThenHeStandsFiveSecondsAndPatrolsOn) {
    start();
    const Vec3 seen{-6, 0, 6};
    call(farmer(), "CamTrigger", engine::Value(seen));
    EXPECT_TRUE(capture.contains("camTrigger"));
    EXPECT_TRUE(farmer().chaseLocation);
    EXPECT_EQ(farmer().chasingLocation, seen);
    EXPECT_EQ(agent().speed(), game::Farmer::kAlarmSpeed);
    EXPECT_TRUE(param("run"));
    EXPECT_TRUE(chaseSound());

    const int patrolIndex = farmer().petrollingPointCount;
    ASSERT_TRUE(runUntil([&] { return !farmer().chaseLocation; }, 60 * 15)) << "never got there";
    EXPECT_TRUE(capture.contains(" farmer at cam position"));
    EXPECT_LE(flat(where(), seen), kStop + 0.05F);
    EXPECT_EQ(farmer().petrollingPointCount, patrolIndex) << "the patrol waits during the run";
    // Frozen where the camera saw the player.
    EXPECT_FALSE(agent().enabled());
    EXPECT_FALSE(animator().enabled());
    EXPECT_EQ(agent().speed(), game::Farmer::kPatrolSpeed);
    const Vec3 stood = where();
    seconds(4.9F);
    EXPECT_FALSE(agent().enabled());
    EXPECT_EQ(where(), stood);
    seconds(0.2F);
    EXPECT_TRUE(agent().enabled());
    EXPECT_TRUE(animator().enabled());
    // Back on patrol, still with the running animation set.
    EXPECT_TRUE(param("run"));
    ASSERT_TRUE(runUntil([&] { return flat(where(), stood) > 1.0F; }, 60 * 3));
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(FarmerTest, CameraAlarmWhileChasingIsIgnored) {
    start();
    call(farmer(), "OnEnterChasing");
    capture.clear();
    call(farmer(), "CamTrigger", engine::Value(Vec3(5, 0, 5)));
    EXPECT_FALSE(farmer().chaseLocation);
    EXPECT_FALSE(capture.contains("camTrigger"));
    EXPECT_EQ(agent().speed(), game::Farmer::kChaseSpeed);
}

TEST_F(FarmerTest, SightingDuringAnAlarmRunTurnsItIntoAChase) {
    start();
    call(farmer(), "CamTrigger", engine::Value(Vec3(-6, 0, 6)));
    frame(10);
    ASSERT_TRUE(farmer().chaseLocation);
    // The player steps into his sight.
    placePlayer(where() + Vec3(1.5F, 0, 0));
    frame(2);
    EXPECT_TRUE(farmer().chasing);
    EXPECT_TRUE(farmer().chasePlayer);
    EXPECT_FALSE(farmer().chaseLocation);
    EXPECT_TRUE(capture.contains("farmer chasing enter"));
    EXPECT_EQ(agent().speed(), game::Farmer::kChaseSpeed);
    EXPECT_TRUE(director().farmerChaseButMissionComp);
    EXPECT_EQ(heard("EnableSafeZone"), 1);
}

TEST_F(FarmerTest, OthersWalkingIntoHisSightAreNotChased) {
    start();
    auto& crate = eng().scene().createObject("Crate");
    crate.add<engine::SphereCollider>();
    crate.add<engine::RigidBody>().setKinematic(true);
    crate.transform().setPosition(where() + Vec3(1, 0, 0));
    frame(3);
    EXPECT_FALSE(farmer().chasing);
    EXPECT_EQ(heard("EnableSafeZone"), 0);
}

TEST_F(FarmerTest, ChaseAndShotHandTheCaptureToTheDirectorOnce) {
    const Vec3 playerAt{6, 0, 4};
    start(kPoints, playerAt);
    call(farmer(), "OnEnterChasing");
    EXPECT_TRUE(param("run"));
    EXPECT_TRUE(chaseSound());
    EXPECT_TRUE(agent().enabled());
    EXPECT_EQ(agent().speed(), game::Farmer::kChaseSpeed);

    ASSERT_TRUE(runUntil([&] { return heard("DieAnimator") > 0; }, 60 * 20)) << "never caught";
    EXPECT_TRUE(capture.contains(" farmer ne pakar liya"));
    EXPECT_LE(flat(where(), playerAt), kStop + 0.05F);
    // He aims and fires: the firing model replaces the walking one, the chase sound stops and
    // the gunshot sounds; the game over comes 3 s later.
    EXPECT_TRUE(param("aim"));
    EXPECT_FALSE(obj("Famer/Walking").activeSelf());
    EXPECT_TRUE(obj("Famer/Firing").activeSelf());
    EXPECT_FALSE(chaseSound());
    EXPECT_TRUE(gunshot());
    const Vec3 facing = obj("Famer").transform().forward();
    const Vec3 toPlayer = playerAt - where();
    EXPECT_GT(glm::dot(glm::normalize(Vec3(facing.x, 0, facing.z)),
                       glm::normalize(Vec3(toPlayer.x, 0, toPlayer.z))),
              0.99F);
    EXPECT_FALSE(farmer().isPlayerDie);

    seconds(2.9F);
    EXPECT_FALSE(chaseSound()) << "standing there aiming, his running is not heard";
    EXPECT_EQ(heard("GameOver"), 0);
    seconds(0.2F);
    EXPECT_EQ(heard("GameOver"), 1);
    EXPECT_TRUE(farmer().isPlayerDie);
    seconds(5.0F);
    EXPECT_EQ(heard("GameOver"), 1) << "a capture ends the level once";
    EXPECT_EQ(heard("DieAnimator"), 1) << "the death animation is started once";
    // The delayed call by name also acts once at most.
    call(farmer(), "GameOver");
    EXPECT_EQ(heard("GameOver"), 1);
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(FarmerTest, ExitChasingReturnsHimToPatrol) {
    start();
    call(farmer(), "OnEnterChasing");
    seconds(0.5F);
    const int index = farmer().petrollingPointCount;
    call(farmer(), "ExitChasing");
    EXPECT_FALSE(farmer().chasing);
    EXPECT_EQ(agent().speed(), game::Farmer::kPatrolSpeed);
    EXPECT_TRUE(param("walk"));
    EXPECT_FALSE(param("run"));
    EXPECT_FALSE(chaseSound());
    // He walks on to the point he was heading for and on round the loop.
    ASSERT_TRUE(runUntil([&] { return farmer().petrollingPointCount != index; }, 60 * 20));
    EXPECT_LE(flat(where(), kPoints[static_cast<std::size_t>(index)]), kStop + 0.05F);
    EXPECT_EQ(heard("DieAnimator"), 0);
}

TEST_F(FarmerTest, AlarmAfterAnEndedChaseStallsHimUntilHeSightsThePlayer) {
    start();
    placePlayer(where() + Vec3(1.5F, 0, 0));
    frame(2);
    ASSERT_TRUE(farmer().chasePlayer);
    placePlayer(kPlayerAway);
    call(farmer(), "ExitChasing");
    frame();
    call(farmer(), "CamTrigger", engine::Value(Vec3(-6, 0, 6)));
    ASSERT_TRUE(farmer().chaseLocation);
    const int index = farmer().petrollingPointCount;
    const Vec3 heading = kPoints[static_cast<std::size_t>(index)];
    seconds(12.0F);
    // Neither the alarm run nor the patrol steers him: he walks out the destination he had
    // and stands there, without counting it as a patrol arrival.
    EXPECT_TRUE(farmer().chaseLocation);
    EXPECT_LT(flat(agent().destination(), heading), 0.1F);
    EXPECT_LE(flat(where(), heading), kStop + 0.05F);
    EXPECT_EQ(farmer().petrollingPointCount, index);
    EXPECT_TRUE(param("run"));
    EXPECT_FALSE(capture.contains(" farmer at cam position"));
    // Sighted again, he chases and the alarm is dropped.
    placePlayer(where() + Vec3(1.5F, 0, 0));
    frame(2);
    EXPECT_TRUE(farmer().chasing);
    EXPECT_FALSE(farmer().chaseLocation);
}

TEST_F(FarmerTest, ResetDropsTheChaseAndPlacesHimOnAPatrolPoint) {
    start();
    call(farmer(), "OnEnterChasing");
    seconds(1.0F);
    const int index = farmer().petrollingPointCount;
    capture.clear();
    call(farmer(), "ResetPosition");
    EXPECT_FALSE(farmer().chasing);
    EXPECT_FALSE(chaseSound());
    EXPECT_EQ(agent().speed(), game::Farmer::kPatrolSpeed);
    EXPECT_EQ(farmer().petrollingPointCount, index) << "the patrol target is kept";
    EXPECT_TRUE(param("run")) << "the reset leaves the animation parameters alone";
    frame();
    const auto onPoint = std::count_if(kPoints.begin(), kPoints.end(),
                                       [&](const Vec3& p) { return flat(where(), p) < 0.1F; });
    EXPECT_EQ(onPoint, 1) << "placed on a patrol point";
    // He walks on to the point he was heading for.
    ASSERT_TRUE(runUntil([&] { return farmer().petrollingPointCount != index; }, 60 * 20));
    EXPECT_LE(flat(where(), kPoints[static_cast<std::size_t>(index)]), kStop + 0.05F);

    call(farmer(), "SetPetrolingPoint");
    frame();
    EXPECT_LT(flat(where(), kPoints[0]), 0.1F);
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(FarmerTest, ADisabledAgentStopsBothSteps) {
    start();
    agent().setEnabled(false);
    const Vec3 stood = where();
    const int index = farmer().petrollingPointCount;
    call(farmer(), "CamTrigger", engine::Value(Vec3(-6, 0, 6)));
    seconds(2.0F);
    EXPECT_EQ(where(), stood);
    EXPECT_EQ(farmer().petrollingPointCount, index);
    // The director's chase switches him back on.
    call(farmer(), "OnEnterChasing");
    EXPECT_TRUE(agent().enabled());
    EXPECT_EQ(errors(), 0) << errorText();
}

}  // namespace
