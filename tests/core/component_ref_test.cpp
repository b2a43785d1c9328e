// A cached component reference reads as empty once its component is removed or freed, however
// that happens, and names the missing part when touched.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/component_ref.h"
#include "engine/core/engine.h"
#include "engine/core/scene_error.h"
#include "tests/core/test_scripts.h"

using coretest::Recorder;

namespace {

// Every test starts with a new engine whose script types are registered before the body runs, so
// the body can add a Recorder straight away.
class ComponentRefs : public ::testing::Test {
  protected:
    void SetUp() override { coretest::registerTestScripts(engine); }
    engine::Engine engine;
};

TEST_F(ComponentRefs, ALiveComponentReadsThroughTheReference) {
    Recorder& r = engine.scene().createObject("dog").add<Recorder>();
    engine::ComponentRef<Recorder> ref = &r;
    EXPECT_EQ(ref.get(), &r);
    EXPECT_TRUE(ref);
    EXPECT_EQ(&*ref, &r);
    ref->frames = 4;
    EXPECT_EQ(r.frames, 4);
    engine.runFrame(0.016F);
    EXPECT_EQ(ref.get(), &r) << "a frame alone does not empty it";
}

TEST_F(ComponentRefs, EmptyReferencesThrowNamingThePart) {
    engine::ComponentRef<Recorder> none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_THROW(*none, engine::SceneError);
    try {
        none.require("healthBar");
        FAIL() << "an empty reference was touched without an error";
    } catch (const engine::SceneError& e) {
        EXPECT_STREQ(e.what(), "missing healthBar");
    }
    // The cast gives the null a component pointer's type, so it takes the same conversion as `=
    // &r` above and must end up equal to a reference that was never set.
    engine::ComponentRef<Recorder> fromNull = static_cast<Recorder*>(nullptr);
    EXPECT_FALSE(fromNull);
}

TEST_F(ComponentRefs, GoneComponentsReadAsEmpty) {
    struct Case {
        const char* name;
        std::function<void(engine::Engine&, engine::SceneObject&, Recorder&)> goAway;
        // True where the reference must be empty before another frame runs. False makes no claim
        // about the moment in between, because destroy() only takes effect at the end of a frame.
        bool emptyAtOnce;
    };
    const Case cases[] = {
        {"removed from its object",
         [](engine::Engine&, engine::SceneObject& o, Recorder& r) { o.removeComponent(r); }, true},
        {"its object destroyed",
         [](engine::Engine&, engine::SceneObject& o, Recorder&) { o.destroy(); }, false},
        {"its parent destroyed",
         [](engine::Engine&, engine::SceneObject& o, Recorder&) { o.parent()->destroy(); }, false},
        {"the scene cleared for a load",
         [](engine::Engine& e, engine::SceneObject&, Recorder&) { e.scene().clearForLoad(); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own engine, so a cleared scene or a destroyed yard cannot leak into
        // the next case.
        engine::Engine e;
        coretest::registerTestScripts(e);
        engine::SceneObject& yard = e.scene().createObject("yard");
        engine::SceneObject& dog = e.scene().createObject("dog");
        // The "its parent destroyed" case calls o.parent()->destroy(), so the dog needs a parent
        // here.
        dog.setParent(&yard);
        Recorder& r = dog.add<Recorder>();
        engine::ComponentRef<Recorder> ref = &r;
        e.runFrame(0.016F);
        // From here on `r` and `dog` may name freed memory, so the checks below go through `ref`
        // alone.
        c.goAway(e, dog, r);
        if (c.emptyAtOnce) {
            EXPECT_FALSE(ref);
        }
        e.runFrame(0.016F);
        EXPECT_FALSE(ref) << "after the frame that freed it";
        EXPECT_EQ(ref.get(), nullptr);
        // The arrow throws before the increment is reached, so nothing is written through a stale
        // pointer.
        EXPECT_THROW(ref->frames++, engine::SceneError);
    }
}

TEST_F(ComponentRefs, ADeactivatedObjectKeepsItsComponents) {
    engine::SceneObject& dog = engine.scene().createObject("dog");
    Recorder& r = dog.add<Recorder>();
    engine::ComponentRef<Recorder> ref = &r;
    dog.setActive(false);
    engine.runFrame(0.016F);
    EXPECT_EQ(ref.get(), &r) << "inactive is not gone: the part is there when it comes back";
}

}  // namespace
