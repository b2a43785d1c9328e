// The aggressive follower: it follows the player, bites through its model's animation events,
// bleeds and dies under the player's melee hits; the melee hook on the player; the chickens'
// clucking.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/dispatch.h"
#include "engine/ui/image.h"
#include "game/characters/animal_behaviour.h"
#include "game/characters/animal_melee_hook.h"
#include "game/characters/chicken_sound_controller.h"
#include "game/player/collision_detecter.h"
#include "kits/character/character_controller.h"
#include "kits/character/melee_hit_box.h"
#include "tests/characters/animals_fixture.h"

using namespace animaltest;

namespace {

// bittenPlayer must run before follower, because follower copies playerObject into the animal's
// Player; the other way round the animal would be given null.
class Follower : public AnimalYard {
  protected:
    // The template is made before any animal, so an animal's first frame can already find it. It
    // lies 20 m below the yard with its child switched off, and a test can tell a fresh copy by
    // the child being active.
    Follower() {
        blood = &object("Blood", {0, -20, 0});
        object("Drops", {0, 0, 0}, blood).setActive(false);
    }
    // The aggressive animal: a nav agent and body on the animal, the animation controller and
    // its event script on the model (child 0).
    game::AnimalBehaviour& follower(const Vec3& at, float health) {
        auto& o = object("Wolf", at);
        o.setTag("Enemy");
        auto& solid = o.add<engine::BoxCollider>();
        solid.setSize({1, 1, 1});
        solid.setCentre({0, 0.5F, 0});
        o.add<engine::RigidBody>().setKinematic(true);
        // This distance sets the 1.05 m limit in the arrival checks: 1.0 m for stopping and 0.05 m
        // of slack.
        o.add<engine::NavAgent>().setStoppingDistance(1.0F);
        // The model has to be the first child, since modelParam and the tests that send animation
        // events reach it as child(0).
        auto& model = object("Model", at, &o);
        model.add<engine::Animator>();
        // Holds the model of the latest follower only; a second call would overwrite it.
        modelEvents = &model.add<game::AnimalAnimationController>();
        auto& b = o.add<game::AnimalBehaviour>();
        b.health = health;
        b.Player = playerObject;
        return b;
    }
    // The player with its bite counter and health bar.
    void bittenPlayer(const Vec3& at) {
        auto& p = player(at);
        auto& bar = object("Bar", {0, 0, 0});
        bar.add<engine::Image>();
        bites = &p.add<game::CollisionDetecter>();
        bites->Bar = &bar;
        playerObject = &p;
    }
    bool modelParam(const game::AnimalBehaviour& b, const char* name) const {
        return b.object().child(0).get<engine::Animator>().getBool(name);
    }
    // Finds the copies by name, leaving out the template by its address, so it depends on a copy
    // keeping the name "Blood". Callers take the last entry as the newest, so the visiting order
    // matters too.
    std::vector<engine::SceneObject*> splashes() {
        std::vector<engine::SceneObject*> out;
        scene().visit([&](engine::SceneObject& o) {
            if (o.name() == "Blood" && &o != blood) out.push_back(&o);
        });
        return out;
    }

    engine::SceneObject* blood = nullptr;
    engine::SceneObject* playerObject = nullptr;
    game::CollisionDetecter* bites = nullptr;
    game::AnimalAnimationController* modelEvents = nullptr;
};

// Drops the height of both points, so an animal that stands a little above or below its target is
// still measured along the ground.
float flatDistance(const Vec3& a, const Vec3& b) {
    return glm::distance(Vec3(a.x, 0, a.z), Vec3(b.x, 0, b.z));
}

}  // namespace

