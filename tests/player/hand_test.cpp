// The hand's hit table on real trigger entries: what each tag's slap does, in order, and what
// happens when the player is not mid-slap.
#include <algorithm>
#include <map>
#include "engine/anim/animator.h"
#include "engine/physics/colliders.h"
#include "engine/render/mesh_renderer.h"
#include "game/player/bed_collision_handle.h"
#include "game/player/egg_hit_able_object.h"
#include "tests/player/hand_fixture.h"

using namespace playertest;
using engine::RigidBody;

namespace {
constexpr float kStep = 1.0F / 60.0F;
// Velocity a resting body of `mass` gains in one step from a continuous force `force` (an
// impulse of the same size would give force / mass).
float afterOneStep(float force, float mass) {
    return force / mass * kStep;
}
}  // namespace

class HandHit : public HandWorld {};

// Every row's tag: a contact while the slap flag is down writes the name and nothing else.
TEST_F(HandHit, ContactWhileNotSlappingOnlyLogsTheName) {
    const char* tags[] = {"animal",  "Dog",  "well",    "tactor", "fence", "Horse",
                          "hitable", "eggs", "milkCan", "milk",   "hay",   "bed"};
    int i = 0;
    for (const char* tag : tags) {
        auto& o = prop(std::string("Prop_") + tag, tag, {3.0F * static_cast<float>(++i), 1, 5});
        capture.clear();
        slapInto(o, false);
        EXPECT_EQ(lines(), std::vector<std::string>{o.name()}) << tag;
        EXPECT_TRUE(o.get<RigidBody>().kinematic()) << tag;
        EXPECT_FLOAT_EQ(o.get<RigidBody>().velocity().y, 0.0F) << tag;
        EXPECT_FALSE(soundOn(o)) << tag;
        EXPECT_TRUE(o.get<engine::BoxCollider>().enabled()) << tag;
        EXPECT_TRUE(o.child(0).activeSelf()) << tag;
    }
    EXPECT_FALSE(soundOn(*slapSound));
    EXPECT_FALSE(soundOn(*fenceSound));
    EXPECT_EQ(detector->wellHitCounter, 0);
    EXPECT_EQ(detector->tactorHitCounter, 0);
    EXPECT_EQ(director->calls, "");
}

namespace {
struct FenceCase {
    const char* name;
    int mission;
    bool withChild;
    std::vector<const char*> slaps;  // fence pieces, in slap order
    std::string directorHears;
    std::string tutorialHears;
};
void PrintTo(const FenceCase& c, std::ostream* os) {
    *os << c.name;
}
}  // namespace

class FenceSlaps : public HandWorld, public ::testing::WithParamInterface<FenceCase> {};

