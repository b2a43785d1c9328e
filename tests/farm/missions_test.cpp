// The shipped farm gives each of missions 0 to 5 what its scripts need: the tutorial turns the
// view to the fence, the dog flight hands the view back, the dogs bite and die, the horse is
// heard, runs through the east fence and gives the stick back, the freed friends walk out.
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/persist/int_store.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "game/characters/dog_ai.h"
#include "game/director/game_manager.h"
#include "tests/farm/shipped_farm.h"

using namespace farmtest;

namespace {

// The ad manager has no interstitial loaded yet when a mission asks for one.
const std::string kNoAd = "Interstitial ad is not ready yet.";

class FarmMissions : public ShippedFarm {
  protected:
    void expectNoErrorsBut(const std::vector<std::string>& allowed) {
        for (const std::string& e : errors())
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), e), allowed.end()) << e;
    }
};

TEST_F(FarmMissions, TheCameraStepTurnsTheViewToTheFenceToBreak) {
    open(0);
    // The swipes are done (the drag pad or the swipe detector stores it).
    engine.service<engine::IntStore>().set("tutorialTouchCounter", 3);
    frames(2);
    const Vec3 look = obj("PlayerCamera").transform().forward();
    const Vec3 toFence = positionOf("Fences/Fence0") - positionOf("Player");
    const float cosine = (look.x * toFence.x + look.z * toFence.z) /
                         (std::hypot(look.x, look.z) * std::hypot(toFence.x, toFence.z));
    EXPECT_GT(cosine, 0.95F) << "the view looks " << look.x << ", " << look.z;
}

TEST_F(FarmMissions, TheDogFlightHandsTheViewBackToThePlayersCamera) {
    open(1);
    EXPECT_EQ(engine::drawingCamera(engine.scene()), obj("DogCutCamera").find<engine::Camera>());
    run(6);  // the flight lasts 4 s
    EXPECT_TRUE(obj("UiCanvas/Joystick").activeInHierarchy());
    EXPECT_TRUE(obj("DogCutCamera").activeInHierarchy()) << "its relay leaves it on";
    EXPECT_EQ(engine::drawingCamera(engine.scene()), obj("PlayerCamera").find<engine::Camera>());
    EXPECT_GT(obj("PlayerCamera").transform().forward().z, 0.9F) << "out of the pen's front";
}

TEST_F(FarmMissions, ThePigWalkingIntoAFenceSectionStopsAtIt) {
    open(1);
    run(6);  // the stick is back, the view looks out of the pen's front
    const float fence = positionOf("Fences/Fence2").z;
    placePlayer({2, 0, fence - 2});
    run(0.5F);
    engine.service<engine::Input>().injectKey("W", true);
    run(2);
    engine.service<engine::Input>().injectKey("W", false);
    const Vec3 pig = positionOf("Player");
    EXPECT_LT(pig.z, fence - 0.3F) << "it went into the section (or through it)";
    EXPECT_NEAR(pig.y, 0.0F, 0.1F);
    EXPECT_GT(obj("Player").transform().up().y, 0.999F) << "it stays on its feet";
}

TEST_F(FarmMissions, DogsSetOnAStandingPigComeToBiteAndTheHitButtonPulses) {
    open(1);
    run(6);
    placePlayer({0, 0, -2});  // out in the yard, where both can get at the pig
    call("GameManager", "GameManager", "EnableDogs");
    run(20);
    for (const char* dog : {"Dog0", "Dog1"}) {
        EXPECT_LT(flatDistance(positionOf(dog), positionOf("Player")), 2.0F) << dog;
        EXPECT_TRUE(obj(dog).get<engine::Animator>().getBool("attack")) << dog;
    }
    EXPECT_TRUE(obj("UiCanvas/Hit").get<engine::Animator>().enabled()) << "the hit button pulses";
}

TEST_F(FarmMissions, ADogDiesOfItsSecondSlapAndCounts) {
    open(1);
    run(6);
    for (int slap = 0; slap < 2; ++slap) {
        call("Dog0", "DogAI", "TakeDemage");
        run(3);  // thrown, then up again (or dead) 2 s later
    }
    EXPECT_TRUE(script<game::DogAI>("Dog0").isDie);
    EXPECT_EQ(script<game::GameManager>("GameManager").dogKillCounter, 1);
    expectNoErrorsBut({kNoAd});
}

TEST_F(FarmMissions, TheWaitingHorseCallsOut) {
    open(2);
    run(0.5F);
    const auto& voice = obj("Horse").get<engine::AudioSource>();
    EXPECT_TRUE(voice.playing());
    EXPECT_EQ(voice.clip(), "neigh");
}

TEST_F(FarmMissions, TheSlappedHorseRunsThroughTheEastFenceAndThePigGetsTheStickBack) {
    open(2);
    run(3);  // the opening flight is over
    call("Horse", "HorseAI", "OnAttack");
    run(12);
    EXPECT_TRUE(script<game::GameManager>("GameManager").missionCompleteCheck);
    EXPECT_FALSE(obj("HorseCut").activeInHierarchy()) << "the hit flight is over";
    EXPECT_TRUE(obj("UiCanvas/Joystick").activeInHierarchy());
    for (const char* piece : {"GrowFence1/Piece0", "GrowFence1/Piece1", "GrowFence1/Piece2"})
        EXPECT_FALSE(obj(piece).get<engine::RigidBody>().kinematic()) << piece << " stands";
    expectNoErrorsBut({kNoAd});
}

TEST_F(FarmMissions, FreedFriendsWalkOutOfTheJail) {
    open(5);
    run(1);
    const Vec3 at[] = {positionOf("Prison/Friend0"), positionOf("Prison/Friend1")};
    run(3);
    EXPECT_LT(flatDistance(positionOf("Prison/Friend0"), at[0]), 0.1F) << "locked in, they wait";
    call("GameManager", "GameManager", "OpenGate");
    run(4);
    EXPECT_GT(flatDistance(positionOf("Prison/Friend0"), at[0]), 2.0F);
    EXPECT_GT(flatDistance(positionOf("Prison/Friend1"), at[1]), 2.0F);
    // Out of the cage's open front, towards the pig in the south.
    EXPECT_LT(positionOf("Prison/Friend0").z, at[0].z - 2.0F);
}

}  // namespace
