// The dog's walk along its way points, the chase with its attack and the hit button's pulse,
// and the howling switched on and off.
#include <gtest/gtest.h>

#include "engine/core/dispatch.h"
#include "engine/ui/image.h"
#include "game/player/collision_detecter.h"
#include "tests/characters/dog_yard.h"

namespace dogtest {
namespace {

using DogWalk = DogYard;

TEST_F(DogWalk, StartsWalkingAtWalkingSpeedWithItsSceneReferences) {
    auto& rex = dog("Rex", {0, 0, 0});
    frames(1);
    EXPECT_EQ(rex.dogCurrentBehaviour, game::DogBehavour::walk);
    EXPECT_TRUE(animatorOf(rex).getBool("walk"));
    EXPECT_FLOAT_EQ(agentOf(rex).speed(), 1.5F);
    EXPECT_EQ(rex.Player.get(), playerObject);
    EXPECT_EQ(rex.Gm.get(), &director->object());
    EXPECT_FALSE(howling(rex));
}

TEST_F(DogWalk, WalksItsWayPointsInOrderAndWrapsAfterTheLast) {
    // Starting at the last way point, it goes on to way point 0 and then back to 1.
    auto& rex = dog("Rex", {0, 0, -6});
    rex.currentWayPoint = 1;
    std::vector<int> visited;
    for (int i = 0; i < 60 * 25 && visited.size() < 3; ++i) {
        const int before = rex.currentWayPoint;
        frames(1);
        if (rex.currentWayPoint != before) {
            visited.push_back(rex.currentWayPoint);
            const Vec3 reached = wayPoints[static_cast<size_t>(before)]->transform().position();
            EXPECT_LE(glm::distance(positionOf(rex), reached), 1.05F)
                << "way point " << before << " counts only once reached";
        }
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 0}));
    EXPECT_TRUE(director->calls.empty()) << "a walking dog reports nothing";
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(DogWalk, DisabledAgentHoldsThePatrol) {
    auto& rex = dog("Rex", {0, 0, -6});
    frames(1);
    rex.IdleState();
    EXPECT_TRUE(animatorOf(rex).getBool("run"));
    const Vec3 at = positionOf(rex);
    seconds(2.0F);
    EXPECT_LT(glm::distance(positionOf(rex), at), 1e-4F);
    EXPECT_EQ(rex.currentWayPoint, 0);
    EXPECT_EQ(errors(), 0) << errorText();
}

class DogChase : public DogYard {
  protected:
    DogChase() {
        // The player's health against bites and its bar.
        auto& bar = object("HealthBar", {0, -30, 0});
        bar.setTag("healthBar");
        bar.add<engine::Image>().setFillAmount(1.0F);
        bites = &playerObject->add<game::CollisionDetecter>();
        bites->Bar = &bar;
        healthBar = &bar.get<engine::Image>();
    }
    game::CollisionDetecter* bites = nullptr;
    engine::Image* healthBar = nullptr;
};

TEST_F(DogChase, RunsToThePlayerThenAttacksFacingHimAndPulsesTheHitButton) {
    auto& rex = dog("Rex", {-4, 0, 0});
    frames(1);
    // Set on the player as the director does, by name.
    engine::callScript(rex.object(), "DogAI", "EnterChasingStage");
    EXPECT_EQ(rex.dogCurrentBehaviour, game::DogBehavour::chase);
    EXPECT_FLOAT_EQ(agentOf(rex).speed(), 3.5F);
    EXPECT_TRUE(animatorOf(rex).getBool("run"));
    EXPECT_TRUE(howling(rex));

    frames(10);
    EXPECT_EQ(director->last(), "HightHitBtn(false)") << "running: no pulse";
    EXPECT_TRUE(animatorOf(rex).getBool("run"));
    EXPECT_FALSE(animatorOf(rex).getBool("attack"));

    int frame = 0;
    while (director->last() != "HightHitBtn(true)" && frame < 60 * 8) {
        frames(1);
        ++frame;
    }
    ASSERT_EQ(director->last(), "HightHitBtn(true)") << "the dog never reached the player";
    const Vec3 player = playerObject->transform().position();
    EXPECT_LE(glm::distance(positionOf(rex), player), 1.05F);
    EXPECT_TRUE(animatorOf(rex).getBool("attack"));
    EXPECT_FALSE(animatorOf(rex).getBool("run"));
    const Vec3 toPlayer =
        glm::normalize(Vec3{player.x, 0, player.z} - Vec3{positionOf(rex).x, 0, positionOf(rex).z});
    EXPECT_GT(glm::dot(rex.object().transform().forward(), toPlayer), 0.99F);

    // Within reach it keeps attacking, frame after frame, and stays in the chase.
    const size_t before = director->calls.size();
    frames(30);
    ASSERT_EQ(director->calls.size(), before + 30) << "one report a frame";
    for (size_t i = before; i < director->calls.size(); ++i)
        EXPECT_EQ(director->calls[i], "HightHitBtn(true)") << "frame " << i - before;
    EXPECT_EQ(rex.dogCurrentBehaviour, game::DogBehavour::chase);
    // The bite is the attack animation only: the player's health and its bar stay full.
    EXPECT_FLOAT_EQ(bites->health, 100.0F);
    EXPECT_FLOAT_EQ(healthBar->fillAmount(), 1.0F);

    // The player gets away: the dog runs again and the pulse stops.
    playerObject->transform().setPosition({12, 0, 12});
    frames(2);
    EXPECT_EQ(director->last(), "HightHitBtn(false)");
    EXPECT_TRUE(animatorOf(rex).getBool("run"));
    EXPECT_FALSE(animatorOf(rex).getBool("attack"));
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(DogChase, WithoutTheDirectorEachChaseFrameStopsWithOneError) {
    auto& rex = dog("Rex", {-4, 0, 0});
    frames(1);
    rex.Gm = engine::ObjectRef();
    rex.EnterChasingStage();
    frames(3);
    EXPECT_EQ(errors(), 3) << errorText();
    EXPECT_TRUE(animatorOf(rex).getBool("run")) << "the steps before the report stand";
}

TEST_F(DogWalk, HowlsOnAndOffByName) {
    auto& rex = dog("Rex", {0, 0, 0});
    frames(1);
    // The director switches the howling by name: on when the farmer comes, off at the end.
    engine::callScript(rex.object(), "DogAI", "EnableHowling");
    EXPECT_TRUE(howling(rex));
    engine::callScript(rex.object(), "DogAI", "DisbleHowling");
    EXPECT_FALSE(howling(rex));
    // Disabled first, so enabling again starts the sound again.
    engine::callScript(rex.object(), "DogAI", "EnableHowling");
    EXPECT_TRUE(howling(rex));
    EXPECT_EQ(errors(), 0) << errorText();
}

}  // namespace
}  // namespace dogtest
