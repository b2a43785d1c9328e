#include "tests/physics/physics_fixture.h"

using namespace physicstest;
using engine::BoxCollider;
using engine::RigidBody;

namespace {
void expectVec(const Vec3& got, const Vec3& want, float tol = 1e-4F) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}
}  // namespace

TEST_F(PhysicsTest, ComponentsAddedAtRunTimeTakePartAtOnce) {
    listen(ground());
    auto& basket = object("Basket", {0, 2, 0});
    for (int i = 0; i < 3; ++i) {
        auto& egg =
            object("Egg" + std::to_string(i), {1.5F * static_cast<float>(i), 2, 0}, &basket);
        egg.add<TestMesh>().mesh = engine::makeBox({0.4F, 0.6F, 0.4F});
    }
    frames(10);
    EXPECT_TRUE(journal.empty());
    // Box collider first, then rigid body, on each child, and a push on the last.
    for (size_t i = 0; i < basket.childCount(); ++i) {
        basket.child(i).add<BoxCollider>();
        basket.child(i).add<RigidBody>();
    }
    basket.child(2).get<RigidBody>().applyForce({0, 500, 0});
    expectVec(basket.child(0).get<BoxCollider>().size(), {0.4F, 0.6F, 0.4F});
    frames(1);
    EXPECT_LT(basket.child(0).transform().position().y, 2.0F) << "falling from the first step";
    EXPECT_GT(basket.child(2).transform().position().y, 2.0F) << "pushed up in the first step";
    frames(150);
    EXPECT_EQ(journal, (Journal{"Ground.start:Egg0", "Ground.start:Egg1", "Ground.start:Egg2"}));
    EXPECT_NEAR(basket.child(1).transform().position().y, 0.3F, 0.05F);
}

TEST_F(PhysicsTest, BoxFitsAMeshThatArrivesLaterUnlessASizeWasSet) {
    auto& a = object("A", {0, 0, 0});
    auto& box = a.add<BoxCollider>();
    auto& mesh = a.add<TestMesh>();
    mesh.mesh = engine::makeBox({2, 4, 6});
    a.setActive(false);
    a.setActive(true);
    expectVec(box.size(), {2, 4, 6});
    auto& b = object("B", {0, 0, 0});
    b.add<TestMesh>().mesh = engine::makeBox({2, 4, 6});
    auto& sized = b.add<BoxCollider>();
    sized.setSize({1, 1, 1});
    b.setActive(false);
    b.setActive(true);
    expectVec(sized.size(), {1, 1, 1});
}

TEST_F(PhysicsTest, BoundsAreAxisAlignedInTheWorldAndClosestPointLiesOnThem) {
    auto& o = object("Post", {2, 0, 0});
    o.transform().setLocalScale({2, 2, 2});
    o.transform().setEulerDegrees({0, 90, 0});
    auto& box = o.add<BoxCollider>();
    box.setSize({1, 2, 3});
    box.setCentre({0, 0.5F, 0});
    const engine::Bounds b = box.bounds();
    // Turned a quarter about Y: the 3 m depth lies along X, at twice the size.
    expectVec(b.min, {2 - 3, 1 - 2, -1});
    expectVec(b.max, {2 + 3, 1 + 2, 1});
    expectVec(box.closestPoint({10, 1, 0}), {5, 1, 0});
    expectVec(box.closestPoint({2, 1, 0}), {2, 1, 0});
    o.transform().setPosition({0, 0, 0});
    expectVec(box.bounds().centre(), {0, 1, 0});
}

TEST_F(PhysicsTest, RayCastFindsTheNearestSolidColliderAndSkipsTriggers) {
    ground();
    auto& zone = object("Zone", {0, 1, 3});
    zone.add<BoxCollider>().setTrigger(true);
    auto& wall = object("Wall", {0, 1, 6});
    wall.add<BoxCollider>().setSize({4, 2, 1});
    auto hit = world().rayCast({0, 1, 0}, {0, 0, 2}, 20.0F);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->object(), &wall);
    EXPECT_NEAR(hit->distance, 5.5F, 1e-3F);
    expectVec(hit->normal, {0, 0, -1});
    auto trig = world().rayCast({0, 1, 0}, {0, 0, 1}, 20.0F, nullptr, true);
    ASSERT_TRUE(trig);
    EXPECT_EQ(&trig->collider->object(), &zone);
    EXPECT_FALSE(world().rayCast({0, 1, 0}, {0, 0, 1}, 5.0F)) << "out of reach";
    EXPECT_FALSE(world().rayCast({0, 1, 0}, {0, 0, 1}, 20.0F, &wall)) << "ignored object";
    // A moved object is found where it is now, without waiting for a step.
    wall.transform().setPosition({0, 1, 10});
    hit = world().rayCast({0, 1, 0}, {0, 0, 1}, 20.0F);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.5F, 1e-3F);
}

