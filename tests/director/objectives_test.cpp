// Each objective's steps and guards.
#include <gtest/gtest.h>

#include "tests/director/farm_fixture.h"

namespace directortest {
namespace {

// Each test calls director methods by name through call() and reads the outcome from the manager's
// flags, the scene objects and the journal, one ordered list of strings that holds both the
// analytics events and the calls made on the farmer.
class Objectives : public DirectorTest {
  protected:
    void SetUp() override {
        // A stored value that sets nothing up leaves the fixture as authored.
        start(11);
        // Drops whatever start() wrote, so the counts and the empty check in the tests see only
        // what the test itself triggers.
        journal->entries.clear();
    }
    // Compared as a whole string, so the event name and the value part must both match what the
    // director writes.
    const std::string kDogEvent = "event Level_2_Dog_Killed_Target_Complete value=true";
};

TEST_F(Objectives, FirstDogKillOnlyCountsSecondCompletesThirdRepeats) {
    // Markers 1 and 2 go up first; otherwise the later checks that they are gone would pass
    // without the director doing anything.
    showOnMap({1, 2});
    // helpingTextCount is the index of the next guide text and moves on when one is shown: from 3
    // the second kill shows "guide 3" and the third shows "guide 4".
    gm().helpingTextCount = 3;
    call("DogKillCounter");
    EXPECT_FALSE(gm().missionCompleteCheck);
    EXPECT_FALSE(active("HelpText"));
    EXPECT_TRUE(journal->entries.empty());

    // Switched on just before the second kill, so finding the route off afterwards shows that this
    // kill ended it.
    switchRoute(true);
    call("DogKillCounter");
    EXPECT_TRUE(gm().missionCompleteCheck);
    EXPECT_EQ(guideText(), "guide 3");
    EXPECT_TRUE(scriptEnabled("GrowFence0/Piece0", "AnimateOutline"));
    EXPECT_TRUE(scriptEnabled("GrowFence0/Piece1", "AnimateOutline"));
    EXPECT_FALSE(scriptEnabled("GrowFence1/Piece0", "AnimateOutline"));
    EXPECT_FALSE(active("Dog0"));
    EXPECT_FALSE(active("Dog1"));
    EXPECT_TRUE(active("DogFootSteps"));
    EXPECT_FALSE(hasMarker("Markers/Marker1"));
    EXPECT_FALSE(hasMarker("Markers/Marker2"));
    EXPECT_EQ(iconsOnMap(), std::vector<int>{});
    EXPECT_FALSE(routeOn());
    EXPECT_FALSE(routeVisible());
    EXPECT_EQ(journal->count(kDogEvent), 1);
    // The warning is delayed: not up right after the kill, but up within 1.1 s.
    EXPECT_FALSE(active("WarningPanel"));
    seconds(1.1F);
    EXPECT_TRUE(active("WarningPanel"));

    // A further kill is not ignored: it shows the next text and writes the event a second time.
    call("DogKillCounter");
    EXPECT_EQ(guideText(), "guide 4");
    EXPECT_EQ(journal->count(kDogEvent), 2);
}

TEST_F(Objectives, TentNeedsEggsAndMilkCansInEitherOrder) {
    for (const bool eggsFirst : {true, false}) {
        // Both orders run on the same scene, so the flags are reset by hand each round. The
        // journal is not cleared, which is why two events are expected after the loop.
        gm().missionCompleteCheck = false;
        gm().isPlayerHitEggs = false;
        gm().isPlayerHitMikeCans = false;
        // Hay is already hit in both rounds, to show that it neither completes the mission nor
        // stands in for the eggs or the cans.
        gm().isPlayerHitHays = true;
        call("TentEggMission");
        EXPECT_FALSE(gm().missionCompleteCheck) << "the hay alone";
        (eggsFirst ? gm().isPlayerHitEggs : gm().isPlayerHitMikeCans) = true;
        call("TentEggMission");
        EXPECT_FALSE(gm().missionCompleteCheck) << "one of the two";
        (eggsFirst ? gm().isPlayerHitMikeCans : gm().isPlayerHitEggs) = true;
        call("TentEggMission");
        EXPECT_TRUE(gm().missionCompleteCheck);
        EXPECT_EQ(guideText(), "Break closest part of fence, and run out of farm.");
    }
    EXPECT_EQ(journal->count("event Level_4_Tent_Destroy_Target_Complete value=true"), 2);
}

TEST_F(Objectives, RopeFreesTheFriendAtTheSecondCut) {
    gm().helpingTextCount = 11;
    // The first cut leaves the friend tied: not chasing, and with its agent off.
    call("RopeHandle");
    EXPECT_FALSE(gm().missionCompleteCheck);
    EXPECT_FALSE(engine::toBool(field("TiedPudgel", "FriendPudgel", "chasing")));
    EXPECT_FALSE(enabled<engine::NavAgent>("TiedPudgel"));
    call("RopeHandle");
    EXPECT_TRUE(gm().missionCompleteCheck);
    // Cut free: it follows the player on its own agent and controller.
    EXPECT_TRUE(engine::toBool(field("TiedPudgel", "FriendPudgel", "chasing")));
    EXPECT_TRUE(enabled<engine::NavAgent>("TiedPudgel"));
    EXPECT_TRUE(enabled<engine::Animator>("TiedPudgel"));
    EXPECT_EQ(guideText(), "guide 11");
    EXPECT_FALSE(active("Sword"));
    EXPECT_TRUE(active("HandBoxer"));
    EXPECT_TRUE(journal->has("event Level_10_Hang_Friend_Target_Complete value=true"));
}

TEST_F(Objectives, FenceSectionsLightUpInTurnUntilTheLastButOne) {
    showOnMap({0});
    gm().helpingTextCount = 1;
    call("FenceHandle");  // hit 1 of 3 sections: section 1 becomes the target
    EXPECT_TRUE(active("Fences/Fence1/Highlight"));
    EXPECT_TRUE(enabled<engine::MeshCollider>("Fences/Fence1"));
    EXPECT_FALSE(enabled<engine::BoxCollider>("Fences/Fence1"));  // the hand's, not the target's
    EXPECT_FALSE(hasMarker("Markers/Marker0"));
    EXPECT_FALSE(gm().missionCompleteCheck);
    call("FenceHandle");  // hit 2 = sections - 1: done
    // With 3 sections the second hit completes the mission, so the last section is never lit as a
    // target.
    EXPECT_FALSE(active("Fences/Fence2/Highlight"));
    EXPECT_TRUE(gm().missionCompleteCheck);
    EXPECT_EQ(guideText(), "guide 1");
    EXPECT_TRUE(journal->has("Farmer.OnEnterChasing"));
    EXPECT_TRUE(howling("Dog0"));
    EXPECT_TRUE(howling("Dog1"));
}

TEST_F(Objectives, HorseSlapBringsTheFarmerInStandingStill) {
    // Put away first, so that finding him active later proves the slap brought him in.
    obj("Famer").setActive(false);
    gm().helpingTextCount = 15;
    call("HorseMission");
    EXPECT_TRUE(gm().missionCompleteCheck);
    EXPECT_EQ(guideText(), "guide 15");
    EXPECT_TRUE(active("Famer"));
    // He is in the scene, but with his agent off he does not walk yet.
    EXPECT_FALSE(enabled<engine::NavAgent>("Famer"));
    EXPECT_FALSE(active("Joystick"));
    EXPECT_TRUE(scriptEnabled("GrowFence1/Piece0", "AnimateOutline"));
    EXPECT_TRUE(journal->has("event Level_3_Horse_HorseSlapped_Target_Complete value=true"));
}

TEST_F(Objectives, GateOpensOnce) {
    // Two calls follow, yet the index must end at 8; a second full run would take it to 9.
    gm().helpingTextCount = 7;
    call("OpenGate");
    EXPECT_TRUE(enabled<engine::Animator>("CellGate"));
    EXPECT_TRUE(playing("CellGate"));
    // The sound has to end before the second call, or its remainder would look like a replay.
    seconds(0.5F);  // the gate's sound has played out
    ASSERT_FALSE(playing("CellGate"));
    call("OpenGate");
    EXPECT_FALSE(playing("CellGate"));
    EXPECT_TRUE(gm().missionCompleteCheck);
    EXPECT_EQ(gm().helpingTextCount, 8);
    EXPECT_TRUE(engine::toBool(field("Friend0", "FriendPudgel", "chasing")));
    EXPECT_TRUE(engine::toBool(field("Friend1", "FriendPudgel", "chasing")));
    EXPECT_EQ(journal->count("event Level_6_Jail_Friend_Target_Complete value=true"), 1);
}

TEST_F(Objectives, CropsBurnOnlyWithTheFireGunAndOnce) {
    call("CropFirBtn");
    EXPECT_FALSE(gm().missionCompleteCheck);
    gm().isFireGun = true;
    // Set after the refused call, so the move from 13 to 14 comes from the two armed calls, of
    // which one counts.
    gm().helpingTextCount = 13;
    call("CropFirBtn");
    call("CropFirBtn");
    EXPECT_TRUE(active("CropFire"));
    EXPECT_FALSE(active("FireGun"));
    EXPECT_EQ(gm().helpingTextCount, 14);
    EXPECT_EQ(journal->count("event Level_9_Crop_Burning_Target_Complete value=true"), 1);
}

TEST_F(Objectives, BedCountsOnlyWhenHit) {
    call("BedMission");
    EXPECT_FALSE(gm().missionCompleteCheck);
    gm().isPlayerHitBed = true;
    call("BedMission");
    EXPECT_TRUE(gm().missionCompleteCheck);
    EXPECT_TRUE(journal->has("event Level_8_Bed_Destroy_Target_Complete value=true"));
}

TEST_F(Objectives, WellAndTractorSetTheFarmerLoose) {
    showOnMap({3, 5});
    obj("Famer").setActive(false);
    call("wellMission");
    EXPECT_TRUE(active("Famer"));
    EXPECT_TRUE(active("Arrow"));
    EXPECT_TRUE(gm().missionCompleteCheck);
    EXPECT_FALSE(hasMarker("Markers/Marker3"));
    EXPECT_FALSE(mapMarker(3).hasIcon());
    // The flag is still true from the well, so the tractor is judged by its own marker, icon and
    // event.
    call("TactorMission");
    EXPECT_FALSE(hasMarker("Markers/Marker5"));
    EXPECT_FALSE(mapMarker(5).hasIcon());
    EXPECT_TRUE(journal->has("event Level_5_Tractor_Destory_Target_Complete value=true"));
}

TEST_F(Objectives, AnObjectiveThatMeetsAMissingScriptStopsThereWithOneError) {
    obj("Player").removeComponent(*obj("Player").findByClassOrKind("PathFinder"));
    gm().helpingTextCount = 5;
    call("wellMission");
    EXPECT_TRUE(active("Famer"));  // the steps before the route line stand
    // Completion comes after the route step, so the failed lookup keeps the mission open.
    EXPECT_FALSE(gm().missionCompleteCheck);
    EXPECT_EQ(errors(), 1) << errorText();
    EXPECT_TRUE(capture.contains("GameManager GameManager.wellMission: no PathFinder on Player"))
        << errorText();
}

// From the 15th slap each slap sets the farmer loose with an even chance; never before.
TEST_F(Objectives, AnimalSlapsSetTheFarmerLooseFromTheFifteenthOnAboutHalfTheTime) {
    obj("Famer").setActive(false);
    for (int i = 0; i < 14; ++i) call("AnimalKillCounter");
    EXPECT_EQ(gm().animalKillCounter, 14);
    EXPECT_FALSE(active("Famer"));
    EXPECT_FALSE(journal->has("Farmer.OnEnterChasing"));

    int loosed = 0;
    int draws = 0;
    for (int run = 0; run < 400; ++run) {
        // Put back to 14 so that every run is exactly the 15th slap, the first one that can set
        // him loose.
        gm().animalKillCounter = 14;
        gm().farmerChaseButMissionComp = false;
        // The journal keeps growing over the runs, so a release shows as a higher count than
        // before the call.
        const int before = journal->count("Farmer.OnEnterChasing");
        call("AnimalKillCounter");
        ++draws;
        const bool loose = journal->count("Farmer.OnEnterChasing") > before;
        // A release starts the count again from 0; otherwise the slap is simply added, giving 15.
        EXPECT_EQ(gm().animalKillCounter, loose ? 0 : 15);
        EXPECT_EQ(gm().farmerChaseButMissionComp, loose);
        loosed += loose ? 1 : 0;
    }
    // Of 400 draws, more than 160 and fewer than 240 must release him. An even chance gives about
    // 200 with a standard deviation of 10, so the bounds lie four deviations out.
    EXPECT_GT(loosed, draws * 40 / 100);
    EXPECT_LT(loosed, draws * 60 / 100);
    EXPECT_TRUE(active("Famer"));
}

}  // namespace
}  // namespace directortest
