// Level completion, the panel's reloads, the end of the game, capture and the safe zones.
#include <gtest/gtest.h>

#include <fstream>

#include "game/characters/dog_ai.h"
#include "tests/director/farm_fixture.h"

namespace directortest {
namespace {

// The farm as build index 1 of a build list, so reloads really load it again.
class Completion : public DirectorTest {
  protected:
    // Both scenes are written as real files, since a reload reads its scene from the build list.
    // The empty menu only takes index 0, so that the farm gets index 1.
    void SetUp() override {
        const auto menu = dir / "menu.json";
        const auto farm = dir / "farm.json";
        std::ofstream(menu) << R"({"objects": []})";
        std::ofstream(farm) << farmFixture();
        engine.setBuildList({menu, farm});
    }
    // The mission is stored before the load because the director picks it up while starting, in
    // the frame run here. Clearing the journal afterwards drops the start-up events, so a test
    // sees only what its own calls caused. A test may call this twice to get a fresh farm.
    void startFarm(int mission) {
        store().set("currentMission", mission);
        ASSERT_TRUE(engine.loadNow(1));
        frame();
        journal->entries.clear();
    }
    // Raises the objective flag first; without it LevelComplete only shakes the farmer off and the
    // stored mission stays as it was.
    void win() {
        gm().missionCompleteCheck = true;
        call("LevelComplete");
    }
};

// One won mission, and whether the win is expected to send the farmer ExitChasing.
struct WinCase {
    int mission;
    bool farmerCalledOff;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of WinCase;
// otherwise failures print the raw bytes of the struct.
void PrintTo(const WinCase& c, std::ostream* os) {
    *os << "mission " << c.mission;
}

class WonLevel : public Completion, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WonLevel, StoresTheNextMissionExactlyOnce) {
    const int m = GetParam().mission;
    startFarm(m);
    // The fixture's dogs start with their audio sources disabled. Enabling them gives mission 0
    // something to silence and lets the other missions show that the howling is left alone.
    for (const char* dog : {"Dog0", "Dog1"}) partOf<engine::AudioSource>(dog).setEnabled(true);
    win();
    EXPECT_TRUE(playing("GameManager/CompleteSound"));
    seconds(0.7F);  // the level-complete sound has played out
    ASSERT_FALSE(playing("GameManager/CompleteSound"));
    // The objective flag is raised again, so this looks like a real second win. For mission 4 the
    // store must still hold 5, not 6, with a single end event.
    win();  // a second safe zone, or the tutorial after a safe zone
    EXPECT_FALSE(playing("GameManager/CompleteSound"));
    // The end event carries the number of the mission that comes next: winning mission 4 reports
    // 5.
    const std::string end = "FireBaseHandle.EndLevelEvent(" + std::to_string(m + 1) + ")";
    EXPECT_EQ(store().get("currentMission"), m + 1);
    EXPECT_EQ(gm().currentMission, m + 1);
    EXPECT_EQ(journal->count(end), 1);
    EXPECT_EQ(journal->has("Farmer.ExitChasing"), GetParam().farmerCalledOff);
    // Only the fence level's win silences the dogs.
    EXPECT_EQ(howling("Dog0"), m != 0);
    EXPECT_EQ(howling("Dog1"), m != 0);
    EXPECT_TRUE(active("LevelCompletePanel"));
    EXPECT_TRUE(active("NextButton"));
    EXPECT_TRUE(active("ReplayButton"));
    EXPECT_FALSE(active("Map"));
    EXPECT_FALSE(active("Animals"));
    EXPECT_FALSE(active("Famer"));
    // The howling checks read the audio source's own enabled switch, so a dog can pass them as
    // howling while its object is inactive here.
    EXPECT_FALSE(active("Dog0"));
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 1.0F);  // the farm runs on behind the panel
    EXPECT_EQ(errors(), 0) << errorText();
}

INSTANTIATE_TEST_SUITE_P(Missions, WonLevel,
                         ::testing::Values(WinCase{0, true}, WinCase{1, true}, WinCase{2, true},
                                           WinCase{4, false}, WinCase{9, false}));

// The objective flag stays down here, so reaching a safe zone ends the chase without completing
// the level.
TEST_F(Completion, SafeZoneBeforeTheObjectiveShakesTheFarmerOff) {
    startFarm(3);
    gm().farmerChaseButMissionComp = true;
    call("LevelComplete");
    EXPECT_EQ(store().get("currentMission"), 3);
    EXPECT_FALSE(gm().farmerChaseButMissionComp);
    EXPECT_TRUE(journal->has("Farmer.ResetPosition"));
    EXPECT_FALSE(active("LevelCompletePanel"));
    // The button is a separate root object in the fixture, not a child of the panel, so it can be
    // active while the panel is hidden.
    EXPECT_TRUE(active("NextButton"));
    EXPECT_FALSE(playing("GameManager/CompleteSound"));
    // The objective done afterwards still wins the level.
    win();
    EXPECT_EQ(store().get("currentMission"), 4);
}

TEST_F(Completion, NextLevelButtonLoadsTheStoredMissionWithoutARestart) {
    startFarm(4);
    win();
    // Argument 1 goes on to the stored mission, which the win has already moved from 4 to 5;
    // argument 0 restarts and reports it.
    call("LOadlevel", 1);
    EXPECT_TRUE(playing("GameManager/Click"));
    frame();  // the farm reloads at the end of the frame
    frame();  // and starts up
    // gm() looks the director up by path on each call, so this reads the reloaded one. A reference
    // kept from before the reload would point into the old scene.
    EXPECT_EQ(gm().currentMission, 5);
    EXPECT_FALSE(journal->has("FireBaseHandle.RestartLevel(4)"));
    EXPECT_TRUE(journal->has("FireBaseHandle.StartLevelEvent(5)"));
}

TEST_F(Completion, RestartButtonReportsAndPlaysTheSameMissionAgain) {
    startFarm(4);
    call("LOadlevel", 0);
    EXPECT_EQ(journal->count("FireBaseHandle.RestartLevel(4)"), 1);
    frame(2);
    EXPECT_EQ(gm().currentMission, 4);
    EXPECT_EQ(store().get("currentMission"), 4);
    EXPECT_TRUE(journal->has("FireBaseHandle.StartLevelEvent(4)"));
}

// The win has stored 5, so the replay must put 4 back before the farm reloads and reads it.
TEST_F(Completion, ReplayAfterAWinPlaysTheMissionJustWon) {
    startFarm(4);
    win();
    call("ReplayLevel");
    EXPECT_EQ(store().get("currentMission"), 4);
    EXPECT_TRUE(journal->has("FireBaseHandle.RestartLevel(4)"));
    frame(2);
    EXPECT_EQ(gm().currentMission, 4);
}

// The lower bound: with no win behind it, stepping back from mission 0 must not store -1.
TEST_F(Completion, ReplayWithNothingWonReplaysMissionZero) {
    startFarm(0);
    call("ReplayLevel");
    EXPECT_EQ(store().get("currentMission"), 0);
    EXPECT_TRUE(journal->has("FireBaseHandle.RestartLevel(0)"));
    frame(2);
    EXPECT_EQ(gm().currentMission, 0);
    EXPECT_TRUE(journal->has("FireBaseHandle.StartLevelEvent(0)"));
}

TEST_F(Completion, GameCompleteNeedsTheObjectiveAndTheFire) {
    startFarm(10);
    // The first call has neither condition and the second only the objective, as the fixture's
    // fire starts inactive. Both must leave the journal empty.
    call("GameComplete");
    gm().missionCompleteCheck = true;
    call("GameComplete");
    EXPECT_FALSE(active("Video"));
    EXPECT_TRUE(journal->entries.empty());

    obj("Fire").setActive(true);
    call("GameComplete");
    EXPECT_TRUE(active("Video"));
    EXPECT_FALSE(active("GameScence"));
    const std::vector<std::string> events = {
        "event Level_11_StorageBurn_End value=true",
        "event Level_11_StorgeRoom_Burn_Target_Complete value=true"};
    // Comparing the whole journal pins the order of the two events and rules out any other report.
    EXPECT_EQ(journal->entries, events);
    // The return home is only scheduled at this point, so the farm is still loaded for these
    // checks.
    EXPECT_TRUE(gm().callPending("Home"));
    EXPECT_EQ(store().get("currentMission"), 10);
}

TEST_F(Completion, GameOverFreezesTheFarmOnceAndKeepsTheMission) {
    startFarm(4);
    call("GameOver");
    EXPECT_EQ(capture.count("game over"), 1);
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 0.0001F);
    EXPECT_TRUE(active("GameOverPanel"));
    EXPECT_FALSE(active("Dog0"));
    EXPECT_FALSE(active("Dog1"));
    EXPECT_FALSE(active("Map"));
    EXPECT_FALSE(active("Animals/Cow"));
    EXPECT_FALSE(active("Animals/Goat"));
    EXPECT_TRUE(playing("GameManager/GameOverSound"));
    EXPECT_EQ(journal->count("FireBaseHandle.FailLevelEnvent(4)"), 1);
    EXPECT_EQ(journal->count("adManager.ShowAd"), 1);
    EXPECT_EQ(store().get("currentMission"), 4);
    EXPECT_EQ(errors(), 0) << errorText();
    // This runs 60 frames, but at a scale of 0.0001 they advance game time by only about 0.0001
    // seconds.
    seconds(1.0F);  // the nearly frozen farm stays as it is
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 0.0001F);
}

