/*
 * Runs a particle emitter frame by frame and checks what its particles hit, how long they live and
 * what its scripts hear. Hits arrive as lines in the fixture's journal, while the live count is
 * read from the emitter itself.
 */
#include "tests/physics/physics_fixture.h"

using namespace physicstest;

TEST_F(PhysicsTest, ParticlesThatHitACollideRaiseParticleHitOnTheEmittersScripts) {
    auto& gun = object("Flame", {0, 1, 0});
    gun.add<engine::SphereCollider>().setRadius(0.3F);  // its own volume is never hit
    auto& emitter = gun.add<engine::ParticleEmitter>();
    emitter.rate = 30.0F;
    emitter.speed = 10.0F;
    emitter.lifetime = 2.0F;
    emitter.spread = 5.0F;
    listen(gun);
    auto& crop = object("Crop", {0, 1, 4});
    crop.add<engine::BoxCollider>().setSize({6, 6, 1});
    frames(10);
    EXPECT_GT(emitter.liveCount(), 0);
    for (const auto& p : emitter.particles()) {
        // The crop is 1 deep and centred at z = 4, so its near face is at 3.5.
        EXPECT_LT(p.position.z, 3.5F) << "no particle passes into the crop";
        EXPECT_GE(p.position.z, 0.0F);
    }
    // After 40 frames at speed 10 the oldest particle could have covered about 6.7 units, well
    // past that face.
    frames(30);
    ASSERT_FALSE(journal.empty());
    for (const auto& l : journal) EXPECT_EQ(l, "Flame.particle:Crop");
    const size_t hits = journal.size();
    emitter.collides = false;
    frames(30);
    EXPECT_EQ(journal.size(), hits) << "a non-colliding emitter reports nothing";
}

TEST_F(PhysicsTest, ParticlesDieOfOldAgeAndStopWithTheirObject) {
    auto& gun = object("Flame", {0, 1, 0});
    auto& emitter = gun.add<engine::ParticleEmitter>();
    emitter.rate = 60.0F;
    emitter.lifetime = 0.5F;
    frames(60);
    // Half a second of particles at 60 per second, give or take the one being born.
    EXPECT_NEAR(emitter.liveCount(), 30, 1);
    gun.setActive(false);
    EXPECT_EQ(emitter.liveCount(), 0);
    frames(5);
    EXPECT_EQ(emitter.liveCount(), 0);
}
