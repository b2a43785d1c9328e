// A slap from the player's real hand knocks a dog into the air; it lands, gets up after 2 s
// while health remains and dies on the last hit, reporting each death to the director once.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/player/slap_collision_detection.h"
#include "game/player/slap_controller.h"
#include "tests/characters/dog_yard.h"

namespace dogtest {
namespace {

class DogKnockDown : public DogYard {
  protected:
    DogKnockDown() {
        auto& bar = object("HealthBar", {0, -30, 0});
        bar.setTag("healthBar");
        bar.add<engine::Image>();
        slap = &playerObject->add<game::SlapController>();
        auto& sword = object("Sword", {0, -30, 0});
        sword.setActive(false);
        slap->sword = &sword;

        hand = &object("Hand", kRest);
        auto& volume = hand->add<engine::BoxCollider>();
        volume.setSize({0.4F, 0.4F, 0.4F});
        volume.setTrigger(true);
        auto& slapSound = object("SlapSound", {0, -30, 0});
        slapSound.add<engine::AudioSource>().setEnabled(false);
        auto& blood = object("Blood", {0, -30, 0});
        object("Splash", {0, -30, 0}).setParent(&blood);
        blood.setActive(false);
        auto& detector = hand->add<game::SlapCollisionDetection>();
        detector.Player = playerObject;
        detector.Gm = &director->object();
        detector.Blood = &blood;
        detector.handAudioSource = &slapSound;
    }

    // The hand swings into `target` mid-slap: one trigger entry, then back to rest. It meets
    // the dog's side, since a mesh collider is its surface.
    void slapDog(game::DogAI& target) {
        slap->slapInstance = true;
        hand->transform().setPosition(positionOf(target) + Vec3{0.25F, 0.45F, 0});
        frames(1);
        hand->transform().setPosition(kRest);
        frames(1);
        slap->slapInstance = false;
    }