TEST_F(Completion, SafeZonesSwitchOffAndOn) {
    startFarm(5);
    call("DisableSafeZone");
    EXPECT_FALSE(enabled<engine::BoxCollider>("SafeZone0"));
    EXPECT_FALSE(enabled<engine::BoxCollider>("SafeZone1"));
    call("EnableSafeZone");
    EXPECT_TRUE(enabled<engine::BoxCollider>("SafeZone0"));
    EXPECT_TRUE(enabled<engine::BoxCollider>("SafeZone1"));
}

// The chase order reaches the farmer's script although his object is inactive, and giving it does
// not activate him.
TEST_F(Completion, EnableFarmerChasesAndOpensTheZonesButLeavesAnInactiveFarmerOut) {
    startFarm(0);
    call("EnableFarmer");
    EXPECT_TRUE(journal->has("Farmer.OnEnterChasing"));
    EXPECT_TRUE(howling("Dog0"));
    EXPECT_TRUE(howling("Dog1"));
    EXPECT_TRUE(enabled<engine::BoxCollider>("SafeZone0"));
    EXPECT_FALSE(active("Famer"));
}

TEST_F(Completion, DogsChaseAtFullOrSlowSpeed) {
    startFarm(1);
    call("EnableDogs");
    EXPECT_FLOAT_EQ(partOf<engine::NavAgent>("Dog0").speed(), 3.5F);
    EXPECT_FLOAT_EQ(partOf<engine::NavAgent>("Dog1").speed(), 3.5F);
    // The dogs are already chasing at 3.5, so the slow order has to lower a speed that is already
    // set.
    call("EnableDogsWithSlowSpeed");
    EXPECT_FLOAT_EQ(partOf<engine::NavAgent>("Dog0").speed(), 1.0F);
    EXPECT_FLOAT_EQ(partOf<engine::NavAgent>("Dog1").speed(), 1.0F);
    for (const char* dog : {"Dog0", "Dog1"}) {
        EXPECT_EQ(partOf<game::DogAI>(dog).dogCurrentBehaviour, game::DogBehavour::chase);
        EXPECT_TRUE(howling(dog));
    }
}

