// Finding components and scripts without searching the scene: components by class (exact,
// base or interface), live scripts by class name, and the structure version systems rebuild on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "tests/core/test_scripts.h"

using coretest::Recorder;

namespace {

// An interface a component can carry besides its class, as touch receivers do.
class Pokeable {
  public:
    virtual ~Pokeable() = default;
    virtual int poke() = 0;
};

// A shared base for Gear and Spring that Plain does not have, so a lookup by Part has something to
// find and something to pass over.
class Part : public engine::Component {};
// The only class here that carries the interface: a Spring answers for Part but not for Pokeable.
class Gear final : public Part, public Pokeable {
  public:
    int poke() override { return 7; }
};
class Spring final : public Part {};
class Plain final : public engine::Component {};

// Registers the classes that tests add to objects. Part is not registered, since it is only ever
// looked up by and never added itself.
class Lookup : public ::testing::Test {
  protected:
    void SetUp() override {
        coretest::registerTestScripts(engine);
        engine.types().add<Gear>("Gear");
        engine.types().add<Spring>("Spring");
        engine.types().add<Plain>("Plain");
    }
    engine::Scene& scene() { return engine.scene(); }
    engine::Engine engine;
};

TEST_F(Lookup, ComponentsAreFoundByExactBaseAndInterfaceClass) {
    auto& o = scene().createObject("machine");
    // The order matters: Plain comes first so that a base lookup has to skip it, and Spring comes
    // before Gear so that it is the first Part.
    Plain& plain = o.add<Plain>();
    Spring& spring = o.add<Spring>();
    Gear& gear = o.add<Gear>();
    // Asked twice each: the second answer comes from what the class check remembered.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(o.find<Plain>(), &plain);
        EXPECT_EQ(o.find<Gear>(), &gear);
        EXPECT_EQ(o.find<Part>(), &spring) << "the first component of the base class";
        ASSERT_EQ(o.findAll<Part>().size(), 2U);
        EXPECT_EQ(o.findAll<Part>()[1], &gear);
        // The interface sits at another address inside the gear: the pointer must be adjusted.
        Pokeable* pokeable = o.find<Pokeable>();
        ASSERT_NE(pokeable, nullptr);
        // The dynamic_cast supplies the properly adjusted address to compare with; the address of
        // the gear itself would not do.
        EXPECT_EQ(pokeable, dynamic_cast<Pokeable*>(&gear));
        EXPECT_EQ(pokeable->poke(), 7);
        EXPECT_EQ(o.find<Recorder>(), nullptr);
    }
    // What one class answered is not taken for another's: a spring alone is no Pokeable.
    auto& other = scene().createObject("spring only");
    other.add<Spring>();
    EXPECT_EQ(other.find<Pokeable>(), nullptr);
    EXPECT_EQ(other.find<Gear>(), nullptr);
    EXPECT_NE(other.find<Part>(), nullptr);

    // `gear` must not be used after this. The spring is still there, so one Part remains while the
    // interface has no carrier left.
    o.removeComponent(gear);
    EXPECT_EQ(o.find<Pokeable>(), nullptr) << "a removed component is gone at once";
    EXPECT_EQ(o.findAll<Part>().size(), 1U);
}

// Each way a script stops being live takes it out of the class lookup; where it can come back,
// it is found again.
struct LeaveCase {
    // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, so it has no spaces.
    std::string name;
    std::function<void(engine::SceneObject& holder, Recorder& script)> leave;
    std::function<void(engine::SceneObject& holder, Recorder& script)> back;  // may be empty
};

// Runs the Lookup fixture once for each way of leaving, with the engine and registrations set up
// anew each time.
class LiveScriptLookup : public Lookup, public ::testing::WithParamInterface<LeaveCase> {};

// Asks by class name and by C++ type, which must agree before and after the script leaves. The
// script hangs two levels down, so that a case can act on the script, its object or the parent.
TEST_P(LiveScriptLookup, FollowsTheScriptGoingAndComingBack) {
    auto& holder = scene().createObject("holder");
    auto& carrier = scene().createObject("carrier", &holder);
    Recorder& script = carrier.add<Recorder>();
    EXPECT_EQ(scene().findScriptByClass("Recorder"), &script);
    EXPECT_EQ(scene().firstLiveScript<Recorder>(), &script);

    GetParam().leave(holder, script);
    // destroy() waits for the end of a frame, so the destroyed cases need this one before the
    // lookup comes back empty.
    engine.runFrame(1.0F / 60.0F);
    EXPECT_EQ(scene().findScriptByClass("Recorder"), nullptr);
    EXPECT_EQ(scene().firstLiveScript<Recorder>(), nullptr);
    // The cases with no way back are those that destroy or remove the script, so `script` may
    // dangle here and must not be touched again.
    if (!GetParam().back) return;
    GetParam().back(holder, script);
    // No frame is run after coming back: the lookup must find the script at once.
    EXPECT_EQ(scene().findScriptByClass("Recorder"), &script);
}