    static constexpr Vec3 kRest{0, 5, 12};
    engine::SceneObject* hand = nullptr;
    game::SlapController* slap = nullptr;
};

TEST_F(DogKnockDown, SlapThrowsTheDogUpAndSidewaysThenItLandsAndGetsUpToChase) {
    auto& rex = dog("Rex", {-3, 0, 0});
    frames(5);
    const Vec3 before = positionOf(rex);
    slapDog(rex);
    EXPECT_EQ(linesEqual("hit register"), 1);
    EXPECT_EQ(rex.health, 10);
    EXPECT_TRUE(rex.waiterLocker);
    EXPECT_TRUE(rex.isHit);
    EXPECT_EQ(rex.dogCurrentBehaviour, game::DogBehavour::hurt);
    EXPECT_FALSE(agentOf(rex).enabled());
    EXPECT_FALSE(animatorOf(rex).enabled());
    EXPECT_FALSE(bodyOf(rex).kinematic());

    // The push is 500 x (up + right) for one step: the dog rises and drifts along +x.
    float highest = before.y;
    int flightFrames = 0;
    while (linesEqual("ground") == 0 && flightFrames < 110) {
        frames(1);
        ++flightFrames;
        highest = std::max(highest, positionOf(rex).y);
    }
    ASSERT_EQ(linesEqual("ground"), 1) << "the dog never landed";
    EXPECT_GT(highest - before.y, 2.0F);
    EXPECT_GT(positionOf(rex).x - before.x, 5.0F);
    // Landing stands it upright and hands it back to its agent and animation controller.
    EXPECT_TRUE(agentOf(rex).enabled());
    EXPECT_TRUE(animatorOf(rex).enabled());
    EXPECT_FALSE(bodyOf(rex).kinematic());
    EXPECT_FALSE(animatorOf(rex).getBool("hurt"));
    EXPECT_LT(glm::length(bodyOf(rex).velocity()), 1e-4F) << "it stands, it does not slide";
    EXPECT_EQ(rex.dogCurrentBehaviour, game::DogBehavour::hurt) << "still waiting for the outcome";
    EXPECT_TRUE(rex.isHit);

    // "WaitHandel" 2 s after the hit: health is left, so it gets up and chases, at the walking
    // speed since nobody set it on the player.
    seconds(2.0F - static_cast<float>(flightFrames + 2) / 60.0F - 0.1F);
    EXPECT_TRUE(rex.waiterLocker);
    seconds(0.2F);
    EXPECT_FALSE(rex.waiterLocker);
    EXPECT_FALSE(rex.isHit);
    EXPECT_FALSE(rex.isDie);
    EXPECT_EQ(rex.dogCurrentBehaviour, game::DogBehavour::chase);
    EXPECT_TRUE(rex.object().get<engine::MeshCollider>().enabled());
    EXPECT_FLOAT_EQ(agentOf(rex).speed(), 1.5F);
    EXPECT_TRUE(bodyOf(rex).kinematic()) << "back under its agent";
    const float gap = glm::distance(positionOf(rex), playerObject->transform().position());
    seconds(1.0F);
    EXPECT_LT(glm::distance(positionOf(rex), playerObject->transform().position()), gap - 0.5F)
        << "the dog runs after the player";
    EXPECT_EQ(director->count("DogKillCounter"), 0);
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(DogKnockDown, SecondSlapWithinTwoSecondsIsIgnored) {
    auto& rex = dog("Rex", {-3, 0, 0});
    frames(5);
    slapDog(rex);
    frames(3);
    rex.TakeDemage();  // the hand may touch it again mid-flight
    seconds(1.0F);
    rex.TakeDemage();
    EXPECT_EQ(rex.health, 10);
    EXPECT_EQ(linesEqual("hit register"), 1);
    seconds(1.2F);
    EXPECT_EQ(rex.dogCurrentBehaviour, game::DogBehavour::chase);
    EXPECT_FALSE(rex.isDie);
}

TEST_F(DogKnockDown, LastHitKillsTheDogTwoSecondsLaterAndReportsOnce) {
    auto& rex = dog("Rex", {-3, 0, 0});
    frames(5);
    slapDog(rex);
    seconds(2.5F);
    ASSERT_EQ(rex.dogCurrentBehaviour, game::DogBehavour::chase);
    rex.EnableHowling();
    slapDog(rex);
    EXPECT_EQ(rex.health, 0);
    seconds(1.8F);
    EXPECT_FALSE(rex.isDie) << "the outcome waits 2 s";
    seconds(0.3F);
    // A health of exactly 0 counts as dead.
    EXPECT_TRUE(rex.isDie);
    EXPECT_EQ(director->count("DogKillCounter"), 1);
    EXPECT_FALSE(rex.object().get<engine::MeshCollider>().enabled());
    EXPECT_TRUE(animatorOf(rex).enabled());
    EXPECT_TRUE(animatorOf(rex).getBool("die"));
    EXPECT_FALSE(agentOf(rex).enabled());
    EXPECT_FALSE(howling(rex));
    EXPECT_TRUE(bodyOf(rex).kinematic());
    EXPECT_TRUE(rex.waiterLocker);
    EXPECT_EQ(rex.dogCurrentBehaviour, game::DogBehavour::hurt);
    const Vec3 lying = positionOf(rex);
    EXPECT_FLOAT_EQ(lying.y, 0.0F);
    const engine::Quat upright{1.0F, 0.0F, 0.0F, 0.0F};
    EXPECT_NEAR(glm::dot(rex.object().transform().rotation(), upright), 1.0F, 1e-5F);

    // A dead dog ignores hits and the chase, stays where it lies, and is never counted again.
    rex.TakeDemage();
    rex.EnterChasingStage();
    rex.WaitHandel();
    seconds(3.0F);
    EXPECT_EQ(rex.health, 0);
    EXPECT_EQ(rex.dogCurrentBehaviour, game::DogBehavour::hurt);
    EXPECT_LT(glm::distance(positionOf(rex), lying), 1e-4F);
    EXPECT_EQ(director->count("DogKillCounter"), 1);
    EXPECT_EQ(linesEqual("hit register"), 2);
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(DogKnockDown, EachDeadDogReportsItsOwnKill) {
    auto& rex = dog("Rex", {-3, 0, 0}, 10, 10);
    auto& fang = dog("Fang", {3, 0, -3}, 10, 10);
    frames(5);
    slapDog(rex);
    slapDog(fang);
    seconds(2.2F);
    EXPECT_TRUE(rex.isDie);
    EXPECT_TRUE(fang.isDie);
    EXPECT_EQ(director->count("DogKillCounter"), 2);
    EXPECT_EQ(director->count("AnimalKillCounter"), 2) << "the hand reports every slap";
}

TEST_F(DogKnockDown, RecoveredInTheAirTheDogChasesWithoutStandingUp) {
    // A light dog flies longer than the 2 s wait: it recovers before it lands, and the later
    // landing no longer puts it upright or wakes its animation controller.
    auto& feather = dog("Feather", {-3, 0, 0});
    bodyOf(feather).setMass(0.75F);
    frames(5);
    slapDog(feather);
    seconds(2.1F);
    ASSERT_EQ(linesEqual("ground"), 0) << "still in the air";
    EXPECT_EQ(feather.dogCurrentBehaviour, game::DogBehavour::chase);
    EXPECT_FALSE(feather.isHit);
    seconds(6.0F);
    EXPECT_EQ(linesEqual("ground"), 0);
    EXPECT_FALSE(animatorOf(feather).enabled());
    EXPECT_EQ(errors(), 0) << errorText();
}

}  // namespace
}  // namespace dogtest
