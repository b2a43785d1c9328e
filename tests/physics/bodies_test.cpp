/*
 * Runs a physics world frame by frame and checks how rigid bodies answer gravity, forces,
 * impulses, set velocities and contacts. The fixture tests place objects, advance time with
 * frames() or engine.runFrame(), then read positions, velocities or the journal of contact lines.
 * A force or impulse shows its effect only once a step has run, so a frame stands between asking
 * and checking. The determinism test builds its own engine twice instead of using the fixture.
 */
#include <cmath>

#include "tests/physics/physics_fixture.h"

using namespace physicstest;
using engine::PhysicsWorld;
using engine::RigidBody;

namespace {
constexpr float kDt = PhysicsWorld::kFixedStep;
constexpr float kG = 9.81F;
}  // namespace

TEST_F(PhysicsTest, KinematicBodySwitchedToDynamicFallsAndTouchesTheGround) {
    auto& floor = ground();
    listen(floor);
    auto& box = crate("Crate", {0, 3, 0}, true);
    listen(box);
    frames(30);
    EXPECT_FLOAT_EQ(box.transform().position().y, 3.0F) << "a kinematic body stays where it is put";
    EXPECT_TRUE(journal.empty());

    box.get<RigidBody>().setKinematic(false);
    EXPECT_FALSE(box.get<RigidBody>().kinematic());
    frames(120);
    EXPECT_NEAR(box.transform().position().y, 0.5F, 0.05F) << "rests on the floor";
    // The match is exact, so a crate that bounced off and landed again would fail by adding lines.
    EXPECT_EQ(linesOf("Crate."), (Journal{"Crate.start:Ground"}));
    EXPECT_EQ(linesOf("Ground."), (Journal{"Ground.start:Crate"}));
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsObjectAndPushesDynamicOnes) {
    auto& pusher = crate("Pusher", {-3, 0.5F, 0}, true);
    auto& ball = object("Ball", {0, 0.5F, 0});
    ball.add<engine::SphereCollider>().setRadius(0.5F);
    // Without gravity the ball needs no floor and stays at the pusher's height.
    ball.add<RigidBody>().setUseGravity(false);
    for (int i = 0; i < 60; ++i) {
        // Sixty moves of 0.1 carry the pusher from -3 to 3, straight through the ball's starting
        // place at 0.
        pusher.transform().translate({0.1F, 0, 0});
        frames(1);
    }
    EXPECT_GT(ball.transform().position().x, 1.0F) << "the moving kinematic body shoved the ball";
    EXPECT_NEAR(pusher.transform().position().x, 3.0F, 1e-4F) << "and was not moved by it";
}

TEST_F(PhysicsTest, ContinuousForceForOneStepChangesVelocityByForceTimesStepOverMass) {
    auto& box = crate("Crate", {0, 10, 0});
    auto& body = box.get<RigidBody>();
    body.setMass(2.0F);
    // The measured step is framed by velocities read just before and after it, so speed gained
    // earlier does not count.
    frames(1);
    const float before = body.velocity().y;
    body.applyForce({0, 1000, 0});
    frames(1);
    const float after = body.velocity().y;
    // A force of 1000 on mass 2 gives 500, less 9.81 for gravity, so the velocity should change by
    // 490.19 times the step.
    EXPECT_NEAR(after - before, (1000.0F / 2.0F - kG) * kDt, 1e-3F);
    frames(1);
    EXPECT_NEAR(body.velocity().y - after, -kG * kDt, 1e-3F) << "the force lasts one step only";
}

TEST_F(PhysicsTest, ForceAskedForWhileTimeStandsStillWaitsForTheNextStep) {
    auto& box = crate("Crate", {0, 10, 0});
    auto& body = box.get<RigidBody>();
    body.setUseGravity(false);
    frames(1);
    engine.clock().setTimeScale(0.0F);
    // Asked for with the clock stopped, the force must be neither dropped nor added up over the
    // ten idle frames: one step later the body has exactly one step's worth of speed.
    body.applyForce({0, 600, 0});
    const auto steps = world().stepCount();
    frames(10);
    EXPECT_EQ(world().stepCount(), steps) << "time scale 0 advances nothing";
    EXPECT_FLOAT_EQ(box.transform().position().y, 10.0F);
    engine.clock().setTimeScale(1.0F);
    frames(1);
    EXPECT_NEAR(body.velocity().y, 600.0F * kDt, 1e-3F);
}