TEST_F(Completion, WarningPanelPutsTheFarmerInPlaceOnlyInMissionTwo) {
    startFarm(2);
    call("WarningPanel");
    EXPECT_TRUE(active("WarningPanel"));
    EXPECT_TRUE(active("Famer"));
    EXPECT_FALSE(enabled<engine::NavAgent>("Famer"));
    EXPECT_TRUE(journal->has("Farmer.SetPetrolingPoint"));

    // The reload hides the panel again and empties the journal, so the checks below cover mission
    // 6 alone.
    startFarm(6);
    call("WarningPanel");
    EXPECT_TRUE(active("WarningPanel"));
    EXPECT_TRUE(journal->entries.empty());
}

TEST_F(Completion, CaughtPlayerLosesTheJoystickAndDies) {
    startFarm(5);
    call("DieAnimator");
    EXPECT_FALSE(active("Joystick"));
    const engine::Animator& animator = partOf<engine::Animator>("Player");
    EXPECT_EQ(animator.controller(), "PudgelDie");
    // The controller's name alone would match even if its file had not loaded, so the asset is
    // checked before the state is read.
    ASSERT_NE(animator.controllerAsset(), nullptr);
    EXPECT_EQ(animator.currentState(), "die");
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(Completion, CameraAlarmSendsTheFarmerThere) {
    startFarm(5);
    call("CamTriger", engine::Vec3{1.0F, 2.0F, 3.0F});
    ASSERT_EQ(journal->entries.size(), 1U);
    // A search limited to position 0 is a prefix test, which leaves the text form of the position
    // open.
    EXPECT_EQ(journal->entries[0].rfind("Farmer.CamTrigger(", 0), 0U);
}

TEST_F(Completion, RewardedAdMutesTheFarmEveryFrameAndRestoresItOnce) {
    startFarm(6);
    engine::AudioSource& gate = partOf<engine::AudioSource>("CellGate");
    engine::AudioSource& click = partOf<engine::AudioSource>("GameManager/Click");
    setField("Ads", "adManager", "isRewardAdOpen", true);
    frame();
    EXPECT_FALSE(active("Famer"));
    EXPECT_FALSE(active("UiCanvas"));
    EXPECT_FLOAT_EQ(gate.volume(), 0.0F);
    EXPECT_FLOAT_EQ(click.volume(), 0.0F);
    // Raising the volume by hand while the ad is open shows that the mute is applied again on the
    // next frame.
    gate.setVolume(1.0F);
    frame();
    EXPECT_FLOAT_EQ(gate.volume(), 0.0F);

    setField("Ads", "adManager", "isRewardAdOpen", false);
    frame();
    EXPECT_TRUE(active("Famer"));
    EXPECT_TRUE(active("UiCanvas"));
    EXPECT_FLOAT_EQ(gate.volume(), 0.35F);
    EXPECT_FLOAT_EQ(click.volume(), 0.35F);
    // After the ad closes both sources come back at 0.35, not at the 1.0 set during it. A volume
    // set later must survive the next frame, as the restore runs once.
    gate.setVolume(1.0F);
    frame();
    EXPECT_FLOAT_EQ(gate.volume(), 1.0F);
}

TEST_F(Completion, SwitchingTheRouteOffUsesUpTheAdReward) {
    startFarm(6);
    setField("Ads", "adManager", "isReward", true);
    switchRoute(true);
    call("PathLineOnMap", false);
    EXPECT_FALSE(engine::toBool(field("Ads", "adManager", "isReward")));
    // The path finder's flag and the line renderer are separate switches, and both have to go off.
    EXPECT_FALSE(routeOn());
    EXPECT_FALSE(routeVisible());
}

}  // namespace
}  // namespace directortest
