// Start-up of the farm for each stored mission, checked against the mission table.
#include <gtest/gtest.h>

#include "tests/director/farm_fixture.h"

namespace directortest {
namespace {

// Starts the test farm with a stored mission number and compares the scene, the stored counters
// and the journal of calls with what that mission should give. One table row per mission drives a
// shared check, which looks first at the state right after the start, then lets time pass for the
// delayed cut scene and the ad load. Single tests cover details peculiar to one mission, and the
// last ones cover numbers outside the table, a farm without its reporter and the fixed camera
// pose.
struct StartCase {
    int mission;
    std::string guide;         // the text on the guide panel
    // One more than the guide line shown, so "guide 14" leaves 15; the rows with a fixed text
    // leave 0.
    int textCounter;           // stored "textCounter" after start-up
    std::vector<int> markers;  // shown on the map
    int target;                // marker the route leads to
    bool farmerActive;
    std::string cutSceneNow;    // opening cut scene active in the first frame
    std::string cutSceneLater;  // opening cut scene that starts 1 s later
    bool interstitial;
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing row, instead of
// the bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << "mission " << c.mission;
}

class StartUp : public DirectorTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartUp, SetsTheFarmUpForTheStoredMission) {
    const StartCase& c = GetParam();
    start(c.mission);
    const std::string report = "FireBaseHandle.StartLevelEvent(" + std::to_string(c.mission) + ")";

    EXPECT_EQ(errors(), 0) << errorText();
    EXPECT_EQ(gm().currentMission, c.mission);
    EXPECT_TRUE(active("HelpText"));
    EXPECT_EQ(guideText(), c.guide);
    EXPECT_EQ(store().get("textCounter"), c.textCounter);
    EXPECT_EQ(shownMarkers(), c.markers);
    // Compares the object itself, so another object at the same spot would fail. Mission 1 shows
    // markers 1 and 2, but its route must lead to Markers/Marker1.
    EXPECT_EQ(engine::toObject(field("Player", "PathFinder", "target")).get(),
              &obj("Markers/Marker" + std::to_string(c.target)));
    // Only mission 0 draws the route line from the start.
    EXPECT_EQ(routeOn(), c.mission == 0);
    EXPECT_EQ(routeVisible(), c.mission == 0);
    EXPECT_EQ(active("Famer"), c.farmerActive);
    // Expected in mission 2 even though that row has the farmer inactive.
    EXPECT_EQ(journal->has("Farmer.SetPetrolingPoint"), c.mission == 2);
    if (!c.cutSceneNow.empty()) {
        EXPECT_TRUE(active(c.cutSceneNow));
    }
    if (!c.cutSceneLater.empty()) {
        EXPECT_FALSE(active(c.cutSceneLater));
    }
    // Only a cut scene that opens at once takes the stick away here; a delayed one leaves it until
    // the scene begins, which is checked further down.
    EXPECT_EQ(active("Joystick"), c.cutSceneNow.empty());
    EXPECT_EQ(journal->has("adManager.ShowAd"), c.interstitial);
    // The start event is the last step, and the only one.
    ASSERT_FALSE(journal->entries.empty());
    // Must be read before more time passes, since later calls may add entries behind it. In the ad
    // missions it also proves that ShowAd came before the start event.
    EXPECT_EQ(journal->entries.back(), report);
    EXPECT_EQ(journal->count(report), 1);

    // What earlier missions destroyed stays destroyed; the crops stand only in mission 8.
    EXPECT_EQ(active("Fences/Fence0"), c.mission == 0);
    // Each limit is the first mission without the object: the horse still stands in mission 2 and
    // is gone from 3, the tractor still stands in 4 and is gone from 5.
    EXPECT_EQ(active("Horse"), c.mission < 3);
    EXPECT_EQ(active("Tackor"), c.mission < 5);
    EXPECT_EQ(active("WellParts"), c.mission >= 7);
    if (c.mission >= 7) {
        EXPECT_FALSE(enabled<engine::AudioSource>("WellParts"));
        EXPECT_FALSE(playing("WellParts"));
    }
    EXPECT_EQ(active("Crops"), c.mission == 8);
    // Only mission 0 closes the safe zones.
    EXPECT_EQ(enabled<engine::BoxCollider>("SafeZone0"), c.mission != 0);

