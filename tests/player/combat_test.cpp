// The player's combat state: the slap and sword flags, the health bar, the use button, the
// bites that end the level, and the steps added to the character controller.
#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/core/dispatch.h"
#include "game/player/collision_detecter.h"
#include "tests/player/player_world.h"

using namespace playertest;
using engine::RigidBody;

namespace {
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
    sword->setActive(false);
    slapper->OnSlapFalse();
    EXPECT_TRUE(slapper->swordChecker) << "put away mid-slap, the sword flag stays";
}

TEST_F(Combat, DamageShowsOnlyWhenTheBarIsUpdated) {
    auto& bar = scene().findByTag("healthBar")->get<engine::Image>();
    ASSERT_EQ(slapper->healthBar(), &bar);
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
    EXPECT_TRUE(use.activeSelf());
    slapper->DisableUseBtn();
    EXPECT_FALSE(use.activeSelf());
    slapper->ThrowBtn();
    EXPECT_TRUE(animator().getBool("throw"));
    // Without a fire gun the launch stops with one error line.
    capture.clear();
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
    for (int i = 0; i < 8; ++i) bites.ApplyDemage();
    EXPECT_NEAR(bar.get<engine::Image>().fillAmount(), 0.2F, 1e-6F);
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 1.0F);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(animator().controller(), "");
    bites.ApplyDemage();
    EXPECT_NEAR(bar.get<engine::Image>().fillAmount(), 0.1F, 1e-6F);
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 0.0F);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(animator().controller(), "player_death");
    EXPECT_NE(animator().controllerAsset(), nullptr);
    // A tenth bite goes on down and repeats the death step.
    panel.setActive(false);
    bites.ApplyDemage();
    EXPECT_FLOAT_EQ(bites.health, 0.0F);
    EXPECT_FLOAT_EQ(bar.get<engine::Image>().fillAmount(), 0.0F);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(Combat, JumpSoundPlaysBeforeTheJumpAndTheLineAfter) {
    // Child 0 is the sword.
    for (int i = 1; i < 3; ++i) object("Part" + std::to_string(i), {0, 0, 0}, playerObject);
    auto& jumpSound = object("JumpSound", {0, 0, 0}, playerObject).add<engine::AudioSource>();
    jumpSound.setPlayOnEnable(false);
    jumpSound.setClip("jump");
    capture.clear();
    bool playingAtJump = false;
    bool jumped = false;
    kits::CharacterHooks& hooks = *slapper;
    hooks.aroundJump([&] {
        jumped = true;
        playingAtJump = jumpSound.playing();
        EXPECT_TRUE(lines().empty()) << "the line comes after the jump";
    });
    EXPECT_TRUE(jumped);
    EXPECT_TRUE(playingAtJump) << "the sound starts before the jump";
    EXPECT_EQ(lines(), std::vector<std::string>{"sfasdfsaf"});
}

TEST_F(Combat, JumpWithoutItsSoundStillJumps) {
    bool jumped = false;
    static_cast<kits::CharacterHooks&>(*slapper).aroundJump([&] { jumped = true; });
    EXPECT_TRUE(jumped);
    EXPECT_EQ(errors(), 1) << "no child 3";
    EXPECT_TRUE(capture.contains("sfasdfsaf"));
}

namespace {
struct RecoilCase {
    const char* name;
    const char* tag;
    bool falls;
};
void PrintTo(const RecoilCase& c, std::ostream* os) {
    *os << c.name;
}
}  // namespace

class RecoilHit : public Combat, public ::testing::WithParamInterface<RecoilCase> {};

TEST_P(RecoilHit, FencePiecesAreKnockedAlongTheSwing) {
    const RecoilCase& c = GetParam();
    auto& piece = object("Piece", {0, 1, 3});
    piece.setTag(c.tag);
    box(piece, {1, 1, 1});
    body(piece, true).setUseGravity(false);
    auto& weapon = object("Fist", {0, 1, 2});
    weapon.transform().setEulerDegrees({0, 90, 0});
    frames(1);
    capture.clear();
    bool kitRan = false;
    const kits::MeleeStrike strike{piece.get<engine::BoxCollider>(), weapon, weapon, {0, 1, 2.5F}};
    static_cast<kits::CharacterHooks&>(*slapper).aroundRecoilHit(strike, [&] {
        kitRan = true;
        EXPECT_EQ(lines(), std::vector<std::string>{"Piece"});
    });
    EXPECT_TRUE(kitRan);
    EXPECT_EQ(lines(), (std::vector<std::string>{"Piece", "Piece"}));
    frames(1);
    const Vec3 expected = c.falls ? 15.0F * weapon.transform().forward() / 60.0F : Vec3(0);
    const Vec3 v = piece.get<RigidBody>().velocity();
    EXPECT_EQ(piece.get<RigidBody>().kinematic(), !c.falls);
    EXPECT_NEAR(v.x, expected.x, 1e-3F);
    EXPECT_NEAR(v.z, expected.z, 1e-3F);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecoilHit,
                         ::testing::Values(RecoilCase{"Fence", "fence", true},
                                           RecoilCase{"Crate", "hitable", false}),
                         [](const auto& p) { return std::string(p.param.name); });
