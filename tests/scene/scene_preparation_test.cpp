// Building a scene ahead of its load: the objects are built a share a frame while the scene
// before it plays on untouched, and the load of that scene finishes the prepared build, wired
// as a load from the file would have it. A load of another scene drops what was prepared.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/script.h"
#include "engine/modules.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_preparation.h"
#include "tests/temp_dir.h"

namespace {

// Counts the scripts created, and holds a reference to another root.
class Counted : public engine::Script {
  public:
    // Shared by all engines in the process, so a test sets it back to 0 before counting.
    static inline int created = 0;
    engine::ObjectRef target;
    static void reflect(engine::ClassBuilder<Counted>& b) { b.field("target", &Counted::target); }
    void onCreate() override { ++created; }
};

// Counts the parts let go of, and how many of those still found the scene's systems standing.
class LetGo : public engine::Component {
  public:
    static inline int count = 0;
    static inline int withSystems = 0;
    static void reflect(engine::ClassBuilder<LetGo>& /*b*/) {}

  protected:
    // Runs as the component is let go of. The lookup of a system tells whether the scene was still
    // whole at that moment, so withSystems equals count only if no part outlived the systems.
    void detached() override {
        ++count;
        if (scene().system<engine::ScenePreparation>()) ++withSystems;
    }
};

// `roots` roots of `children` children each, every root's script pointing at the last root's
// first child, and a gravity setting.
std::string sceneText(int roots, int children) {
    // For example, sceneText(2, 1) gives R0 and R1 with a child C0 each, both scripts pointing at
    // R1/C0. There must be at least one child, or the target names nothing.
    std::string objects;
    for (int r = 0; r < roots; ++r) {
        std::string kids;
        for (int c = 0; c < children; ++c)
            kids += std::string(c ? "," : "") + R"({"name": "C)" + std::to_string(c) + "\"}";
        objects += std::string(r ? "," : "") + R"({"name": "R)" + std::to_string(r) +
                   R"(", "components": [{"type": "Counted", "target": "R)" +
                   std::to_string(roots - 1) + R"(/C0"}], "children": [)" + kids + "]}";
    }
    return R"({"settings": {"gravity": [0, -3, 0]}, "objects": [)" + objects + "]}";
}

// Starts each test in the menu scene with the farm next in the build list. Members are destroyed
// in reverse order: the log capture goes before the engine whose log it uses, and the folder
// outlives the engine.
class ScenePrepared : public ::testing::Test {
  protected:
    ScenePrepared() {
        engine::registerAllModules(engine);
        engine.types().add<Counted>("Counted");
        const auto menu = dir.path() / "menu.json";
        const auto farm = dir.path() / "farm.json";
        std::ofstream(menu) << R"({"objects": [{"name": "Menu"}]})";
        // 40 roots of 5 objects: 200 objects, two frames' building.
        std::ofstream(farm) << sceneText(40, 4);
        // Index 0 is the menu, 1 the farm, and 2 the menu file again, which gives the tests
        // another scene to load in place of the prepared one.
        engine.setBuildList({menu, farm, menu});
        EXPECT_TRUE(engine.loadNow(0));
        Counted::created = 0;
    }
    // Looked up on each call, so no test keeps a pointer to the system across a load.
    engine::ScenePreparation& preparation() {
        return *engine.scene().system<engine::ScenePreparation>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0F / 60.0F);
    }

    testsupport::TempDir dir;
    engine::Engine engine;
    engine::LogCapture capture{engine.log()};
};

TEST_F(ScenePrepared, BuildsAShareAFrameWithoutTouchingThePlayingScene) {
    // Preparing only starts the build; progress stays at 0 until a frame runs.
    preparation().prepare(1);
    EXPECT_TRUE(preparation().preparing(1));
    EXPECT_FLOAT_EQ(preparation().progress(), 0.0F);
    std::vector<float> shares;
    for (int i = 0; i < 4; ++i) {
        frames(1);
        shares.push_back(preparation().progress());
        EXPECT_NE(engine.scene().findByName("Menu"), nullptr);
        EXPECT_EQ(engine.scene().findByName("R0"), nullptr) << "nothing prepared is in the scene";
        EXPECT_EQ(Counted::created, 0) << "no prepared script runs before the load";
    }
    EXPECT_GT(shares[0], 0.0F);
    EXPECT_LT(shares[0], 1.0F) << "one frame builds only a share";
    EXPECT_GE(shares[1], shares[0]);
    // The build needs two frames and four have run, so it must be complete by now.
    EXPECT_FLOAT_EQ(shares.back(), 1.0F);
}

