/*
 * Checks how scripts are reached by name: fields read and written, operations called with
 * arguments, classes looked up and re-registered, and what happens when a part is missing. Prober
 * supplies the failures by throwing SceneError from a frame handler or an operation, and its
 * counter shows how far it got. Calls through callOperation and the frame loop turn such an error
 * into a log line, while callScript, get and require let it reach the caller. The last tests cover
 * references to destroyed objects and removed components.
 */
#include <gtest/gtest.h>

#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "tests/core/test_scripts.h"

using coretest::Recorder;
using engine::Value;

namespace {

// Touches parts of the scene that may be missing, as game scripts do.
class Prober : public engine::Script {
  public:
    // On by default, so a Prober on an object without children fails in every frame it runs.
    bool wantChild = true;
    std::vector<int> counts;
    int reached = 0;
    static void reflect(engine::ClassBuilder<Prober>& b) {
        b.field("wantChild", &Prober::wantChild);
        b.field("counts", &Prober::counts);
        b.op("ReadCount", &Prober::ReadCount);
    }
    void onFrame() override {
        if (wantChild) object().child(0);
        // Counts only when the child lookup did not throw, so a zero after a frame proves the
        // handler was cut short.
        ++reached;
    }
    // Adds the chosen count to the same counter onFrame uses. A bad index throws before anything
    // is added.
    void ReadCount(int index) {
        if (index < 0 || index >= static_cast<int>(counts.size()))
            throw engine::SceneError("no counts[" + std::to_string(index) + "]");
        reached += counts[static_cast<size_t>(index)];
    }
};

class Binding : public ::testing::Test {
  protected:
    void SetUp() override {
        coretest::registerTestScripts(engine);
        engine.types().add<Prober>("Prober");
    }
    // Each test gets a new fixture and so its own engine; classes registered or replaced in one
    // test do not carry over to the next.
    engine::Engine engine;
};

TEST_F(Binding, FieldsAreReadAndWrittenByName) {
    const engine::ClassInfo* info = engine.types().find("Prober");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isScript);
    Prober& p = engine.scene().createObject("p").add<Prober>();
    const engine::FieldInfo* counts = info->field("counts");
    ASSERT_NE(counts, nullptr);
    EXPECT_TRUE(counts->type.list);
    counts->set(p, engine::ValueList{1, 2, 3});
    EXPECT_EQ(p.counts, (std::vector<int>{1, 2, 3}));
    // A string is refused for a bool field instead of being converted.
    EXPECT_THROW(info->field("wantChild")->set(p, Value("yes")), engine::SceneError);
    EXPECT_EQ(engine::describe(counts->get(p)), "[1, 2, 3]");
}

TEST_F(Binding, ReregisteringANameReplacesTheOldClass) {
    engine.types().add<Prober>("Probe");
    // Prober now holds only its first name, so looking it up by type must not lead to the entry
    // Recorder took over.
    engine.types().add<Recorder>("Probe");
    EXPECT_EQ(engine.types().find("Probe")->type, std::type_index(typeid(Recorder)));
    EXPECT_EQ(engine.types().find(std::type_index(typeid(Recorder)))->name, "Probe");
    const engine::ClassInfo* prober = engine.types().find(std::type_index(typeid(Prober)));
    ASSERT_NE(prober, nullptr) << "Prober is still registered under its first name";
    EXPECT_EQ(prober->name, "Prober");
}

TEST_F(Binding, OperationsAreCalledByNameWithTheirArgument) {
    engine::LogCapture log(engine.log());
    auto& o = engine.scene().createObject("p");
    Prober& p = o.add<Prober>();
    p.counts = {5, 7};
    const Value one = 1;
    // Index 1 of {5, 7} adds 7 to a counter at zero.
    EXPECT_TRUE(engine::callOperation(p, "ReadCount", engine::OpArgs(&one, 1)));
    EXPECT_EQ(p.reached, 7);
    const Value bad = "one";
    EXPECT_FALSE(engine::callOperation(p, "ReadCount", engine::OpArgs(&bad, 1)));
    EXPECT_FALSE(engine::callOperation(p, "ReadCount"));
    // One error for the string passed as an index and one for the absent argument; both calls
    // return false without throwing.
    EXPECT_EQ(log.countLevel(engine::LogLevel::Error), 2);
    // The result is the number of scripts that took the call, here the single Prober.
    EXPECT_EQ(engine::sendToScripts(o, "ReadCount", engine::OpArgs(&one, 1)), 1);
    EXPECT_EQ(engine::sendToScripts(o, "Missing"), 0)
        << "objects without the operation are skipped";
}

TEST_F(Binding, HandlerTouchingMissingPartLogsOneLineAndFrameGoesOn) {
    engine::LogCapture log(engine.log());
    auto& o = engine.scene().createObject("Famer");
    Prober& p = o.add<Prober>();
    Recorder& after = engine.scene().createObject("after").add<Recorder>();
    engine.runFrame(0.016F);
    EXPECT_EQ(log.countLevel(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("Famer Prober.onFrame: no child 0 under Famer"));
    EXPECT_EQ(p.reached, 0) << "the handler stopped at the missing part";
    EXPECT_EQ(after.frames, 1) << "later scripts still ran";
    // The counts list is empty, so any index is out of range; 9 makes the logged message easy to
    // recognise.
    const Value past = 9;
    EXPECT_FALSE(engine::callOperation(p, "ReadCount", engine::OpArgs(&past, 1)));
    EXPECT_TRUE(log.contains("Famer Prober.ReadCount: no counts[9]"));
}

TEST_F(Binding, CallingAMissingScriptStopsTheCaller) {
    auto& o = engine.scene().createObject("Famer");
    Prober& p = o.add<Prober>();
    p.counts = {4};
    // Famer carries a Prober but no Farmer script, so the call throws instead of returning false.
    EXPECT_THROW(engine::callScript(o, "Farmer", "SetPetrolingPoint"), engine::SceneError);
    engine::callScript(o, "Prober", "ReadCount", engine::Value(0));
    EXPECT_EQ(p.reached, 4);
    EXPECT_EQ(engine.scene().findScriptByClass("Prober"), &p);
    // The search by class passes over scripts on inactive objects, although the Prober is still
    // attached.
    o.setActive(false);
    EXPECT_EQ(engine.scene().findScriptByClass("Prober"), nullptr);
}

TEST_F(Binding, MissingComponentNamesTheClass) {
    auto& o = engine.scene().createObject("dog");
    // Caught by hand because the exact message is compared, not just the exception type.
    try {
        o.get<Recorder>();
        FAIL() << "expected a SceneError";
    } catch (const engine::SceneError& e) {
        EXPECT_STREQ(e.what(), "no Recorder on dog");
    }
    engine::ObjectRef ref(&engine.scene().createObject("gone"));
    ref->destroy();
    // A frame passes after destroy() before the reference is checked; it then tests false, and
    // require throws instead of giving out a dead object.
    engine.runFrame(0.016F);
    EXPECT_FALSE(ref);
    EXPECT_THROW(ref.require("GM"), engine::SceneError);
}

TEST_F(Binding, RemovedComponentStopsAtOnceAndGoesAtFrameEnd) {
    auto& o = engine.scene().createObject("r");
    Recorder& r = o.add<Recorder>();
    engine.runFrame(0.016F);
    o.removeComponent(r);
    // Lookup fails as soon as the component is removed, but the component list is checked only
    // after the next frame, when the entry is gone. The reference r must not be used after that.
    EXPECT_EQ(o.find<Recorder>(), nullptr);
    engine.runFrame(0.016F);
    EXPECT_TRUE(o.components().empty());
}

}  // namespace