TEST_F(PhysicsTest, RayCastSeesChildrenMovedThroughTheirParentsAtOnce) {
    ground();
    auto& cart = object("Cart", {0, 1, 6});
    auto& shelf = object("Shelf", {0, 1, 12});
    auto& load = scene().createObject("Load", &cart);
    load.add<BoxCollider>().setSize({4, 2, 1});
    auto hit = world().rayCast({0, 1, 0}, {0, 0, 1}, 20.0F);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 5.5F, 1e-3F);
    // Asked again with nothing moved, then after the parent moved: no step in between.
    EXPECT_NEAR(world().rayCast({0, 1, 0}, {0, 0, 1}, 20.0F)->distance, 5.5F, 1e-3F);
    cart.transform().setPosition({0, 1, 9});
    hit = world().rayCast({0, 1, 0}, {0, 0, 1}, 20.0F);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8.5F, 1e-3F);
    // Moved to another parent without keeping its world pose: it sits where that parent is.
    load.setParent(&shelf, false);
    hit = world().rayCast({0, 1, 0}, {0, 0, 1}, 20.0F);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 11.5F, 1e-3F);
}

TEST_F(PhysicsTest, MeshCollidersAreTrianglesWhenStaticAndHullsOnDynamicBodies) {
    auto& floor = object("Floor", {0, 0, 0});
    floor.add<TestMesh>().mesh = engine::makePlane(10.0F);
    floor.add<engine::MeshCollider>();
    auto& rock = object("Rock", {0, 3, 0});
    rock.add<TestMesh>().mesh = engine::makeSphere(0.5F);
    rock.add<engine::MeshCollider>();
    rock.add<RigidBody>();
    listen(rock);
    frames(120);
    EXPECT_NEAR(rock.transform().position().y, 0.5F, 0.06F) << "the hull rests on the triangles";
    EXPECT_EQ(journal, (Journal{"Rock.start:Floor"}));
    auto& bare = object("Bare", {0, 5, 0});
    bare.add<engine::MeshCollider>();
    EXPECT_FALSE(world().rayCast({0, 10, 0}, {0, -1, 0}, 4.5F)) << "no mesh, no volume";
}

TEST_F(PhysicsTest, ScaledObjectsCollideAtTheirScale) {
    ground();
    auto& big = object("Big", {0, 5, 0});
    big.transform().setLocalScale({3, 3, 3});
    big.add<engine::SphereCollider>().setRadius(0.5F);
    big.add<RigidBody>();
    frames(150);
    EXPECT_NEAR(big.transform().position().y, 1.5F, 0.05F);
}

namespace {
enum class Going {
    NeverAdded,
    InactiveThenDestroyed,
    RemovedBeforeActive,
    ActiveThenDestroyed,
    ParentThrownAway
};
struct GoingCase {
    const char* name;
    Going how;
};
}  // namespace

class ColliderGoing : public PhysicsTest, public ::testing::WithParamInterface<GoingCase> {};

