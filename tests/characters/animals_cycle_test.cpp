// The farm animals' own movement: the pet's idle, eat and patrol cycle, herd contact and the
// attacking animal's run at the player.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/characters/animals_fixture.h"

using namespace animaltest;

namespace {

// How long each state held, in the order they came, from the first frame on.
struct Stretch {
    State state;
    float seconds;
};

// Ignores height, so only movement along the ground counts in the distance checks.
float flatDistance(const Vec3& a, const Vec3& b) {
    return glm::distance(Vec3(a.x, 0, a.z), Vec3(b.x, 0, b.z));
}

}  // namespace

TEST_F(AnimalYard, PetStandsFiveSecondsEatsTenThenWalksToAFarPointAndParksThere) {
    // The near point lies within 10 m, so whichever is drawn the far one is the target.
    auto& near = point("Near", {4, 0, 0});
    auto& far = point("Far", {14, 0, 0});
    auto& cow = animal("cow", {0, 0, 0}, Kind::pet, Species::cow, {&near, &far});
    engine::SceneObject& o = cow.object();
    frames(1);
    ASSERT_EQ(cow.health, 15.0F);
    // The first state is drawn at random, so everything below has to hold for either start.
    ASSERT_TRUE(cow.stateOfAnimal == State::idle || cow.stateOfAnimal == State::eat);
    EXPECT_TRUE(cow.Player.get() == nullptr) << "no player in this yard";
    EXPECT_EQ(cow.Gm.get(), &director->object());

    // The frame already run is not counted; the loop below adds to this first stretch from zero.
    std::vector<Stretch> stretches{{cow.stateOfAnimal, 0.0F}};
    int arrivals = 0;
    // The cycle takes at most 5 + 10 + 15 = 30 s up to its arrival, so the 40 s run leaves at
    // least ten more in which a parked animal that started anything new would add a stretch.
    for (int i = 0; i < 60 * 40; ++i) {
        capture.clear();
        frames(1);
        arrivals += capture.count("poch gaya ho");
        // The frame on which a change is first seen counts toward the new state, because the time
        // is added after the new stretch is opened.
        if (cow.stateOfAnimal != stretches.back().state)
            stretches.push_back({cow.stateOfAnimal, 0});
        stretches.back().seconds += 1.0F / 60.0F;
        // The animation shows the state the sequence set.
        if (cow.stateOfAnimal == State::eat) {
            ASSERT_TRUE(param(o, "eat") && !param(o, "idle") && !param(o, "walk")) << i;
        }
        // The walk animation is checked only while the patrol is under way, so a frame with the
        // walk state but no patrol yet is passed over.
        if (cow.stateOfAnimal == State::walk && cow.isPetrolling) {
            ASSERT_TRUE(param(o, "walk") && !param(o, "idle") && !param(o, "eat")) << i;
        }
    }
    // idle (5 s) -> eat (10 s) -> walk -> idle for good, or the same from eat.
    const bool fromIdle = stretches.front().state == State::idle;
    // A start from idle gives idle, eat, walk, idle; a start from eat lacks the first of these.
    // The index k then steps through whichever list came out.
    ASSERT_EQ(stretches.size(), fromIdle ? 4U : 3U);
    size_t k = 0;
    if (fromIdle) {
        EXPECT_NEAR(stretches[k++].seconds, 5.0F + 1.0F / 60.0F, 0.05F);
    }
    EXPECT_EQ(stretches[k].state, State::eat);
    EXPECT_NEAR(stretches[k++].seconds, 10.0F, 0.05F);
    EXPECT_EQ(stretches[k].state, State::walk);
    EXPECT_GT(stretches[k].seconds, 2.0F) << "14 m at the agent's speed";
    EXPECT_LT(stretches[k++].seconds, 15.0F) << "arrived before the patrol ran out";
    EXPECT_EQ(stretches[k].state, State::idle);

    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(cow.currentTarget, far.transform().position());
    // The agent stops 0.5 m short of its target, and 0.05 m is allowed on top.
    EXPECT_LE(flatDistance(o.transform().position(), far.transform().position()), 0.55F);
    // Parked: the stopped patrol left the flag set, so nothing new starts.
    EXPECT_TRUE(cow.corountineChecker);
    EXPECT_FALSE(cow.isPetrolling);
    EXPECT_FALSE(o.get<engine::NavAgent>().enabled());
    EXPECT_TRUE(param(o, "idle"));
    EXPECT_FALSE(param(o, "walk"));
    EXPECT_EQ(errors(), 0) << errorText();
}

namespace {
struct PatrolCase {
    const char* name;
    std::vector<Vec3> points;
    Vec3 target;
};
// GoogleTest finds this overload through the parameter's namespace and prints the case's name in
// its messages in place of the raw bytes.
void PrintTo(const PatrolCase& c, std::ostream* os) {
    *os << c.name;
}
}  // namespace

class PatrolTarget : public AnimalYard, public ::testing::WithParamInterface<PatrolCase> {};

