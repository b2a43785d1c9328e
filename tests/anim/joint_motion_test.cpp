// The jointed-model mixer: gaits blended by speed, actions by controller state, the knock-down
// while the controller is off, and joint matrices composed down the tree. No engine needed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/joint_motion.h"

using engine::Joint;
using engine::JointClip;
using engine::MotionInput;
using engine::MotionMixer;
using engine::Vec3;

namespace {

// One leg joint under a root; each gait holds the leg at its own height, so the blend shows.
JointClip gait(const std::string& name, float speed, float legY, float length = 1.0F) {
    // Both keys hold the same height, so the leg's Y depends on the mix of gaits and not on the
    // time within the clip. Joint 1 is the leg in the fixture's list.
    JointClip c;
    c.name = name;
    c.length = length;
    c.speed = speed;
    engine::JointTrack t;
    t.joint = 1;
    t.position.keys = {{0.0F, Vec3{0, legY, 0}}, {length, Vec3{0, legY, 0}}};
    c.tracks.push_back(t);
    return c;
}

// Makes a half-second clip shown while one of `states` is current. It loops only if asked to.
JointClip action(const std::string& name, std::vector<std::string> states, float legX,
                 bool loop = false) {
    JointClip c;
    c.name = name;
    c.length = 0.5F;
    c.loop = loop;
    c.states = std::move(states);
    engine::JointTrack t;
    t.joint = 1;
    // Moves the leg sideways over the clip: X says how far into it the pose is.
    t.position.keys = {{0.0F, Vec3{0, 0, 0}}, {0.5F, Vec3{legX, 0, 0}}};
    c.tracks.push_back(t);
    return c;
}

class MixerTest : public ::testing::Test {
  protected:
    // Root has parent -1 and Leg has parent 0, its index in the list. The knock-down clip is
    // marked through clips.back(), so it has to stay last here, and the marking comes before the
    // reset. The mixer is handed pointers to both lists; they are declared ahead of it and so
    // outlive it.
    MixerTest() {
        joints = {{"Root", -1, {}}, {"Leg", 0, {Vec3{0, -1, 0}, {1, 0, 0, 0}, Vec3{1}}}};
        clips = {gait("idle", 0.0F, 10.0F), gait("walk", 1.5F, 20.0F),
                 gait("run", 4.0F, 40.0F, 0.5F), action("hit", {"hurt", "hit"}, 2.0F),
                 action("knockdown", {}, 5.0F)};
        clips.back().knockDown = true;
        mixer.reset(&joints, &clips);
    }
    Vec3 leg() const { return mixer.pose()[1].position; }
    // Takes whole steps until `seconds` is covered, so it may end up to a step later.
    void run(float seconds, const MotionInput& input) {
        for (float t = 0.0F; t < seconds; t += kDt) mixer.advance(kDt, input);
    }
    static constexpr float kDt = 1.0F / 60.0F;
    std::vector<Joint> joints;
    std::vector<JointClip> clips;
    MotionMixer mixer;
};

// `weight` is the share of the faster gait: 0 shows the slower one alone.
struct SpeedCase {
    float speed;
    const char* slower;
    const char* faster;
    float weight;
    float legY;
};

class GaitBlend : public MixerTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(GaitBlend, TheTwoGaitsAroundTheSpeedAreBlendedByWhereItLies) {
    const SpeedCase& c = GetParam();
    MotionInput input;
    input.speed = c.speed;
    mixer.advance(kDt, input);
    const auto l = mixer.locomotion();
    // Stops here on null, since the names are read through these pointers next.
    ASSERT_NE(l.slower, nullptr);
    EXPECT_EQ(l.slower->name, c.slower);
    EXPECT_EQ(l.faster->name, c.faster);
    EXPECT_NEAR(l.weight, c.weight, 1e-4);
    EXPECT_NEAR(leg().y, c.legY, 1e-3) << "the leg's pose is the blend of the two gaits";
    EXPECT_EQ(mixer.action(), nullptr);
}

// 3.375 lies (3.375 - 1.5) / (4 - 1.5) = 0.75 of the way from walk to run, so the leg is at 20 +
// 0.75 * (40 - 20) = 35. A speed equal to walk's starts the walk and run pair at weight 0, and a
// speed beyond run's gives run on both sides.
INSTANTIATE_TEST_SUITE_P(Speeds, GaitBlend,
                         ::testing::Values(SpeedCase{0.0F, "idle", "idle", 0.0F, 10.0F},
                                           SpeedCase{0.75F, "idle", "walk", 0.5F, 15.0F},
                                           SpeedCase{1.5F, "walk", "run", 0.0F, 20.0F},
                                           SpeedCase{3.375F, "walk", "run", 0.75F, 35.0F},
                                           SpeedCase{9.0F, "run", "run", 0.0F, 40.0F}));

TEST_F(MixerTest, AStateAnActionShowsFadesItInAndLeavingItFadesItOut) {
    static const std::vector<std::string> hurt{"hurt"};
    MotionInput input;
    input.states = hurt;
    mixer.advance(kDt, input);
    ASSERT_NE(mixer.action(), nullptr);
    EXPECT_EQ(mixer.action()->name, "hit");
    EXPECT_LT(mixer.actionWeight(), 1.0F) << "faded in, not cut in";
    // Long enough for the fade and for the clip's whole half second, so the leg's X has reached
    // its last key.
    run(MotionMixer::kFade + 0.5F, input);
    EXPECT_FLOAT_EQ(mixer.actionWeight(), 1.0F);
    // A one-shot action holds its last frame while its state lasts.
    EXPECT_NEAR(leg().x, 2.0F, 1e-4);

    // An empty input names no state, so the action fades out; the extra step takes it past the end
    // of the fade, where it is dropped.
    run(MotionMixer::kFade + kDt, MotionInput{});
    EXPECT_EQ(mixer.action(), nullptr);
    EXPECT_NEAR(leg().x, 0.0F, 1e-4) << "back to the gait's pose";
}

struct ActionCase {
    const char* name;
    std::vector<std::string> states;
    bool controllerOff;
    const char* forced;
    const char* expected;  // "" for no action
};

class ActionChoice : public MixerTest, public ::testing::WithParamInterface<ActionCase> {};

// Looks at the action after a single step: the choice is made at once, even though its weight is
// still fading in.
TEST_P(ActionChoice, TheActionFollowsForcedClipThenControllerOffThenTheFirstShownState) {
    const ActionCase& c = GetParam();
    MotionInput input;
    input.states = c.states;
    input.controllerOff = c.controllerOff;
    input.forcedClip = c.forced;
    mixer.advance(kDt, input);
    if (std::string(c.expected).empty()) {
        EXPECT_EQ(mixer.action(), nullptr);
    } else {
        ASSERT_NE(mixer.action(), nullptr);
        EXPECT_EQ(mixer.action()->name, c.expected);
    }
}

// "walk" as a state shows nothing, because the walk gait lists no states. In lowerLayer "idle"
// matches no action and the search goes on to "hurt". In forced the named clip wins over both the
// state and the controller being off, and it may be a gait. A forced name that no clip has gives
// no action.
INSTANTIATE_TEST_SUITE_P(Inputs, ActionChoice,
                         ::testing::Values(ActionCase{"none", {}, false, "", ""},
                                           ActionCase{"unknownState", {"walk"}, false, "", ""},
                                           ActionCase{"secondName", {"hit"}, false, "", "hit"},
                                           ActionCase{
                                               "lowerLayer", {"idle", "hurt"}, false, "", "hit"},
                                           ActionCase{"off", {"hurt"}, true, "", "knockdown"},
                                           ActionCase{"forced", {"hurt"}, true, "walk", "walk"},
                                           ActionCase{"forcedMissing", {}, false, "nothing", ""}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MixerTest, GaitsShareOneCycleSoABlendKeepsInStep) {
    // Walk (1 s) and run (0.5 s) at an even blend cycle at 1.5 passes a second.
    JointClip& walk = clips[1];
    // Z runs from 0 to 100 over each clip, whatever its length, so the leg's Z reads as the
    // percentage of the pass done. If the gaits were out of step, the two would blend to another
    // number.
    walk.tracks[0].position.keys = {{0.0F, Vec3{0, 20, 0}}, {1.0F, Vec3{0, 20, 100}}};
    // This local hides the fixture's run(), so the loop below calls advance itself.
    JointClip& run = clips[2];
    run.tracks[0].position.keys = {{0.0F, Vec3{0, 40, 0}}, {0.5F, Vec3{0, 40, 100}}};
    // Reset again after the clips have been edited, so the mixer starts from the new keys.
    mixer.reset(&joints, &clips);
    MotionInput input;
    // Midway between the two gaits: (2.75 - 1.5) / (4 - 1.5) = 0.5.
    input.speed = 2.75F;
    for (int i = 0; i < 20; ++i) mixer.advance(0.01F, input);
    // 0.2 s at 1.5 passes/s: 0.3 of the way through both clips.
    EXPECT_NEAR(leg().z, 30.0F, 0.05F);
}

// Joints are listed parents first. The arm stands at (1, 0, 2), the root's offset plus its own,
// and the hand's (0, 0, 1) turned with the arm adds (1, 0, 0), which gives (2, 0, 2).
TEST(JointMatrices, ChildrenComposeOnTheirParents) {
    std::vector<Joint> joints = {
        {"Root", -1, {Vec3{1, 0, 0}, {1, 0, 0, 0}, Vec3{1}}},
        {"Arm", 0, {Vec3{0, 0, 2}, glm::angleAxis(glm::radians(90.0F), Vec3{0, 1, 0}), Vec3{1}}},
        {"Hand", 1, {Vec3{0, 0, 1}, {1, 0, 0, 0}, Vec3{2}}}};
    std::vector<engine::LocalPose> pose;
    pose.reserve(joints.size());
    for (const Joint& j : joints) pose.push_back(j.rest);
    std::vector<engine::Mat4> m;
    engine::jointMatrices(joints, pose, m);
    ASSERT_EQ(m.size(), 3U);
    const Vec3 hand = Vec3(m[2] * engine::Vec4(0, 0, 0, 1));
    // The arm turned a quarter about Y carries the hand's +Z offset onto +X.
    EXPECT_NEAR(hand.x, 2.0F, 1e-5);
    EXPECT_NEAR(hand.z, 2.0F, 1e-5);
    // One unit along the hand's own Z is doubled by its scale of 2. Taking the length leaves the
    // direction out of the check.
    const Vec3 tip = Vec3(m[2] * engine::Vec4(0, 0, 1, 1));
    EXPECT_NEAR(glm::length(tip - hand), 2.0F, 1e-5) << "the hand's own scale applies";
}

}  // namespace
