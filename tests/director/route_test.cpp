// The route line on a small walled yard with a real navigation mesh: it follows the path around
// the wall once a second while switched on or while an ad reward is pending, and keeps the last
// good route when the target cannot be reached. Also the tool pick-ups' volumes and the pointer.
#include "engine/physics/rigid_body.h"
#include "game/director/path_finder.h"
#include "tests/director/farm_fixture.h"

namespace directortest {
namespace {

using engine::Vec3;

json placed(json o, Vec3 at) {
    o["position"] = {at.x, at.y, at.z};
    return o;
}

json navBox(const std::string& name, Vec3 at, Vec3 size, bool walkable) {
    return placed(node(name, {part("NavGeometry",
                                   {{"size", {size.x, size.y, size.z}}, {"walkable", walkable}})}),
                  at);
}

// 20 x 20 m of ground with a wall across the middle (x = 0, z from -6 to 6), an island 32 m
// east that no path reaches, the player west of the wall and the target east of it.
std::string yard() {
    json player =
        placed(node("Player", {part("PathFinder"), part("LineRenderer", {{"enabled", false}})}),
               {-5, 0, 0});
    json objects = {
        node("Ads", {part("adManager")}),
        navBox("Ground", {0, -0.1F, 0}, {20, 0.2F, 20}, true),
        navBox("Wall", {0, 1, 0}, {1, 2, 12}, false),
        navBox("Island", {32, -0.1F, 0}, {4, 0.2F, 4}, true),
        player,
        placed(node("Target"), {5, 0, 0}),
        placed(node("OnIsland"), {32, 0, 0}),
        placed(node("Needle", {part("pointer", {{"safeHouse", "Target"}})}), {0, 0, -8}),
    };
    return json{{"objects", objects}}.dump();
}

bool crossesWall(const Vec3& a, const Vec3& b) {
    for (int i = 0; i <= 200; ++i) {
        const Vec3 p = glm::mix(a, b, static_cast<float>(i) / 200.0F);
        if (std::abs(p.x) < 0.5F && std::abs(p.z) < 6.0F) return true;
    }
    return false;
}

class Route : public DirectorTest {
  protected:
    void SetUp() override {
        start(0, yard());
        finder = obj("Player").find<game::PathFinder>();
        finder->target = &obj("Target");
    }
    engine::LineRenderer& line() { return partOf<engine::LineRenderer>("Player"); }

