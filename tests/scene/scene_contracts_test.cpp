// The scene checker's needs pass on small inline scenes: each kind of need, met and unmet, with
// the exact problem it reports (the JSON path of the declaring component, then the object path).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/modules.h"
#include "engine/scene/scene_file.h"

namespace {

// A script whose needs each case declares afresh.
class Needy : public engine::Script {
  public:
    // Stays unset unless the scene's JSON names an object for it; the FieldUnset case depends on
    // that.
    engine::ObjectRef target;
    std::vector<engine::ObjectRef> targets;
    std::string sound;
    std::vector<std::string> sounds;

    // Gives the fields the names that both the scene JSON and the needs refer to. No need is
    // declared here, so each test starts with an empty list and adds just its own.
    static void reflect(engine::ClassBuilder<Needy>& b) {
        b.field("target", &Needy::target)
            .field("targets", &Needy::targets)
            .field("sound", &Needy::sound)
            .field("sounds", &Needy::sounds);
    }
};

struct NeedCase {
    const char* name;
    // Takes the builder by value, which is enough because the builder writes into the vector it
    // was made from. The cases use generic lambdas, so they need not spell out the builder's type.
    std::function<void(engine::NeedBuilder)> declare;
    const char* objects;  // the scene's "objects" list; the first object carries Needy
    const char* where;    // "" when the need is met
    const char* what;
};

// Names the case instead of dumping its bytes.
void PrintTo(const NeedCase& c, std::ostream* os) {
    *os << c.name;
}

// The directory macro must be a string literal, since it is joined to the rest of the path at
// compile time. The folder behind it has to offer the controller "hero" and the sound "beep", or
// the cases that expect those needs to be met would fail.
engine::EngineOptions fixtureOptions() {
    engine::EngineOptions o;
    o.assetsDir = BB_TEST_DATA_DIR "/scene/assets";
    return o;
}

// Holds one engine per test with Needy registered in it. The TEST_F tests below share this fixture
// but have no parameter, so they must not call GetParam().
class SceneNeeds : public ::testing::TestWithParam<NeedCase> {
  protected:
    SceneNeeds() : engine(fixtureOptions()) {
        // Brings in the component classes the scenes name, such as MeshCollider and Animator,
        // which the checker looks up by name.
        engine::registerAllModules(engine);
        // Keeps the address of the registered class entry, because needs added to info->needs
        // after registration are the ones the checker goes by.
        info = &engine.types().add<Needy>("Needy");
    }
    // Takes only the objects list and wraps it into a whole scene, so "[...]" becomes { "objects":
    // [...]}. Scenes that also need templates call checkSceneText directly.
    engine::SceneLoadReport check(const std::string& objects) {
        return engine::checkSceneText(engine, R"({ "objects": )" + objects + "}");
    }
    // Puts each problem on a line of its own for failure messages, so a wrong count also shows
    // which problems were found.
    static std::string dump(const engine::SceneLoadReport& r) {
        std::string out;
        for (const auto& p : r.problems) out += p.where + ": " + p.what + "\n";
        return out;
    }
    engine::Engine engine;
    engine::ClassInfo* info = nullptr;
};

// Runs one row of kCases: declares its need, checks its scene, then expects either no problem or a
// single one whose place and text match in full. Any change to the wording of a report has to be
// made in the table too.
TEST_P(SceneNeeds, ReportsExactlyTheUnmetNeed) {
    const NeedCase& c = GetParam();
    // Must come before check(), which goes through the needs as they stand at that moment.
    c.declare(engine::NeedBuilder(info->needs));
    const auto report = check(c.objects);
    if (std::string(c.where).empty()) {
        EXPECT_TRUE(report.ok()) << dump(report);
        // A met need leaves no problem to compare, and the lines below would index an empty list.
        return;
    }
    // Has to be an ASSERT: it ends the test on a wrong count, before problems[0] is read from a
    // list that may be empty.
    ASSERT_EQ(report.problems.size(), 1U) << dump(report);
    EXPECT_EQ(report.problems[0].where, c.where);
    EXPECT_EQ(report.problems[0].what, c.what);
}

// Indices count from 0, in paths and in needs: with BoxCollider first and Needy second, Needy is
// at /objects/0/components/1, and child(1) is unmet under a Farmer with one child. A component may
// be named by class ("AudioSource") or by kind ("audio"), but "Audio" is neither. In
// EveryFieldEntryCarriesTheScript, A has a Needy and B has not, so only targets[1] is reported;
// A's own Needy is checked as well, but its empty list asks for nothing. "hero" has 2 layers, so
// layer(1) is met and layer(7) is not.
const NeedCase kCases[] = {
    {"OwnComponentByClass", [](auto n) { n.component("MeshCollider"); },
     R"([{ "name": "Dog", "components": [ { "type": "MeshCollider" }, { "type": "Needy" } ] }])",
     "", ""},
    {"OwnComponentMissing", [](auto n) { n.component("MeshCollider"); },
     R"([{ "name": "Dog", "components": [ { "type": "BoxCollider" }, { "type": "Needy" } ] }])",
     "/objects/0/components/1", R"(Dog: Needy needs component "MeshCollider" on Dog)"},
    {"OwnComponentByKind", [](auto n) { n.component("audio"); },
     R"([{ "name": "Dog", "components": [ { "type": "Needy" }, { "type": "AudioSource" } ] }])", "",
     ""},
    {"UnknownComponentName", [](auto n) { n.component("Audio"); },
     R"([{ "name": "Dog", "components": [ { "type": "Needy" }, { "type": "AudioSource" } ] }])",
     "/objects/0/components/0", R"(Dog: Needy needs component "Audio", which no class is called)"},
    {"ChildComponentMet", [](auto n) { n.child(1).component("AudioSource"); },
     R"([{ "name": "Farmer", "components": [ { "type": "Needy" } ],
           "children": [ { "name": "Walk" },
                         { "name": "Fire", "components": [ { "type": "AudioSource" } ] } ] }])",
     "", ""},
    {"ChildMissing", [](auto n) { n.child(1).exists(); },
     R"([{ "name": "Farmer", "components": [ { "type": "Needy" } ],
           "children": [ { "name": "Walk" } ] }])",
     "/objects/0/components/0", "Farmer: Needy needs child 1 under Farmer, which has 1"},
    {"ChildWithoutTheComponent", [](auto n) { n.child(0).component("AudioSource"); },
     R"([{ "name": "Player", "components": [ { "type": "Needy" } ],
           "children": [ { "name": "Ear", "components": [ { "type": "MeshRenderer" } ] } ] }])",
     "/objects/0/components/0", R"(Player: Needy needs component "AudioSource" on Player/Ear)"},
    {"TooFewChildren", [](auto n) { n.children(3); },
     R"([{ "name": "Bar", "components": [ { "type": "Needy" } ],
           "children": [ { "name": "A" }, { "name": "B" } ] }])",
     "/objects/0/components/0", "Bar: Needy needs at least 3 children under Bar, which has 2"},
    {"FieldUnset", [](auto n) { n.field("target").exists(); },
     R"([{ "name": "Gm", "components": [ { "type": "Needy" } ] }])", "/objects/0/components/0",
     "Gm: Needy needs an object in target"},
    {"EveryFieldEntryCarriesTheScript", [](auto n) { n.field("targets").component("Needy"); },
     R"([{ "name": "Gm", "components": [ { "type": "Needy", "targets": ["A", "B"] } ] },
         { "name": "A", "components": [ { "type": "Needy" } ] },
         { "name": "B", "components": [ { "type": "AudioSource" } ] }])",
     "/objects/0/components/0", R"(Gm: Needy needs component "Needy" on B (targets[1]))"},
    {"FieldChildThroughTheReference", [](auto n) { n.field("target").child(0).component("Label"); },
     R"([{ "name": "Gm", "components": [ { "type": "Needy", "target": "Help" } ] },
         { "name": "Help", "children": [ { "name": "Text" } ] }])",
     "/objects/0/components/0", R"(Gm: Needy needs component "Label" on Help/Text (target))"},
    {"TooFewEntries", [](auto n) { n.field("targets").entries(2); },
     R"([{ "name": "Gm", "components": [ { "type": "Needy", "targets": ["Gm"] } ] }])",
     "/objects/0/components/0", "Gm: Needy needs at least 2 entries in targets, which has 1"},
    {"UnknownField", [](auto n) { n.field("Dogs").exists(); },
     R"([{ "name": "Gm", "components": [ { "type": "Needy" } ] }])", "/objects/0/components/0",
     R"(Gm: Needy needs a field "Dogs", which it does not have)"},
    {"TaggedObjectMissing", [](auto n) { n.tagged("Player").exists(); },
     R"([{ "name": "Dog", "components": [ { "type": "Needy" } ] }])", "/objects/0/components/0",
     R"(Dog: Needy needs an object tagged "Player")"},
    {"TaggedObjectFoundAnywhere", [](auto n) { n.tagged("healthBar").component("Label"); },
     R"([{ "name": "Dog", "components": [ { "type": "Needy" } ] },
         { "name": "Ui", "children": [ { "name": "Fill", "tag": "healthBar",
                                         "components": [ { "type": "Label" } ] } ] }])",
     "", ""},
    {"AnimatorMissing", [](auto n) { n.animator().parameter("run"); },
     R"([{ "name": "Dog", "components": [ { "type": "Needy" } ] }])", "/objects/0/components/0",
     "Dog: Needy needs an animator on Dog"},
    {"AnimatorWithoutController", [](auto n) { n.animator().parameter("run"); },
     R"([{ "name": "Dog", "components": [ { "type": "Animator" }, { "type": "Needy" } ] }])",
     "/objects/0/components/1",
     "Dog: Needy needs an animation controller that loads on the animator of Dog"},
    {"AnimatorHoldsAllItNeeds",
     [](auto n) { n.animator().parameter("run").state("rest").event("Step").layer(1); },
     R"([{ "name": "Hero", "components": [ { "type": "Animator", "controller": "hero" },
                                            { "type": "Needy" } ] }])",
     "", ""},
    {"AnimatorParameterMissing", [](auto n) { n.animator().parameter("throw"); },
     R"([{ "name": "Hero", "components": [ { "type": "Animator", "controller": "hero" },
                                            { "type": "Needy" } ] }])",
     "/objects/0/components/1",
     R"(Hero: Needy needs animation parameter "throw" in controller "hero" on Hero)"},
    {"AnimatorLayerMissing", [](auto n) { n.animator().layer(7); },
     R"([{ "name": "Hero", "components": [ { "type": "Animator", "controller": "hero" },
                                            { "type": "Needy" } ] }])",
     "/objects/0/components/1",
     R"(Hero: Needy needs animation layer 7 in controller "hero" on Hero, which has 2)"},
    {"AnimatorEventMissing", [](auto n) { n.animator().event("EnableThrowAbleGun"); },
     R"([{ "name": "Hero", "components": [ { "type": "Animator", "controller": "hero" },
                                            { "type": "Needy" } ] }])",
     "/objects/0/components/1",
     R"(Hero: Needy needs animation event "EnableThrowAbleGun" in controller "hero" on Hero)"},
    {"AnimatorStateMissing", [](auto n) { n.child(0).animator().state("aim"); },
     R"([{ "name": "Farmer", "components": [ { "type": "Needy" } ],
           "children": [ { "name": "Model", "components": [ { "type": "Animator",
                                                             "controller": "hero" } ] } ] }])",
     "/objects/0/components/0",
     R"(Farmer: Needy needs animation state "aim" in controller "hero" on Farmer/Model)"},
    {"AssetFound", [](auto n) { n.asset("sound", engine::AssetKind::Sound); },
     R"([{ "name": "Menu", "components": [ { "type": "Needy", "sound": "beep" } ] }])", "", ""},
    {"EmptyAssetNameAsksForNothing", [](auto n) { n.asset("sound", engine::AssetKind::Sound); },
     R"([{ "name": "Menu", "components": [ { "type": "Needy" } ] }])", "", ""},
    {"AssetNamedWithItsExtension", [](auto n) { n.asset("sound", engine::AssetKind::Sound); },
     R"([{ "name": "Menu", "components": [ { "type": "Needy", "sound": "beep.wav" } ] }])", "",
     ""},
    {"AssetListEntryMissing", [](auto n) { n.asset("sounds", engine::AssetKind::Sound); },
     R"([{ "name": "Horse", "components": [ { "type": "Needy", "sounds": ["beep", "neigh"] } ] }])",
     "/objects/0/components/0", R"(Horse: Needy needs sound "neigh" (its sounds[1]) in sounds/)"},
    {"AssetNameLeavingItsFolder", [](auto n) { n.asset("sound", engine::AssetKind::Sound); },
     R"([{ "name": "Menu", "components": [ { "type": "Needy", "sound": "../beep" } ] }])",
     "/objects/0/components/0",
     R"(Menu: Needy needs sound "../beep" (its sound), a plain asset name)"},
    {"ConditionNamedInTheReport",
     [](auto n) {
         // The two values are listed one by one, not as a range, and come back in the report as
         // "(in mission 8, 10)". The scene says nothing about a mission and the need is still
         // checked, so here the condition only adds to the text.
         n.when("mission", {8, 10}).field("target").exists();
     },
     R"([{ "name": "Gm", "components": [ { "type": "Needy" } ] }])", "/objects/0/components/0",
     "Gm: Needy needs an object in target (in mission 8, 10)"},
    {"NestedObjectNamedByItsPath", [](auto n) { n.component("AudioSource"); },
     R"([{ "name": "Player", "children": [ { "name": "Hand", "components": [
           { "type": "BoxCollider" }, { "type": "Needy" } ] } ] }])",
     "/objects/0/children/0/components/1",
     R"(Player/Hand: Needy needs component "AudioSource" on Player/Hand)"},
};

