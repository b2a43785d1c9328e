// Transitions, blends, layer weights and controller swaps, on a character whose arm each state
// holds at its own x.
#include "tests/anim/anim_fixture.h"

using animtest::AnimFixture;
using animtest::holdArmAt;
using nlohmann::json;

namespace {

// Builds a controller of one layer whose idle state holds the arm at x = 0 and whose walk state
// holds it at 1, so armX() reads as walk's share of the pose. Tests reach into the result by
// index: states[0] is idle, states[1] is walk and transitions[0] leads from idle to walk.
json idleWalk(const json& params, const json& conditions, float blend = 0.0F) {
    return {
        {"parameters", params},
        {"layers",
         {{{"name", "Base"},
           {"entry", "idle"},
           {"states",
            {{{"name", "idle"}, {"clip", holdArmAt(0)}},
             {{"name", "walk"}, {"clip", holdArmAt(1)}}}},
           {"transitions",
            {{{"from", "idle"}, {"to", "walk"}, {"blend", blend}, {"conditions", conditions}}}}}}}};
}

}  // namespace

// One parameter, one condition on it and the value to set. The alternative held by `set` also
// picks the setter, so a literal needs the parameter's exact type: 0.25F for a float, 3 for an
// int.
struct ConditionCase {
    const char* name;
    json param;      // declaration
    json condition;  // on "p"
    engine::Value set;
    bool moves;
};

class Conditions : public AnimFixture, public ::testing::WithParamInterface<ConditionCase> {};

// Runs one frame on the declared defaults and one after the set, so a move can be put down to the
// new value.
TEST_P(Conditions, TransitionFollowsTheParameter) {
    const ConditionCase& c = GetParam();
    // Cases leave the name out; it is filled in here on both sides so that the condition and the
    // declaration agree.
    json decl = c.param;
    decl["name"] = "p";
    json cond = c.condition;
    cond["param"] = "p";
    // json::array keeps a single object a list of one, which bare braces around one json value do
    // not guarantee.
    play(idleWalk(json::array({decl}), json::array({cond})));
    engine.runFrame(kDt);
    ASSERT_EQ(animator->currentState(), "idle") << "defaults must not move it";
    // The trigger case also carries a bool, so the declared type has to be looked at before the
    // plain bool branch.
    if (std::holds_alternative<bool>(c.set) && decl["type"] == "trigger") {
        animator->setTrigger("p");
    } else if (std::holds_alternative<bool>(c.set)) {
        animator->setBool("p", std::get<bool>(c.set));
    } else if (std::holds_alternative<int>(c.set)) {
        animator->setInt("p", std::get<int>(c.set));
    } else {
        animator->setFloat("p", std::get<float>(c.set));
    }
    engine.runFrame(kDt);
    EXPECT_EQ(animator->currentState(), c.moves ? "walk" : "idle");
    EXPECT_FLOAT_EQ(armX(), c.moves ? 1.0F : 0.0F) << "a blend time of 0 switches the pose at once";
}

