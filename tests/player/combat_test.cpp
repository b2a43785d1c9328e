// The player's combat state: the slap and sword flags, the health bar, the use button, the
// bites that end the level, and the steps added to the character controller.
#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/core/dispatch.h"
#include "engine/input/input.h"
#include "game/player/collision_detecter.h"
#include "kits/character/character_controller.h"
#include "kits/character/melee_hit_box.h"
#include "kits/touch/control_button.h"
#include "tests/player/player_world.h"

using namespace playertest;
using engine::RigidBody;

namespace {
// Gives the player the animator and audio source that the slap code works on, then runs a frame so
// each test starts with them in place.
class Combat : public PlayerWorld {
  protected:
    Combat() {
        auto& p = player();
        p.add<engine::Animator>();
        p.add<engine::AudioSource>();
        frames(1);
    }
    engine::Animator& animator() { return playerObject->get<engine::Animator>(); }
};
}  // namespace

// OnSlapTrue sets the sword flag from whether the sword is active at that moment. It also switches
// the audio source off, and OnSlapFalse does not switch it back on.
TEST_F(Combat, SlapRaisesAndLowersTheFlagsWithTheSwordAsItIsAtEachCall) {
    slapper->OnSlapTrue();
    EXPECT_TRUE(slapper->slapInstance);
    EXPECT_FALSE(slapper->swordChecker) << "the sword is away";
    EXPECT_TRUE(animator().getBool("slap"));
    EXPECT_FALSE(playerObject->get<engine::AudioSource>().enabled());
    slapper->OnSlapFalse();
    EXPECT_FALSE(slapper->slapInstance);
    EXPECT_FALSE(animator().getBool("slap"));
    EXPECT_FALSE(playerObject->get<engine::AudioSource>().enabled()) << "stays off";

    sword->setActive(true);
    slapper->OnSlapTrue();
    EXPECT_TRUE(slapper->swordChecker);
    // The sword goes away between the two calls, so this shows that OnSlapFalse does not clear the
    // flag when the sword is inactive.
    sword->setActive(false);
    slapper->OnSlapFalse();
    EXPECT_TRUE(slapper->swordChecker) << "put away mid-slap, the sword flag stays";
}

TEST_F(Combat, DamageShowsOnlyWhenTheBarIsUpdated) {
    auto& bar = scene().findByTag("healthBar")->get<engine::Image>();
    ASSERT_EQ(slapper->healthBar(), &bar);
    // Damage of 30 alone leaves the bar at 1.0; UpdateHealth then brings it down by 0.3 to 0.7.
    slapper->TakeDemage(30);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0F);
    slapper->UpdateHealth();
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.7F);
}

TEST_F(Combat, UseButtonThrowAndThrowingLayer) {
    auto& use = object("UseBtn", {0, 0, 0});
    use.setActive(false);
    slapper->useBtn = &use;
    slapper->ActiveUseBtn();
    EXPECT_TRUE(use.activeFlag());
    slapper->DisableUseBtn();
    EXPECT_FALSE(use.activeFlag());
    slapper->ThrowBtn();
    EXPECT_TRUE(animator().getBool("throw"));
    // Without a fire gun the launch stops with one error line.
    capture.clear();
    // The operation is called by its name, and the capture was emptied just before so that the
    // count covers this call alone.
    engine::callOperation(*slapper, "EnableThrowAbleGun");
    EXPECT_EQ(errors(), 1);
}

TEST_F(Combat, NineBitesEndTheLevelOnTheNinth) {
    auto& bar = object("Bar", {0, 0, 0});
    bar.add<engine::Image>();
    auto& panel = object("GameOver", {0, 0, 0});
    panel.setActive(false);
    auto& bites = playerObject->add<game::CollisionDetecter>();
    bites.Bar = &bar;
    bites.GameOverPanel = &panel;
    bites.dealth = "player_death";
    // Each bite takes a tenth off the bar, so eight leave 0.2. The ninth leaves 0.1, which means
    // the level ends while the bar still shows some health.
    for (int i = 0; i < 8; ++i) bites.ApplyDemage();
    EXPECT_NEAR(bar.get<engine::Image>().fillAmount(), 0.2F, 1e-6F);
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 1.0F);
    EXPECT_FALSE(panel.activeFlag());
    EXPECT_EQ(animator().controller(), "");
    bites.ApplyDemage();
    EXPECT_NEAR(bar.get<engine::Image>().fillAmount(), 0.1F, 1e-6F);
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 0.0F);
    EXPECT_TRUE(panel.activeFlag());
    EXPECT_EQ(animator().controller(), "player_death");
    EXPECT_NE(animator().controllerAsset(), nullptr);
    // A tenth bite goes on down and repeats the death step.
    panel.setActive(false);
    // The panel was hidden again first, so finding it active afterwards proves that the death step
    // ran a second time. Health and bar must both land on zero itself, since this comparison
    // leaves practically no room for a rounding remainder.
    bites.ApplyDemage();
    EXPECT_FLOAT_EQ(bites.health, 0.0F);
    EXPECT_FLOAT_EQ(bar.get<engine::Image>().fillAmount(), 0.0F);
    EXPECT_TRUE(panel.activeFlag());
    EXPECT_EQ(errors(), 0) << errorText();
}

