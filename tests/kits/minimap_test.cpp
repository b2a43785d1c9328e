#include "kits/minimap/minimap.h"
#include "engine/ui/image.h"
#include "kits/minimap/map_marker.h"
#include "tests/kits/kits_fixture.h"

using namespace kitstest;

class MinimapTest : public KitsTest {
  protected:
    MinimapTest() {
        auto& panel = box("Minimap", 1500, 40, 380, 380);
        map = &panel.add<kits::Minimap>();
        map->range = 30.0F;
        player = &scene().createObject("Player");
        player->setTag("Player");
    }
    // A marked object, its marker disabled as the director expects them in the scene.
    kits::MapMarker& marked(const std::string& name, const Vec3& at, bool enabled = false) {
        auto& o = scene().createObject(name);
        o.transform().setPosition(at);
        auto& m = o.add<kits::MapMarker>();
        m.setEnabled(enabled);
        return m;
    }
    int iconsOnPanel() const {
        int n = 0;
        for (const auto& c : map->object().children())
            if (c->name().starts_with("Icon ") && !c->destroyPending()) ++n;
        return n;
    }

    kits::Minimap* map = nullptr;
    engine::SceneObject* player = nullptr;
};

TEST_F(MinimapTest, IconIsMadeOnceWhenTheMarkerFirstRuns) {
    auto& dog = marked("Dog", {5, 0, 0});
    frames(3);
    EXPECT_FALSE(dog.hasIcon());  // disabled in the scene: it never ran
    EXPECT_EQ(iconsOnPanel(), 0);

    dog.setEnabled(true);
    EXPECT_FALSE(dog.hasIcon());  // made when it starts, in the next frame's start pass
    frames(1);
    ASSERT_TRUE(dog.hasIcon());
    engine::SceneObject* icon = dog.icon();
    EXPECT_TRUE(icon->activeInHierarchy());

    dog.setEnabled(false);
    EXPECT_FALSE(icon->activeInHierarchy());  // hidden, not gone
    frames(1);
    dog.setEnabled(true);
    frames(1);
    EXPECT_EQ(dog.icon(), icon);  // the same icon: made only once
    EXPECT_TRUE(icon->activeInHierarchy());
    EXPECT_EQ(iconsOnPanel(), 1);
}

TEST_F(MinimapTest, RemovingDestroysTheIconAndTheMarkerNeverShowsAgain) {
    auto& dog = marked("Dog", {5, 0, 0}, true);
    frames(1);
    ASSERT_TRUE(dog.hasIcon());
    dog.Remove();
    EXPECT_FALSE(dog.hasIcon());
    frames(1);
    EXPECT_EQ(iconsOnPanel(), 0);
    dog.setEnabled(false);
    dog.setEnabled(true);
    frames(2);
    EXPECT_FALSE(dog.hasIcon());
    EXPECT_EQ(capture.count("MapMarker on Dog: no icon to remove"), 0);
}

TEST_F(MinimapTest, RemovingAMarkerThatNeverRanOnlyWritesALine) {
    auto& well = marked("Well", {0, 0, 9});
    frames(1);
    well.Remove();
    EXPECT_EQ(capture.count("MapMarker on Well: no icon to remove"), 1);
    well.setEnabled(true);
    frames(2);
    EXPECT_FALSE(well.hasIcon());
    EXPECT_EQ(iconsOnPanel(), 0);
}

TEST_F(MinimapTest, RemoveAllThenShowANewOneLeavesOnlyTheNewIcon) {
    auto& first = marked("Fence", {3, 0, 3}, true);
    auto& second = marked("Dogs", {-3, 0, 3});
    frames(1);
    ASSERT_TRUE(first.hasIcon());
    // In one handler: every marker removed, then the next one shown.
    first.Remove();
    second.Remove();
    second.setEnabled(true);
    frames(1);
    // The second had never run: its removal found no icon, and it never shows now.
    EXPECT_FALSE(second.hasIcon());
    auto& third = marked("Horse", {0, 0, -8});
    third.setEnabled(true);
    frames(1);
    EXPECT_TRUE(third.hasIcon());
    EXPECT_EQ(iconsOnPanel(), 1);
}

TEST_F(MinimapTest, RemovingTheComponentDestroysItsIcon) {
    auto& dog = marked("Dog", {5, 0, 0}, true);
    frames(1);
    ASSERT_EQ(iconsOnPanel(), 1);
    dog.object().removeComponent(dog);
    frames(1);
    EXPECT_EQ(iconsOnPanel(), 0);
}