// A slap turns the piece's box collider off; it is switched on again before each slap, as a
// piece that can still be touched. Heavy pieces keep their pushes small.
TEST_P(FenceSlaps, CountOncePerNameInARowInMissionZeroWithAChild) {
    const FenceCase& c = GetParam();
    prefs().set("currentMission", c.mission);
    constexpr float kMass = 100.0F;
    std::map<std::string, engine::SceneObject*> pieces;
    for (const char* n : {"FenceA", "FenceB"}) {
        auto& f = object(n, {n[5] == 'A' ? 4.0F : 8.0F, 1, 4});
        f.setTag("fence");
        box(f, {1, 1, 1});
        body(f, true, kMass).setUseGravity(false);
        sound(f);
        if (c.withChild) object(std::string(n) + "Mark", f.transform().position(), &f);
        pieces[n] = &f;
    }
    std::map<std::string, int> slapsOf;
    for (const char* n : c.slaps) {
        engine::SceneObject& f = *pieces[n];
        f.get<engine::AudioSource>().setEnabled(false);
        f.get<engine::BoxCollider>().setEnabled(true);
        slapInto(f);
        ++slapsOf[n];
        // Every slap pushes the piece (one more 1000 N step each) and sounds it.
        EXPECT_NEAR(f.get<RigidBody>().velocity().y, slapsOf[n] * afterOneStep(1000, kMass), 1e-3F)
            << n;
        EXPECT_FALSE(f.get<RigidBody>().kinematic());
        EXPECT_FALSE(f.get<engine::BoxCollider>().enabled());
        EXPECT_TRUE(soundOn(f));
        EXPECT_EQ(detector->lastName, n);
    }
    EXPECT_TRUE(soundOn(*fenceSound));
    EXPECT_EQ(director->calls, c.directorHears);
    EXPECT_EQ(tutorial->calls, c.tutorialHears);
    EXPECT_EQ(errors(), 0) << errorText();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FenceSlaps,
    ::testing::Values(
        FenceCase{"SamePieceTwice", 0, true, {"FenceA", "FenceA"}, "FenceHandle", "HitFence"},
        FenceCase{"ABA",
                  0,
                  true,
                  {"FenceA", "FenceB", "FenceA"},
                  "FenceHandle FenceHandle FenceHandle",
                  "HitFence HitFence HitFence"},
        FenceCase{"OtherMission", 3, true, {"FenceA", "FenceB"}, "", ""},
        FenceCase{"NoChild", 0, false, {"FenceA", "FenceB"}, "", ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(HandHit, CountedFenceHidesItsChildAndReportsTheDirectorBeforeTheTutorial) {
    auto& f = prop("Fence1", "fence", {4, 1, 4});
    slapInto(f);
    EXPECT_FALSE(f.child(0).activeSelf());
    const auto l = lines();
    const auto at = [&](const std::string& s) {
        return std::find(l.begin(), l.end(), s) - l.begin();
    };
    EXPECT_LT(at("helelle"), at("called GameManager.FenceHandle"));
    EXPECT_LT(at("called GameManager.FenceHandle"), at("called TotorialManager.HitFence"));
    EXPECT_LT(at("called TotorialManager.HitFence"), static_cast<long>(l.size()));
}

TEST_F(HandHit, TutorialDoneMeansOnlyTheDirectorHearsTheFence) {
    prefs().set("tutorial", 1);
    slapInto(prop("Fence1", "fence", {4, 1, 4}));
    EXPECT_EQ(director->calls, "FenceHandle");
    EXPECT_EQ(tutorial->calls, "");
}

TEST_F(HandHit, FirstSlapBreaksTheWell) {
    auto& parts = object("WellParts", {0, -30, 0});
    parts.setActive(false);
    detector->wellParts = &parts;
    auto& well = prop("Well", "well", {4, 1, 4});
    slapInto(well);
    EXPECT_EQ(detector->wellHitCounter, 1);
    EXPECT_TRUE(parts.activeSelf());
    EXPECT_FALSE(well.activeSelf());
    EXPECT_EQ(director->calls, "wellMission");
}

TEST_F(HandHit, FirstSlapBreaksTheTractor) {
    auto& tractor = prop("Tractor", "tactor", {4, 1, 4});
    auto& wheel = object("Wheel", {4, 1, 4}, &tractor);
    body(wheel, true);
    body(tractor.child(0), true);
    slapInto(tractor);
    EXPECT_EQ(detector->tactorHitCounter, 1);
    EXPECT_TRUE(soundOn(tractor));
    EXPECT_FALSE(tractor.child(0).get<RigidBody>().kinematic());
    EXPECT_FALSE(wheel.get<RigidBody>().kinematic());
    EXPECT_TRUE(tractor.get<RigidBody>().kinematic()) << "the tractor's own body is left alone";
    EXPECT_FALSE(tractor.get<engine::BoxCollider>().enabled());
    EXPECT_EQ(director->calls, "TactorMission");
}

TEST_F(HandHit, HayGetsTwoPushesInOneFrame) {
    auto& hay = prop("Hay", "hay", {4, 1, 4});
    auto& bales = hay.add<game::EggHitAbleObject>();
    bales.Gm = &director->object();
    slapInto(hay);
    EXPECT_NEAR(hay.get<RigidBody>().velocity().y, afterOneStep(2000, 1), 1e-2F);
    EXPECT_TRUE(bales.isPlayerHitHays);
    EXPECT_TRUE(director->isPlayerHitHays);
    EXPECT_EQ(director->calls, "TentEggMission");
    EXPECT_FALSE(soundOn(*slapSound));
}

TEST_F(HandHit, HitableWithABodyIsPushedAndSwapsColliders) {
    auto& crate = prop("Crate", "hitable", {4, 1, 4});
    auto& mesh = crate.add<engine::MeshCollider>();
    mesh.setEnabled(false);
    slapInto(crate);
    EXPECT_NEAR(crate.get<RigidBody>().velocity().y, afterOneStep(1000, 1), 1e-2F);
    EXPECT_TRUE(mesh.enabled());
    EXPECT_FALSE(crate.get<engine::BoxCollider>().enabled());
    EXPECT_TRUE(soundOn(*slapSound));
}

TEST_F(HandHit, HitableWithoutABodyIsLeftAloneSilently) {
    auto& rock = object("Rock", {4, 1, 4});
    rock.setTag("hitable");
    box(rock, {1, 1, 1});
    slapInto(rock);
    EXPECT_TRUE(rock.get<engine::BoxCollider>().enabled());
    EXPECT_FALSE(soundOn(*slapSound));
    EXPECT_EQ(errors(), 0) << errorText();
}

namespace {
struct AnimalCase {
    const char* name;
    const char* tag;
    const char* objectName;
    bool soundAfterOneSecond;
};
void PrintTo(const AnimalCase& c, std::ostream* os) {
    *os << c.name;
}
}  // namespace

class AnimalSlap : public HandWorld, public ::testing::WithParamInterface<AnimalCase> {};

TEST_P(AnimalSlap, HurtsSplashesReportsAndSounds) {
    const AnimalCase& c = GetParam();
    auto& animal = prop(c.objectName, c.tag, {4, 1, 4});
    fakes::Recorder* ai = nullptr;
    if (std::string(c.tag) == "Dog")
        ai = &animal.add<fakes::FakeDog>();
    else
        ai = &animal.add<fakes::FakeAnimal>();
    const size_t rootsBefore = scene().roots().size();
    slapInto(animal);
    EXPECT_EQ(ai->calls, "TakeDemage");
    EXPECT_EQ(director->calls, "AnimalKillCounter");
    EXPECT_TRUE(soundOn(*slapSound));
    // The splash: the template shows, and a copy stands at the animal's nearest point to the
    // hand's rest, with its own splash child shown.
    EXPECT_TRUE(blood->activeSelf());
    ASSERT_EQ(scene().roots().size(), rootsBefore + 1);
    engine::SceneObject& copy = *scene().roots().back();
    EXPECT_EQ(copy.child(0).activeSelf(), true);
    const Vec3 at = copy.transform().position();
    EXPECT_NEAR(at.x, 4.0F, 1e-3F);
    EXPECT_NEAR(at.z, 4.0F, 1e-3F) << "the hand was inside the animal's box when it touched";
    frames(66);
    EXPECT_EQ(soundOn(*slapSound), c.soundAfterOneSecond);
    EXPECT_EQ(errors(), 0) << errorText();
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimalSlap,
                         ::testing::Values(AnimalCase{"Cow", "animal", "cow", false},
                                           AnimalCase{"Goat", "animal", "goat", false},
                                           AnimalCase{"Pig", "animal", "pig", true},
                                           AnimalCase{"Dog", "Dog", "dog1", true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(HandHit, HorseIsAttackedAndSplashed) {
    auto& horse = prop("Horse", "Horse", {4, 1, 4});
    auto& ai = horse.add<fakes::FakeHorse>();
    slapInto(horse);
    EXPECT_EQ(ai.calls, "OnAttack");
    EXPECT_TRUE(blood->activeSelf());
    EXPECT_TRUE(soundOn(*slapSound));
    EXPECT_EQ(director->calls, "");
}

TEST_F(HandHit, MissingAnimalScriptStopsTheSlapWithOneError) {
    auto& animal = prop("cow", "animal", {4, 1, 4});
    slapInto(animal);
    EXPECT_EQ(errors(), 1) << errorText();
    EXPECT_TRUE(soundOn(*slapSound)) << "the step before the missing script stands";
    EXPECT_EQ(director->calls, "");
}

// Egg basket: every egg gets a box collider and then a body; only the last egg is thrown up.
TEST_F(HandHit, EggsGetColliderThenBodyAndOnlyTheLastIsPushed) {
    auto& basket = prop("Basket", "eggs", {4, 1, 4});
    auto& eggs = basket.add<game::EggHitAbleObject>();
    eggs.Gm = &director->object();
    for (int i = 0; i < 3; ++i)
        eggs.eggs.push_back(&object("Egg" + std::to_string(i), {10.0F + 2.0F * i, 5, 10}));
    slapInto(basket);
    for (const auto& ref : eggs.eggs) {
        const auto& parts = ref->components();
        ASSERT_EQ(parts.size(), 2U);
        EXPECT_EQ(parts[0]->className(), "BoxCollider");
        EXPECT_EQ(parts[1]->className(), "RigidBody");
    }
    // One step of gravity for the first two, 500 N up less gravity for the last.
    EXPECT_LT(eggs.eggs[0]->get<RigidBody>().velocity().y, 0.0F);
    EXPECT_LT(eggs.eggs[1]->get<RigidBody>().velocity().y, 0.0F);
    EXPECT_NEAR(eggs.eggs[2]->get<RigidBody>().velocity().y, (500.0F - 9.81F) * kStep, 1e-2F);
    EXPECT_TRUE(director->isPlayerHitEggs);
    EXPECT_EQ(director->calls, "TentEggMission");
    EXPECT_TRUE(soundOn(basket));
    EXPECT_TRUE(basket.get<RigidBody>().kinematic());
    EXPECT_FALSE(basket.get<engine::BoxCollider>().enabled());
    EXPECT_FALSE(basket.child(0).activeSelf());
}

TEST_F(HandHit, EmptyBasketAddsNothingAndTellsNobody) {
    auto& basket = prop("Basket", "eggs", {4, 1, 4});
    basket.add<game::EggHitAbleObject>().Gm = &director->object();
    slapInto(basket);
    EXPECT_EQ(errors(), 1) << errorText();
    EXPECT_EQ(director->calls, "");
    EXPECT_TRUE(basket.child(0).activeSelf());
}

TEST_F(HandHit, MilkCanStartsItsParentsAnimationAndReports) {
    auto& stand = object("Stand", {4, 1, 4});
    auto& anim = stand.add<engine::Animator>();
    anim.setEnabled(false);
    auto& can = prop("Can", "milkCan", {4, 1, 4});
    can.setParent(&stand);
    can.add<game::EggHitAbleObject>().Gm = &director->object();
    slapInto(can);
    EXPECT_TRUE(anim.enabled());
    EXPECT_TRUE(soundOn(can));
    EXPECT_TRUE(director->isPlayerHitMikeCans);
    EXPECT_EQ(director->calls, "TentEggMission");
}

TEST_F(HandHit, MilkStartsItsOwnAnimation) {
    auto& milk = prop("Milk", "milk", {4, 1, 4});
    auto& anim = milk.add<engine::Animator>();
    anim.setEnabled(false);
    slapInto(milk);
    EXPECT_TRUE(anim.enabled());
}

// The bed's parts: every child of the bed but the last gets a body, then a collider, then a
// push; here the hit volume is the last child.
TEST_F(HandHit, BedBreaksIntoAllButItsLastChild) {
    auto& bed = object("Bed", {4, 1, 4});
    sound(bed);
    auto& leg = object("Leg", {4, 0.5F, 3}, &bed);
    auto& frame = object("Frame", {4, 1.5F, 3}, &bed);
    auto& volume = object("HitVolume", {4, 1, 4}, &bed);
    volume.setTag("bed");
    box(volume, {1, 1, 1});
    volume.add<engine::MeshRenderer>();
    volume.add<game::BedCollisionHandle>();
    frames(1);
    EXPECT_FALSE(volume.get<engine::MeshRenderer>().enabled()) << "the hit volume is invisible";
    slapInto(volume);
    for (auto* part : {&leg, &frame}) {
        const auto& parts = part->components();
        ASSERT_EQ(parts.size(), 2U) << part->name();
        EXPECT_EQ(parts[0]->className(), "RigidBody");
        EXPECT_EQ(parts[1]->className(), "BoxCollider");
        EXPECT_GT(part->get<RigidBody>().velocity().y, 0.0F) << part->name();
    }
    EXPECT_EQ(volume.find<RigidBody>(), nullptr);
    EXPECT_FALSE(volume.get<engine::BoxCollider>().enabled());
    EXPECT_TRUE(soundOn(bed));
    EXPECT_TRUE(director->isPlayerHitBed);
    EXPECT_EQ(director->calls, "BedMission");
}

// A slap from a standing start: the hand already rests inside the target when the swing
// begins. The swing hits it once, and only a new swing hits it again.
TEST_F(HandHit, SwingHitsWhatTheHandAlreadyTouchesOncePerSwing) {
    // Heavy, so the pushes leave them where the hand is.
    auto& hay = prop("Hay", "hay", {0, 1, 5}, 1e6F);
    auto& basket = prop("Basket", "hay", {0.5F, 1, 5}, 1e6F);
    auto& hayScript = hay.add<game::EggHitAbleObject>();
    auto& basketScript = basket.add<game::EggHitAbleObject>();
    hayScript.Gm = basketScript.Gm = &director->object();
    hand->transform().setPosition({0.25F, 1, 5});
    frames(2);
    EXPECT_EQ(director->calls, "") << "resting against them is no slap";

    slapper->slapInstance = true;
    frames(3);
    EXPECT_EQ(director->calls, "TentEggMission TentEggMission") << "one hit each for the swing";

    slapper->slapInstance = false;
    frames(1);
    slapper->slapInstance = true;
    frames(1);
    EXPECT_EQ(director->calls, "TentEggMission TentEggMission TentEggMission TentEggMission");
}

// Each hit has its sound: a source the hand switched on for an earlier hit and never off is
// started again, not left silent once its clip has played out.
TEST_F(HandHit, EverySlapSoundsAgainAfterTheLastSoundEnded) {
    auto& piece = prop("Fence", "fence", {4, 1, 4});
    auto& dog = prop("Dog", "Dog", {8, 1, 4});
    dog.add<fakes::FakeDog>();
    for (engine::SceneObject* o : {slapSound, fenceSound, &piece})
        o->get<engine::AudioSource>().setClip("wood_break");
    const struct {
        engine::SceneObject* target;
        std::vector<engine::SceneObject*> sounding;
    } cases[] = {{&piece, {fenceSound, &piece}}, {&dog, {slapSound}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target->name());
        for (int hit = 1; hit <= 3; ++hit) {
            SCOPED_TRACE("hit " + std::to_string(hit));
            c.target->get<engine::BoxCollider>().setEnabled(true);
            slapInto(*c.target);
            for (engine::SceneObject* s : c.sounding)
                EXPECT_TRUE(s->get<engine::AudioSource>().playing()) << s->name();
            frames(60);  // the clip (0.4 s) is over
            for (engine::SceneObject* s : c.sounding)
                EXPECT_FALSE(s->get<engine::AudioSource>().playing()) << s->name();
        }
    }
    EXPECT_EQ(errors(), 0) << errorText();
}

// A solid thing with a wide trigger zone around it (an animal's herd zone): the hand in the zone
// is not at the thing. A swing there hits nothing; at the thing itself it hits.
TEST_F(HandHit, ASwingInAZoneAroundASolidThingMissesIt) {
    auto& bales = prop("Bales", "hay", {0, 1, 5}, 1e6F);
    auto& zone = bales.add<engine::BoxCollider>();
    zone.setSize({6, 2, 6});
    zone.setTrigger(true);
    bales.add<game::EggHitAbleObject>().Gm = &director->object();
    slapper->slapInstance = true;
    hand->transform().setPosition({2.2F, 1, 5});
    frames(3);
    EXPECT_EQ(director->calls, "") << "two metres from the bales, inside their zone";
    hand->transform().setPosition({0, 1, 5});
    frames(2);
    EXPECT_EQ(director->calls, "TentEggMission");
}
