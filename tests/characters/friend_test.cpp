// The freed friends on a baked yard with the engine's real nav agent and animation controller:
// the captive's animation variant, following the player once freed, stopping at the stopping
// distance and walking again when he moves, and the two ways of freeing a friend.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/nav/nav_agent.h"
#include "game/characters/friend_pudgel.h"
#include "tests/characters/character_yard.h"

namespace {

using chartest::json;
using chartest::node;
using chartest::part;
using engine::Vec3;

// Handed to the agents as their stopping distance and used again as the bound in the distance
// checks, so both sides of a check move together.
constexpr float kStop = 1.0F;
const Vec3 kPlayerAt{8, 0, 6};

// Height is dropped, so only the distance along the ground counts.
float flat(const Vec3& a, const Vec3& b) {
    return glm::distance(Vec3(a.x, 0, a.z), Vec3(b.x, 0, b.z));
}

// Friends at the origin side by side, each with its agent and controller on or off as
// `partsOn` says; the first is "Friend0".
json friendYard(bool partsOn, int friends = 1) {
    json objects = chartest::yardObjects({kPlayerAt.x, kPlayerAt.y, kPlayerAt.z});
    for (int i = 0; i < friends; ++i) {
        // Friend i stands at x = -6 + 1.5 * i, so six of them span -6 to 1.5 along z = -6. The
        // script must stay the third component: the test without a player reaches it as index 2.
        objects.push_back(node(
            "Friend" + std::to_string(i), {-6.0 + 1.5 * i, 0, -6},
            {part("NavAgent", {{"enabled", partsOn}, {"stoppingDistance", kStop}, {"speed", 4}}),
             part("Animator", {{"enabled", partsOn}, {"controller", "pudgel"}}),
             part("FriendPudgel", {{"Player", "Player"}})}));
    }
    return {{"objects", objects}};
}

class FriendTest : public chartest::CharacterYard {
  protected:
    engine::SceneObject& pal(int i = 0) { return obj("Friend" + std::to_string(i)); }
    game::FriendPudgel& script(int i = 0) { return *pal(i).find<game::FriendPudgel>(); }
    engine::Animator& anim(int i = 0) { return pal(i).get<engine::Animator>(); }
    engine::NavAgent& agent(int i = 0) { return pal(i).get<engine::NavAgent>(); }
    Vec3 where(int i = 0) { return pal(i).transform().position(); }
    Vec3 player() { return obj("Player").transform().position(); }
    // Needs both the idle parameter and a zero velocity, so a friend that idles while still
    // sliding, or pauses while walking, does not count. Gives up after 60 * 15 = 900 frames.
    bool walkUntilArrived() {
        return runUntil([&] { return anim().getBool("idle") && agent().velocity() == Vec3(0.0F); },
                        60 * 15);
    }
};

TEST_F(FriendTest, CaptivesPlayAVariantAndStayPut) {
    load(friendYard(true, 6));
    bool varied = false;
    for (int i = 0; i < 6; ++i) {
        const int v = anim(i).getInt("Value");
        EXPECT_GE(v, 1) << i;
        EXPECT_LE(v, 3) << i;
        // Friend 0 is compared with itself and changes nothing; one differing friend among the
        // other five is enough. With even, independent draws from 1 to 3, all six would match once
        // in 243 runs.
        varied = varied || v != anim(0).getInt("Value");
    }
    EXPECT_TRUE(varied) << "every friend drew the same variant";
    const Vec3 start = where();
    seconds(2.0F);
    EXPECT_EQ(where(), start);
    EXPECT_FALSE(anim().getBool("walk"));
    // The arrival line is logged by the follow step, so a count of zero shows that the step does
    // not run for a captive.
    EXPECT_EQ(capture.count(" farmer ne pakar liya"), 0);
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(FriendTest, RopeFreedFriendFollowsAndStopsAtItsStoppingDistance) {
    load(friendYard(false));
    // Both parts were loaded switched off, so it is this call that has to enable them as well as
    // set the chasing flag.
    call(script(), "SetTarget");
    EXPECT_TRUE(script().chasing);
    EXPECT_TRUE(agent().enabled());
    EXPECT_TRUE(anim().enabled());
    frame();
    EXPECT_TRUE(anim().getBool("walk"));
    EXPECT_FALSE(anim().getBool("idle"));
    EXPECT_GE(capture.count(" farmer ne nai pakar liya"), 1);

    ASSERT_TRUE(walkUntilArrived()) << "the friend never settled beside the player";
    // With a stopping distance of 1, the gap has to end up above 0.5 and at most 1.05.
    const float gap = flat(where(), player());
    EXPECT_LE(gap, kStop + 0.05F);
    EXPECT_GT(gap, kStop - 0.5F) << "it walked into the player instead of stopping beside him";
    EXPECT_FALSE(anim().getBool("walk"));

    // Standing beside a player who stands still, every frame is an arrival.
    capture.clear();
    frame(10);
    EXPECT_EQ(capture.count(" farmer ne pakar liya"), 10);
    EXPECT_EQ(flat(where(), player()), gap);
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(FriendTest, WalksAgainWhenThePlayerMovesOn) {
    load(friendYard(false));
    call(script(), "SetTarget");
    ASSERT_TRUE(walkUntilArrived());
    obj("Player").transform().setPosition({-8, 0, 8});
    // The idle parameter is still set from the first arrival. This frame lets the follow step
    // clear it, so the second wait cannot be met by the old state.
    frame();
    EXPECT_TRUE(anim().getBool("walk"));
    EXPECT_FALSE(anim().getBool("idle"));
    ASSERT_TRUE(walkUntilArrived());
    EXPECT_LE(flat(where(), player()), kStop + 0.05F);
}

TEST_F(FriendTest, GateFreedFriendWithItsPartsOnFollows) {
    load(friendYard(true));
    const Vec3 start = where();
    // Only the flag is set here; nothing switches the parts on, which is why they are loaded
    // enabled.
    script().chasing = true;  // as the director's gate does
    seconds(4.0F);
    // The start is about 18.4 from the player, and speed 4 for 4 seconds covers at most 16, so the
    // friend is still under way. The check asks only that it came more than 3 closer.
    EXPECT_LT(flat(where(), player()), flat(start, player()) - 3.0F);
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(FriendTest, GateFreedFriendWithItsPartsOffStaysPut) {
    load(friendYard(false));
    const Vec3 start = where();
    script().chasing = true;
    seconds(4.0F);
    EXPECT_FALSE(agent().enabled());
    EXPECT_FALSE(anim().enabled());
    EXPECT_EQ(where(), start) << "a friend whose agent is off does not move";
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(FriendTest, WithoutAPlayerTheFollowStepStopsWithAnError) {
    json yard = friendYard(true);
    // The player object stays in the yard but loses its tag, and the friend loses its reference,
    // so neither leads the script to him.
    for (auto& o : yard["objects"])
        if (o["name"] == "Player") o.erase("tag");
    for (auto& o : yard["objects"])
        if (o["name"] == "Friend0") o["components"][2].erase("Player");
    load(yard);
    script().chasing = true;
    frame();
    EXPECT_GE(errors(), 1);
    EXPECT_NE(errorText().find("Player"), std::string::npos) << errorText();
}

}  // namespace
