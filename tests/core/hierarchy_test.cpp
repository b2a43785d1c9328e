/*
 * Checks how objects in a parent chain affect one another: whether they are active, which lookups
 * see them, and where they stand in the world. The same fixture also covers copying a tree,
 * replacing the scene through a load request, and aiming an object. Tests build small trees
 * through the scene and then change one link, flag or pose at a time, comparing what the other
 * objects report. Loads are only requested by a test and take effect in the next runFrame, so
 * those tests run a frame before they look at the result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "tests/core/test_scripts.h"

using coretest::Recorder;
using engine::Quat;
using engine::Vec3;

namespace {

// The journal is shared by all Recorders and outlives a single test, so it is emptied before each
// one; otherwise lines from an earlier test could satisfy a search in a later one.
class Hierarchy : public ::testing::Test {
  protected:
    void SetUp() override {
        coretest::journal().clear();
        coretest::registerTestScripts(engine);
    }
    engine::Scene& scene() { return engine.scene(); }
    engine::Engine engine;
};

TEST_F(Hierarchy, ChildIsActiveOnlyWhileItAndEveryParentAre) {
    auto& root = scene().createObject("root");
    auto& mid = scene().createObject("mid", &root);
    auto& leaf = scene().createObject("leaf", &mid);
    Recorder& r = leaf.add<Recorder>();
    EXPECT_TRUE(leaf.activeInScene());

    root.setActive(false);
    EXPECT_FALSE(mid.activeInScene());
    EXPECT_FALSE(leaf.activeInScene());
    EXPECT_TRUE(leaf.activeFlag());
    EXPECT_FALSE(r.live());

    // The leaf's own flag goes off while the root is still off, so turning the root on brings back
    // mid but not the leaf. This tells an object's own flag apart from the state it gets from its
    // parents.
    leaf.setActive(false);
    root.setActive(true);
    EXPECT_TRUE(mid.activeInScene());
    EXPECT_FALSE(leaf.activeInScene()) << "own flag still off";
    leaf.setActive(true);
    EXPECT_TRUE(r.live());
}

TEST_F(Hierarchy, FindRulesSkipInactiveObjectsAndKeepSceneOrder) {
    auto& a = scene().createObject("dog");
    a.setTag("Dog");
    auto& holder = scene().createObject("kennel");
    auto& b = scene().createObject("dog", &holder);
    b.setTag("Dog");
    EXPECT_EQ(scene().findByTag("Dog"), &a) << "first in scene order";
    a.setActive(false);
    EXPECT_EQ(scene().findByTag("Dog"), &b);
    EXPECT_EQ(scene().findByName("dog"), &b);
    // A name with a slash is followed as a path, here from the kennel down to its dog.
    EXPECT_EQ(scene().findByName("kennel/dog"), &b);
    holder.setActive(false);
    EXPECT_EQ(scene().findByTag("Dog"), nullptr);
    EXPECT_EQ(scene().findByName("dog"), nullptr);
    EXPECT_EQ(scene().findByPath("kennel/dog"), &b) << "path lookup sees inactive objects";

    // The script joins while the holder is off. b's own flag stays on throughout, so switching the
    // holder back on is enough for the script to be found.
    b.add<Recorder>();
    EXPECT_TRUE(scene().findScripts<Recorder>().empty())
        << "scripts on inactive objects are not found";
    holder.setActive(true);
    EXPECT_EQ(scene().findScripts<Recorder>().size(), 1U);
}

TEST_F(Hierarchy, WorldPoseFollowsEveryChangeUpTheChain) {
    auto& root = scene().createObject("root");
    auto& mid = scene().createObject("mid", &root);
    auto& leaf = scene().createObject("leaf", &mid);
    auto& other = scene().createObject("other");
    leaf.transform().setLocalPosition({0, 0, 1});
    // Rebuilds the leaf's expected world pose from local values alone and compares every world
    // view with it. The parents are walked afresh on each call, so the expectation follows
    // reparenting as well as moves.
    auto expectWorld = [&](const char* after) {
        // The world views, against the chain of local matrices multiplied out by hand.
        engine::Mat4 m{1.0F};
        std::vector<const engine::SceneObject*> chain;
        // The walk goes from leaf to root, and inserting at the front turns it round, because the
        // products below must run root first: root * mid * leaf.
        for (const engine::SceneObject* p = &leaf; p; p = p->parent())
            chain.insert(chain.begin(), p);
        engine::Quat q{1.0F, 0.0F, 0.0F, 0.0F};
        Vec3 scale{1.0F};
        for (const auto* p : chain) {
            m = m * p->transform().localMatrix();
            q = q * p->transform().localRotation();
            scale = scale * p->transform().localScale();
        }
        // The fourth column of the matrix holds the translation, which is the leaf's world
        // position.
        const Vec3 at{m[3]};
        EXPECT_LT(glm::distance(leaf.transform().position(), at), 1e-4F) << after;
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1 instead of the components.
        EXPECT_GT(std::abs(glm::dot(leaf.transform().rotation(), q)), 1.0F - 1e-5F) << after;
        EXPECT_LT(glm::distance(leaf.transform().worldScale(), scale), 1e-5F) << after;
        EXPECT_LT(glm::distance(Vec3(leaf.transform().worldMatrix()[3]), at), 1e-4F) << after;
        // Taking the leaf's own world position back into its local space must give the origin,
        // which checks the inverse as well.
        EXPECT_LT(glm::length(leaf.transform().inverseTransformPoint(at)), 1e-4F) << after;
    };
    expectWorld("at the start");
    root.transform().setLocalPosition({5, 0, 0});
    expectWorld("root moved");
    other.transform().setLocalPosition({0, 3, 0});
    expectWorld("an object off the chain moved");
    leaf.transform().setLocalPosition({0, 1, 1});
    expectWorld("leaf moved");
    mid.transform().setLocalEulerDegrees({0, 90, 0});
    expectWorld("mid turned");
    root.transform().setLocalScale({2, 2, 2});
    expectWorld("root scaled");
    // Single views read between moves: each move still reaches every view below it.
    (void)leaf.transform().rotation();
    root.transform().setLocalPosition({1, 2, 3});
    (void)mid.transform().worldMatrix();
    root.transform().setLocalEulerDegrees({0, 45, 0});
    expectWorld("root moved twice, with single views read in between");
    other.transform().setLocalPosition({0, 10, 0});
    // From here the expected pose comes from other, then mid, then leaf, so a world pose still
    // remembered from the old root would show up.
    mid.setParent(&other, false);
    expectWorld("mid moved under another parent");
    // With no parent left, the chain is the leaf alone, and its local matrix must now give its
    // whole world pose.
    leaf.setParent(nullptr, true);
    expectWorld("leaf made a root, keeping its place");
}

TEST_F(Hierarchy, CopyClonesTreeFieldsAndInnerReferences) {
    auto& original = scene().createObject("splash");
    original.setTag("fx");
    auto& drop = scene().createObject("drop", &original);
    drop.transform().setLocalPosition({0, 1, 0});
    Recorder& r = original.add<Recorder>();
    r.label = "tuned";
    r.frames = 7;

    // The drop sits at (0, 1, 0), on the axis of this 90 degree turn, so the turn does not move it
    // and its height in the copy stays 1.
    auto& copy = scene().copy(original, Vec3{5, 0, 0}, engine::quatFromEulerDegrees({0, 90, 0}));
    EXPECT_NE(&copy, &original);
    EXPECT_EQ(copy.tag(), "fx");
    ASSERT_EQ(copy.childCount(), 1U);
    EXPECT_NEAR(copy.transform().position().x, 5.0F, 1e-5F);
    // The child keeps its local offset under the turned copy.
    EXPECT_NEAR(copy.child(0).transform().position().y, 1.0F, 1e-5F);
    Recorder* rc = copy.find<Recorder>();
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->label, "tuned");
    EXPECT_EQ(rc->frames, 7);
    EXPECT_TRUE(rc->created()) << "a copy placed in the scene is created at once";
}

TEST_F(Hierarchy, ObjectsKeptAcrossLoadsSurviveAndOthersGo) {
    // The loader ignores the path and fills the scene itself, so no scene file is needed; finding
    // "fresh" later proves that it ran.
    engine.setSceneFileLoader([](engine::Scene& s, const std::filesystem::path&) {
        s.createObject("fresh");
        return true;
    });
    // Build indices count from 0, so requestLoad(1) below asks for "farm".
    engine.setBuildList({"menu", "farm"});
    auto& service = scene().createObject("ads");
    service.keepAcrossLoads();
    service.add<Recorder>();
    scene().createObject("level").add<Recorder>();
    // This frame gets the creation and first-frame lines written, and clearing the journal
    // afterwards leaves only what the load causes.
    engine.runFrame(0.016F);
    coretest::journal().clear();

    engine.requestLoad(1);
    EXPECT_NE(scene().findByName("level"), nullptr) << "loading waits for the end of the frame";
    engine.runFrame(0.016F);
    EXPECT_EQ(scene().findByName("level"), nullptr);
    EXPECT_NE(scene().findByName("ads"), nullptr);
    EXPECT_NE(scene().findByName("fresh"), nullptr);
    EXPECT_EQ(scene().buildIndex(), 1);
    const auto& j = coretest::journal();
    EXPECT_NE(std::find(j.begin(), j.end(), "level.destroy"), j.end());
    EXPECT_EQ(std::find(j.begin(), j.end(), "ads.destroy"), j.end());
}

TEST_F(Hierarchy, BadBuildIndexLogsAndKeepsTheScene) {
    engine::LogCapture log(engine.log());
    engine.setBuildList({"menu"});
    scene().createObject("level");
    // The list has one entry, index 0, so 5 is out of range. The request is only logged, and the
    // level must still be there after the frame.
    engine.requestLoad(5);
    engine.runFrame(0.016F);
    EXPECT_TRUE(log.contains("no scene with build index 5"));
    EXPECT_NE(scene().findByName("level"), nullptr);
}

TEST_F(Hierarchy, LookAtTurnsForwardTowardTarget) {
    auto& o = scene().createObject("eye");
    o.transform().setPosition({1, 0, 1});
    o.transform().lookAt({1, 0, 5});
    // From (1, 0, 1) to (1, 0, 5) the offset is (0, 0, 4), so forward is +z; the next target, at
    // an offset of (4, 0, 0), gives +x.
    EXPECT_NEAR(glm::length(o.transform().forward() - Vec3{0, 0, 1}), 0.0F, 1e-5F);
    o.transform().lookAt({5, 0, 1});
    EXPECT_NEAR(glm::length(o.transform().forward() - Vec3{1, 0, 0}), 0.0F, 1e-5F);
    EXPECT_NEAR(glm::length(o.transform().up() - Vec3{0, 1, 0}), 0.0F, 1e-5F);
    const Vec3 e = engine::eulerDegreesFromQuat(engine::quatFromEulerDegrees({10, 200, 0}));
    EXPECT_NEAR(e.x, 10.0F, 1e-3F);
    // The angle must come back as 200, not as the equal turn of -160.
    EXPECT_NEAR(e.y, 200.0F, 1e-3F);
}

TEST_F(Hierarchy, ReparentingKeepsWorldPose) {
    auto& a = scene().createObject("a");
    a.transform().setPosition({10, 0, 0});
    a.transform().setLocalScale(Vec3{2.0F});
    auto& b = scene().createObject("b");
    b.transform().setPosition({11, 1, 0});
    b.setParent(&a);
    EXPECT_NEAR(glm::length(b.transform().position() - Vec3{11, 1, 0}), 0.0F, 1e-5F);
    // The parent is at x = 10 with scale 2, so a world x of 11 becomes (11 - 10) / 2 = 0.5
    // locally.
    EXPECT_NEAR(b.transform().localPosition().x, 0.5F, 1e-5F);
    // b already sits under a, so this would close a loop in the parent chain; it is refused with
    // an error.
    EXPECT_THROW(a.setParent(&b), engine::SceneError);
}

}  // namespace