    game::PathFinder* finder = nullptr;
};

TEST_F(Route, FollowsTheNavPathAroundTheWallOnceASecond) {
    finder->SetTargets(true);
    EXPECT_TRUE(line().enabled());
    seconds(0.9F);
    EXPECT_EQ(line().pointCount(), 0U) << "the first query comes after a full second";
    seconds(0.2F);
    const auto& points = line().points();
    ASSERT_GE(points.size(), 3U) << "a straight line would cross the wall";
    EXPECT_NEAR(points.front().x, -5.0F, 0.1F);
    EXPECT_NEAR(points.back().x, 5.0F, 0.1F);
    for (std::size_t i = 1; i < points.size(); ++i)
        EXPECT_FALSE(crossesWall(points[i - 1], points[i])) << "segment " << i;
    EXPECT_LT(finder->elapsed, game::PathFinder::kQueryInterval);

    // The player walks round the wall: the next query, not the next frame, redraws the route.
    obj("Player").transform().setPosition({5, 0, -8});
    const auto before = line().points();
    frame();
    EXPECT_EQ(line().points(), before);
    seconds(1.0F);
    EXPECT_EQ(line().points().size(), 2U) << "open ground from the new spot";
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(Route, UnreachableTargetKeepsTheLastGoodRoute) {
    finder->SetTargets(true);
    seconds(1.1F);
    const auto good = line().points();
    ASSERT_GE(good.size(), 3U);
    finder->target = &obj("OnIsland");
    seconds(1.1F);
    EXPECT_LT(finder->path.size(), 2U);
    EXPECT_EQ(line().points(), good);
    EXPECT_TRUE(line().enabled());
}

TEST_F(Route, AnAdRewardComputesTheRouteWhileTheLineStaysHidden) {
    seconds(2.0F);
    EXPECT_EQ(line().pointCount(), 0U);
    EXPECT_FLOAT_EQ(finder->elapsed, 0.0F) << "switched off, no time gathers";

    setField("Ads", "adManager", "isReward", true);
    seconds(1.1F);
    EXPECT_GE(line().pointCount(), 3U);
    EXPECT_FALSE(line().enabled());
    EXPECT_FALSE(finder->isTargetIsSet);
}

TEST_F(Route, SwitchingOffStopsTheQueries) {
    finder->SetTargets(true);
    seconds(1.1F);
    finder->SetTargets(false);
    EXPECT_FALSE(line().enabled());
    const float elapsed = finder->elapsed;
    obj("Player").transform().setPosition({5, 0, -8});
    seconds(2.0F);
    EXPECT_FLOAT_EQ(finder->elapsed, elapsed);
    EXPECT_GE(line().pointCount(), 3U) << "the old route is kept, not recomputed";
}

TEST_F(Route, PointerFacesTheSafeHouse) {
    frame();
    const Vec3 forward = obj("Needle").transform().forward();
    const Vec3 towards = glm::normalize(Vec3{5, 0, 8});
    EXPECT_GT(glm::dot(forward, towards), 0.999F);
}

// The tool pick-ups: a player body walks into and out of their trigger volumes.
std::string pickUps() {
    auto pickUp = [](const std::string& name, Vec3 at) {
        return placed(node(name, {part("BoxCollider", {{"size", {2, 2, 2}}, {"trigger", true}}),
                                  part("vRotateObject",
                                       {{"useBtn", "UseButton"}, {"rotationSpeed", {0, 90, 0}}})}),
                      at);
    };
    json player =
        placed(node("Player", {part("CapsuleCollider"), part("RigidBody", {{"kinematic", true}})}),
               {-6, 1, 0});
    player["tag"] = "Player";
    json crate = placed(node("Crate", {part("BoxCollider", {{"size", {0.5, 0.5, 0.5}}}),
                                       part("RigidBody", {{"kinematic", true}})}),
                        {6, 1, 0});
    json objects = {pickUp("handGun", {0, 1, 0}), pickUp("SwordPickUp", {0, 1, 10}), player, crate,
                    node("UseButton", json::array(), json::array(), false)};
    return json{{"objects", objects}}.dump();
}

class PickUps : public DirectorTest {
  protected:
    void move(const std::string& name, Vec3 to) {
        obj(name).transform().setPosition(to);
        frame();
    }
};

TEST_F(PickUps, PlayerInTheVolumeOffersTheUseButtonAndStoresTheTool) {
    start(8, pickUps());
    store().set("toolId", 5);
    move("Crate", {0, 1, 0});
    EXPECT_FALSE(active("UseButton")) << "only the player counts";
    EXPECT_EQ(store().get("toolId"), 5);

    move("Player", {0, 1, 0});
    EXPECT_TRUE(active("UseButton"));
    EXPECT_EQ(store().get("toolId"), 1) << "the fire gun is named handGun";
    move("Player", {-6, 1, 0});
    EXPECT_FALSE(active("UseButton"));
    EXPECT_EQ(store().get("toolId"), 1) << "kept after leaving";

    move("Player", {0, 1, 10});
    EXPECT_TRUE(active("UseButton"));
    EXPECT_EQ(store().get("toolId"), 0) << "any other pick-up is the sword";
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(PickUps, PickUpSpinsAboutItsOwnAxes) {
    start(8, pickUps());
    obj("handGun").transform().setLocalEulerDegrees({90, 0, 0});
    const Vec3 axis = obj("handGun").transform().up();
    seconds(1.0F);
    // A turn about its own y axis leaves that axis where it was, wherever it points.
    EXPECT_GT(glm::dot(obj("handGun").transform().up(), axis), 0.999F);
    // From rest: the forward axis has turned through about 90 degrees about the vertical.
    const Vec3 forward = obj("SwordPickUp").transform().forward();
    EXPECT_NEAR(forward.y, 0.0F, 1e-3F);
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(forward, engine::kForward))), 90.0F, 2.0F);
}

}  // namespace
}  // namespace directortest