    // Just over the one-second delay, so the later cut scene has begun and now holds the stick.
    seconds(1.1F);
    if (!c.cutSceneLater.empty()) {
        EXPECT_TRUE(active(c.cutSceneLater));
        EXPECT_FALSE(active("Joystick"));
    }
    // About 2.1 seconds after the start in total, which leaves the ad load time to happen.
    seconds(1.0F);
    EXPECT_EQ(journal->has("adManager.LoadAd"), c.interstitial);
    EXPECT_EQ(errors(), 0) << errorText();
}

const std::string kTent = "Go to the tent (marked on map).";
const std::string kBed = "Now go to famer's house and destroy his bed.";

// The rows that expect an interstitial are exactly those without an opening cut scene. Guide lines
// and markers don't follow mission order, and missions 8, 9 and 10 share marker 6.
INSTANTIATE_TEST_SUITE_P(
    Missions, StartUp,
    ::testing::Values(StartCase{0, "guide 0", 1, {0}, 0, false, "", "", true},
                      StartCase{1, "guide 2", 3, {1, 2}, 1, false, "DogCutCamera", "", false},
                      StartCase{2, "guide 14", 15, {10}, 10, false, "HorseStartCut", "", false},
                      StartCase{3, kTent, 0, {12}, 12, false, "", "TentCut", false},
                      StartCase{4, "guide 8", 9, {5}, 5, true, "", "TractorCut", false},
                      StartCase{5, "guide 6", 7, {4}, 4, true, "", "", true},
                      StartCase{6, "guide 4", 5, {3}, 3, true, "", "", true},
                      StartCase{7, kBed, 0, {13}, 13, true, "", "", true},
                      StartCase{8, "guide 12", 13, {6}, 6, true, "", "", true},
                      StartCase{9, "guide 10", 11, {6}, 6, true, "", "", true},
                      StartCase{10, "guide 16", 17, {6}, 6, true, "", "", true}));

// Takes no parameter, so TEST_F can use it, unlike the StartUp fixture.
class StartUpDetail : public DirectorTest {};

TEST_F(StartUpDetail, MissionZeroHighlightsTheFirstFenceSection) {
    start(0);
    EXPECT_TRUE(active("Fences/Fence0/Highlight"));
    EXPECT_TRUE(enabled<engine::MeshCollider>("Fences/Fence0"));
    EXPECT_FALSE(enabled<engine::BoxCollider>("Fences/Fence0"));  // the hand's, not the target's
    EXPECT_FALSE(active("Fences/Fence1/Highlight"));
    // The table checks SafeZone0 only; this shows that mission 0 closes the second zone too.
    EXPECT_FALSE(enabled<engine::BoxCollider>("SafeZone1"));
}

TEST_F(StartUpDetail, FirstStartAfterInstallationPlaysMissionZero) {
    // Loads the scene directly instead of through start, so the test supplies no mission number
    // and the farm must fall back to 0.
    const auto report = engine::loadSceneText(engine.scene(), farmFixture());
    ASSERT_TRUE(report.ok());
    frame();
    EXPECT_EQ(gm().currentMission, 0);
    EXPECT_EQ(guideText(), "guide 0");
    EXPECT_TRUE(journal->has("FireBaseHandle.StartLevelEvent(0)"));
}

TEST_F(StartUpDetail, DogCutSceneStartsWhereThePlayerCameraWas) {
    start(1);
    EXPECT_FALSE(enabled<engine::Camera>("PlayerCamera"));
    EXPECT_TRUE(enabled<engine::Animator>("DogCutCamera"));
    const engine::Vec3 at = obj("DogCutCamera").transform().position();
    EXPECT_FLOAT_EQ(at.x, 4.0F);
    EXPECT_FLOAT_EQ(at.y, 5.0F);
    EXPECT_FLOAT_EQ(at.z, 6.0F);
    EXPECT_TRUE(active("Dog0"));
    EXPECT_TRUE(active("DogZone0"));
}

TEST_F(StartUpDetail, MissionsMarkTheirTargetsWithTags) {
    start(2);
    EXPECT_EQ(obj("Horse").tag(), "Horse");
    EXPECT_FALSE(active("Dog0"));
}

TEST_F(StartUpDetail, TractorIsTaggedInMissionFour) {
    start(4);
    EXPECT_EQ(obj("Tackor").tag(), "tactor");
}

TEST_F(StartUpDetail, WellIsTaggedInMissionSix) {
    start(6);
    EXPECT_EQ(obj("Well").tag(), "well");
}

TEST_F(StartUpDetail, TentPropsAppearInMissionThree) {
    start(3);
    EXPECT_TRUE(active("TentProps/Eggs"));
    EXPECT_TRUE(active("TentProps/MilkCans"));
    // The tent mission shows a fixed text, so the guide count doesn't move on.
    EXPECT_EQ(gm().helpingTextCount, 0);
}

TEST_F(StartUpDetail, JailAppearsInMissionFive) {
    start(5);
    EXPECT_TRUE(active("Prison"));
    EXPECT_TRUE(active("LevelBtn"));
}

TEST_F(StartUpDetail, EnterableHouseReplacesTheFarmerHouseInMissionSeven) {
    start(7);
    EXPECT_FALSE(active("FarmerHouse"));
    EXPECT_FALSE(active("Well"));
    int copies = 0;
    for (const auto& root : engine.scene().roots()) {
        // The copy shares its name with the object that obj finds, so that one is skipped by
        // address and only further roots count.
        if (root->name() != "EnterableHouse" || root.get() == &obj("EnterableHouse")) continue;
        ++copies;
        // A root has no parent, so its local position is also its place in the world.
        const engine::Vec3 p = root->transform().localPosition();
        EXPECT_NEAR(p.x, 337.85F, 1e-3);
        EXPECT_NEAR(p.y, 0.41F, 1e-3);
        EXPECT_NEAR(p.z, 125.98F, 1e-3);
    }
    // Exactly one, so a missing copy and a second one both fail.
    EXPECT_EQ(copies, 1);
}

TEST_F(StartUpDetail, HangedFriendAndSwordAppearInMissionNine) {
    start(9);
    EXPECT_TRUE(active("Rope"));
    EXPECT_TRUE(active("PickAbleSword"));
    EXPECT_TRUE(active("TiedPudgel"));
}

TEST_F(StartUpDetail, FireGunLiesReadyInMissionTen) {
    start(10);
    EXPECT_TRUE(active("PickUpFireGun"));
    EXPECT_FALSE(active("Well"));
}

class StoredOutOfRange : public DirectorTest, public ::testing::WithParamInterface<int> {};

// The number is kept as stored, not clamped, and the scene stays as loaded: the farmer remains
// active, though missions 0 to 3 hide him, and not even a start event is reported.
TEST_P(StoredOutOfRange, SetsNothingUp) {
    start(GetParam());
    EXPECT_EQ(gm().currentMission, GetParam());
    EXPECT_FALSE(active("HelpText"));
    EXPECT_TRUE(shownMarkers().empty());
    EXPECT_TRUE(active("Famer"));
    EXPECT_TRUE(active("Horse"));
    EXPECT_TRUE(enabled<engine::BoxCollider>("SafeZone0"));
    EXPECT_TRUE(journal->entries.empty());
    EXPECT_EQ(errors(), 0) << errorText();
}

// The nearest values on either side of the valid range 0 to 10.
INSTANTIATE_TEST_SUITE_P(Missions, StoredOutOfRange, ::testing::Values(11, -1));

TEST_F(StartUpDetail, MissingReporterStopsOnlyTheStartUpWithOneError) {
    std::string text = farmFixture();
    // Must match the fixture's serialised text exactly, key order included. The trailing comma
    // goes with it so that the remaining array is still valid JSON.
    const std::string reporter =
        R"({"children":[],"components":[{"type":"FireBaseHandle"}],"name":"Analytics"},)";
    const auto at = text.find(reporter);
    // Stops here if the text isn't found, because erasing at npos would throw.
    ASSERT_NE(at, std::string::npos);
    text.erase(at, reporter.size());
    start(6, text);
    // The start event is the last step, so the guide and marker of the mission 6 row are already
    // in place when the missing reporter ends the start-up.
    EXPECT_EQ(guideText(), "guide 4");
    EXPECT_EQ(shownMarkers(), std::vector<int>{3});
    EXPECT_EQ(errors(), 1) << errorText();
    EXPECT_TRUE(capture.contains("GameManager GameManager.onStart: no FireBaseHandle instance"))
        << errorText();
}

TEST_F(StartUpDetail, CameraStartUpPoseIsTheFarmsFixedPose) {
    // Mission 11 sets nothing up, so the pose checked below comes from the call alone.
    start(11);
    call("CameraStartUpPos");
    const engine::Transform& t = obj("PlayerCamera").transform();
    EXPECT_NEAR(t.position().x, -102.82F, 1e-3);
    EXPECT_NEAR(t.position().y, -1.134F, 1e-3);
    EXPECT_NEAR(t.position().z, -5.42012F, 1e-3);
    EXPECT_NEAR(t.eulerDegrees().y, 82.842F, 1e-2);
}

}  // namespace
}  // namespace directortest
