// Props that react to real body contacts: fence pieces bumped by the slapping player, the
// jail lever's button, and a body turning along its flight.
#include "game/player/fence_collision_handle.h"
#include "game/player/lever_btn.h"
#include "game/player/rotation.h"
#include "tests/player/player_world.h"

using namespace playertest;
using engine::RigidBody;

namespace {
// A dynamic player body without gravity, walked along x by its velocity.
class PropsWorld : public PlayerWorld {
  protected:
    PropsWorld() {
        auto& p = player({-3, 1, 0});
        box(p, {0.8F, 1.8F, 0.8F});
        body(p, false, 70).setUseGravity(false);
    }
    void walk(float speed, int n) {
        for (int i = 0; i < n; ++i) {
            playerObject->get<RigidBody>().setVelocity({speed, 0, 0});
            frames(1);
        }
    }
    void stopAt(const Vec3& at) {
        playerObject->transform().setPosition(at);
        playerObject->get<RigidBody>().setVelocity({0, 0, 0});
        frames(2);
    }
    engine::SceneObject& fencePiece() {
        auto& f = object("Plank", {0, 1, 0});
        f.setTag("fence");
        box(f, {0.3F, 2, 2});
        body(f, true);
        object("Glow", {0, 1, 0}, &f);
        f.add<game::FenceCollisionHandle>();
        return f;
    }
};
}  // namespace

TEST_F(PropsWorld, FenceBumpedWithoutSlappingStaysPut) {
    auto& f = fencePiece();
    walk(4, 60);
    EXPECT_TRUE(f.get<RigidBody>().kinematic());
    EXPECT_TRUE(f.child(0).activeFlag());
    EXPECT_FALSE(f.get<game::FenceCollisionHandle>().checker);
}

TEST_F(PropsWorld, FenceBumpedWhileSlappingFallsOnceAndLosesItsChild) {
    auto& f = fencePiece();
    slapper->slapInstance = true;
    walk(4, 40);
    EXPECT_FALSE(f.get<RigidBody>().kinematic());
    EXPECT_FALSE(f.child(0).activeFlag());
    EXPECT_EQ(capture.count("player"), 1);
    // A second bump: nothing more happens.
    f.child(0).setActive(true);
    stopAt({-3, 1, 0});
    walk(4, 40);
    EXPECT_TRUE(f.child(0).activeFlag());
    EXPECT_EQ(capture.count("player"), 1);
}

TEST_F(PropsWorld, LeverOffersItsButtonOnlyWhileTheGateIsShut) {
    auto& btn = object("LeverButton", {0, -30, 0});
    btn.setActive(false);
    auto& lever = object("Lever", {0, 1, 0});
    box(lever, {0.5F, 2, 2});
    box(lever, {3, 2, 3}, true);
    body(lever, true);
    lever.add<game::LeverBtn>().Btn = &btn;
    frames(1);
    // Into the trigger volume but not yet touching: the button shows.
    walk(4, 20);
    ASSERT_LT(playerObject->transform().position().x, -0.7F);
    EXPECT_TRUE(btn.activeFlag());
    btn.setActive(false);
    walk(4, 22);
    EXPECT_TRUE(btn.activeFlag()) << "touching the lever's body shows it";
    EXPECT_GE(capture.count("Player"), 1) << "the lever writes who touched it";
    // Backing off ends the contact and hides it; leaving the trigger does nothing more.
    walk(-4, 10);
    EXPECT_FALSE(btn.activeFlag());
    btn.setActive(true);
    walk(-4, 30);
    EXPECT_TRUE(btn.activeFlag()) << "no handler for leaving the trigger";

    director->isJailGateOpen = true;
    btn.setActive(false);
    walk(4, 50);
    EXPECT_FALSE(btn.activeFlag());
    btn.setActive(true);
    walk(-4, 50);
    EXPECT_TRUE(btn.activeFlag());
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(PropsWorld, BodyTurnsAlongItsFlightOnlyAfterItsFirstContactEnded) {
    auto& gun = object("Gun", {10, 1, 0});
    box(gun, {0.2F, 0.2F, 0.2F});
    body(gun, false).setUseGravity(false);
    auto& turning = gun.add<game::Rotation>();
    gun.get<RigidBody>().setVelocity({0, 0, 5});
    frames(10);
    EXPECT_NEAR(glm::dot(gun.transform().forward(), Vec3(0, 0, 1)), 1.0F, 1e-4F)
        << "untouched, it keeps the rotation it had";
    gun.get<RigidBody>().setVelocity({5, 0, 0});
    frames(10);
    EXPECT_NEAR(glm::dot(gun.transform().forward(), Vec3(0, 0, 1)), 1.0F, 1e-4F);
    EXPECT_FALSE(turning._rotate);
    // Touch a wall and come off it: from then on it faces its velocity.
    auto& wall = object("Wall", {12, 1, 0});
    box(wall, {0.5F, 4, 4});
    frames(20);
    gun.transform().setPosition({10, 1, 6});
    gun.get<RigidBody>().setVelocity({-3, 0, 3});
    frames(5);
    EXPECT_TRUE(turning._rotate);
    const Vec3 heading = glm::normalize(Vec3(-3, 0, 3));
    EXPECT_NEAR(glm::dot(gun.transform().forward(), heading), 1.0F, 1e-3F);
}