// An empty `{}` as the last member marks a way that is final. The closing lambda hands GoogleTest
// the case name, so a failure shows which way broke instead of a number.
INSTANTIATE_TEST_SUITE_P(
    Ways, LiveScriptLookup,
    ::testing::Values(
        LeaveCase{"Disabled", [](auto&, Recorder& s) { s.setEnabled(false); },
                  [](auto&, Recorder& s) { s.setEnabled(true); }},
        LeaveCase{"ObjectDeactivated", [](auto&, Recorder& s) { s.object().setActive(false); },
                  [](auto&, Recorder& s) { s.object().setActive(true); }},
        LeaveCase{"ParentDeactivated", [](engine::SceneObject& h, auto&) { h.setActive(false); },
                  [](engine::SceneObject& h, auto&) { h.setActive(true); }},
        LeaveCase{"ObjectDestroyed", [](auto&, Recorder& s) { s.object().destroy(); }, {}},
        LeaveCase{"ParentDestroyed", [](engine::SceneObject& h, auto&) { h.destroy(); }, {}},
        LeaveCase{
            "ComponentRemoved", [](auto&, Recorder& s) { s.object().removeComponent(s); }, {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(Lookup, SeveralLiveScriptsOfAClassAnswerInSceneOrder) {
    auto& first = scene().createObject("first");
    auto& second = scene().createObject("second");
    // Joins first but sits under the second root, so a lookup that answered in joining order would
    // wrongly return this one.
    Recorder& late = second.add<Recorder>();
    // Joins after `late` but sits earlier in the scene, under the first root.
    auto& child = scene().createObject("child", &first);
    Recorder& early = child.add<Recorder>();
    EXPECT_EQ(scene().findScriptByClass("Recorder"), &early);
    // Switching the child off takes the earlier script out, and the answer falls to the next one
    // in scene order.
    child.setActive(false);
    EXPECT_EQ(scene().findScriptByClass("Recorder"), &late);
    EXPECT_EQ(scene().findScriptByClass("NoSuchClass"), nullptr);
}

TEST_F(Lookup, CopiedScriptsJoinTheLookup) {
    auto& original = scene().createObject("original");
    // Disabled before the copy is made. The copy takes over the disabled state, so neither script
    // is found until one is switched on.
    original.add<Recorder>().setEnabled(false);
    auto& copy =
        scene().copy(original, engine::Vec3{1, 0, 0}, engine::quatFromEulerDegrees({0, 0, 0}));
    EXPECT_EQ(scene().findScriptByClass("Recorder"), nullptr);
    // Only the copy is enabled and the original stays off, so the script found below can only be
    // the copy's.
    copy.get<Recorder>().setEnabled(true);
    EXPECT_EQ(scene().findScriptByClass("Recorder"), &copy.get<Recorder>());
}

// What moves the structure version on, and what does not.
struct StructureCase {
    std::string name;
    std::function<void(engine::Scene&, engine::SceneObject& parent, engine::SceneObject& child)>
        change;
    // Whether the change must move the version on. False cases matter as much as true ones, since
    // a version that moved for poses or names would make systems rebuild for nothing.
    bool structural;
};

class StructureVersion : public Lookup, public ::testing::WithParamInterface<StructureCase> {};

TEST_P(StructureVersion, MovesOnForHierarchyChangesOnly) {
    auto& parent = scene().createObject("parent");
    auto& child = scene().createObject("child", &parent);
    // The ComponentRemoved and ScriptDisabled cases fetch this Recorder from the child, so it has
    // to be there.
    child.add<Recorder>();
    // Lets the setup settle, so that a late effect of building the tree is not counted as the
    // effect of the change.
    engine.runFrame(1.0F / 60.0F);
    const std::uint64_t before = scene().structureVersion();
    GetParam().change(scene(), parent, child);
    // Needed for the Destroyed case, whose object goes at the end of the frame. In the false cases
    // it also shows that running a frame does not move the version by itself.
    engine.runFrame(1.0F / 60.0F);
    // Only a difference is checked, not its size, so one change may move the version by more than
    // one step.
    EXPECT_EQ(scene().structureVersion() != before, GetParam().structural);
}

// Deactivating an object counts as structural while disabling a script does not, so code that
// depends on a script's enabled state cannot rely on the version alone.
INSTANTIATE_TEST_SUITE_P(
    Changes, StructureVersion,
    ::testing::Values(
        StructureCase{"ObjectCreated",
                      [](engine::Scene& s, auto&, auto&) { s.createObject("new"); }, true},
        StructureCase{
            "ChildCreated",
            [](engine::Scene& s, engine::SceneObject& p, auto&) { s.createObject("new", &p); },
            true},
        StructureCase{"Reparented",
                      [](auto&, auto&, engine::SceneObject& c) { c.setParent(nullptr); }, true},
        StructureCase{"Deactivated",
                      [](auto&, engine::SceneObject& p, auto&) { p.setActive(false); }, true},
        StructureCase{"Destroyed", [](auto&, auto&, engine::SceneObject& c) { c.destroy(); }, true},
        StructureCase{"ComponentAdded",
                      [](auto&, auto&, engine::SceneObject& c) { c.add<Plain>(); }, true},
        StructureCase{
            "ComponentRemoved",
            [](auto&, auto&, engine::SceneObject& c) { c.removeComponent(c.get<Recorder>()); },
            true},
        StructureCase{"Moved",
                      [](auto&, auto&, engine::SceneObject& c) {
                          c.transform().setPosition({3, 0, 0});
                      },
                      false},
        StructureCase{
            "ScriptDisabled",
            [](auto&, auto&, engine::SceneObject& c) { c.get<Recorder>().setEnabled(false); },
            false},
        StructureCase{"Renamed", [](auto&, auto&, engine::SceneObject& c) { c.setName("x"); },
                      false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