TEST_F(PhysicsTest, PushAlongUpPlusRightKnocksAKinematicBodyUpAndSideways) {
    ground();
    auto& dog = crate("Dog", {0, 0.5F, 0}, true);
    frames(5);
    // What a hit does in one frame: the body turns dynamic and is pushed once.
    auto& body = dog.get<RigidBody>();
    body.setKinematic(false);
    // For the unturned dog this is (1, 1, 0), not normalised, so each axis gets the full 500.
    const Vec3 t = dog.transform().up() + dog.transform().right();
    body.applyForce(500.0F * t);
    frames(1);
    EXPECT_NEAR(body.velocity().x, 500.0F * kDt, 1e-2F);
    EXPECT_GT(body.velocity().y, 0.0F);
    frames(10);
    EXPECT_GT(dog.transform().position().y, 0.6F);
    EXPECT_GT(dog.transform().position().x, 0.5F);
}

TEST_F(PhysicsTest, ImpulseAndVelocityApplyAtTheNextStep) {
    auto& box = crate("Crate", {0, 10, 0});
    auto& body = box.get<RigidBody>();
    body.setUseGravity(false);
    body.setMass(4.0F);
    body.setVelocity({1, 0, 0});
    EXPECT_EQ(body.velocity(), Vec3(1, 0, 0)) << "a set velocity reads back before the step";
    body.applyImpulse({0, 0, 8});
    frames(1);
    EXPECT_NEAR(body.velocity().x, 1.0F, 1e-4F);
    // An impulse is divided by mass but not scaled by the step: 8 over 4 gives 2. The set velocity
    // on x is not divided at all.
    EXPECT_NEAR(body.velocity().z, 2.0F, 1e-4F);
    // The new velocity already moves the body within the same step.
    EXPECT_NEAR(box.transform().position().z, 2.0F * kDt, 1e-4F);
}

TEST_F(PhysicsTest, SlowFrameIsCaughtUpWithCappedSteps) {
    crate("Crate", {0, 10, 0});
    const auto steps = world().stepCount();
    // 0.05 seconds hold three fixed steps. The 2 seconds below would need far more than the cap
    // allows, so only kMaxStepsPerFrame are run.
    engine.runFrame(0.05F);
    EXPECT_EQ(world().stepCount() - steps, 3U);
    engine.runFrame(2.0F);
    EXPECT_EQ(world().stepCount() - steps, 3U + PhysicsWorld::kMaxStepsPerFrame);
}

TEST_F(PhysicsTest, GravityIsASettingOfTheWorld) {
    world().setGravity({0, -2, 0});
    auto& box = crate("Crate", {0, 10, 0});
    frames(60);
    EXPECT_NEAR(box.get<RigidBody>().velocity().y, -2.0F, 1e-3F);
}

TEST_F(PhysicsTest, KindsAndKinematicFieldServeTheGenericRunnerChecks) {
    auto& box = crate("Crate", {0, 1, 0}, true);
    // The lookup goes by kind name instead of C++ type, and changes made through these generic
    // pointers must show up on the typed components.
    engine::Component* collider = box.findByClassOrKind("collider");
    engine::Component* body = box.findByClassOrKind("body");
    ASSERT_NE(collider, nullptr);
    ASSERT_NE(body, nullptr);
    const engine::FieldInfo* field = body->classInfo().field("kinematic");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(std::get<bool>(field->get(*body)), true);
    field->set(*body, engine::Value(false));
    EXPECT_FALSE(box.get<RigidBody>().kinematic());
    collider->setEnabled(false);
    EXPECT_FALSE(box.get<engine::BoxCollider>().enabled());
    EXPECT_TRUE(body->classInfo().field("velocity")->readOnly);
}