// The player here has too few children for the sound lookup, which costs one error line. The
// wrapped jump and the log line after it must still happen.
TEST_F(Combat, JumpWithoutItsSoundStillJumps) {
    bool jumped = false;
    static_cast<kits::CharacterHooks&>(*slapper).aroundJump([&] { jumped = true; });
    EXPECT_TRUE(jumped);
    EXPECT_EQ(errors(), 1) << "no child 3";
    EXPECT_TRUE(capture.contains("sfasdfsaf"));
}

// The character controller and the slap controller on one player, as in the farm: the kit's
// jump and melee recoil run the slap controller's steps around its own.
namespace {

// Sits innermost around the kit's own steps (it is added after the slap controller) and notes
// what had happened by the time the kit's step ran, and whether it ran.
class KitStepProbe : public engine::Script, public kits::CharacterHooks {
  public:
    // Runs before the kit's step, while the counters below go up after it returns, so a count of 1
    // means the step was reached and completed.
    std::function<void()> atKitStep;
    int jumps = 0;
    int recoils = 0;
    void aroundJump(const std::function<void()>& kitStep) override {
        if (atKitStep) atKitStep();
        kitStep();
        ++jumps;
    }
    void aroundRecoilHit(const kits::MeleeStrike& /*strike*/,
                         const std::function<void()>& kitStep) override {
        if (atKitStep) atKitStep();
        kitStep();
        ++recoils;
    }
};

// Stands a complete player on a floor whose top is at y = 0, with the kit's controller and the
// probe both attached, so that hooks run in their real nesting rather than being called by hand.
class KitCombat : public PlayerWorld {
  protected:
    KitCombat() {
        engine.types().add<KitStepProbe>("KitStepProbe");
        auto& ground = object("Ground", {0, -0.5F, 0});
        box(ground, {40, 1, 40});
        auto& p = player({0, 0, 0});
        p.add<engine::Animator>();
        p.add<engine::AudioSource>();
        auto& capsule = p.add<engine::CapsuleCollider>();
        capsule.setRadius(0.35F);
        capsule.setHeight(1.8F);
        // Half the height of 1.8, so the capsule's bottom sits at the player's origin, level with
        // the floor.
        capsule.setCentre({0, 0.9F, 0});
        p.add<engine::RigidBody>().setMass(70.0F);
        kit = &p.add<kits::CharacterController>();
        probe = &p.add<KitStepProbe>();
    }
    kits::CharacterController* kit = nullptr;
    KitStepProbe* probe = nullptr;
};

}  // namespace

TEST_F(KitCombat, JumpButtonPlaysTheJumpSoundThenJumpsThenWritesTheLine) {
    // Child 0 is the sword; child 3 carries the jump sound.
    for (int i = 1; i < 3; ++i) object("Part" + std::to_string(i), {0, 0, 0}, playerObject);
    // Children count in creation order: the sword is 0, the two parts are 1 and 2, and this one
    // becomes 3. Creating it earlier would give it another index.
    auto& jumpSound = object("JumpSound", {0, 0, 0}, playerObject).add<engine::AudioSource>();
    // Without this the sound could already be playing before the jump, and the check inside the
    // probe would prove nothing.
    jumpSound.setPlayOnEnable(false);
    jumpSound.setClip("jump");
    auto& button = object("JumpButton", {0, 0, 0}).add<kits::ControlButton>();
    button.key = "Space";
    kit->jumpButton = &button.object();
    // Lets the player settle, because the test needs a grounded start.
    frames(20);
    ASSERT_TRUE(kit->grounded());
    ASSERT_FALSE(jumpSound.playing());

    bool soundAtJump = false;
    bool groundedAtJump = false;
    // A placeholder that matches neither an empty list nor the real line, so the test fails with a
    // readable message if the probe is not reached.
    std::vector<std::string> linesAtJump{"(kit step never ran)"};
    probe->atKitStep = [&] {
        soundAtJump = jumpSound.playing();
        groundedAtJump = kit->grounded();
        linesAtJump = lines();
    };
    capture.clear();
    auto& input = engine.service<engine::Input>();
    // Press and release are both queued before the single frame, so a tap shorter than a frame
    // must still cause one jump.
    input.injectKey("Space", true);
    input.injectKey("Space", false);
    frames(1);

    EXPECT_EQ(probe->jumps, 1);
    EXPECT_TRUE(soundAtJump) << "the sound starts before the kit's jump";
    EXPECT_TRUE(groundedAtJump) << "the kit had not jumped yet";
    EXPECT_TRUE(linesAtJump.empty()) << "the line comes after the jump";
    EXPECT_EQ(lines(), std::vector<std::string>{"sfasdfsaf"});
    EXPECT_FALSE(kit->grounded());
    const float risingAt = playerObject->get<engine::RigidBody>().velocity().y;
    // Compared with 80% of the jump speed rather than all of it, which leaves room for speed lost
    // during the frame.
    EXPECT_GT(risingAt, 0.8F * kit->jumpSpeed);
    frames(15);
    EXPECT_GT(playerObject->transform().position().y, 0.5F);
    EXPECT_EQ(errors(), 0) << errorText();
}