// Both points are drawn on some seeds; the near one always gives way to its neighbour.
TEST_P(PatrolTarget, ANearDrawTakesTheNextPointOrThePreviousForTheLast) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        // Reseeding before the animal exists makes its draws depend on this pass's seed and not on
        // what earlier passes used up.
        engine.random().reseed(seed);
        std::vector<engine::ObjectRef> refs;
        for (const Vec3& p : GetParam().points) refs.emplace_back(&point("P", p));
        auto& cow = animal("cow", {0, 0, 0}, Kind::pet, Species::cow, refs);
        frames(1);
        // The walk state together with a clear flag is what lets the state handler start a patrol
        // on the next frame, without waiting through idle and eat.
        cow.stateOfAnimal = State::walk;
        cow.corountineChecker = false;
        frames(1);
        EXPECT_TRUE(cow.isPetrolling) << "seed " << seed;
        EXPECT_EQ(cow.currentTarget, GetParam().target) << "seed " << seed;
        // The old cow must be gone before the next is put on the same spot, since contact between
        // animals of one name sets them walking.
        cow.object().destroy();
        frames(1);
    }
    EXPECT_EQ(errors(), 0) << errorText();
}

// With the animal at the origin and a 10 m limit, the first case moves on from the point at 4 m to
// the next one, and the second falls back from the last point, about 4.2 m away, to the one
// before. In the third both points are the same, so either draw gives one target.
INSTANTIATE_TEST_SUITE_P(
    Cases, PatrolTarget,
    ::testing::Values(PatrolCase{"NearFirst", {{4, 0, 0}, {0, 0, 12}}, {0, 0, 12}},
                      PatrolCase{"NearLast", {{0, 0, -12}, {3, 0, 3}}, {0, 0, -12}},
                      PatrolCase{"BothFar", {{12, 0, 0}, {12, 0, 0}}, {12, 0, 0}}));

