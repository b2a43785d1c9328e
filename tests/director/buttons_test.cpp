// The action buttons on the fixture farm: the use button picks up the tool the last pick-up
// stored under "toolId" and clears the map for the next goal, the fire button lights the store
// room once, the hit button's highlight, pause, resume and home.
#include "engine/ui/image.h"
#include "tests/director/farm_fixture.h"

namespace directortest {
namespace {

struct PickUpCase {
    int mission;
    int toolId;
    int marker;            // the one marker left on the map, and the route's target
    std::string guide;     // label of the guide panel afterwards
    int helpingTextCount;  // guide index afterwards
    int pickUpEvent;
    std::string heldTool;  // switched on in the player's hand
    std::string pickUp;    // switched off where it lay
};

class UseButton : public DirectorTest, public ::testing::WithParamInterface<PickUpCase> {};

TEST_P(UseButton, PicksUpTheStoredToolAndLeavesOnlyTheNextMarker) {
    const PickUpCase& c = GetParam();
    store().set("toolId", c.toolId);
    start(c.mission);
    obj(c.pickUp).setActive(true);
    obj("UseButton").setActive(true);
    obj("HandBoxer").setActive(true);
    obj(c.heldTool).setActive(false);
    frame();
    ASSERT_EQ(iconsOnMap(), std::vector<int>{6}) << "start-up's goal marker ran";

    call("UseBtn");
    EXPECT_EQ(errors(), 0) << errorText();
    EXPECT_EQ(gm().isFireGun, c.toolId == 1);
    EXPECT_TRUE(active(c.heldTool));
    EXPECT_FALSE(active(c.pickUp));
    EXPECT_FALSE(active("HandBoxer"));
    EXPECT_FALSE(active("UseButton"));
    EXPECT_EQ(shownMarkers(), std::vector<int>{c.marker});
    EXPECT_EQ(engine::toObject(field("Player", "PathFinder", "target")).get(),
              &obj("Markers/Marker" + std::to_string(c.marker)));
    EXPECT_EQ(guideText(), c.guide);
    EXPECT_EQ(gm().helpingTextCount, c.helpingTextCount);
    EXPECT_EQ(store().get("textCounter"), c.helpingTextCount);
    EXPECT_EQ(active("StorageEnter"), c.mission == 10);
    EXPECT_TRUE(journal->has("FireBaseHandle.PickUpEvent(" + std::to_string(c.pickUpEvent) + ")"));
    frame();
    // The earlier goal's icon is gone; the new marker, never run before, still gets its own.
    EXPECT_EQ(iconsOnMap(), std::vector<int>{c.marker});
}

INSTANTIATE_TEST_SUITE_P(
    Tools, UseButton,
    ::testing::Values(
        // Store room: guide text 18, and the index moves on to 19.
        PickUpCase{10, 1, 11, "guide 18", 19, 3, "FireGun", "PickUpFireGun"},
        // Crops: the label shows text 19 while the guide index stays where start-up left it.
        PickUpCase{8, 1, 8, "guide 19", 13, 1, "FireGun", "PickUpFireGun"},
        PickUpCase{9, 0, 7, "guide 10", 11, 2, "Sword", "PickAbleSword"}),
    [](const auto& p) { return "mission" + std::to_string(p.param.mission); });

class Buttons : public DirectorTest {};

TEST_F(Buttons, FireButtonLightsTheStoreRoomAndOpensTheWayOutOnce) {
    store().set("toolId", 1);
    start(10);
    call("FireBtn");
    EXPECT_FALSE(active("Fire")) << "no fire gun held yet";
    EXPECT_FALSE(gm().checker);

    call("UseBtn");
    frame();
    ASSERT_TRUE(mapMarker(11).hasIcon());
    call("FireBtn");
    EXPECT_TRUE(active("Fire"));
    EXPECT_TRUE(active("FlameAbleFireGun"));
    EXPECT_FALSE(active("FireGun"));
    EXPECT_TRUE(active("HandBoxer"));
    EXPECT_EQ(guideText(), "Run run run out of the farm");
    EXPECT_TRUE(enabled<engine::BoxCollider>("SafeZone0"));
    EXPECT_TRUE(enabled<engine::BoxCollider>("SafeZone1"));
    EXPECT_FALSE(mapMarker(11).hasIcon());
    EXPECT_TRUE(gm().isFireGun) << "the gun stays counted as held";
    EXPECT_FALSE(gm().missionCompleteCheck) << "the safe zone sets that with the fire burning";

    // A second landing only lights the fire again.
    obj("Fire").setActive(false);
    obj("HandBoxer").setActive(false);
    partOf<engine::Label>("HelpText/Text").setText("elsewhere");
    call("FireBtn");
    EXPECT_TRUE(active("Fire"));
    EXPECT_FALSE(active("HandBoxer"));
    EXPECT_EQ(guideText(), "elsewhere");
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(Buttons, FireButtonUpPutsTheGunAwayAndStoreRoomDoorOpens) {
    start(10);
    call("FireBtnUp");
    EXPECT_FALSE(active("FireGun"));
    EXPECT_TRUE(active("HandBoxer"));
    EXPECT_TRUE(enabled<engine::BoxCollider>("SafeZone0"));
    EXPECT_EQ(guideText(), "Run run run out of the farm");
    call("StoreRoomEnterHandle");
    EXPECT_TRUE(active("StoreRoom"));
}

TEST_F(Buttons, HitButtonHighlightRunsItsAnimationAndReturnsToPlainWhite) {
    start(1);
    auto& image = partOf<engine::Image>("HitButton");
    const engine::Colour tint{1.0F, 0.2F, 0.2F, 0.5F};
    image.setColour(tint);
    call("HightHitBtn", true);
    EXPECT_TRUE(enabled<engine::Animator>("HitButton"));
    EXPECT_EQ(image.colour(), tint) << "the highlight animation owns the tint";
    call("HightHitBtn", false);
    EXPECT_FALSE(enabled<engine::Animator>("HitButton"));
    EXPECT_EQ(image.colour(), (engine::Colour{1.0F, 1.0F, 1.0F, 1.0F}));

    // Never highlighted: still reset to white.
    image.setColour(tint);
    call("HightHitBtn", false);
    EXPECT_EQ(image.colour(), (engine::Colour{1.0F, 1.0F, 1.0F, 1.0F}));
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(Buttons, PauseCrawlsAndResumeRestores) {
    start(3);
    call("Pause");
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 0.001F);
    EXPECT_TRUE(active("PausePanel"));
    EXPECT_TRUE(playing("GameManager/Click"));
    frame();
    EXPECT_FLOAT_EQ(engine.clock().dt(), (1.0F / 60.0F) * 0.001F) << "game time crawls";
    call("Resume");
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 1.0F);
    EXPECT_FALSE(active("PausePanel"));
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(Buttons, HomeFromPauseAsksForTheMenuWithTimeStillCrawling) {
    engine.setBuildList({"menu.json", "farm.json"});
    start(3);
    call("Pause");
    call("Home");
    EXPECT_TRUE(engine.loadPending());
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 0.001F) << "the menu resets it when it starts";
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(Buttons, DogKillsEndTheHitButtonHighlight) {
    start(1);
    call("HightHitBtn", true);
    call("DogKillCounter");
    call("DogKillCounter");
    EXPECT_FALSE(enabled<engine::Animator>("HitButton"));
}

}  // namespace
}  // namespace directortest