namespace {
// Drops a pile of boxes and spheres and returns every position after two seconds, with the
// contact journal.
std::pair<std::vector<Vec3>, Journal> dropPile() {
    // A new engine for each call keeps anything from one run out of the next.
    engine::Engine e;
    engine::registerPhysicsModule(e);
    e.types().add<ContactJournal>("ContactJournal");
    Journal journal;
    auto& g = e.scene().createObject("Ground");
    g.transform().setPosition({0, -0.5F, 0});
    g.add<engine::BoxCollider>().setSize({40, 1, 40});
    g.add<ContactJournal>().journal = &journal;
    std::vector<engine::SceneObject*> bodies;
    for (int i = 0; i < 12; ++i) {
        auto& o = e.scene().createObject("B" + std::to_string(i));
        // Small sideways offsets make the bodies land off centre and tumble into a pile. B4, for
        // example, starts at (0.3, 5.4, 0).
        o.transform().setPosition({0.3F * static_cast<float>(i % 3),
                                   1.0F + 1.1F * static_cast<float>(i),
                                   0.2F * static_cast<float>(i % 2)});
        if (i % 2 == 0) {
            o.add<engine::BoxCollider>();
        } else {
            o.add<engine::SphereCollider>();
        }
        o.add<engine::RigidBody>();
        bodies.push_back(&o);
    }
    for (int f = 0; f < 120; ++f) {
        // A push partway through puts an outside input into the replay as well; B3 is one of the
        // spheres.
        if (f == 30) bodies[3]->get<engine::RigidBody>().applyImpulse({2, 0, 1});
        e.runFrame(1.0F / 60.0F);
    }
    std::vector<Vec3> out;
    for (auto* o : bodies) out.push_back(o->transform().position());
    return {out, journal};
}
}  // namespace

TEST(PhysicsDeterminism, SameInputsGiveTheSamePositionsAndEventsOnTwoRuns) {
    const auto first = dropPile();
    const auto second = dropPile();
    ASSERT_EQ(first.first.size(), second.first.size());
    for (size_t i = 0; i < first.first.size(); ++i) {
        // Equality is exact on purpose: a tolerance would hide small differences between the runs.
        EXPECT_EQ(first.first[i], second.first[i]) << "body " << i;
    }
    EXPECT_EQ(first.second, second.second);
    // Two empty journals would also be equal, so some contact must have been recorded.
    EXPECT_FALSE(first.second.empty());
}

TEST_F(PhysicsTest, ABodyWithFrozenRotationIsPushedButNeverTipped) {
    ground();
    auto& wall = object("Wall", {0, 0.6F, 3});
    wall.add<engine::BoxCollider>().setSize({4, 1.2F, 0.2F});
    // A ball held above the body's origin, as a character's capsule stands on its feet.
    for (const bool frozen : {false, true}) {
        SCOPED_TRACE(frozen ? "frozen" : "free");
        auto& walker = object("Walker", {frozen ? 1.0F : -1.0F, 0, 0});
        auto& ball = walker.add<engine::SphereCollider>();
        ball.setRadius(0.35F);
        ball.setCentre({0, 0.35F, 0});
        auto& body = walker.add<RigidBody>();
        body.setFreezeRotation(frozen);
        for (int i = 0; i < 90; ++i) {
            // Driving at 4 towards the wall is renewed every frame, while the vertical speed is
            // passed back unchanged so that gravity keeps its effect.
            body.setVelocity({0, body.velocity().y, 4});
            frames(1);
        }
        const float up = walker.transform().up().y;
        if (frozen) {
            EXPECT_NEAR(up, 1.0F, 1e-4F);
            // The wall's near face is at 3 - 0.1 = 2.9, and the ball's radius of 0.35 stops the
            // walker at 2.55.
            EXPECT_NEAR(walker.transform().position().z, 3.0F - 0.1F - 0.35F, 0.03F);
        } else {
            EXPECT_LT(up, 0.9F) << "the contact above its origin tips a free body over";
        }
        walker.destroy();
        // One frame lets the destroyed walker leave before the next one is built.
        frames(1);
    }
}
