// A script calling a C++ member of another script: the call runs inside the same boundary as a
// call by name, and an error inside it is logged under the operation the member is bound to.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "engine/core/scene_error.h"

namespace {

// What a caller sees of the callee: a small interface it implements.
class Gate {
  public:
    Gate() = default;
    Gate(const Gate&) = delete;
    Gate(Gate&&) = delete;
    Gate& operator=(const Gate&) = delete;
    Gate& operator=(Gate&&) = delete;
    virtual void Open(int turns) = 0;

  protected:
    // Protected and not virtual: a caller holding a Gate can use it but cannot delete the script
    // through it.
    ~Gate() = default;
};

class JailGate : public engine::Script, public Gate {
  public:
    int turned = 0;
    static void reflect(engine::ClassBuilder<JailGate>& b) {
        // Bound through the interface, because callers hold a Gate& and look the operation up with
        // &Gate::Open. Binding &JailGate::Open instead would leave those calls without a name.
        b.op("OpenGate", &Gate::Open);
        b.op("Jam", &JailGate::Jam);
    }
    void Open(int turns) override {
        // Thrown before the sum changes, so a refused call leaves turned as it was.
        if (turns < 0) throw engine::SceneError("no lock below 0");
        turned += turns;
    }
    void Jam() { throw std::runtime_error("jammed"); }
    // Left out of reflect on purpose, to show what an error is logged under when the member has no
    // operation name.
    void Unbound() { throw engine::SceneError("oops"); }
};

class TypedCall : public ::testing::Test {
  protected:
    void SetUp() override { engine.types().add<JailGate>("JailGate"); }
    engine::Engine engine;
};

TEST_F(TypedCall, MembersAreFoundByTheirBinding) {
    const engine::ClassInfo& info = *engine.types().find("JailGate");
    ASSERT_NE(info.opBoundTo(&Gate::Open), nullptr);
    EXPECT_EQ(info.opBoundTo(&Gate::Open)->name, "OpenGate");
    ASSERT_NE(info.opBoundTo(&JailGate::Jam), nullptr);
    EXPECT_EQ(info.opBoundTo(&JailGate::Jam)->name, "Jam");
    EXPECT_EQ(info.opBoundTo(&JailGate::Unbound), nullptr);
    EXPECT_EQ(info.opBoundTo(&JailGate::Open), nullptr)
        << "bound through the interface, so the interface's member is the one that names it";
}

TEST_F(TypedCall, ErrorsInsideTheCalleeAreOneLineUnderItsBoundName) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*call)(JailGate&);
        bool ran;
        const char* line;
    };
    // The script is passed beside the Gate& because Gate is not itself a Script, while the log
    // line needs the script's object and class. With -1, Open throws and the line joins the
    // object's path, the class, the bound name and the message: "Cell/Gate JailGate.OpenGate: no
    // lock below 0".
    const Case cases[] = {
        {"through the interface",
         [](JailGate& g) { engine::callMember(g, static_cast<Gate&>(g), &Gate::Open, 2); }, true,
         nullptr},
        {"scene error through the interface",
         [](JailGate& g) { engine::callMember(g, static_cast<Gate&>(g), &Gate::Open, -1); }, false,
         "Cell/Gate JailGate.OpenGate: no lock below 0"},
        {"other exception", [](JailGate& g) { engine::callMember(g, g, &JailGate::Jam); }, false,
         "Cell/Gate JailGate.Jam: jammed"},
        {"unbound member", [](JailGate& g) { engine::callMember(g, g, &JailGate::Unbound); }, false,
         "Cell/Gate JailGate.(unbound member): oops"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case keeps objects and logged errors from one case out of the
        // next.
        engine::Engine e;
        e.types().add<JailGate>("JailGate");
        engine::SceneObject& cell = e.scene().createObject("Cell");
        engine::SceneObject& gate = e.scene().createObject("Gate");
        // Parenting is what makes the logged path "Cell/Gate" and not just "Gate".
        gate.setParent(&cell);
        JailGate& script = gate.add<JailGate>();
        engine::LogCapture log(e.log());
        c.call(script);
        if (c.ran) {
            EXPECT_EQ(script.turned, 2);
            EXPECT_EQ(log.countLevel(engine::LogLevel::Error), 0);
        } else {
            // Exactly one, so an error reported both inside the call and by its caller would fail
            // here.
            EXPECT_EQ(log.countLevel(engine::LogLevel::Error), 1)
                << log.text(engine::LogLevel::Error);
            EXPECT_TRUE(log.contains(c.line)) << log.text(engine::LogLevel::Error);
        }
    }
}

TEST_F(TypedCall, ReportsWhetherTheMemberRan) {
    JailGate& g = engine.scene().createObject("Gate").add<JailGate>();
    engine::LogCapture log(engine.log());
    EXPECT_TRUE(engine::callMember(g, static_cast<Gate&>(g), &Gate::Open, 3));
    // The exception stops at callMember, which turns it into false; the caller's next line still
    // runs.
    EXPECT_FALSE(engine::callMember(g, g, &JailGate::Jam));
    EXPECT_EQ(g.turned, 3);
}

}  // namespace
