// What a slap does to a farm animal: it is thrown, lands, and stands up again or dies; cows and
// goats cry as a herd; a dog's death is reported to the director once.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/dispatch.h"
#include "tests/characters/animals_fixture.h"

using namespace animaltest;

namespace {

// The w part is the cosine of half the turn, so 0.9999 allows about 1.6 degrees in total. The
// absolute value is needed because q and -q are the same rotation. A turn about the vertical axis
// fails as well, so this asks for no rotation at all, not just for no tilt.
bool upright(const engine::SceneObject& o) {
    const engine::Quat q = o.transform().rotation();
    return std::abs(q.w) > 0.9999F;
}

// The entries of thrown and healthAfter belong together by index, one for each hit, so both lists
// must have the same length.
struct HitCase {
    const char* name;
    Kind kind;
    Species species;
    // Hits after which the animal is thrown; the last one kills it on landing.
    std::vector<bool> thrown;
    std::vector<float> healthAfter;
    // The director's total at the end of the whole case, not a count for each hit.
    int kills;
};
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace

class AnimalHits : public AnimalYard, public ::testing::WithParamInterface<HitCase> {
  protected:
    // Calls the operation by its name, so the name itself is tested too. A failed ASSERT here
    // leaves only this helper; the calling test carries on.
    void hit(game::AnimalAIController& ai) { ASSERT_TRUE(engine::callOperation(ai, "TakeDemage")); }
    // Runs until the thrown animal's body is kinematic again; returns the highest point reached.
    float untilLanded(game::AnimalAIController& ai) {
        auto& rb = ai.object().get<engine::RigidBody>();
        float top = 0.0F;
        // Gives up after six seconds and returns the height all the same, so the caller has to
        // check for itself that the body is kinematic again.
        for (int i = 0; i < 60 * 6; ++i) {
            frames(1);
            top = std::max(top, ai.object().transform().position().y);
            if (rb.kinematic()) break;
        }
        return top;
    }
};

TEST_P(AnimalHits, AThrownAnimalStandsUpOnTheGroundUntilItsHealthIsUsedUp) {
    const HitCase& c = GetParam();
    // Thrown to its right (+x) each time: from here two throws stay over the ground.
    auto& ai = animal("beast", {-14, 0, 0}, c.kind, c.species);
    engine::SceneObject& o = ai.object();
    auto& rb = o.get<engine::RigidBody>();
    frames(2);
    for (size_t n = 0; n < c.thrown.size(); ++n) {
        SCOPED_TRACE("hit " + std::to_string(n + 1));
        const bool last = n + 1 == c.thrown.size();
        hit(ai);
        EXPECT_EQ(ai.health, c.healthAfter[n]);
        // Only the chicken gets here. Its health goes 0, -15, -30, and the throw comes with the
        // third hit, when health was already below zero before the blow.
        if (!c.thrown[n]) {
            EXPECT_TRUE(rb.kinematic()) << "no reaction";
            EXPECT_TRUE(o.get<engine::NavAgent>().enabled());
            frames(30);
            continue;
        }
        // While the animal is in the air physics alone moves it: the body is released and both the
        // agent and the animator are off. Landing has to undo this, except that a dead animal's
        // agent stays off.
        EXPECT_FALSE(rb.kinematic());
        EXPECT_FALSE(o.get<engine::NavAgent>().enabled());
        EXPECT_FALSE(o.get<engine::Animator>().enabled());
        const float top = untilLanded(ai);
        EXPECT_GT(top, 0.5F) << "thrown up into the air";
        ASSERT_TRUE(rb.kinematic()) << "landed";
        EXPECT_TRUE(upright(o));
        EXPECT_TRUE(o.get<engine::Animator>().enabled());
        if (last) {
            EXPECT_TRUE(ai.isDie);
            EXPECT_TRUE(param(o, "die"));
            EXPECT_FALSE(o.get<engine::NavAgent>().enabled());
            // The indexes follow the order in which the fixture adds the boxes: the solid one
            // first, the herd trigger second. Swapping them there would turn these two checks
            // round.
            EXPECT_FALSE(o.findAll<engine::BoxCollider>()[0]->enabled()) << "the solid box";
            EXPECT_TRUE(o.findAll<engine::BoxCollider>()[1]->enabled()) << "the herd trigger";
            EXPECT_EQ(o.transform().position().y, 0.0F);
        } else {
            EXPECT_FALSE(ai.isDie);
            EXPECT_FALSE(param(o, "die"));
            // The hurt animation has to be cleared on landing, or a survivor would stand up still
            // playing it.
            EXPECT_FALSE(param(o, "hurt"));
            EXPECT_TRUE(o.get<engine::NavAgent>().enabled());
        }
    }
    // Dead animals keep still.
    const Vec3 at = o.transform().position();
    // Two more seconds give a late landing or a second kill report time to show before the
    // position and the count are compared.
    frames(120);
    EXPECT_EQ(o.transform().position(), at);
    EXPECT_EQ(director->kills, c.kills);
    EXPECT_EQ(errors(), 0) << errorText();
}

// Each hit takes 15. The dog goes from 30 to 15 to 0, thrown both times, and dies on the landing
// that finds it at 0; the cow gets there with its first hit. Only the dog adds to the director's
// count.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AnimalHits,
    ::testing::Values(
        HitCase{"Pet", Kind::pet, Species::cow, {true}, {0.0F}, 0},
        HitCase{"Attacking", Kind::attacking, Species::dog, {true, true}, {15.0F, 0.0F}, 1},
        HitCase{"NonWalking",
                Kind::nonWalking,
                Species::chicken,
                {false, false, true},
                {0.0F, -15.0F, -30.0F},
                0}));

