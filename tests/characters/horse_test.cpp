// The horse on a baked yard with the engine's real nav agent, animation controller, audio source
// and trigger volume, reporting to a recording stand-in for the director: the idle call, the
// slap's cut-scene call, the run to a drawn target with its single mission report, and the
// fences it smashes on the way; and the whole mission from a slap, through its animations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "game/characters/horse_ai.h"
#include "tests/characters/character_yard.h"

namespace {

using chartest::json;
using chartest::node;
using chartest::part;
using engine::Vec3;

const std::vector<Vec3> kTargets = {{10, 0, 2}, {10, 0, -2}};
constexpr float kStop = 0.3F;

float flat(const Vec3& a, const Vec3& b) {
    return glm::distance(Vec3(a.x, 0, a.z), Vec3(b.x, 0, b.z));
}

json fence(const std::string& name, const Vec3& at, const std::string& tag) {
    json f = node(name, {at.x, at.y, at.z},
                  {part("BoxCollider", {{"size", {0.3, 1.2, 3}}, {"centre", {0, 0.6, 0}}}),
                   part("RigidBody", {{"kinematic", true}})});
    f["tag"] = tag;
    return f;
}

// The horse at the origin with its agent off, its voice, a solid body, a trigger volume for the
// fences and its run-away targets; across its way to either target a fence piece and a hittable
// prop, and a fence piece off its way.
// With `controller` the horse plays its animations, whose events get it up and running after a
// slap; without, its operations are called by hand.
json horseYard(bool withTargets = true, const std::string& controller = {}) {
    json objects = chartest::yardObjects({-12, 0, 12});
    json refs = json::array();
    for (std::size_t i = 0; i < kTargets.size(); ++i) {
        const std::string name = "Target" + std::to_string(i);
        objects.push_back(node(name, {kTargets[i].x, kTargets[i].y, kTargets[i].z}));
        refs.push_back(name);
    }
    objects.push_back(fence("FenceOnTheWay", {5, 0, 0}, "fence"));
    objects.push_back(fence("PropOnTheWay", {7, 0, 0}, "hitable"));
    objects.push_back(fence("FenceAside", {0, 0, -10}, "fence"));
    json horse = node(
        "Horse", {0, 0, 0},
        {part("NavAgent", {{"enabled", false}, {"stoppingDistance", kStop}, {"speed", 5}}),
         controller.empty() ? part("Animator") : part("Animator", {{"controller", controller}}),
         part("AudioSource", {{"playOnEnable", false}}),
         part("BoxCollider",
              {{"size", {1.6, 1.6, 1.6}}, {"centre", {0, 0.8, 0}}, {"trigger", true}}),
         part("RigidBody", {{"kinematic", true}}),
         part("HorseAI", {{"GM", "GameManager"},
                          {"Targets", withTargets ? refs : json::array()},
                          {"audioClips", {"neigh", "gallop"}}})});
    horse["tag"] = "Horse";
    objects.push_back(horse);
    return {{"objects", objects}};
}

class HorseTest : public chartest::CharacterYard {
  protected:
    game::HorseAI& horse() { return *obj("Horse").find<game::HorseAI>(); }
    engine::NavAgent& agent() { return obj("Horse").get<engine::NavAgent>(); }
    engine::AudioSource& voice() { return obj("Horse").get<engine::AudioSource>(); }
    bool param(const std::string& name) {
        return obj("Horse").get<engine::Animator>().getBool(name);
    }
    Vec3 where() { return obj("Horse").transform().position(); }
    int heard(const std::string& op) { return capture.count("called GameManager." + op); }
    // The idle calls that start during the next `frames` frames (a neigh going from silent to
    // playing, or restarting).
    int idleCallsOver(int frames) {
        int calls = 0;
        bool was = voice().playing();
        for (int i = 0; i < frames; ++i) {
            frame();
            const bool now = voice().playing() && voice().clip() == "neigh";
            if (now && !was) ++calls;
            was = now;
        }
        return calls;
    }
};

TEST_F(HorseTest, CallsOutEveryTenSecondsThroughTheSlapUntilTheRun) {
    load(horseYard());
    EXPECT_EQ(voice().clip(), "neigh");
    EXPECT_TRUE(voice().playing()) << "the first call sounds at start";
    EXPECT_FALSE(agent().enabled());
    // Calls at 10 s and 20 s; a slap at 3 s does not stop them.
    EXPECT_EQ(idleCallsOver(180), 0);
    call(horse(), "OnAttack");
    EXPECT_EQ(idleCallsOver(60 * 22 - 180), 2);
    EXPECT_EQ(flat(where(), {0, 0, 0}), 0.0F) << "the horse waits in place";

    call(horse(), "EnableNavMeshAgent");
    EXPECT_EQ(idleCallsOver(60 * 12), 0) << "no idle call once the run has started";
    EXPECT_EQ(voice().clip(), "gallop");
    EXPECT_TRUE(voice().loop());
    EXPECT_TRUE(voice().playing());
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(HorseTest, EverySlapStartsTheCutSceneOneSecondLater) {
    load(horseYard());
    call(horse(), "OnAttack");
    EXPECT_TRUE(param("attack"));
    seconds(0.2F);
    call(horse(), "OnAttack");
    seconds(0.75F);  // 0.95 s after the first slap
    EXPECT_EQ(heard("HorseHitCutSceneStart"), 0);
    seconds(0.1F);
    EXPECT_EQ(heard("HorseHitCutSceneStart"), 1);
    seconds(0.2F);
    EXPECT_EQ(heard("HorseHitCutSceneStart"), 2);
    seconds(2.0F);
    EXPECT_EQ(heard("HorseHitCutSceneStart"), 2);
    EXPECT_EQ(heard("HorseMission"), 0) << "a slap is not the run";
}

TEST_F(HorseTest, GetsUpOneSecondAfterBeingTold) {
    load(horseYard());
    call(horse(), "GetUp");
    seconds(0.9F);
    EXPECT_FALSE(param("getup"));
    seconds(0.2F);
    EXPECT_TRUE(param("getup"));
    EXPECT_FALSE(agent().enabled()) << "getting up is not the run";
}

TEST_F(HorseTest, RunReportsTheMissionOnceAndEndsAtTheDrawnTarget) {
    load(horseYard());
    call(horse(), "EnableNavMeshAgent");
    EXPECT_TRUE(agent().enabled());
    ASSERT_TRUE(horse().isTargetSet);
    const Vec3 drawn = horse().target;
    ASSERT_TRUE(drawn == kTargets[0] || drawn == kTargets[1]);
    seconds(0.45F);
    EXPECT_EQ(heard("HorseMission"), 0);
    EXPECT_FALSE(param("run"));
    seconds(0.1F);
    EXPECT_EQ(heard("HorseMission"), 1) << "reported 0.5 s after the run starts";
    EXPECT_TRUE(param("run"));

    // Told to run again, it neither draws again nor reports again.
    call(horse(), "EnableNavMeshAgent");
    call(horse(), "PlayRunAnim");
    EXPECT_EQ(horse().target, drawn);
    ASSERT_TRUE(runUntil([&] { return flat(where(), drawn) <= kStop + 0.05F; }, 60 * 10))
        << "the horse never reached its target";
    seconds(3.0F);
    EXPECT_LE(flat(where(), drawn), kStop + 0.05F) << "it stays at the target";
    EXPECT_EQ(heard("HorseMission"), 1);
    EXPECT_TRUE(param("run")) << "the running animation stays on";
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(HorseTest, SmashesOnlyTheFencesItMeets) {
    load(horseYard());
    const float fenceY = obj("FenceOnTheWay").transform().position().y;
    call(horse(), "EnableNavMeshAgent");
    ASSERT_TRUE(runUntil([&] { return where().x > 6.0F; }, 60 * 10));
    frame(10);
    auto& met = obj("FenceOnTheWay");
    EXPECT_FALSE(met.get<engine::BoxCollider>().enabled());
    EXPECT_FALSE(met.get<engine::RigidBody>().kinematic());
    EXPECT_GT(met.transform().position().y, fenceY + 0.5F) << "pushed up, not just dropped";
    // A prop that is no fence stands, and so does a fence off the way.
    for (const char* name : {"PropOnTheWay", "FenceAside"}) {
        EXPECT_TRUE(obj(name).get<engine::BoxCollider>().enabled()) << name;
        EXPECT_TRUE(obj(name).get<engine::RigidBody>().kinematic()) << name;
    }
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(HorseTest, AFenceMetAgainIsPushedAgain) {
    load(horseYard());
    auto& piece = obj("FenceAside");
    auto& body = piece.get<engine::RigidBody>();
    auto& box = piece.get<engine::BoxCollider>();
    horse().onOverlapStart(box);
    EXPECT_EQ(body.requests().force, Vec3(0, game::HorseAI::kFencePush, 0));
    horse().onOverlapStart(box);
    EXPECT_EQ(body.requests().force, Vec3(0, 2 * game::HorseAI::kFencePush, 0));
}

TEST_F(HorseTest, ASlapGetsItUpAndRunningThroughItsAnimations) {
    load(horseYard(true, "horse"));
    call(horse(), "OnAttack");
    seconds(0.2F);
    call(horse(), "OnAttack");
    ASSERT_TRUE(runUntil([&] { return heard("HorseMission") > 0; }, 60 * 6))
        << "the slap never led to the run";
    EXPECT_TRUE(param("getup"));
    EXPECT_TRUE(agent().enabled());
    ASSERT_TRUE(runUntil([&] { return flat(where(), horse().target) <= kStop + 0.05F; }, 60 * 10));
    seconds(2.0F);
    EXPECT_EQ(heard("HorseMission"), 1) << "two slaps, one run, one report";
    EXPECT_EQ(heard("HorseHitCutSceneStart"), 2);
    EXPECT_FALSE(obj("FenceOnTheWay").get<engine::RigidBody>().kinematic());
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(HorseTest, WithoutTargetsTheRunStopsWithOneErrorAndNoReport) {
    load(horseYard(false));
    EXPECT_FALSE(engine::callOperation(horse(), "EnableNavMeshAgent"));
    seconds(1.0F);
    EXPECT_EQ(errors(), 1) << errorText();
    EXPECT_FALSE(horse().isTargetSet);
    EXPECT_EQ(heard("HorseMission"), 0);
    EXPECT_EQ(flat(where(), {0, 0, 0}), 0.0F);
}

}  // namespace