// The lambda builds test names from the case names, which must therefore be unique and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(Kinds, SceneNeeds, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Guards against one missing object flooding the report: four requirements rest on child 2, and
// its absence is told once.
TEST_F(SceneNeeds, OneProblemPerMissingPartEvenWhenManyNeedsReachIt) {
    // Both components are asked of child 2, since component() leaves the builder at the same
    // place.
    engine::NeedBuilder(info->needs).child(2).component("AudioSource").component("Label");
    // A second builder on the same vector adds to the needs already there, so the single report
    // has to hold across separate declarations too.
    engine::NeedBuilder(info->needs).child(2).animator().parameter("run").parameter("walk");
    const auto report = check(R"([{ "name": "Gm", "components": [ { "type": "Needy" } ] }])");
    ASSERT_EQ(report.problems.size(), 1U) << dump(report);
    // The first number is an index and the second a count: child 2 would be the third child, and
    // Gm has none.
    EXPECT_EQ(report.problems[0].what, "Gm: Needy needs child 2 under Gm, which has 0");
}

// A need belongs to the class, so one declaration applies to each object with a Needy on it.
TEST_F(SceneNeeds, EveryObjectThatCarriesTheScriptIsChecked) {
    engine::NeedBuilder(info->needs).component("NavAgent");
    const auto report = check(R"([
        { "name": "Dog0", "components": [ { "type": "Needy" }, { "type": "NavAgent" } ] },
        { "name": "Dog1", "components": [ { "type": "Needy" } ] },
        { "name": "Dog2", "components": [ { "type": "Needy" } ] }])");
    // Dog0 has its NavAgent and passes; Dog1 and Dog2 lack one and are reported separately, in the
    // order of the scene.
    ASSERT_EQ(report.problems.size(), 2U) << dump(report);
    EXPECT_EQ(report.problems[0].where, "/objects/1/components/0");
    EXPECT_EQ(report.problems[1].where, "/objects/2/components/0");
}