TEST_F(AnimalYard, TheHitLogsHealthThenReactsAndTheAttackingKindGetsHurt) {
    auto& dog = animal("dog", {0, 0, 0}, Kind::attacking, Species::dog);
    frames(2);
    capture.clear();
    // A fraction that matches no normal health shows the order: the log has 7.5, the value before
    // the blow, and only then is 15 taken off, leaving -7.5.
    dog.health = 7.5F;
    dog.TakeDemage();
    // The whole list is compared, so any extra line fails it. The dog is the only tagged animal
    // here, which is why a single object is examined.
    EXPECT_EQ(lines(), (std::vector<std::string>{"health 7.5", "sdfadsfa", "gamedog"}))
        << "a dog examines itself once and makes nothing cry";
    EXPECT_TRUE(param(dog.object(), "hurt"));
    EXPECT_EQ(dog.health, -7.5F);
    EXPECT_FALSE(soundOn(dog.object()));
}

TEST_F(AnimalYard, APetLandingOnSomethingElseStaysDownAndZeroHealthIsStillAlive) {
    auto& cow = animal("cow", {0, 0, 0}, Kind::pet, Species::cow);
    auto& crate = object("Crate", {0.5F, 0, 0});
    frames(2);
    // A crate takes the fall instead of the ground.
    auto& box = crate.add<engine::BoxCollider>();
    // The slab's top is at 1.5 + 0.25 = 1.75, so the cow starts 0.25 m above it and comes down on
    // it before it can reach the ground. It has no "ground" tag, so the landing does not stand the
    // animal up.
    box.setSize({40, 0.5F, 40});
    crate.transform().setPosition({0, 1.5F, 0});
    cow.object().transform().setPosition({0, 2.0F, 0});
    cow.TakeDemage();
    frames(60 * 2);
    auto& o = cow.object();
    EXPECT_FALSE(o.get<engine::RigidBody>().kinematic()) << "stays knocked over";
    EXPECT_FALSE(o.get<engine::NavAgent>().enabled());
    EXPECT_FALSE(o.get<engine::Animator>().enabled());
    EXPECT_FALSE(cow.isDie);
    EXPECT_GE(capture.count("ground"), 1) << "every contact logs it";
    // At 0 it is hit as alive once more, then as dead.
    cow.TakeDemage();
    // The first hit took the cow from 15 to 0 and this one takes it to -15. Being alive is judged
    // by the health before the blow, so 0 still passes and only the next hit finds it below zero.
    EXPECT_FALSE(cow.isDie);
    EXPECT_EQ(cow.health, -15.0F);
    cow.TakeDemage();
    EXPECT_TRUE(cow.isDie);
    EXPECT_TRUE(param(o, "die"));
    EXPECT_EQ(errors(), 0) << errorText();
}

namespace {
struct CryCase {
    const char* name;
    Species hit;
    float health;              // when hit
    // Must keep the order in which the test fills its herd list, since the two are compared by
    // index.
    std::vector<bool> crying;  // cow A, cow B, goat, dog
    int ownLines;              // "game<species>" lines
    int matchLines;            // "game<species> df <species>" lines
};
void PrintTo(const CryCase& c, std::ostream* os) {
    *os << c.name;
}
}  // namespace

