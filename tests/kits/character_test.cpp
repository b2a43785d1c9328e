/*
 * Runs the character kit in a headless engine and checks walking, jumping, melee strikes and the
 * follow camera through what they do to the scene. Tests inject keys or touches, or call Attack,
 * then step frames of 1/60 s and read back positions and states. RecordingHooks sits on the same
 * object as the controller and writes a line for each step it wraps, so the order of steps can be
 * compared as a list. CharacterTest supplies the ground and the wiring of stick and camera;
 * MeleeTest adds a hit box and two targets within its reach. Characters need a few frames to
 * settle before they are measured.
 */
#include <cmath>

#include "tests/kits/kits_fixture.h"

using namespace kitstest;

namespace {

// Turns degrees into the radians that std::sin and std::cos take.
constexpr float kRadians = 0.017453292519943295F;

// Records the order in which the controller runs the game's steps around its own.
class RecordingHooks : public engine::Script, public kits::CharacterHooks {
  public:
    // The recoil listener in MeleeTest writes here too, so hooks and events share one order.
    std::vector<std::string> journal;

    void aroundJump(const std::function<void()>& kitStep) override {
        journal.push_back("jump");
        kitStep();
        journal.push_back("jumped");
    }
    // Writes one line per strike and none afterwards, so counting "damage X" counts the strikes on
    // X.
    void aroundMeleeDamage(const kits::MeleeStrike& strike,
                           const std::function<void()>& kitStep) override {
        journal.push_back("damage " + strike.struck.object().name());
        kitStep();
    }
    void aroundRecoilHit(const kits::MeleeStrike& strike,
                         const std::function<void()>& kitStep) override {
        journal.push_back("recoil " + strike.struck.object().name());
        kitStep();
        journal.push_back("recoil done");
    }
};

// The yaw is in degrees: 0 looks along +z and 90 along +x, so forward is (sin yaw, 0, cos yaw).
struct YawCase {
    float yaw;
    const char* key;
    Vec3 expected;  // unit direction of travel
};

}  // namespace

class CharacterTest : public KitsTest {
  protected:
    // The hook type is registered before a test adds one to a character. The ground's top face is
    // at y = -0.5 + 0.5 = 0, the height at which characters start.
    CharacterTest() {
        engine.types().add<RecordingHooks>("RecordingHooks");
        ground();
    }
    // A stick (keyboard on) and a follow camera wired to the character.
    void wire(kits::CharacterController& c) {
        auto& stick = joystick();
        c.joystick = &stick.object();
        cam = &followCamera(c.object());
        c.camera = &cam->object();
    }
    // Drops the height, so that settling on the ground does not count as distance walked.
    Vec3 flat(Vec3 v) { return {v.x, 0.0F, v.z}; }
    kits::FollowCamera* cam = nullptr;
};

TEST_F(CharacterTest, WalksRelativeToTheCameraYaw) {
    const YawCase cases[] = {
        {0.0F, "W", {0, 0, 1}},    {90.0F, "W", {1, 0, 0}},
        {180.0F, "W", {0, 0, -1}}, {-45.0F, "W", {-0.70710678F, 0, 0.70710678F}},
        {90.0F, "D", {0, 0, -1}},  {0.0F, "S", {0, 0, -1}},
    };
    float x = 0.0F;
    for (const YawCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " at yaw " + std::to_string(c.yaw));
        // Each case gets its own character far from the others.
        auto& ctl = character({x, 0, 0});
        x += 20.0F;
        wire(ctl);
        cam->setYaw(c.yaw);
        frames(10);  // settle on the ground
        const Vec3 start = ctl.object().transform().position();
        input().injectKey(c.key, true);
        // Sixty frames are one second, so the distance walked should be close to the speed itself.
        frames(60);
        input().injectKey(c.key, false);
        frames(1);
        const Vec3 moved = flat(ctl.object().transform().position() - start);
        EXPECT_NEAR(glm::length(moved), ctl.speed, 0.6F);
        // A dot product of unit vectors is the cosine of the angle between them: 0.995 allows
        // about 5.7 degrees.
        EXPECT_GT(glm::dot(glm::normalize(moved), c.expected), 0.995F);
        // It turned to face where it walked, and stayed upright.
        EXPECT_GT(glm::dot(ctl.object().transform().forward(), c.expected), 0.99F);
        EXPECT_NEAR(ctl.object().transform().up().y, 1.0F, 1e-3F);
        ctl.object().destroy();
        cam->object().destroy();
        frames(1);
    }
}