// The objects list is empty, so the problem can come only from the template's own content, even
// though nothing instantiates it.
TEST_F(SceneNeeds, TemplateContentIsCheckedAtItsOwnPath) {
    engine::NeedBuilder(info->needs).component("AudioSource");
    const auto report = engine::checkSceneText(engine, R"({
        "templates": { "Splash": { "name": "Splash", "components": [ { "type": "Needy" } ] } },
        "objects": [] })");
    ASSERT_EQ(report.problems.size(), 1U) << dump(report);
    // A template is found by its name in the path, where an object is found by its index.
    EXPECT_EQ(report.problems[0].where, "/templates/Splash/components/0");
}

// The same kind of unmet need that checkSceneText reports elsewhere in these tests must not stop a
// scene from being loaded into the engine.
TEST_F(SceneNeeds, LoadingForPlayIgnoresNeeds) {
    engine::NeedBuilder(info->needs).component("AudioSource");
    const auto report = engine::loadSceneText(
        engine.scene(),
        R"({ "objects": [ { "name": "A", "components": [ { "type": "Needy" } ] } ] })");
    EXPECT_TRUE(report.ok()) << dump(report);
}

// Some chains make no sense and throw while being declared, before any scene is read: asset() or a
// second field() after field(), and entries() or tagged() after child(). On their own,
// asset("sound", ...) and field("targets").entries(2) are accepted, as the cases above show.
TEST(NeedBuilder, RefusesNeedsThatPointNowhereSensible) {
    std::vector<engine::SceneNeed> needs;
    EXPECT_THROW(
        engine::NeedBuilder(needs).field("target").asset("sound", engine::AssetKind::Sound),
        std::logic_error);
    EXPECT_THROW(engine::NeedBuilder(needs).child(0).entries(2), std::logic_error);
    EXPECT_THROW(engine::NeedBuilder(needs).field("a").field("b"), std::logic_error);
    EXPECT_THROW(engine::NeedBuilder(needs).child(0).tagged("Player"), std::logic_error);
    // The four chains share one vector, so this shows that none of them left a half-built need
    // behind before throwing.
    EXPECT_TRUE(needs.empty());
}