TEST_F(AnimalYard, APatrolThatRunsOutLeavesTheAgentOffAndTheCycleGoesOn) {
    auto& a = point("A", {15, 0, 0});
    auto& b = point("B", {-15, 0, 0});
    auto& goat = animal("goat", {0, 0, 0}, Kind::pet, Species::goat, {&a, &b});
    goat.object().get<engine::NavAgent>().setSpeed(0.5F);  // 15 m takes 30 s
    frames(1);
    // A sequence left over from the first frame would go on to change the state in the middle of
    // the patrol set up here.
    goat.stopAllSequences();  // whichever it began with
    goat.stateOfAnimal = State::walk;
    goat.corountineChecker = false;
    frames(1);
    ASSERT_TRUE(goat.isPetrolling);
    const Vec3 start = goat.object().transform().position();
    // Stops just short of the patrol's 15 s limit. At 0.5 m/s the goat has gone about 7.5 m,
    // halfway to its point, so it cannot have arrived.
    seconds(14.9F);
    EXPECT_EQ(goat.stateOfAnimal, State::walk);
    EXPECT_GT(flatDistance(goat.object().transform().position(), start), 5.0F) << "it walked";
    seconds(0.2F);
    EXPECT_EQ(goat.stateOfAnimal, State::idle);
    // The patrol flag alone does not move the animal: with the agent off, its position has to stay
    // the same through the next second.
    EXPECT_TRUE(goat.isPetrolling) << "left set";
    EXPECT_FALSE(goat.object().get<engine::NavAgent>().enabled());
    const Vec3 stopped = goat.object().transform().position();
    // The idle sequence starts on the next pass, and eating 5 s later.
    seconds(1.0F);
    EXPECT_TRUE(param(goat.object(), "idle"));
    EXPECT_FALSE(param(goat.object(), "walk"));
    EXPECT_EQ(goat.object().transform().position(), stopped) << "the walk step does nothing";
    // With the waits above this comes to about 5.7 s after 14.9 s of patrol, past the end of the
    // five-second idle that began near the 15 s mark.
    seconds(4.5F);
    EXPECT_EQ(goat.stateOfAnimal, State::eat);
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(AnimalYard, AHerdMateOfTheSameNameStartsAParkedPetWalkingAgain) {
    auto& a = point("A", {15, 0, 0});
    auto& b = point("B", {-15, 0, 0});
    auto& cow = animal("cow", {0, 0, 0}, Kind::pet, Species::cow, {&a, &b});
    // The herd trigger reaches 1.5 m from the cow and a stranger's box 0.5 m from its centre, so
    // contact needs less than 2 m along an axis. At 6 m both strangers begin well clear.
    auto& goat = stranger("goat", {0, 0, 6});
    auto& mate = stranger("cow", {6, 0, 6});
    frames(1);
    // Parked, as after an arrival.
    cow.stopAllSequences();
    // Sets by hand what an arrival leaves behind: the flag set, the idle state and the agent off.
    // The sequences are stopped first so that none of them overwrites it.
    cow.corountineChecker = true;
    cow.stateOfAnimal = State::idle;
    cow.object().get<engine::NavAgent>().setEnabled(false);
    frames(2);

    capture.clear();
    goat.transform().setPosition({0, 0, 1});
    frames(2);
    EXPECT_EQ(capture.count("amails"), 1) << "any animal is noticed";
    EXPECT_EQ(capture.count("amails2"), 0);
    EXPECT_EQ(cow.stateOfAnimal, State::idle);
    // The goat is moved out again before the log is cleared, so that the contact counted next is
    // the mate's alone.
    goat.transform().setPosition({0, 0, 6});
    frames(2);

    capture.clear();
    mate.transform().setPosition({1, 0, 0});
    frames(1);
    EXPECT_EQ(capture.count("amails2"), 1);
    EXPECT_EQ(cow.stateOfAnimal, State::walk);
    EXPECT_TRUE(cow.isPetrolling);
    EXPECT_TRUE(cow.object().get<engine::NavAgent>().enabled());
    EXPECT_TRUE(param(cow.object(), "walk"));
    // The flag was left clear, so the state handler started a second patrol beside it: its own
    // draw may pick the other point, and the second one's end leaves the flag clear again.
    EXPECT_TRUE(cow.corountineChecker);
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(AnimalYard, AnAttackingAnimalRunsAtThePlayerAndAttacksOnArrival) {
    // The player is off both axes, so the animal has to turn to face it and cannot pass the facing
    // check with its starting direction.
    auto& p = player({8, 0, 3});
    auto& dog = animal("dog", {0, 0, 0}, Kind::attacking, Species::dog);
    engine::SceneObject& o = dog.object();
    frames(1);
    EXPECT_EQ(dog.health, 30.0F);
    EXPECT_EQ(dog.Player.get(), &p);
    seconds(2.0F);
    EXPECT_LT(flatDistance(o.transform().position(), {0, 0, 0}), 1e-3F)
        << "no movement before its attack state";
    EXPECT_FALSE(soundOn(o));

    dog.AttackStateEnter();
    EXPECT_TRUE(param(o, "run"));
    // Cleared after the call and before the frame, so the pending-path line has to come from the
    // first frame of the attack.
    capture.clear();
    frames(1);
    EXPECT_TRUE(soundOn(o)) << "it howls while attacking";
    EXPECT_TRUE(capture.contains("Kuta nai poch gaua hy")) << "the first path is pending";
    EXPECT_FALSE(param(o, "attack"));
    bool reached = false;
    for (int i = 0; i < 60 * 10 && !reached; ++i) {
        capture.clear();
        frames(1);
        reached = capture.contains("Kuta poch gaua hy");
    }
    ASSERT_TRUE(reached);
    frames(2);  // it stays arrived and keeps facing the player
    EXPECT_TRUE(param(o, "attack"));
    EXPECT_FALSE(param(o, "run"));
    Vec3 toPlayer = p.transform().position() - o.transform().position();
    toPlayer = glm::normalize(Vec3(toPlayer.x, 0, toPlayer.z));
    // A dot product of 0.999 between unit vectors allows an angle of about 2.6 degrees. Height was
    // removed from the direction, so an animal tilted up or down would also lose part of the
    // product.
    EXPECT_GT(glm::dot(o.transform().forward(), toPlayer), 0.999F) << "level, toward the player";
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(AnimalYard, AttackStateEnterLeavesAnAnimalWithItsAgentOffStanding) {
    player({8, 0, 0});
    auto& dog = animal("dog", {0, 0, 0}, Kind::attacking, Species::dog);
    frames(1);
    dog.object().get<engine::NavAgent>().setEnabled(false);
    dog.AttackStateEnter();
    seconds(2.0F);
    EXPECT_LT(flatDistance(dog.object().transform().position(), {0, 0, 0}), 1e-3F);
    EXPECT_FALSE(soundOn(dog.object()));
    // The log was never cleared in this test, so this covers the whole run: the attack step did
    // not even get as far as waiting for a path.
    EXPECT_EQ(capture.count("Kuta nai poch gaua hy"), 0);
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(AnimalYard, ANonWalkingAnimalOnlyEverTurnsItsIdleAndEatAnimationsOn) {
    auto& hen = animal("chicken", {0, 0, 0}, Kind::nonWalking, Species::chicken);
    frames(1);
    engine::SceneObject& o = hen.object();
    // After a single frame at most one of the two may be on. Both being on a second later shows
    // that the later choice leaves the earlier one set.
    EXPECT_FALSE(param(o, "idle") && param(o, "eat"));
    frames(60);
    EXPECT_TRUE(param(o, "idle"));
    EXPECT_TRUE(param(o, "eat")) << "neither is set back";
    EXPECT_FALSE(param(o, "walk"));
    EXPECT_FALSE(hen.corountineChecker);
    EXPECT_LT(flatDistance(o.transform().position(), {0, 0, 0}), 1e-3F);
}
