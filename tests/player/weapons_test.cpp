// The sword that cuts the hanged friend's ropes, the thrown fire gun, the test thrower and the
// flame's particles, on small fixtures with real physics, particles and input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/dispatch.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/particle_emitter.h"
#include "engine/physics/physics_world.h"
#include "game/player/fire_gun_collision.h"
#include "game/player/launcher.h"
#include "game/player/sword_collision_dectector.h"
#include "game/player/throw_simulation.h"
#include "tests/player/player_world.h"

namespace playertest {
namespace {

bool logged(const std::vector<std::string>& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// The sword's trigger box and the two ropes of the hanged friend, each under a parent with a
// rope-cut sound. The sword is moved onto a rope and back: one real trigger entry per visit.
class Sword : public PlayerWorld {
  protected:
    Sword() {
        player({0, 1, -20});
        blade = &object("Blade", kRest);
        box(*blade, {0.3F, 0.3F, 0.3F}, true);
        detector = &blade->add<game::SwordCollisionDectector>();
        detector->GM = &director->object();
        detector->Player = playerObject;
        hanger = &object("Hanger", {0, 3, 5});
        sound(*hanger);
        lrope = &rope("Lrope", {-1, 3, 5});
        rrope = &rope("Rrope", {1, 3, 5});
        frames(1);
        capture.clear();
    }

    engine::SceneObject& rope(const std::string& name, const Vec3& at) {
        auto& r = object(name, at, hanger);
        box(r, {0.2F, 1.0F, 0.2F});
        return r;
    }
    void swing(engine::SceneObject& target) {
        blade->transform().setPosition(target.transform().position());
        frames(1);
        blade->transform().setPosition(kRest);
        frames(1);
    }

    static constexpr Vec3 kRest{0, 1, 0};
    engine::SceneObject* blade = nullptr;
    game::SwordCollisionDectector* detector = nullptr;
    engine::SceneObject* hanger = nullptr;
    engine::SceneObject* lrope = nullptr;
    engine::SceneObject* rrope = nullptr;
};

TEST_F(Sword, EachRopeReportsOnceInEitherOrder) {
    struct Case {
        bool leftFirst;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.leftFirst ? "left first" : "right first");
        lrope->setActive(true);
        rrope->setActive(true);
        hanger->get<engine::AudioSource>().setEnabled(false);
        detector->lChecker = false;
        detector->rChecker = false;
        director->calls.clear();
        slapper->swordChecker = true;

        engine::SceneObject& first = c.leftFirst ? *lrope : *rrope;
        engine::SceneObject& second = c.leftFirst ? *rrope : *lrope;
        swing(first);
        EXPECT_EQ(director->calls, "RopeHandle");
        EXPECT_FALSE(first.activeSelf());
        EXPECT_TRUE(second.activeSelf());
        EXPECT_TRUE(soundOn(*hanger));
        EXPECT_TRUE(logged(lines(), first.name()));
        swing(second);
        EXPECT_EQ(director->calls, "RopeHandle RopeHandle");
        EXPECT_FALSE(second.activeSelf());
        EXPECT_TRUE(detector->lChecker);
        EXPECT_TRUE(detector->rChecker);
        EXPECT_EQ(errors(), 0) << errorText();
    }
}

TEST_F(Sword, ARopeCutAgainAfterReactivationReportsNoMore) {
    slapper->swordChecker = true;
    swing(*lrope);
    lrope->setActive(true);
    swing(*lrope);
    EXPECT_EQ(director->calls, "RopeHandle");
    EXPECT_FALSE(lrope->activeSelf());
    swing(*rrope);
    EXPECT_EQ(director->calls, "RopeHandle RopeHandle");
}

TEST_F(Sword, NoSwordSlapCutsNothing) {
    slapper->swordChecker = false;
    swing(*lrope);
    swing(*rrope);
    EXPECT_EQ(director->calls, "");
    EXPECT_TRUE(lrope->activeSelf());
    EXPECT_TRUE(rrope->activeSelf());
    EXPECT_FALSE(soundOn(*hanger));
}

// A sword slap from a standing start: the blade already rests against a rope when the slap
// begins. The swing cuts it; resting against the other rope with no slap cuts nothing.
TEST_F(Sword, SwingCutsTheRopeTheBladeAlreadyTouches) {
    blade->transform().setPosition(rrope->transform().position());
    frames(2);
    EXPECT_EQ(director->calls, "") << "resting against a rope is no cut";
    EXPECT_TRUE(rrope->activeSelf());

    slapper->swordChecker = true;
    frames(1);
    EXPECT_EQ(director->calls, "RopeHandle");
    EXPECT_FALSE(rrope->activeSelf());
    EXPECT_TRUE(lrope->activeSelf());
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(Sword, OtherObjectsAreNotCut) {
    slapper->swordChecker = true;
    auto& branch = object("Branch", {0, 3, 5}, hanger);
    box(branch, {0.2F, 0.2F, 0.2F});
    swing(branch);
    EXPECT_EQ(director->calls, "");
    EXPECT_TRUE(branch.activeSelf());
    EXPECT_FALSE(soundOn(*hanger));
}

TEST_F(Sword, ARopeWithoutASoundingParentStopsBeforeTheReport) {
    slapper->swordChecker = true;
    auto& loose = object("Mute", {4, 3, 5});
    auto& mute = rope("Rrope", {4, 3, 5});
    mute.setParent(&loose);
    auto& orphan = rope("Lrope", {-4, 3, 5});
    orphan.setParent(nullptr);
    frames(1);
    capture.clear();
    swing(mute);
    swing(orphan);
    EXPECT_EQ(errors(), 2) << errorText();
    EXPECT_EQ(director->calls, "");
    EXPECT_TRUE(mute.activeSelf());
    EXPECT_TRUE(orphan.activeSelf());
    EXPECT_FALSE(detector->lChecker);
    EXPECT_FALSE(detector->rChecker);
    // The right rope writes its name before it looks for the sound, the left one after.
    EXPECT_TRUE(logged(lines(), "Rrope"));
    EXPECT_FALSE(logged(lines(), "Lrope"));
}

TEST_F(Sword, TheBladesBodyContactsAreLogged) {
    auto& solid = object("SolidBlade", {10, 1, 0});
    box(solid, {0.3F, 0.3F, 0.3F});
    body(solid, true).setUseGravity(false);
    solid.add<game::SwordCollisionDectector>().Player = playerObject;
    auto& crate = object("Crate", {10, 5, 0});
    box(crate, {0.5F, 0.5F, 0.5F});
    body(crate, false).setUseGravity(false);
    frames(1);
    capture.clear();
    crate.transform().setPosition({10, 1.2F, 0});
    frames(2);
    EXPECT_TRUE(logged(lines(), "Crate"));
    EXPECT_EQ(errors(), 0) << errorText();
}

// The fire gun held in the player's hand as a kinematic body, and two targets: the store
// room's and the crop field's, in different directions at the gun's height.
class Gun : public PlayerWorld {
  protected:
    // A new farm for the next case of a table, with its own director.
    void fresh() {
        scene().clearForLoad();
        auto& gm = object("GameManager", {0, -50, 0});
        gm.setTag("GameManager");
        director = &gm.add<fakes::FakeDirector>();
        capture.clear();
    }
    void arm(int mission) {
        prefs().set("currentMission", mission);
        player({0, 1, 0});
        storeTarget = &object("StoreTarget", {0, 1, 12});
        cropTarget = &object("CropTarget", {-9, 1, 0});
        gun = &object("FireGun", {0, 1, 0.5F}, playerObject);
        box(*gun, {0.2F, 0.2F, 0.4F});
        body(*gun, true);
        launcher = &gun->add<game::Launcher>();
        launcher->_bullseye = storeTarget;
        launcher->_bullseye1 = cropTarget;
        launcher->_angle = 45.0F;
        launcher->Gm = &director->object();
        slapper->FireGun = gun;
        frames(1);
    }
    void throwGun() { engine::callOperation(*slapper, "EnableThrowAbleGun"); }
    // Flies the gun until it comes back down to its launch height; where it crossed.
    Vec3 landing(float launchHeight) {
        Vec3 last = gun->transform().position();
        for (int i = 0; i < 600; ++i) {
            frames(1);
            const Vec3 now = gun->transform().position();
            if (now.y < launchHeight && last.y >= launchHeight) {
                const float t = (last.y - launchHeight) / (last.y - now.y);
                return last + (now - last) * t;
            }
            last = now;
        }
        ADD_FAILURE() << "the gun never came down";
        return last;
    }

    engine::SceneObject* storeTarget = nullptr;
    engine::SceneObject* cropTarget = nullptr;
    engine::SceneObject* gun = nullptr;
    game::Launcher* launcher = nullptr;
};

TEST_F(Gun, TheThrowLandsOnTheMissionsTarget) {
    struct Case {
        int mission;
        bool crops;
    };
    for (const Case c : {Case{8, true}, Case{10, false}, Case{3, false}}) {
        SCOPED_TRACE("mission " + std::to_string(c.mission));
        fresh();
        arm(c.mission);
        const Vec3 target = (c.crops ? cropTarget : storeTarget)->transform().position();
        EXPECT_EQ(launcher->_bullseye.get(), c.crops ? cropTarget : storeTarget);
        throwGun();
        EXPECT_EQ(gun->parent(), nullptr);
        EXPECT_FALSE(gun->get<engine::RigidBody>().kinematic());
        const Vec3 at = landing(1.0F);
        EXPECT_NEAR(at.x, target.x, 0.4F);
        EXPECT_NEAR(at.z, target.z, 0.4F);
        EXPECT_EQ(errors(), 0) << errorText();
    }
}

TEST_F(Gun, FortyFiveDegreesOverOneRangeSplitsTheSpeedEqually) {
    arm(0);
    scene().system<engine::PhysicsWorld>()->setGravity({0, -9.81F, 0});
    storeTarget->transform().setPosition(gun->transform().position() + Vec3{9.81F, 0, 0});
    throwGun();
    const Vec3 v = gun->get<engine::RigidBody>().velocity();
    EXPECT_NEAR(glm::length(v), 9.81F, 1e-3F);
    const float along = glm::dot(v, gun->transform().forward());
    const float up = glm::dot(v, gun->transform().up());
    EXPECT_NEAR(along, 9.81F * std::sqrt(0.5F), 1e-3F);
    EXPECT_NEAR(up, along, 1e-3F);
    // The gun faces the target.
    EXPECT_NEAR(glm::dot(gun->transform().forward(), Vec3{1, 0, 0}), 1.0F, 1e-4F);
}

TEST_F(Gun, TheFireIsCalledThreeSecondsLaterByMission) {
    struct Case {
        int mission;
        const char* call;
    };
    for (const Case c : {Case{10, "FireBtn"}, Case{8, "CropFirBtn"}, Case{0, "CropFirBtn"},
                         Case{9, "CropFirBtn"}}) {
        SCOPED_TRACE("mission " + std::to_string(c.mission));
        fresh();
        arm(c.mission);
        throwGun();
        frames(170);  // 2.83 s
        EXPECT_EQ(director->calls, "");
        frames(20);
        EXPECT_EQ(director->calls, c.call);
        frames(240);
        EXPECT_EQ(director->calls, c.call);
    }
}

// The flame: an emitter on the gun's nozzle pointing at a crate.
TEST_F(PlayerWorld, FlameParticleHitsOnlyWriteALine) {
    auto& flame = object("Flame", {0, 1, 0});
    auto& emitter = flame.add<engine::ParticleEmitter>();
    emitter.rate = 30.0F;
    emitter.speed = 10.0F;
    emitter.spread = 0.0F;
    flame.add<game::FireGunCollision>();
    auto& crate = object("Crate", {0, 1, 3});
    box(crate, {2, 2, 0.5F});
    frames(30);
    const auto all = lines();
    EXPECT_GT(std::count(all.begin(), all.end(), "sdfasfds"), 3);
    EXPECT_EQ(director->calls, "");
    EXPECT_TRUE(crate.activeSelf());
    // Nothing in the way, nothing written.
    crate.setActive(false);
    frames(30);
    capture.clear();
    frames(30);
    EXPECT_FALSE(logged(lines(), "sdfasfds"));
}

// The test thrower: every tap fires a copy of the ball from the spawn point.
TEST_F(PlayerWorld, EveryTapFiresACopyAlongTheSpawnPoint) {
    auto& ball = object("Ball", {0, -30, 0});
    ball.transform().setEulerDegrees({0, 0, 30});
    box(ball, {0.2F, 0.2F, 0.2F});
    body(ball, false).setUseGravity(false);
    ball.setActive(false);
    auto& spawn = object("Spawn", {2, 1, 0});
    spawn.transform().setEulerDegrees({0, 90, 0});
    auto& thrower = object("Thrower", {0, 0, 0}).add<game::ThrowSimulation>();
    thrower.projectile = &ball;
    thrower.Spawnpoint = &spawn;
    auto& input = engine.service<engine::Input>();
    // The copies of the ball in the scene, the template aside.
    auto shots = [&] {
        std::vector<engine::SceneObject*> out;
        scene().visit([&](engine::SceneObject& o) {
            if (o.name() == "Ball" && &o != &ball) out.push_back(&o);
        });
        return out;
    };
    auto copies = [&] { return static_cast<int>(shots().size()); };
    frames(5);
    EXPECT_EQ(copies(), 0);
    input.injectTouch(1, engine::TouchPhase::Began, {100, 100});
    frames(1);
    ASSERT_EQ(copies(), 1);
    engine::SceneObject& shot = *shots().front();
    EXPECT_NEAR(glm::distance(shot.transform().position(), Vec3{2, 1, 0}), 0.0F, 0.5F);
    EXPECT_NEAR(glm::dot(shot.transform().rotation() * engine::kUp,
                         ball.transform().rotation() * engine::kUp),
                1.0F, 1e-3F);
    const Vec3 v = shot.get<engine::RigidBody>().velocity();
    EXPECT_NEAR(glm::distance(v, spawn.transform().forward() * 20.0F), 0.0F, 1e-3F);
    // Holding the finger down fires no more; the next tap fires another.
    frames(5);
    EXPECT_EQ(copies(), 1);
    input.injectTouch(1, engine::TouchPhase::Ended, {100, 100});
    frames(2);
    input.injectTouch(2, engine::TouchPhase::Began, {200, 100});
    frames(1);
    EXPECT_EQ(copies(), 2);
    EXPECT_EQ(errors(), 0) << errorText();
}

}  // namespace
}  // namespace playertest