class HerdCry : public AnimalYard, public ::testing::WithParamInterface<CryCase> {};

TEST_P(HerdCry, AHitCowOrGoatMakesItsWholeHerdCryItselfIncluded) {
    const CryCase& c = GetParam();
    // The animals stand more than 11 m apart, so no herd trigger is touched and a cry can only
    // come from the hit.
    std::vector<game::AnimalAIController*> herd{
        &animal("cow", {-8, 0, 0}, Kind::pet, Species::cow),
        &animal("cow", {8, 0, 0}, Kind::pet, Species::cow),
        &animal("goat", {0, 0, 8}, Kind::pet, Species::goat),
        &animal("dog", {0, 0, -8}, Kind::attacking, Species::dog)};
    // A stray animal object without this script is no herd mate.
    stranger("stray", {12, 0, 12});
    frames(2);
    game::AnimalAIController* target = nullptr;
    // Takes the first animal of the species, so a hit on cows always lands on cow A, and cow B's
    // cry shows that it spread.
    for (auto* a : herd)
        if (a->animalName == c.hit && !target) target = a;
    ASSERT_NE(target, nullptr);
    target->health = c.health;
    capture.clear();
    target->TakeDemage();
    for (size_t i = 0; i < herd.size(); ++i) {
        EXPECT_EQ(soundOn(herd[i]->object()), c.crying[i]) << herd[i]->object().name() << i;
    }
    const std::string own = "game" + std::string(game::AnimalAIController::speciesName(c.hit));
    EXPECT_EQ(capture.count(own), c.ownLines);
    EXPECT_EQ(
        capture.count(own + " df " + std::string(game::AnimalAIController::speciesName(c.hit))),
        c.matchLines);
    EXPECT_EQ(errors(), 0) << errorText();
}

// The match count is the number of that species in the yard: two cows, one goat. A cow already
// below zero still makes its herd cry. The dog gets one line for each of the five tagged objects
// and no match line.
INSTANTIATE_TEST_SUITE_P(
    Species, HerdCry,
    ::testing::Values(
        // Five tagged objects examined, two lines each for a herd animal.
        CryCase{"Cow", Species::cow, 15.0F, {true, true, false, false}, 10, 2},
        CryCase{"DyingCow", Species::cow, -1.0F, {true, true, false, false}, 10, 2},
        CryCase{"Goat", Species::goat, 15.0F, {false, false, true, false}, 10, 1},
        CryCase{"Dog", Species::dog, 30.0F, {false, false, false, false}, 5, 0}));

TEST_F(AnimalYard, ADogsDeathIsReportedOnceHoweverOftenItIsHitOrLands) {
    auto& dog = animal("dog", {0, 0, 0}, Kind::attacking, Species::dog);
    frames(2);
    // Below zero, the hit itself finds the dog dead, so the kill is reported at once and not on
    // landing.
    dog.health = -1.0F;
    dog.TakeDemage();
    EXPECT_EQ(director->kills, 1) << "dead in the air";
    EXPECT_TRUE(dog.isDie);
    // Four seconds are enough for it to come down; the landing finds it dead a second time and
    // must not report it again.
    frames(60 * 4);
    EXPECT_TRUE(dog.object().get<engine::RigidBody>().kinematic()) << "it landed dead";
    EXPECT_EQ(director->kills, 1);
    dog.TakeDemage();
    EXPECT_EQ(director->kills, 1) << "hit again once dead";
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(AnimalYard, AMissingDirectorStopsOnlyTheKillReport) {
    // Renamed before the dog's first frame, so its search for "GameManager" finds nothing and Gm
    // stays null.
    director->object().setName("Elsewhere");
    auto& dog = animal("dog", {0, 0, 0}, Kind::attacking, Species::dog);
    frames(2);
    ASSERT_EQ(dog.Gm.get(), nullptr);
    // Puts the dog in the state of a thrown animal without a hit: body free, agent off, 1 cm above
    // the ground. With health at 0 the landing alone has to bring about the death.
    dog.health = 0.0F;
    dog.object().transform().setPosition({0, 0.01F, 0});
    dog.object().get<engine::RigidBody>().setKinematic(false);
    dog.object().get<engine::NavAgent>().setEnabled(false);
    frames(60);
    // The failed report must not stop the death itself, so the flag is expected along with an
    // error that names the director.
    EXPECT_TRUE(dog.isDie);
    EXPECT_GE(errors(), 1);
    EXPECT_NE(errorText().find("GameManager"), std::string::npos) << errorText();
}