TEST_F(Follower, ItFollowsThePlayerAttacksOnArrivalAndItsModelBitesThePlayer) {
    bittenPlayer({8, 0, 0});
    auto& wolf = follower({0, 0, 0}, 30.0F);
    frames(1);
    EXPECT_EQ(wolf.currentTarget, Vec3(8, 0, 0));
    EXPECT_EQ(wolf.bloodSplash.get(), blood);
    EXPECT_EQ(wolf.Gm.get(), &director->object());
    // The attack is drawn at random, so only its range is checked here; the arrival check further
    // down compares attackId with the drawn value and not with a fixed number.
    EXPECT_TRUE(wolf.rand == 0 || wolf.rand == 1);
    EXPECT_EQ(modelEvents->Player.get(), playerObject) << "handed to the model";
    EXPECT_TRUE(capture.contains("nai pocha")) << "the first path is pending";
    EXPECT_TRUE(modelParam(wolf, "walking"));
    EXPECT_EQ(wolf.object().child(0).get<engine::Animator>().getInt("attackId"), -1);

    bool reached = false;
    // Gives the animal six seconds at 60 frames each. The log is cleared before each frame, so the
    // loop stops on the very frame that reports the arrival and the checks after it read that
    // frame's state.
    for (int i = 0; i < 60 * 6 && !reached; ++i) {
        capture.clear();
        frames(1);
        reached = capture.contains("poch gaya ho");
    }
    ASSERT_TRUE(reached);
    EXPECT_FALSE(modelParam(wolf, "walking"));
    EXPECT_EQ(wolf.object().child(0).get<engine::Animator>().getInt("attackId"), wolf.rand);
    EXPECT_LE(flatDistance(wolf.object().transform().position(), {8, 0, 0}), 1.05F);
    // The player walks off; it follows.
    playerObject->transform().setPosition({8, 0, 10});
    // From about (7, 0, 0) to within a metre of the new spot is roughly 9 m, which the animal has
    // to cover in the five seconds that follow.
    seconds(5.0F);
    EXPECT_LE(flatDistance(wolf.object().transform().position(), {8, 0, 10}), 1.05F);

    // The attack animation's event bites; the hit reaction's event ends the hit.
    capture.clear();
    // The return value of 1 shows that a single script on the model took the event. No frame runs
    // after the log was cleared, so the one line expected next can only come from the bite.
    ASSERT_EQ(engine::sendToScripts(wolf.object().child(0), "Hits"), 1);
    EXPECT_EQ(lines(), std::vector<std::string>{"hit"});
    EXPECT_EQ(bites->health, 90.0F);
    // The hit flag is raised by a call on the animal but lowered by an event sent to the model, so
    // both halves of the link between the two scripts are covered.
    wolf.UnderAttack();
    EXPECT_TRUE(modelParam(wolf, "OnHit"));
    engine::sendToScripts(wolf.object().child(0), "Under_Attack");
    EXPECT_FALSE(modelParam(wolf, "OnHit"));
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(Follower, EachDamageTakesTenAndBleedsAndTheThirdOfThirtyKills) {
    // The player stands about 42 m away, far too distant to be reached in these few frames, so no
    // arrival or bite mixes with the damage checks.
    bittenPlayer({30, 0, 30});
    auto& wolf = follower({0, 0, 0}, 30.0F);
    frames(1);
    // Each hit has its own position, which lets the test tell that the last splash belongs to the
    // hit just made.
    const std::vector<Vec3> at{{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 0}};
    // Starting from 30, the third hit brings health to exactly 0 and that already counts as death.
    // The fourth goes on to -10: health is not held at 0, and "die" is logged again.
    const std::vector<float> left{20, 10, 0, -10};
    for (size_t i = 0; i < at.size(); ++i) {
        SCOPED_TRACE("damage " + std::to_string(i + 1));
        capture.clear();
        wolf.ApplyDamage(at[i]);
        EXPECT_EQ(wolf.health, left[i]);
        EXPECT_TRUE(modelParam(wolf, "OnHit"));
        const auto copies = splashes();
        ASSERT_EQ(copies.size(), i + 1) << "a call after death still bleeds";
        EXPECT_EQ(copies.back()->transform().position(), at[i]);
        EXPECT_TRUE(copies.back()->child(0).activeFlag());
        EXPECT_EQ(wolf.isDie, i >= 2);
        EXPECT_EQ(capture.count("die"), i >= 2 ? 1 : 0);
    }
    EXPECT_TRUE(modelParam(wolf, "die"));
    EXPECT_FALSE(blood->child(0).activeFlag()) << "the template stays as it was";
    // Dead, it stops steering; its agent is left on.
    capture.clear();
    // A living follower logs "nai pocha" while its path is pending, so half a second without that
    // line shows that the steering has stopped.
    frames(30);
    EXPECT_FALSE(capture.contains("nai pocha"));
    EXPECT_TRUE(wolf.object().get<engine::NavAgent>().enabled());
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(Follower, TouchingThePlayersBodyShovesItSideways) {
    bittenPlayer({30, 0, 30});
    auto& wolf = follower({0, 0, 0}, 30.0F);
    auto& pc = playerObject->add<engine::BoxCollider>();
    frames(1);
    // The quarter turn swings the animal's right side from the world's x axis onto z, so a push
    // along a fixed world axis would fail the check.
    wolf.object().transform().setEulerDegrees({0, 90, 0});
    capture.clear();
    // The contact is called directly and no frame runs before the force is read, so the request is
    // still there as the script made it.
    wolf.onContactStart(pc);
    EXPECT_EQ(lines(), std::vector<std::string>{"player"});
    const Vec3 force = wolf.object().get<engine::RigidBody>().requests().force;
    EXPECT_NEAR(glm::distance(force, 2000.0F * wolf.object().transform().right()), 0.0F, 1e-2F);
    // Anything else does nothing; a player entering its trigger is only noted.
    auto& other = object("Rock", {0, 0, 0}).add<engine::BoxCollider>();
    wolf.onContactStart(other);
    // The rock adds no line and this call adds one, which is why exactly two "player" lines are
    // expected.
    wolf.onOverlapStart(pc);
    EXPECT_EQ(lines(), (std::vector<std::string>{"player", "player"}));
}

// The player's melee strikes through the real character controller, with a probe innermost
// around the controller's own damage step.
namespace {
// Lets a test look at the state just before the kit deals its damage. It must go on to call
// kitStep, or the strike would lose the kit's own step; with no function set it only passes the
// call on.
class DamageProbe : public engine::Script, public kits::CharacterHooks {
  public:
    std::function<void()> atKitStep;
    void aroundMeleeDamage(const kits::MeleeStrike& /*strike*/,
                           const std::function<void()>& kitStep) override {
        if (atKitStep) atKitStep();
        kitStep();
    }
};
}  // namespace

class MeleeHook : public Follower {
  protected:
    MeleeHook() {
        // The type has to be registered before the probe is added to the player below.
        engine.types().add<DamageProbe>("DamageProbe");
        bittenPlayer({0, 0, 0});
        auto& p = *playerObject;
        auto& capsule = p.add<engine::CapsuleCollider>();
        capsule.setRadius(0.35F);
        capsule.setHeight(1.8F);
        capsule.setCentre({0, 0.9F, 0});
        p.add<engine::RigidBody>().setMass(70.0F);
        kit = &p.add<kits::CharacterController>();
        p.add<game::AnimalMeleeHook>();
        // Added after AnimalMeleeHook; the strike test relies on the hook's lines being in the log
        // by the time the probe runs.
        probe = &p.add<DamageProbe>();
        auto& hand = object("Hand", {0, 0, 0}, &p);
        // Replaces the world position given to object(). The hand is then 1 m up and 0.8 m ahead,
        // and the 0.4 m sphere on it reaches z = 1.2, while a 1 m box centred at z = 1.5 begins at
        // z = 1.0, so the two overlap.
        hand.transform().setLocalPosition({0, 1, 0.8F});
        hitBox = &object("HitBox", {0, 0, 0}, &hand);
        hitBox->transform().setLocalPosition({0, 0, 0});
        auto& sphere = hitBox->add<engine::SphereCollider>();
        sphere.setRadius(0.4F);
        sphere.setTrigger(true);
        hitBox->add<kits::MeleeHitBox>();
        kit->hitBoxes = {hitBox};
    }
    kits::CharacterController* kit = nullptr;
    DamageProbe* probe = nullptr;
    engine::SceneObject* hitBox = nullptr;
};

TEST_F(MeleeHook, AStrikeLogsTheTargetBeforeTheKitsDamageAndBleedsTheAnimalAfterIt) {
    auto& wolf = follower({0, 0, 1.5F}, 30.0F);
    frames(10);
    // Neither starting value can match what is expected, so the test fails if the probe is never
    // called.
    std::vector<std::string> linesAtKitStep{"(kit step never ran)"};
    float healthAtKitStep = -1;
    probe->atKitStep = [&] {
        // Without the wolf's own steering lines.
        linesAtKitStep.clear();
        // The animal keeps steering while the strike runs and may log on any frame; without this
        // filter the exact comparison of lines would depend on timing.
        for (const auto& l : lines())
            if (l != "poch gaya ho" && l != "nai pocha") linesAtKitStep.push_back(l);
        healthAtKitStep = wolf.health;
    };
    capture.clear();
    kit->Attack();
    frames(3);
    EXPECT_EQ(linesAtKitStep, (std::vector<std::string>{"apply Demage 1", "Wolf"}));
    EXPECT_EQ(healthAtKitStep, 30.0F) << "the animal's damage comes after the kit's";
    EXPECT_EQ(wolf.health, 20.0F);
    const auto copies = splashes();
    ASSERT_EQ(copies.size(), 1U);
    EXPECT_LE(glm::distance(copies.front()->transform().position(), hitBox->transform().position()),
              0.2F)
        << "at the striking hit box";
    // The hit box may still overlap the animal during these frames, so unchanged health shows that
    // one attack does not count the same target twice.
    frames(30);
    EXPECT_EQ(wolf.health, 20.0F) << "struck once per attack";
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(MeleeHook, AStruckObjectWithoutTheAnimalScriptIsOneErrorAfterTheKitsDamage) {
    auto& crate = object("Crate", {0, 1, 1.5F});
    crate.add<engine::BoxCollider>().setSize({1, 1, 1});
    auto& rb = crate.add<engine::RigidBody>();
    // Without gravity the crate hangs at y = 1, level with the hit box, through the ten frames
    // before the strike.
    rb.setUseGravity(false);
    frames(10);
    capture.clear();
    kit->Attack();
    frames(3);
    EXPECT_TRUE(capture.contains("apply Demage 1"));
    EXPECT_TRUE(capture.contains("Crate"));
    EXPECT_EQ(errors(), 1) << errorText();
    EXPECT_NE(errorText().find("AnimalBehaviour"), std::string::npos) << errorText();
    // The error must not cancel what the kit did earlier in the same strike, so the push has to
    // show in the crate's velocity.
    EXPECT_GT(rb.velocity().z, 0.1F) << "the kit's own push was applied";
}

TEST_F(AnimalYard, AChickenCluckesForFiveSecondsAtMostEveryFifteenOrMore) {
    auto& hen = object("Hen", {0, 0, 0});
    hen.add<engine::AudioSource>().setEnabled(false);
    hen.add<game::ChickenSoundController>();
    // Sound windows as (start, end) in frames.
    std::vector<std::pair<int, int>> windows;
    bool was = false;
    const int total = 60 * 200;
    for (int f = 1; f <= total; ++f) {
        frames(1);
        const bool on = soundOn(hen);
        // The end is first set to the last frame of the run, so a sound still playing when the
        // loop finishes has a usable end; the next line replaces it once the sound stops.
        if (on && !was) windows.emplace_back(f, total);
        if (!on && was) windows.back().second = f;
        was = on;
    }
    ASSERT_GE(windows.size(), 2U) << "some tosses come up";
    EXPECT_LE(windows.size(), 10U) << "some do not";
    EXPECT_GE(windows.front().first, 15 * 60);
    int previousEnd = 0;
    for (const auto& [start, end] : windows) {
        EXPECT_NEAR(end - start, 5 * 60, 2);
        // For the first window the previous end is 0, so the wait is counted from the start of the
        // run. The two frames of slack allow for rounding to whole frames.
        EXPECT_GE(start - previousEnd, 15 * 60 - 2);
        // Windows start on the 15 s beat after the last one ended.
        previousEnd = end;
    }
    EXPECT_EQ(errors(), 0) << errorText();
}