// Each default has to fail its condition, or the idle check after the first frame ends the test:
// the float cases start at 1.0, which is not below 0.5, and IntNotEqual starts at 2. IntNotGreater
// sits on the edge, as 2 > 2 is false.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, Conditions,
    ::testing::Values(
        ConditionCase{"BoolTrue", {{"type", "bool"}}, {{"op", "=="}, {"value", true}}, true, true},
        ConditionCase{
            "BoolStillFalse", {{"type", "bool"}}, {{"op", "=="}, {"value", true}}, false, false},
        ConditionCase{"BoolNotEqual",
                      {{"type", "bool"}, {"default", true}},
                      {{"op", "!="}, {"value", true}},
                      false,
                      true},
        ConditionCase{"IntGreater", {{"type", "int"}}, {{"op", ">"}, {"value", 2}}, 3, true},
        ConditionCase{"IntNotGreater", {{"type", "int"}}, {{"op", ">"}, {"value", 2}}, 2, false},
        ConditionCase{"IntEqual", {{"type", "int"}}, {{"op", "=="}, {"value", 2}}, 2, true},
        ConditionCase{"IntNotEqual",
                      {{"type", "int"}, {"default", 2}},
                      {{"op", "!="}, {"value", 2}},
                      5,
                      true},
        ConditionCase{"FloatLess",
                      {{"type", "float"}, {"default", 1.0}},
                      {{"op", "<"}, {"value", 0.5}},
                      0.25F,
                      true},
        ConditionCase{"FloatNotLess",
                      {{"type", "float"}, {"default", 1.0}},
                      {{"op", "<"}, {"value", 0.5}},
                      0.75F,
                      false},
        ConditionCase{"Trigger", {{"type", "trigger"}}, json::object(), true, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AnimFixture, TriggerIsUsedUpByItsTransition) {
    json c = idleWalk({{{"name", "go"}, {"type", "trigger"}}}, {{{"param", "go"}}});
    // The way back waits for the same trigger, so a trigger left set would send walk straight back
    // to idle.
    c["layers"][0]["transitions"].push_back(
        {{"from", "walk"}, {"to", "idle"}, {"conditions", {{{"param", "go"}}}}});
    play(c);
    // Set before any frame has run, so the first frame both starts in idle and takes the
    // transition.
    animator->setTrigger("go");
    engine.runFrame(kDt);
    EXPECT_EQ(animator->currentState(), "walk");
    EXPECT_FALSE(animator->getBool("go"));
    run(0.5F);
    EXPECT_EQ(animator->currentState(), "walk") << "one trigger takes one transition";
}

// A layer that found none of its transitions holding waits for a parameter to change, however
// long it has waited; setting a parameter to the value it has moves nothing.
TEST_F(AnimFixture, ASettledLayerMovesWhenAParameterChanges) {
    // Both conditions have to hold, which lets the test meet one, settle again and then meet the
    // other.
    json c = idleWalk({{{"name", "p"}, {"type", "int"}}, {{"name", "late"}, {"type", "bool"}}},
                      {{{"param", "p"}, {"op", "=="}, {"value", 2}},
                       {{"param", "late"}, {"op", "=="}, {"value", true}}});
    play(c);
    // Thirty frames with no parameter set let the layer settle before the first change.
    run(0.5F);
    animator->setInt("p", 2);
    run(0.5F);
    ASSERT_EQ(animator->currentState(), "idle") << "\"late\" was never set";
    // Setting 2 again is no change; the move has to come from "late", with the earlier value of p
    // still counting.
    animator->setInt("p", 2);
    animator->setBool("late", true);
    engine.runFrame(kDt);
    EXPECT_EQ(animator->currentState(), "walk");
}

// With no parameter changing, a layer still leaves at the exit time it waits for: not at an
// earlier one whose condition does not hold, and on the frame its clip gets there.
TEST_F(AnimFixture, AnExitTimeIsMetWithNothingElseChanging) {
    json c = idleWalk({{{"name", "go"}, {"type", "bool"}}, {{"name", "hurry"}, {"type", "bool"}}},
                      {{{"param", "go"}, {"op", "=="}, {"value", true}}});
    // Walk loops so that its clip goes into a second pass, where the exit at 1.5 lies.
    c["layers"][0]["states"][1]["loop"] = true;
    auto& from = c["layers"][0]["transitions"];
    // The exit listed first comes due at half a pass, but "hurry" stays false, so the layer has to
    // go on to the second one, which has no conditions.
    from.push_back({{"from", "walk"},
                    {"to", "idle"},
                    {"exitTime", 0.5},
                    {"conditions", {{{"param", "hurry"}, {"op", "=="}, {"value", true}}}}});
    from.push_back({{"from", "walk"}, {"to", "idle"}, {"exitTime", 1.5}});
    play(c);
    animator->setBool("go", true);
    engine.runFrame(kDt);
    ASSERT_EQ(animator->currentState(), "walk");
    int frames = 1;
    // The frame limit ends the loop if the exit is not taken, and the count check below then
    // fails.
    while (animator->currentState() == "walk" && frames < 300) {
        engine.runFrame(kDt);
        ++frames;
    }
    // Entered on the first frame; one and a half passes of its one-second clip lie 90 steps on.
    EXPECT_EQ(frames, 91);
}

// Which transition a frame takes out of "idle": those from any state are looked at before those
// from the current one, never re-enter the current state, and within each group the first one
// listed whose conditions all hold wins. Parameters are declared in another order than the
// conditions name them, so a condition reading the wrong parameter shows.
struct ChoiceCase {
    // The transitions are the layer's whole list, and a and b are set before the first frame.
    const char* name;
    json transitions;
    bool a, b;
    const char* state;  // after one frame
};

class TransitionChoice : public AnimFixture, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(TransitionChoice, TakesTheFirstThatHolds) {
    const ChoiceCase& c = GetParam();
    // "b" is declared first and "a" third, with an unused float between them, so an index taken
    // from the order of the conditions would read another parameter.
    play({{"parameters",
           {{{"name", "b"}, {"type", "bool"}},
            {{"name", "unused"}, {"type", "float"}},
            {{"name", "a"}, {"type", "bool"}}}},
          {"layers",
           {{{"name", "Base"},
             {"entry", "idle"},
             {"states",
              {{{"name", "idle"}, {"clip", holdArmAt(0)}},
               {{"name", "walk"}, {"clip", holdArmAt(1)}},
               {{"name", "run"}, {"clip", holdArmAt(2)}}}},
             {"transitions", c.transitions}}}}});
    animator->setBool("a", c.a);
    animator->setBool("b", c.b);
    engine.runFrame(kDt);
    EXPECT_EQ(animator->currentState(), c.state);
}

namespace {

// Makes a transition that needs each named bool to be true. The from name "any" matches whichever
// state is current.
json when(const char* from, const char* to, std::initializer_list<const char*> params) {
    json conditions = json::array();
    for (const char* p : params)
        conditions.push_back({{"param", p}, {"op", "=="}, {"value", true}});
    return {{"from", from}, {"to", to}, {"conditions", conditions}};
}

}  // namespace

// In AnyStateNeverReEntersTheCurrent the any-state entry holds but leads to idle, the current
// state, so the search goes on to walk. In EachConditionReadsItsParameter a is false and b is
// true: walk needs b and is taken, while reading a in its place would leave the layer in idle.
// OnlyFromTheCurrentState has its condition met, yet its transition starts from walk and does not
// apply.
INSTANTIATE_TEST_SUITE_P(
    Order, TransitionChoice,
    ::testing::Values(
        ChoiceCase{"AnyStateBeforeItsOwn",
                   {when("idle", "walk", {"a"}), when("any", "run", {"a"})},
                   true,
                   false,
                   "run"},
        ChoiceCase{"AnyStateNeverReEntersTheCurrent",
                   {when("any", "idle", {"a"}), when("idle", "walk", {"a"})},
                   true,
                   false,
                   "walk"},
        ChoiceCase{"FirstListedWins",
                   {when("idle", "walk", {"a"}), when("idle", "run", {"a"})},
                   true,
                   false,
                   "walk"},
        ChoiceCase{"OnlyFromTheCurrentState", {when("walk", "run", {"a"})}, true, true, "idle"},
        ChoiceCase{
            "EveryConditionMustHold", {when("idle", "run", {"a", "b"})}, true, false, "idle"},
        ChoiceCase{"EachConditionReadsItsParameter",
                   {when("idle", "walk", {"b"}), when("idle", "run", {"a", "b"})},
                   false,
                   true,
                   "walk"},
        ChoiceCase{"BothConditionsHold", {when("idle", "walk", {"b", "a"})}, true, true, "walk"},
        ChoiceCase{"LaterAnyStateWhenTheFirstFails",
                   {when("any", "walk", {"b"}), when("any", "run", {"a"})},
                   true,
                   false,
                   "run"}),
    [](const auto& param) { return std::string(param.param.name); });

// The blend lasts 0.5 s, or 30 frames, and the arm's x equals the share of walk in it.
TEST_F(AnimFixture, BlendMovesFromTheOutgoingToTheIncomingPose) {
    play(idleWalk({{{"name", "walk"}, {"type", "bool"}}},
                  {{{"param", "walk"}, {"op", "=="}, {"value", true}}}, 0.5F));
    engine.runFrame(kDt);
    animator->setBool("walk", true);
    // Fifteen of the 30 frames put x at about 0.5. One frame is worth 1/30, or 0.033, so the
    // tolerance of 0.04 allows for a frame either way.
    run(0.25F);
    // The incoming state already counts as the current one while the blend is still under way.
    EXPECT_EQ(animator->currentState(), "walk");
    EXPECT_NEAR(armX(), 0.5F, 0.04F) << "halfway through the blend";
    // Eighteen more frames make 33, past the end of the blend.
    run(0.3F);
    EXPECT_FLOAT_EQ(armX(), 1.0F);
}

TEST_F(AnimFixture, ExitTimeLeavesAClipAtItsEnd) {
    json c = idleWalk({{{"name", "walk"}, {"type", "bool"}}},
                      {{{"param", "walk"}, {"op", "=="}, {"value", true}}});
    c["layers"][0]["states"][1]["loop"] = false;
    // A full pass of the shortened clip takes 0.5 s, so the exit at 1.0 lies 30 frames on. The
    // first run below covers 24 frames and the second brings the total to 36.
    c["layers"][0]["states"][1]["clip"] = holdArmAt(1, 0.5F);
    c["layers"][0]["transitions"].push_back({{"from", "walk"}, {"to", "idle"}, {"exitTime", 1.0}});
    play(c);
    animator->setBool("walk", true);
    run(0.4F);
    EXPECT_EQ(animator->currentState(), "walk");
    // Cleared before the exit comes due, since a "walk" still true would take idle back to walk.
    animator->setBool("walk", false);
    run(0.2F);
    EXPECT_EQ(animator->currentState(), "idle");
}

// The single state turns the arm from 0 to 90 degrees about Y in one second. At 60 frames a second
// that is 1.5 degrees a frame, which is the tolerance of the halfway check.
TEST_F(AnimFixture, RotationKeysTurnAlongTheShortArc) {
    play({{"layers",
           {{{"states",
              {{{"name", "turn"},
                {"loop", false},
                {"clip",
                 {{"length", 1.0},
                  {"tracks",
                   {{{"path", "Arm"},
                     {"rotation",
                      {{{"t", 0}, {"v", {0, 0, 0}}}, {{"t", 1}, {"v", {0, 90, 0}}}}}}}}}}}}}}}}});
    run(0.5F);
    EXPECT_NEAR(arm->transform().localEulerDegrees().y, 45.0F, 1.5F);
    // This ends 1.5 s in, past the end of a clip that does not loop, so the last key holds.
    run(1.0F);
    EXPECT_NEAR(arm->transform().localEulerDegrees().y, 90.0F, 0.01F);
}

// Base layer holds the arm at x = 1; layer 1 at x = 5 and also drives the arm's scale, which
// the base leaves alone.
class Layers : public AnimFixture {
  protected:
    // tracks[0] is the arm's track, so the scale key joins the position key in it. Neither layer
    // names an entry; each starts in the one state it has.
    void SetUp() override {
        json top = holdArmAt(5);
        top["tracks"][0]["scale"] = {{{"t", 0}, {"v", {2, 2, 2}}}};
        play(
            {{"layers",
              {{{"name", "Base"}, {"states", {{{"name", "a"}, {"clip", holdArmAt(1)}}}}},
               {{"name", "Top"}, {"weight", 1.0}, {"states", {{{"name", "b"}, {"clip", top}}}}}}}});
    }
};

TEST_F(Layers, HigherLayerOverridesByWeight) {
    engine.runFrame(kDt);
    EXPECT_FLOAT_EQ(armX(), 5.0F);
    // Halfway from the base's 1 to the layer's 5: 1 + 0.5 * (5 - 1) = 3.
    animator->setLayerWeight(1, 0.5F);
    engine.runFrame(kDt);
    EXPECT_FLOAT_EQ(armX(), 3.0F);
}

TEST_F(Layers, WeightZeroRemovesTheLayersEffect) {
    arm->transform().setLocalScale(engine::Vec3(1.0F));
    // Set before the first frame, so no frame applies the top layer at its full weight.
    animator->setLayerWeight(1, 0.0F);
    engine.runFrame(kDt);
    EXPECT_FLOAT_EQ(armX(), 1.0F);
    // A scale of 3 differs from the layer's 2, so a write by the layer would show.
    arm->transform().setLocalScale(engine::Vec3(3.0F));
    engine.runFrame(kDt);
    EXPECT_FLOAT_EQ(arm->transform().localScale().x, 3.0F)
        << "a weight-0 layer must not write its channels";
}

TEST_F(Layers, MissingLayerIsASceneError) {
    // The controller has layers 0 and 1, so 7 is out of range.
    EXPECT_THROW(animator->setLayerWeight(7, 0.0F), engine::SceneError);
}

TEST_F(AnimFixture, SwapStartsTheNewAssetFromItsEntryState) {
    play(idleWalk({{{"name", "walk"}, {"type", "bool"}}},
                  {{{"param", "walk"}, {"op", "=="}, {"value", true}}}));
    animator->setBool("walk", true);
    engine.runFrame(kDt);
    ASSERT_EQ(animator->currentState(), "walk");
    json other = idleWalk(
        {{{"name", "walk"}, {"type", "bool"}}, {{"name", "n"}, {"type", "int"}, {"default", 4}}},
        {{{"param", "walk"}, {"op", "=="}, {"value", true}}});
    // The new idle holds the arm at -1, a place neither state of the old asset uses, so the last
    // check shows which clip is playing.
    other["layers"][0]["states"][0]["clip"] = holdArmAt(-1);
    play(other);
    // No frame has run since the swap, so the state and the parameters have to be reset by the
    // swap itself.
    EXPECT_EQ(animator->currentState(), "idle");
    EXPECT_FALSE(animator->getBool("walk")) << "parameters start from the new asset's defaults";
    EXPECT_EQ(animator->getInt("n"), 4);
    engine.runFrame(kDt);
    EXPECT_FLOAT_EQ(armX(), -1.0F);
}

TEST_F(AnimFixture, DisabledControllerFreezesThePoseAndKeepsParameters) {
    play(idleWalk({{{"name", "walk"}, {"type", "bool"}}},
                  {{{"param", "walk"}, {"op", "=="}, {"value", true}}}, 1.0F));
    engine.runFrame(kDt);
    animator->setBool("walk", true);
    // Half of the one-second blend, so the pose freezes between the two states, near x = 0.5.
    run(0.5F);
    const float frozen = armX();
    animator->setEnabled(false);
    // Parameters set while the controller is off have to read back. Clearing "walk" does not undo
    // the blend, as this controller has no transition back to idle.
    animator->setBool("walk", false);
    animator->setInt("undeclared", 3);
    run(1.0F);
    EXPECT_FLOAT_EQ(armX(), frozen);
    EXPECT_EQ(animator->param("walk"), engine::Value(false));
    EXPECT_EQ(animator->param("undeclared"), engine::Value(3))
        << "an unknown parameter still reads back";
    EXPECT_TRUE(
        capture->contains("animator Hero: controller \"inline\" has no parameter \"undeclared\""));
    animator->setEnabled(true);
    // About half the blend is left, and 1.2 s is enough to finish it.
    run(1.2F);
    EXPECT_FLOAT_EQ(armX(), 1.0F) << "the blend goes on after re-enabling";
}

// The asset is set while the object stands at x = 10 and goes live at 20. The quarter turn about Y
// points the object's own +Z along +X, so the last key's 4 ends at 20 + 4 = 24; an origin taken
// when the asset was set would give 14.
TEST_F(AnimFixture, RelativeTrackFliesFromWhereTheObjectStands) {
    character->transform().setLocalPosition({10, 0, 0});
    character->transform().setLocalEulerDegrees({0, 90, 0});
    animator->setEnabled(false);
    play({{"layers",
           {{{"states",
              {{{"name", "fly"},
                {"loop", false},
                {"clip",
                 {{"length", 1.0},
                  {"tracks",
                   {{{"path", ""},
                     {"relative", true},
                     {"position",
                      {{{"t", 0}, {"v", {0, 0, 0}}}, {{"t", 1}, {"v", {0, 0, 4}}}}}}}}}}}}}}}}});
    character->transform().setLocalPosition({20, 0, 0});  // where it stands when it goes live
    animator->setEnabled(true);
    run(1.5F);
    const engine::Vec3 p = character->transform().localPosition();
    EXPECT_NEAR(p.x, 24.0F, 1e-3F) << "keys are offsets along the object's own facing";
    EXPECT_NEAR(p.z, 0.0F, 1e-3F);
}

TEST(ControllerFormat, MalformedAssetsNameTheirFault) {
    // Finds no clip for whatever name it is given, which is what the "nowhere" case needs.
    const auto none = [](std::string_view) {
        return std::shared_ptr<const engine::AnimationClip>();
    };
    struct Bad {
        json asset;
        const char* says;
    };
    // A state that is valid without a clip, so the cases using it fail for the fault they are
    // about.
    const json state = {{"name", "a"}};
    // Each text is a fragment looked for in the exception's message, so rewording a parser error
    // means changing it here too.
    const std::vector<Bad> cases = {
        {{{"layers", json::array()}}, "at least one layer"},
        {{{"layers", {{{"states", {state}}, {"entry", "zz"}}}}}, "entry state \"zz\""},
        {{{"layers", {{{"states", {state}}, {"transitions", {{{"to", "b"}, {"exitTime", 1}}}}}}}},
         "unknown state \"b\""},
        {{{"layers",
           {{{"states", {state}},
             {"transitions", {{{"to", "a"}, {"conditions", {{{"param", "q"}}}}}}}}}}},
         "undeclared parameter \"q\""},
        {{{"parameters", {{{"name", "b"}, {"type", "bool"}}}},
          {"layers",
           {{{"states", {state}},
             {"transitions",
              {{{"to", "a"}, {"conditions", {{{"param", "b"}, {"op", ">"}, {"value", 1}}}}}}}}}}},
         "only with == or !="},
        {{{"layers", {{{"states", {{{"name", "a"}, {"clip", "nowhere"}}}}}}}},
         "no clip \"nowhere\""},
        {{{"layers", {{{"states", {{{"name", "a"}, {"clip", {{"length", 0}}}}}}}}}},
         "length must be above 0"},
        {{{"layers", {{{"states", {{{"name", "a"}, {"clip", {{"events", {{{"t", 0.5}}}}}}}}}}}}},
         "operation name"},
    };
    for (const Bad& c : cases) {
        try {
            engine::parseController(c.asset, "bad", none);
            // Reached when the parser did not throw; the dump tells which case it was.
            ADD_FAILURE() << "accepted: " << c.asset.dump();
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}
