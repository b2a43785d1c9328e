/*
 * Loads small JSON scenes written into the tests and checks both the objects that come out and the
 * report the loader returns. The fixture owns an engine and registers the modules and the Wired
 * script before a test body runs, because scene text names component types by string. A load
 * builds into the fixture's own scene, so results are read back through the same engine by name,
 * tag or path. Problems are compared by their JSON path and a fragment of the message. The last
 * test also runs frames, to see template copies fall and land.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/core/engine.h"
#include "engine/modules.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_file.h"

namespace {

// A script with one field of each kind the scene files can set.
class Wired : public engine::Script {
  public:
    bool flag = false;
    int count = 0;
    float speed = 0.0F;
    std::string label;
    engine::Vec3 offset{0.0F};
    engine::Colour tint{0.0F};
    engine::ObjectRef target;
    std::vector<engine::ObjectRef> points;
    // Not bound in reflect, so scene text cannot set it; only onCreate writes it.
    bool targetSeenOnCreate = false;

    // The strings are the keys scene text uses, both inside a component and in overrides such as
    // "Wired.count". A key with no binding here is reported as an unknown field.
    static void reflect(engine::ClassBuilder<Wired>& b) {
        b.field("flag", &Wired::flag)
            .field("count", &Wired::count)
            .field("speed", &Wired::speed)
            .field("label", &Wired::label)
            .field("offset", &Wired::offset)
            .field("tint", &Wired::tint)
            .field("target", &Wired::target)
            .field("points", &Wired::points);
    }
    // Records whether the reference already resolved at creation. If scripts were created first
    // and wired afterwards, this would stay false.
    void onCreate() override { targetSeenOnCreate = static_cast<bool>(target); }
};

class SceneFile : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::registerAllModules(engine);
        engine.types().add<Wired>("Wired");
    }
    engine::SceneLoadReport load(const std::string& text) {
        return engine::loadSceneText(engine.scene(), text);
    }
    // The path has to match exactly while the message need only contain the part, so the rest of
    // the wording can change without breaking the tests.
    static bool hasProblem(const engine::SceneLoadReport& r, const std::string& where,
                           const std::string& part) {
        for (const auto& p : r.problems) {
            if (p.where == where && p.what.find(part) != std::string::npos) return true;
        }
        return false;
    }
    static std::string dump(const engine::SceneLoadReport& r) {
        std::string out;
        for (const auto& p : r.problems) out += p.where + ": " + p.what + "\n";
        return out;
    }
    engine::Engine engine;
};

TEST_F(SceneFile, ObjectsFieldsAndReferencesLoad) {
    // The first object refers to Farm and Farm/Gate, which come later in the list, so its
    // references can only resolve once those objects exist. The speed is written as the whole
    // number 2, which a float field accepts.
    const auto report = load(R"({
      "objects": [
        { "name": "GameManager", "tag": "GameManager", "position": [1, 2, 3], "rotation": [0, 90, 0],
          "components": [ { "type": "Wired", "flag": true, "count": 3, "speed": 2, "label": "go",
                            "offset": [1, 0, 0], "tint": "#ff000080", "target": "Farm/Gate",
                            "points": ["Farm", "Farm/Gate"] } ] },
        { "name": "Farm", "children": [ { "name": "Gate", "active": false } ] }
      ]})");
    ASSERT_TRUE(report.ok()) << dump(report);
    engine::SceneObject* gm = engine.scene().findByTag("GameManager");
    ASSERT_NE(gm, nullptr);
    EXPECT_NEAR(gm->transform().position().y, 2.0F, 1e-6F);
    // The angles are degrees: a quarter turn about y brings forward onto +x. Read as radians, 90
    // would give a sine of about 0.89, well outside the tolerance.
    EXPECT_NEAR(gm->transform().forward().x, 1.0F, 1e-5F);
    Wired& w = gm->get<Wired>();
    EXPECT_TRUE(w.flag);
    EXPECT_EQ(w.count, 3);
    EXPECT_FLOAT_EQ(w.speed, 2.0F);
    EXPECT_EQ(w.label, "go");
    // The last two hex digits are the alpha: 0x80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(w.tint.a, 128.0F / 255.0F, 1e-6F);
    ASSERT_TRUE(w.target);
    EXPECT_EQ(w.target->path(), "Farm/Gate");
    // Gate is inactive in the file, and the reference finds it all the same.
    EXPECT_FALSE(w.target->activeInHierarchy());
    ASSERT_EQ(w.points.size(), 2U);
    EXPECT_TRUE(w.targetSeenOnCreate) << "references are wired before any script is created";
}

TEST_F(SceneFile, TemplatesInstantiateWithOverridesAndInnerReferences) {
    const auto report = load(R"({
      "templates": {
        "Pen": { "name": "Pen", "children": [ { "name": "Gate" } ],
                 "components": [ { "type": "Wired", "count": 1, "target": "~/Gate" } ] }
      },
      "objects": [
        { "template": "Pen", "name": "PenA", "position": [5, 0, 0], "set": { "Wired.count": 9 } },
        { "template": "Pen", "name": "PenB" }
      ]})");
    ASSERT_TRUE(report.ok()) << dump(report);
    engine::SceneObject* a = engine.scene().findByName("PenA");
    engine::SceneObject* b = engine.scene().findByName("PenB");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->get<Wired>().count, 9);
    // PenB has no "set", so it keeps the template's 1; PenA's override of 9 must not leak into the
    // template or its other copies.
    EXPECT_EQ(b->get<Wired>().count, 1);
    EXPECT_EQ(a->get<Wired>().target.get(), a->findChild("Gate")) << "~ is the instance's own root";
    // Both pens have a child called Gate, so a lookup by name across the whole scene would give
    // the two instances the same one.
    EXPECT_EQ(b->get<Wired>().target.get(), b->findChild("Gate"));

    engine::SceneObject* c = engine.scene().instantiate("Pen", {0, 0, 9}, engine::Quat{1, 0, 0, 0});
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->get<Wired>().target.get(), c->findChild("Gate"));
    // An unknown template name gives null, which callers have to check before using the result.
    EXPECT_EQ(engine.scene().instantiate("Nope", {}, engine::Quat{1, 0, 0, 0}), nullptr);
}

TEST_F(SceneFile, EveryProblemIsReportedWithItsPath) {
    // Seven mistakes in one text: an unknown object key, two values of the wrong type, an unknown
    // field, a reference to nothing, an unknown component type and an unknown template. Loading
    // has to go on past each of them to report the next.
    const auto report = load(R"({
      "objects": [
        { "name": "A", "colour": 1,
          "components": [ { "type": "Wired", "count": "three", "speed": true, "nope": 1,
                            "target": "Missing/Thing" },
                          { "type": "NoSuchScript" } ] },
        { "template": "Ghost", "name": "B" }
      ]})");
    EXPECT_FALSE(report.ok());
    EXPECT_TRUE(hasProblem(report, "/objects/0/colour", "unknown object key")) << dump(report);
    EXPECT_TRUE(hasProblem(report, "/objects/0/components/0/count", "expected int"))
        << dump(report);
    // A bool is not converted to a number, unlike the whole number a float field takes.
    EXPECT_TRUE(hasProblem(report, "/objects/0/components/0/speed", "expected float"))
        << dump(report);
    EXPECT_TRUE(hasProblem(report, "/objects/0/components/0/nope", "unknown field"))
        << dump(report);
    EXPECT_TRUE(hasProblem(report, "/objects/0/components/0/target", "dangling reference"))
        << dump(report);
    EXPECT_TRUE(hasProblem(report, "/objects/0/components/1/type", "unknown component"))
        << dump(report);
    EXPECT_TRUE(hasProblem(report, "/objects/1/template", "unknown template")) << dump(report);
    // The exact count also rules out repeats and follow-on problems, which the checks above would
    // not notice.
    EXPECT_EQ(report.problems.size(), 7U) << dump(report);
    // What could be built still loaded.
    EXPECT_NE(engine.scene().findByName("A"), nullptr);
}

TEST_F(SceneFile, SettingsReachTheirModules) {
    const auto report =
        load(R"({ "settings": { "gravity": [0, -5, 0], "navigation": { "agentRadius": 0.3 },
                                               "wind": 3 } })");
    // Only "wind" is unknown, and it must not stop the settings beside it from being applied. The
    // assertion guards the index on the next line.
    ASSERT_EQ(report.problems.size(), 1U) << dump(report);
    EXPECT_EQ(report.problems[0].where, "/settings/wind");
    EXPECT_FLOAT_EQ(engine.scene().system<engine::PhysicsWorld>()->gravity().y, -5.0F);
    EXPECT_FLOAT_EQ(engine.scene().system<engine::NavWorld>()->bakeSettings().agentRadius, 0.3F);
}

TEST_F(SceneFile, BadJsonGivesLineAndColumn) {
    // Columns count from 1. The third line has four spaces, the brace in column 5, its closing
    // brace in 19, a comma in 20 and the stray second comma in 21.
    const auto report = load("{\n  \"objects\": [\n    { \"name\": \"A\" },,\n  ]\n}");
    ASSERT_EQ(report.problems.size(), 1U);
    EXPECT_EQ(report.problems[0].where, "line 3, column 21") << report.problems[0].what;
}

TEST_F(SceneFile, CheckingRunsNoScript) {
    const auto dir = std::filesystem::temp_directory_path() / "bb_scene_check";
    std::filesystem::create_directories(dir);
    const auto file = dir / "check.json";
    {
        // The inner block closes the stream, so the text is on disk before the checker opens the
        // file.
        std::ofstream out(file);
        out << R"({ "objects": [ { "name": "A", "components": [ { "type": "Wired" } ] } ] })";
    }
    const auto report = engine::checkSceneFile(engine, file);
    EXPECT_TRUE(report.ok()) << dump(report);
    EXPECT_TRUE(engine.scene().roots().empty())
        << "the checker does not place objects in the scene";
    // A file that cannot be read comes back as a problem in the report.
    const auto missing = engine::checkSceneFile(engine, dir / "absent.json");
    EXPECT_FALSE(missing.ok());
}

// Loading reads every template once to check it; a template with a collider must leave the
// physics world nothing but what stands in the scene, and its copies fall and land as usual.
TEST_F(SceneFile, TemplateWithAColliderLeavesTheWorldOnlyWhatIsInTheScene) {
    auto& world = *engine.scene().system<engine::PhysicsWorld>();
    // Taken before the load, so the ids from here up to lastId cover the colliders made by the
    // template check, by the scene and by the later spawn.
    const std::uint64_t firstId = world.nextId();
    const auto report = load(R"({
      "templates": {
        "Crate": { "name": "Crate", "children": [ { "name": "Lid", "position": [0, 0.6, 0],
                     "components": [ { "type": "BoxCollider", "size": [1, 0.2, 1], "trigger": true } ] } ],
                   "components": [ { "type": "BoxCollider" }, { "type": "RigidBody", "mass": 2 } ] }
      },
      "objects": [
        { "name": "Ground", "position": [0, -0.5, 0],
          "components": [ { "type": "BoxCollider", "size": [20, 1, 20] } ] },
        { "template": "Crate", "name": "Dropped", "position": [0, 2, 0] }
      ]})");
    ASSERT_TRUE(report.ok()) << dump(report);
    engine::SceneObject* spawned =
        engine.scene().instantiate("Crate", {3, 2, 0}, engine::Quat{1, 0, 0, 0});
    ASSERT_NE(spawned, nullptr);
    // 90 frames are 1.5 seconds. A fall of 1.5 m takes about 0.55 seconds at 9.8 m/s², which
    // leaves time to settle.
    for (int i = 0; i < 90; ++i) engine.runFrame(1.0F / 60.0F);

    std::set<const engine::Collider*> inScene;
    engine.scene().visit([&](engine::SceneObject& o) {
        for (const engine::Collider* c : o.findAll<engine::Collider>()) inScene.insert(c);
    });
    // One collider for the ground, and a body and a lid for each of the two crates: 1 + 2 * 2 = 5.
    ASSERT_EQ(inScene.size(), 5U) << "the ground and two crates with lids";
    const std::uint64_t lastId = world.nextId();
    size_t known = 0;
    for (std::uint64_t id = firstId; id < lastId; ++id) {
        // An id whose collider is gone gives null and is skipped; gaps in the range are fine,
        // strangers are not.
        if (engine::Collider* c = world.findCollider(id)) {
            EXPECT_EQ(inScene.count(c), 1U)
                << "the world holds collider " << id << ", which is in no scene object";
            ++known;
        }
    }
    // Each collider found is in the scene, so equal counts mean that none of the scene's colliders
    // is absent from the world either.
    EXPECT_EQ(known, inScene.size());
    // The ground is 1 high and centred at -0.5, so its top is at 0, and a crate 1 high rests with
    // its centre at 0.5.
    EXPECT_NEAR(engine.scene().findByName("Dropped")->transform().position().y, 0.5F, 0.05F);
    EXPECT_NEAR(spawned->transform().position().y, 0.5F, 0.05F);
}

}  // namespace
