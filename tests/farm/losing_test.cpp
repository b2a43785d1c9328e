// The shipped farm can be lost the ways its scripts have: the farmer set on the pig reaches it
// and shoots once; he sees a pig in front of him; a camera that sees the pig sends him there;
// the angry ram's bites wear the pig's health down. And the farm has its way out, the gate.
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "game/characters/farmer.h"
#include "game/player/collision_detecter.h"
#include "tests/farm/shipped_farm.h"

using namespace farmtest;

namespace {

class FarmLosing : public ShippedFarm {
  protected:
    game::Farmer& farmer() { return script<game::Farmer>("Famer"); }
    bool playing(const std::string& path) {
        const auto& s = obj(path).get<engine::AudioSource>();
        return s.enabled() && s.playing();
    }
};

TEST_F(FarmLosing, TheFarmerSetOnAStandingPigReachesItAndShootsOnce) {
    open(4);  // the farmer patrols from the start of this mission
    run(5);
    call("GameManager", "GameManager", "EnableFarmer");
    run(0.5F);
    EXPECT_TRUE(playing("Famer")) << "his own source, the chase, sounds while he runs";
    EXPECT_FALSE(playing("Famer/Gunshot"));
    for (int i = 0; i < 60 * 60 && !obj("UiCanvas/GameOverPanel").activeSelf(); ++i) frames(1);
    ASSERT_TRUE(obj("UiCanvas/GameOverPanel").activeSelf()) << "he never got the pig";
    EXPECT_LT(flatDistance(positionOf("Famer"), positionOf("Player")), 2.5F);
    EXPECT_FALSE(obj("Famer/Model").activeSelf());
    EXPECT_TRUE(obj("Famer/FiringModel").activeSelf()) << "he aims and fires";
    EXPECT_TRUE(obj("Famer/Gunshot").get<engine::AudioSource>().enabled()) << "the shot sounded";
    EXPECT_FALSE(obj("Famer").get<engine::AudioSource>().enabled()) << "the chase is over";
    EXPECT_FALSE(obj("UiCanvas/Joystick").activeSelf());
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 0.0001F);
    frames(600);
    EXPECT_EQ(capture.count("game over"), 1);
}

TEST_F(FarmLosing, TheFarmerSeesAPigInFrontOfHim) {
    open(5);
    run(1);
    ASSERT_FALSE(farmer().chasing);
    const engine::Transform& him = obj("Famer").transform();
    placePlayer(him.position() + 4.0F * him.forward());
    frames(3);
    EXPECT_TRUE(farmer().chasing);
    EXPECT_TRUE(farmer().chasePlayer);
}

TEST_F(FarmLosing, ACameraThatSeesThePigSendsTheFarmerToThatSpot) {
    open(5);
    run(1);
    ASSERT_FALSE(farmer().chasing);
    const Vec3 spot = positionOf("Surveillance/CamZone0");
    placePlayer(spot);
    frames(3);
    EXPECT_EQ(capture.count("camera in"), 1);
    EXPECT_EQ(obj("Surveillance/CamZone0").get<engine::MeshRenderer>().materials().front()->name(),
              "alterMaterial")
        << "the watched patch turns red";
    EXPECT_TRUE(farmer().chaseLocation);
    EXPECT_LT(flatDistance(farmer().chasingLocation, spot), 0.5F);
    // He runs there (and, once he sees the pig on the way, after it).
    const float before = flatDistance(positionOf("Famer"), spot);
    run(4);
    EXPECT_LT(flatDistance(positionOf("Famer"), spot), before - 8.0F);
}

TEST_F(FarmLosing, TheRamsBitesWearThePigDownAndEndTheLevel) {
    open(3);  // the ram guards the tent
    run(1);
    const Vec3 ram = positionOf("TentProps/Ram");
    placePlayer(ram + Vec3{2.5F, 0, 0});
    run(20);
    const auto& pig = script<game::CollisionDetecter>("Player");
    EXPECT_LE(pig.health, 10.0F);
    EXPECT_LE(obj("UiCanvas/HealthBar/Fill").get<engine::Image>().fillAmount(), 0.1F);
    EXPECT_TRUE(obj("UiCanvas/GameOverPanel").activeSelf());
    EXPECT_EQ(engine.clock().timeScale(), 0.0F);
    EXPECT_EQ(capture.count("game over"), 0) << "no farmer in this";
}

TEST_F(FarmLosing, TheFarmGateIsTheWayOut) {
    open(5);
    run(1);
    placePlayer(positionOf("FarmExit"));
    frames(3);
    EXPECT_EQ(capture.count("exit collider"), 1);
}

}  // namespace
