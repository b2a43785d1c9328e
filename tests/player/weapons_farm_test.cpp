// The weapons against the real director on the miniature farm: the two cut ropes win the
// hanged-friend mission, and the thrown fire gun lights the crops or the store room.
#include <gtest/gtest.h>

#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "game/player/launcher.h"
#include "game/player/slap_controller.h"
#include "game/player/sword_collision_dectector.h"
#include "tests/director/farm_fixture.h"

namespace directortest {
namespace {

using engine::Vec3;

// The fixture adds only what the tests need on top of the farm: free-standing objects and box
// colliders. A collider is solid by default, and passing true turns it into a trigger.
class WeaponsOnTheFarm : public DirectorTest {
  protected:
    engine::SceneObject& add(const std::string& name, const Vec3& at,
                             engine::SceneObject* parent = nullptr) {
        auto& o = engine.scene().createObject(name, parent);
        o.transform().setPosition(at);
        return o;
    }
    void solid(engine::SceneObject& o, const Vec3& size, bool trigger = false) {
        auto& c = o.add<engine::BoxCollider>();
        c.setSize(size);
        c.setTrigger(trigger);
    }
};

// Both cuts run against the real director, so the test covers the whole path from a blade touching
// a rope to the mission being won.
TEST_F(WeaponsOnTheFarm, CuttingBothRopesWinsTheHangedFriendMission) {
    start(9);
    add("HealthBar", {0, 0, 0}).setTag("healthBar");
    obj("HealthBar").add<engine::Image>();
    auto& slap = obj("Player").add<game::SlapController>();
    slap.sword = &obj("Sword");
    auto& blade = add("Blade", {0, 1, 0});
    solid(blade, {0.3F, 0.3F, 0.3F}, true);
    auto& sword = blade.add<game::SwordCollisionDectector>();
    sword.GM = &obj("GameManager");
    sword.Player = &obj("Player");
    auto& hanger = add("Hanger", {0, 3, 5});
    // The ropes' parent has to carry a sound source. The sword looks for it before reporting a
    // cut, and a rope under a parent without one logs an error and is not counted.
    hanger.add<engine::AudioSource>().setEnabled(false);
    auto& right = add("Rrope", {1, 3, 5}, &hanger);
    auto& left = add("Lrope", {-1, 3, 5}, &hanger);
    solid(right, {0.2F, 1, 0.2F});
    solid(left, {0.2F, 1, 0.2F});
    frame();
    // Without this flag the blade passes through the ropes and cuts nothing.
    slap.swordChecker = true;
    for (engine::SceneObject* rope : {&right, &left}) {
        // Checked before each cut, so the second pass proves that one rope alone does not win the
        // mission.
        EXPECT_FALSE(gm().missionCompleteCheck);
        // One frame on the rope and one back at rest make each visit a separate trigger entry.
        blade.transform().setPosition(rope->transform().position());
        frame();
        blade.transform().setPosition({0, 1, 0});
        frame();
    }
    EXPECT_EQ(gm().ropeCounter, 2);
    EXPECT_TRUE(gm().missionCompleteCheck);
    EXPECT_FALSE(active("Sword"));
    EXPECT_TRUE(active("HandBoxer"));
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(WeaponsOnTheFarm, TheThrownGunLightsTheMissionsFire) {
    struct Case {
        int mission;
        const char* fire;     // lit 3 s after the throw
        const char* notFire;  // stays dark
    };
    for (const Case c : {Case{8, "CropFire", "Fire"}, Case{10, "Fire", "CropFire"}}) {
        SCOPED_TRACE("mission " + std::to_string(c.mission));
        // The second case needs an empty scene, or it would start among the objects of the first.
        engine.scene().clearForLoad();
        start(c.mission);
        gm().isFireGun = true;
        auto& hand = add("Hand", {0, 1, 0}, &obj("Player"));
        auto& gun = add("ThrownGun", {0, 1, 0.5F}, &hand);
        solid(gun, {0.2F, 0.2F, 0.4F});
        auto& body = gun.add<engine::RigidBody>();
        body.setKinematic(true);
        auto& launcher = gun.add<game::Launcher>();
        launcher._bullseye = &add("StoreTarget", {0, 1, 12});
        launcher._bullseye1 = &add("CropTarget", {-9, 1, 0});
        launcher.Gm = &obj("GameManager");
        // By the end of this frame the launcher has settled its target for the mission: in mission
        // 8 the crop target takes the place of the store target in _bullseye.
        frame();
        launcher.Launch();
        // The two waits bracket the three-second delay: at 2.9 s the fire must still be dark, and
        // at 3.1 s it must be lit.
        seconds(2.9F);
        EXPECT_FALSE(active(c.fire));
        seconds(0.2F);
        EXPECT_TRUE(active(c.fire));
        EXPECT_FALSE(active(c.notFire));
        EXPECT_FALSE(active("FireGun"));
        EXPECT_TRUE(active("HandBoxer"));
        EXPECT_EQ(errors(), 0) << errorText();
        // Messages from the first mission must not count in the error check of the second.
        capture.clear();
    }
}

}  // namespace
}  // namespace directortest