TEST_F(MinimapTest, IconsSitAroundThePlayerNorthUpWithDistinctShapes) {
    player->transform().setPosition({10, 0, 10});
    auto& east = marked("East", {25, 0, 10}, true);
    east.shape = "square";
    auto& farNorth = marked("North", {10, 0, 200}, true);
    farNorth.shape = "triangle";
    frames(2);
    const auto anchor = [](const kits::MapMarker& m) {
        return Vec2(m.icon()->get<engine::UiRect>().anchorMin());
    };
    EXPECT_NEAR(anchor(east).x, 0.75F, 1e-4F);
    EXPECT_NEAR(anchor(east).y, 0.5F, 1e-4F);
    EXPECT_NEAR(anchor(farNorth).x, 0.5F, 1e-4F);  // pinned to the rim, at the top
    EXPECT_NEAR(anchor(farNorth).y, 0.0F, 1e-4F);
    EXPECT_EQ(east.icon()->get<engine::Image>().sprite(), "marker_square");
    EXPECT_EQ(farNorth.icon()->get<engine::Image>().sprite(), "marker_triangle");

    // The map follows the player.
    player->transform().setPosition({25, 0, -5});
    frames(1);
    EXPECT_NEAR(anchor(east).x, 0.5F, 1e-4F);
    EXPECT_NEAR(anchor(east).y, 0.25F, 1e-4F);
}

TEST_F(MinimapTest, IconsFollowTheirObjectsAndLeaveWithThem) {
    auto& east = marked("East", {15, 0, 0}, true);
    auto& west = marked("West", {-15, 0, 0}, true);
    frames(1);
    ASSERT_EQ(map->markerCount(), 2U);
    const auto anchorX = [](const kits::MapMarker& m) {
        return m.icon()->get<engine::UiRect>().anchorMin().x;
    };
    EXPECT_NEAR(anchorX(east), 0.75F, 1e-4F);
    east.object().transform().setPosition({0, 0, 0});
    frames(1);
    EXPECT_NEAR(anchorX(east), 0.5F, 1e-4F) << "the icon moves with its object";

    west.object().destroy();
    frames(1);
    EXPECT_EQ(map->markerCount(), 1U);
    EXPECT_EQ(iconsOnPanel(), 1);
}

TEST_F(MinimapTest, MarkersOutliveTheirMap) {
    auto& dog = marked("Dog", {5, 0, 0}, true);
    frames(1);
    ASSERT_TRUE(dog.hasIcon());
    map->object().destroy();
    frames(1);
    // Moving, hiding and removing a marker whose map is gone touch nothing that went with it.
    dog.object().transform().setPosition({9, 0, 9});
    dog.setEnabled(false);
    dog.setEnabled(true);
    frames(1);
    dog.Remove();
    frames(1);
    EXPECT_FALSE(dog.hasIcon());
}

TEST_F(MinimapTest, CentresOnWhicheverObjectIsThePlayerNow) {
    auto& east = marked("East", {15, 0, 0}, true);
    frames(1);
    EXPECT_NEAR(east.icon()->get<engine::UiRect>().anchorMin().x, 0.75F, 1e-4F);
    // The first player goes; another object takes the tag, standing on the marker.
    player->destroy();
    auto& next = scene().createObject("Next player");
    next.setTag("Player");
    next.transform().setPosition({15, 0, 0});
    frames(2);
    EXPECT_NEAR(east.icon()->get<engine::UiRect>().anchorMin().x, 0.5F, 1e-4F);
}

TEST_F(MinimapTest, ThePanelShowsThePartOfTheWholeMapAroundThePlayer) {
    auto& background = map->object().get<engine::Image>();  // the panel's own picture
    frames(1);
    EXPECT_EQ(background.uvMin(), Vec2(0.0F)) << "no map area yet: the whole sprite";
    // A picture of 200 x 200 m around the origin; the panel shows 60 m around the player.
    map->showMapArea(Vec3{0.0F}, 100.0F);
    player->transform().setPosition({10, 0, 20});
    frames(1);
    EXPECT_NEAR(background.uvMin().x, 0.4F, 1e-5F) << "west edge, 20 m west of the player";
    EXPECT_NEAR(background.uvMax().x, 0.7F, 1e-5F);
    EXPECT_NEAR(background.uvMin().y, 0.25F, 1e-5F) << "north edge at the top";
    EXPECT_NEAR(background.uvMax().y, 0.55F, 1e-5F);
    player->transform().setPosition({-10, 0, 20});
    frames(1);
    EXPECT_NEAR(background.uvMin().x, 0.3F, 1e-5F) << "the window follows the player";
}