TEST_F(CharacterTest, SpeedFollowsTheStickDeflection) {
    auto& ctl = character();
    wire(ctl);
    // Without a dead zone, half a push can be expected to give half the speed.
    ctl.joystick->get<kits::Joystick>().deadZone = 0.0F;
    frames(10);
    // Moves the finger from (300, 800) to (300, 700), which is 100 of the ring's 200 pixels.
    holdStick(1, {0.0F, 0.5F});
    frames(61);
    const Vec3 half = flat(ctl.object().transform().position());
    EXPECT_NEAR(glm::length(half), 0.5F * ctl.speed, 0.4F);
}

TEST_F(CharacterTest, JumpRunsTheHooksOnceAndOnlyFromTheGround) {
    auto& ctl = character();
    auto& hooks = ctl.object().add<RecordingHooks>();
    kits::ControlButton& jump = button("Jump", 1600, 800, "Space");
    ctl.jumpButton = &jump.object();
    frames(20);
    ASSERT_TRUE(ctl.grounded());
    // Press and release arrive before the same frame; the jump must still happen.
    input().injectKey("Space", true);
    input().injectKey("Space", false);
    float highest = 0.0F;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        // Keeps the peak, since the character may already be falling when the loop ends.
        highest = std::max(highest, ctl.object().transform().position().y);
    }
    EXPECT_EQ(hooks.journal, (std::vector<std::string>{"jump", "jumped"}));
    EXPECT_GT(highest, 0.8F);
    // A press in mid-air does nothing.
    ASSERT_FALSE(ctl.grounded());
    input().injectKey("Space", true);
    input().injectKey("Space", false);
    frames(3);
    EXPECT_EQ(hooks.journal.size(), 2U);
    frames(90);
    EXPECT_TRUE(ctl.grounded());
    EXPECT_NEAR(ctl.object().transform().position().y, 0.0F, 0.05F);
}

// Places two targets side by side where the resting hit box already overlaps both, so a strike
// depends on the attack and not on any swing.
class MeleeTest : public CharacterTest {
  protected:
    // `ctl` is a reference and must be bound here; the base classes have already built the scene
    // it comes from.
    MeleeTest() : ctl(character()) {
        hooks = &ctl.object().add<RecordingHooks>();
        ctl.addRecoilListener([this](const kits::MeleeStrike& s) {
            hooks->journal.push_back("event " + s.struck.object().name());
        });
        hand = &scene().createObject("Hand", &ctl.object());
        hand->transform().setLocalPosition({0, 1, 0.8F});
        auto& box = scene().createObject("HitBox", hand);
        auto& sphere = box.add<engine::SphereCollider>();
        sphere.setRadius(0.4F);
        // A trigger reports overlaps without pushing, so it does not move the targets by itself.
        sphere.setTrigger(true);
        box.add<kits::MeleeHitBox>();
        ctl.hitBoxes = {&box};
        ctl.attackLength = 0.5F;

        crate = &scene().createObject("Crate");
        // The crate's side is at x = -0.6 + 0.5 = -0.1, and the fence's at 0.1. Both are within
        // 0.4 of the sphere's centre at (0, 1, 0.8).
        crate->transform().setPosition({-0.6F, 0.5F, 1.2F});
        crate->add<engine::BoxCollider>().setSize({1, 1, 1});
        crate->add<engine::RigidBody>().setMass(2.0F);
        fence = &scene().createObject("Fence");
        fence->transform().setPosition({0.6F, 0.5F, 1.2F});
        fence->add<engine::BoxCollider>().setSize({1, 1, 1});
        fence->add<engine::RigidBody>().setKinematic(true);
        frames(10);
    }
    int count(const std::string& line) const {
        return static_cast<int>(std::count(hooks->journal.begin(), hooks->journal.end(), line));
    }

    kits::CharacterController& ctl;
    RecordingHooks* hooks = nullptr;
    engine::SceneObject* hand = nullptr;
    engine::SceneObject* crate = nullptr;
    engine::SceneObject* fence = nullptr;
};

TEST_F(MeleeTest, NothingIsStruckOutsideAnAttack) {
    frames(30);
    EXPECT_TRUE(hooks->journal.empty());
}

TEST_F(MeleeTest, EachStruckColliderIsDamagedOncePerAttack) {
    const Vec3 crateStart = crate->transform().position();
    ctl.Attack();
    // The attack lasts 0.5 s, or 30 frames, so 5 frames are well inside it.
    frames(5);
    ASSERT_TRUE(ctl.attacking());
    EXPECT_EQ(count("damage Crate"), 1);
    EXPECT_EQ(count("damage Fence"), 1);
    EXPECT_EQ(count("damage Player"), 0);  // never its own capsule

    // The hand swings out and back within the same attack: nothing is struck twice.
    hand->transform().setLocalPosition({0, 1, -3});
    frames(3);
    hand->transform().setLocalPosition({0, 1, 0.8F});
    frames(3);
    // Checks the fence alone, because the crate may have been knocked out of reach by now.
    EXPECT_EQ(count("damage Fence"), 1);

    frames(30);
    ASSERT_FALSE(ctl.attacking());
    // The dynamic crate was knocked away; the kinematic fence stood.
    EXPECT_GT(glm::length(crate->transform().position() - crateStart), 0.3F);
    EXPECT_EQ(fence->transform().position(), (Vec3{0.6F, 0.5F, 1.2F}));

    // A new attack may strike the same collider again, so the count goes to 2.
    ctl.Attack();
    frames(5);
    EXPECT_EQ(count("damage Fence"), 2);
}