// However a collider goes, joined or not, the world holds nothing of it afterwards, and a
// crate standing beside it keeps its contact with the ground.
TEST_P(ColliderGoing, LeavesNothingInTheWorld) {
    listen(ground());
    crate("Crate", {4, 0.5F, 0});
    std::uint64_t id = 0;
    {
        std::shared_ptr<engine::SceneObject> loose;
        switch (GetParam().how) {
            case Going::NeverAdded: {
                loose = std::make_shared<engine::SceneObject>(scene(), "Built");
                id = loose->add<BoxCollider>().id();
                loose->add<RigidBody>();
                loose.reset();
                break;
            }
            case Going::InactiveThenDestroyed: {
                auto& o = object("Asleep", {0, 0.5F, 0});
                o.setActive(false);
                id = o.add<BoxCollider>().id();
                o.destroy();
                break;
            }
            case Going::RemovedBeforeActive: {
                auto& o = object("Asleep", {0, 0.5F, 0});
                o.setActive(false);
                auto& c = o.add<BoxCollider>();
                id = c.id();
                o.removeComponent(c);
                break;
            }
            case Going::ActiveThenDestroyed: {
                auto& o = crate("Box", {0, 0.5F, 0});
                id = o.get<BoxCollider>().id();
                frames(2);
                o.destroy();
                break;
            }
            case Going::ParentThrownAway: {
                auto& o = crate("Box", {0, 0.5F, 0});
                id = o.get<BoxCollider>().id();
                frames(2);
                loose = std::make_shared<engine::SceneObject>(scene(), "Outside");
                o.setParent(loose.get());
                loose.reset();
                break;
            }
        }
    }
    frames(3);
    EXPECT_NE(id, 0U);
    EXPECT_EQ(world().findCollider(id), nullptr);
    EXPECT_EQ(linesOf("Ground.start:Crate"), Journal{"Ground.start:Crate"});
    EXPECT_TRUE(linesOf("Ground.stop:Crate").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColliderGoing,
    ::testing::Values(GoingCase{"NeverAdded", Going::NeverAdded},
                      GoingCase{"InactiveThenDestroyed", Going::InactiveThenDestroyed},
                      GoingCase{"RemovedBeforeActive", Going::RemovedBeforeActive},
                      GoingCase{"ActiveThenDestroyed", Going::ActiveThenDestroyed},
                      GoingCase{"ParentThrownAway", Going::ParentThrownAway}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Ray casts later in a frame look only at what was moved since the frame's own look: each move
// below must still be seen, however deep under the moved object the collider hangs, however
// often it moved, and after the hierarchy changed.
TEST_F(PhysicsTest, RayCastsBetweenFramesSeeEveryMoveSinceTheLastLook) {
    ground();
    auto& yard = object("Yard", {0, 0, 0});
    auto& cart = scene().createObject("Cart", &yard);
    cart.transform().setLocalPosition({0, 1, 6});
    auto& load = scene().createObject("Load", &cart);
    load.add<BoxCollider>().setSize({4, 2, 1});
    auto& bystander = object("Bystander", {20, 1, 0});
    bystander.add<BoxCollider>();
    frames(1);
    auto distance = [&] {
        auto hit = world().rayCast({0, 1, 0}, {0, 0, 1}, 40.0F);
        return hit ? hit->distance : -1.0F;
    };
    EXPECT_NEAR(distance(), 5.5F, 1e-3F);
    yard.transform().setPosition({0, 0, 2});  // two levels above the collider
    EXPECT_NEAR(distance(), 7.5F, 1e-3F);
    bystander.transform().setPosition({21, 1, 0});
    yard.transform().setPosition({0, 0, 3});  // moved again in the same frame
    EXPECT_NEAR(distance(), 8.5F, 1e-3F);
    load.transform().setLocalPosition({0, 0, 1});  // the collider's own object
    EXPECT_NEAR(distance(), 9.5F, 1e-3F);
    bystander.destroy();
    frames(1);
    cart.transform().setLocalPosition({0, 1, 10});
    EXPECT_NEAR(distance(), 13.5F, 1e-3F);
}

// Between two looks the world may also gain colliders and lose moved ones: a collider switched
// on after the last look is found where it was moved to since, and an object moved and then
// destroyed in the same frame is gone from the next look without anything of it left behind.
TEST_F(PhysicsTest, RayCastsSeeCollidersSwitchedOnOrGoneSinceTheLastLook) {
    ground();
    auto& gate = object("Gate", {0, 1, 6});
    auto& bar = gate.add<BoxCollider>();
    bar.setSize({4, 2, 1});
    bar.setEnabled(false);
    auto& post = object("Post", {0, 1, 4});
    post.add<BoxCollider>();
    frames(1);
    auto distance = [&] {
        auto hit = world().rayCast({0, 1, 0}, {0, 0, 1}, 40.0F);
        return hit ? hit->distance : -1.0F;
    };
    EXPECT_NEAR(distance(), 3.5F, 1e-3F);
    bar.setEnabled(true);
    post.transform().setPosition({0, 1, 12});
    EXPECT_NEAR(distance(), 5.5F, 1e-3F);
    gate.transform().setPosition({0, 1, 3});
    EXPECT_NEAR(distance(), 2.5F, 1e-3F) << "switched on, then moved";
    gate.transform().setPosition({0, 1, 2});
    gate.destroy();
    frames(1);
    EXPECT_NEAR(distance(), 11.5F, 1e-3F);
    post.transform().setPosition({0, 1, 9});
    EXPECT_NEAR(distance(), 8.5F, 1e-3F);
}