TEST_F(ScenePrepared, TheLoadFinishesThePreparedBuildWiredAsFromTheFile) {
    // The load meets the build at three stages: 0 frames means nothing is built yet, 1 means it is
    // partly built, and 10 means it is complete. The result has to be the same, so the load builds
    // whatever is left.
    for (const int framesAhead : {0, 1, 10}) {
        SCOPED_TRACE(framesAhead);
        // Back to the menu, since the pass before ended in the farm. That load comes before the
        // counter is reset.
        EXPECT_TRUE(engine.loadNow(0));
        Counted::created = 0;
        preparation().prepare(1);
        frames(framesAhead);
        // The request is carried out during the next frame, not at the call.
        engine.requestLoad(1);
        frames(1);
        EXPECT_EQ(engine.scene().findByName("Menu"), nullptr);
        // One script on each of the 40 roots; the children carry none. A higher count would mean
        // objects were built twice.
        EXPECT_EQ(Counted::created, 40);
        engine::SceneObject* first = engine.scene().findByName("R0");
        ASSERT_NE(first, nullptr);
        // The target lies in the last root, so it can only be wired once the whole list is built,
        // however far the preparation had come.
        EXPECT_EQ(first->get<Counted>().target.get(), engine.scene().findByPath("R39/C0"));
        EXPECT_EQ(first->childCount(), 4U);
        EXPECT_FALSE(preparation().preparing(1)) << "the build was handed over";
        EXPECT_EQ(capture.countLevel(engine::LogLevel::Error), 0);
    }
}

TEST_F(ScenePrepared, ALoadOfAnotherSceneDropsWhatWasPrepared) {
    preparation().prepare(1);
    frames(1);
    engine.requestLoad(2);
    frames(1);
    EXPECT_NE(engine.scene().findByName("Menu"), nullptr);
    EXPECT_EQ(engine.scene().findByName("R0"), nullptr);
    EXPECT_FALSE(preparation().preparing(1));
    EXPECT_EQ(Counted::created, 0) << "the dropped objects never ran";
    // The farm then loads from its file.
    engine.requestLoad(1);
    frames(1);
    // Exactly 40 since the fixture's reset, so the dropped build added none of its own.
    EXPECT_EQ(Counted::created, 40);
}

TEST_F(ScenePrepared, ABadIndexPreparesNothingAndSaysSo) {
    // The build list has three entries, so the valid indexes are 0 to 2.
    preparation().prepare(7);
    EXPECT_FALSE(preparation().preparing(7));
    EXPECT_FLOAT_EQ(preparation().progress(), 0.0F);
    EXPECT_TRUE(capture.contains("cannot prepare scene 7: no such build index"));
}

// Uses no fixture, because the engine has to be destroyed inside the test, before the counters are
// read. The folder stands outside the block and outlives the engine.
TEST(ScenePreparedAtShutDown, ThePreparedObjectsGoWhileTheSceneStillStands) {
    testsupport::TempDir dir;
    LetGo::count = 0;
    LetGo::withSystems = 0;
    {
        engine::Engine engine;
        engine::registerAllModules(engine);
        engine.types().add<Counted>("Counted");
        engine.types().add<LetGo>("LetGo");
        const auto farm = dir.path() / "farm.json";
        std::ofstream(farm) << R"({"objects": [{"name": "A", "components": [{"type": "LetGo"}]},
            {"name": "B", "components": [{"type": "LetGo"}]},
            {"name": "C", "components": [{"type": "LetGo"}]}]})";
        engine.setBuildList({farm});
        engine.scene().system<engine::ScenePreparation>()->prepare(0);
        // One frame builds the three objects. No load follows, so they still belong to the
        // preparation when the block ends.
        engine.runFrame(1.0F / 60.0F);
    }
    EXPECT_EQ(LetGo::count, 3);
    EXPECT_EQ(LetGo::withSystems, 3);
}

TEST(SceneBuildSteps, StepByStepIsTheSameAsAtOnceProblemsIncluded) {
    // A root with a bad key between good ones, and a reference across roots.
    const std::string text = R"({"settings": {"nope": 1}, "objects": [
        {"name": "A", "components": [{"type": "Counted", "target": "C"}]},
        {"name": "B", "colour": 1}, {"name": "C"}]})";
    engine::Engine atOnce;
    engine::Engine stepped;
    // Slot 0 holds the problems of the load at once, slot 1 those of the stepped build, in the
    // order of the loop below.
    std::vector<std::string> reports[2];
    int i = 0;
    for (engine::Engine* e : {&atOnce, &stepped}) {
        engine::registerAllModules(*e);
        e->types().add<Counted>("Counted");
        engine::SceneLoadReport report;
        if (e == &atOnce) {
            report = engine::loadSceneText(e->scene(), text);
        } else {
            engine::SceneBuild build(e->scene(), text);
            int steps = 0;
            while (build.step()) ++steps;
            // One step for each root, the one with the bad key included; the call after the last
            // root returns false.
            EXPECT_EQ(steps, 3);
            EXPECT_TRUE(build.done());
            // Finishing hands over the report, and the objects are looked up in the scene only
            // after it.
            report = build.finish();
        }
        for (const auto& p : report.problems) reports[i].push_back(p.where + " " + p.what);
        engine::SceneObject* a = e->scene().findByName("A");
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->get<Counted>().target.get(), e->scene().findByName("C"));
        ++i;
    }
    // Compares the order as well as the text, so stepping may not shuffle the problems.
    EXPECT_EQ(reports[0], reports[1]);
    ASSERT_EQ(reports[0].size(), 2U);
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    EXPECT_EQ(reports[0][0].rfind("/settings/nope", 0), 0U) << "settings are told first";
}

}  // namespace