namespace {
struct RecoilCase {
    const char* name;
    const char* tag;
    bool falls;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of RecoilCase. It
// makes failures show the case name instead of raw bytes.
void PrintTo(const RecoilCase& c, std::ostream* os) {
    *os << c.name;
}
}  // namespace

class KitRecoil : public KitCombat, public ::testing::WithParamInterface<RecoilCase> {};

TEST_P(KitRecoil, ASwingIntoAStillPieceKnocksFencesAlongTheSwing) {
    const RecoilCase& c = GetParam();
    // The player faces +z; the hand's hit box reaches just into the piece in front of it.
    auto& hand = object("Hand", {0, 0, 0}, playerObject);
    hand.transform().setLocalPosition({0, 1, 0.8F});
    auto& hitBox = object("HitBox", {0, 0, 0}, &hand);
    hitBox.transform().setLocalPosition({0, 0, 0});
    auto& sphere = hitBox.add<engine::SphereCollider>();
    // From z = 0.8 the sphere reaches 1.2, and the piece's near face is at 1.5 - 0.5 = 1.0, so
    // they overlap by 0.2.
    sphere.setRadius(0.4F);
    sphere.setTrigger(true);
    hitBox.add<kits::MeleeHitBox>();
    kit->hitBoxes = {&hitBox};
    auto& piece = object("Piece", {0, 1, 1.5F});
    piece.setTag(c.tag);
    box(piece, {1, 1, 1});
    // Starts kinematic, so it is still when struck. Gravity is off so that a fence which turns
    // dynamic picks up speed from the swing alone, and its y velocity stays at zero.
    body(piece, true).setUseGravity(false);
    frames(10);
    // The hit box has overlapped the piece for ten frames by now; without an attack that must not
    // log anything.
    ASSERT_EQ(lines(), std::vector<std::string>{});

    std::vector<std::string> linesAtKitStep{"(kit step never ran)"};
    probe->atKitStep = [&] { linesAtKitStep = lines(); };
    kit->Attack();
    frames(3);
    ASSERT_EQ(probe->recoils, 1) << "a still piece is a recoil hit";
    EXPECT_EQ(kit->recoilHits(), 1);
    EXPECT_EQ(linesAtKitStep, std::vector<std::string>{"Piece"}) << "named before the kit's step";
    // The piece is named once before the kit's step and once after it, which is why the list seen
    // by the probe is one entry shorter.
    EXPECT_EQ(lines(), (std::vector<std::string>{"Piece", "Piece"}));

    auto& rb = piece.get<RigidBody>();
    // The fence is released from kinematic by the hit, while the crate stays as it was.
    EXPECT_EQ(rb.kinematic(), !c.falls);
    frames(1);
    // One step of a force of 15 along the hand's forward (+z) on a body of mass 1.
    const Vec3 v = rb.velocity();
    // For the fence, 15 / 1 * 1/60 gives 0.25 along z; the crate, still kinematic, stays at 0.
    EXPECT_NEAR(v.x, 0.0F, 1e-3F);
    EXPECT_NEAR(v.y, 0.0F, 1e-3F);
    EXPECT_NEAR(v.z, c.falls ? 15.0F / 60.0F : 0.0F, 1e-3F);
    // Half a second more with the piece in reach must not count a second hit for the same attack.
    frames(30);
    EXPECT_EQ(probe->recoils, 1) << "struck once per attack";
    EXPECT_EQ(errors(), 0) << errorText();
}

// The two cases differ in their tag, which decides whether the struck piece is set loose.
INSTANTIATE_TEST_SUITE_P(Cases, KitRecoil,
                         ::testing::Values(RecoilCase{"Fence", "fence", true},
                                           RecoilCase{"Crate", "hitable", false}),
                         [](const auto& p) { return std::string(p.param.name); });