// Separates the calls that set the condition or the place (when, field, child) from those that add
// a need (component, children). Five calls therefore give two needs.
TEST(NeedBuilder, EachRequirementIsOneNeedAtThePlaceSoFar) {
    std::vector<engine::SceneNeed> needs;
    // No class is involved here, so "Dogs" is taken as it stands; a field the script lacks comes
    // to light only when a scene is checked, as in the UnknownField case.
    engine::NeedBuilder(needs)
        .when("mission", {7})
        .field("Dogs")
        .child(1)
        .component("A")
        .children(2);
    ASSERT_EQ(needs.size(), 2U);
    // Both needs carry the full place and condition: children(2) comes after component("A") but
    // still asks about child 1 of what Dogs refers to.
    for (const auto& n : needs) {
        EXPECT_EQ(n.place.from, engine::NeedPlace::From::Field);
        EXPECT_EQ(n.place.name, "Dogs");
        // The place keeps its steps down the tree as a list of child indices, so a single child(1)
        // gives {1}.
        EXPECT_EQ(n.place.children, std::vector<std::size_t>{1});
        EXPECT_EQ(n.condition.values, std::vector<int>{7});
    }
    EXPECT_EQ(needs[0].kind, engine::NeedKind::Component);
    EXPECT_EQ(needs[1].kind, engine::NeedKind::Children);
    // For a Children need, count holds the least number of children asked for.
    EXPECT_EQ(needs[1].count, 2U);
}

}  // namespace