TEST_F(MeleeTest, ARecoilHitRunsItsHookThenRaisesTheEvent) {
    ctl.Attack();
    frames(5);
    // Only the solid, unmoving fence counts as a recoil hit; its event follows the hook.
    const std::vector<std::string> fenceLines = [&] {
        std::vector<std::string> out;
        // Leaves out the crate's lines, whose place among the fence's is not under test. "recoil
        // done" has no name, so a recoil from the crate would still show up here.
        for (const auto& l : hooks->journal)
            if (l.find("Crate") == std::string::npos) out.push_back(l);
        return out;
    }();
    EXPECT_EQ(fenceLines, (std::vector<std::string>{"damage Fence", "recoil Fence", "recoil done",
                                                    "event Fence"}));
    EXPECT_EQ(count("recoil Crate"), 0);
    EXPECT_EQ(ctl.recoilHits(), 1);
}

TEST_F(CharacterTest, FollowCameraOrbitsAtItsAnglesAndKeepsOutOfWalls) {
    auto& ctl = character();
    auto& camera = followCamera(ctl.object());
    camera.distance = 6.0F;
    camera.height = 1.5F;
    camera.setYaw(90.0F);
    camera.setPitch(30.0F);
    frames(2);
    const Vec3 pivot = ctl.object().transform().position() + Vec3{0, 1.5F, 0};
    // Positive pitch looks down: yaw 90 and pitch 30 give about (0.866, -0.5, 0), which puts the
    // camera near (-5.2, 4.5, 0).
    const Vec3 look{std::sin(90 * kRadians) * std::cos(30 * kRadians), -std::sin(30 * kRadians),
                    std::cos(90 * kRadians) * std::cos(30 * kRadians)};
    const Vec3 at = camera.object().transform().position();
    EXPECT_NEAR(glm::distance(at, pivot - look * 6.0F), 0.0F, 0.05F);
    EXPECT_GT(glm::dot(camera.object().transform().forward(), look), 0.999F);

    // The limit applies in the setter, with no frame in between.
    camera.setPitch(500.0F);
    EXPECT_EQ(camera.pitch(), camera.maxPitch);

    // A wall 3 m behind the character along the camera's line pulls the camera in front of it.
    camera.setPitch(0.0F);
    auto& wall = scene().createObject("Wall");
    wall.transform().setPosition({-3.0F, 1.5F, 0});
    wall.add<engine::BoxCollider>().setSize({0.2F, 4, 4});
    frames(2);
    // The wall's near face is at x = -3 + 0.1 = -2.9; unblocked, the camera would be 6 away.
    EXPECT_LT(camera.currentDistance(), 2.9F);
    EXPECT_GT(camera.object().transform().position().x, -2.9F);
}

TEST_F(CharacterTest, StopsAtAThinWallAndStaysUpright) {
    // A fence rail or a fence plank: static, or on a kinematic body.
    for (const bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "static");
        auto& wall = scene().createObject("Wall");
        // The wall stands on the ground, from y = 0 to 1.2, with its near face at z = 2.95.
        wall.transform().setPosition({0, 0.6F, 3});
        wall.add<engine::BoxCollider>().setSize({4, 1.2F, 0.1F});
        if (kinematic) wall.add<engine::RigidBody>().setKinematic(true);
        auto& ctl = character();
        wire(ctl);
        cam->setYaw(0);
        frames(10);
        input().injectKey("W", true);
        // Two seconds of pushing, to show that it stays at the wall instead of working its way
        // through.
        frames(120);
        input().injectKey("W", false);
        const engine::Transform& t = ctl.object().transform();
        // Its capsule (radius 0.35) rests against the near face of the wall.
        EXPECT_NEAR(t.position().z, 3.0F - 0.05F - 0.35F, 0.05F);
        // It has neither climbed the wall nor been pressed into the ground.
        EXPECT_NEAR(t.position().y, 0.0F, 0.05F);
        EXPECT_NEAR(t.up().y, 1.0F, 1e-3F);
        // The next pass builds its wall and character in the same places, so these must go first.
        ctl.object().destroy();
        cam->object().destroy();
        wall.destroy();
        frames(1);
    }
}
