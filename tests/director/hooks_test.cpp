// The director's cut-scene and ad hooks: the joystick taken and given back, the cut-scene objects
// switched, the interstitial 1 s after each opening cut scene and the next one asked for 2 s
// after that, the horse-hit scene's hand-over to the farmer, and the rewarded ad's fallback.
#include <gtest/gtest.h>

#include "tests/director/farm_fixture.h"

namespace directortest {
namespace {

class Hooks : public DirectorTest {
  protected:
    FakeAdManager& ads() { return partOf<FakeAdManager>("Ads"); }
};

struct EndCase {
    int mission;
    std::string startOp;
    std::string endOp;
    std::string cutScene;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.endOp;
}

class CutSceneEnd : public Hooks, public ::testing::WithParamInterface<EndCase> {};

TEST_P(CutSceneEnd, GivesControlBackAndShowsTheInterstitialOneSecondLater) {
    const EndCase& c = GetParam();
    start(c.mission);
    call(c.startOp);
    ASSERT_TRUE(active(c.cutScene));
    ASSERT_FALSE(active("Joystick"));
    journal->entries.clear();

    call(c.endOp);
    EXPECT_TRUE(active("Joystick"));
    EXPECT_FALSE(active(c.cutScene));
    seconds(0.9F);
    EXPECT_FALSE(journal->has("adManager.ShowAd"));
    seconds(0.2F);
    EXPECT_EQ(journal->count("adManager.ShowAd"), 1);
    EXPECT_FALSE(journal->has("adManager.LoadAd"));
    seconds(1.8F);
    EXPECT_FALSE(journal->has("adManager.LoadAd"));
    seconds(0.2F);
    EXPECT_EQ(journal->count("adManager.LoadAd"), 1);
    // The interstitial is shown before the next one is asked for, and nothing else follows.
    EXPECT_EQ(journal->entries, (std::vector<std::string>{"adManager.ShowAd", "adManager.LoadAd"}));
    seconds(5.0F);
    EXPECT_EQ(journal->entries.size(), 2U);
    EXPECT_EQ(errors(), 0) << errorText();
}

INSTANTIATE_TEST_SUITE_P(
    Openings, CutSceneEnd,
    ::testing::Values(EndCase{2, "HorseStartingCutScenceStart", "HorseStartingCutScenceEnd",
                              "HorseStartCut"},
                      EndCase{3, "TentCutSceneStart", "TentCutSceneComplete", "TentCut"},
                      EndCase{4, "TractorCutSceneStart", "TratorCutSceneComplete", "TractorCut"}),
    [](const auto& p) { return p.param.endOp; });

TEST_F(Hooks, HorseCutSceneCompletionHandsOverToTheFarmerAndWarnsASecondLater) {
    start(2);
    obj("Famer").setActive(true);
    obj("HorseCut").setActive(true);
    obj("Joystick").setActive(false);
    journal->entries.clear();

    call("OnHorseCutScenceCompletion");
    EXPECT_TRUE(active("Joystick"));
    EXPECT_TRUE(active("HelpText"));
    EXPECT_EQ(guideText(), "Run out of farm before farmer captures you.");
    EXPECT_FALSE(active("Famer"));
    EXPECT_TRUE(active("HorseFootSteps"));
    EXPECT_FALSE(active("WarningPanel"));

    seconds(0.9F);
    EXPECT_FALSE(active("WarningPanel"));
    seconds(0.2F);
    // The warning brings the farmer back, standing at his first patrol point, and puts the
    // cut-scene camera away.
    EXPECT_TRUE(active("WarningPanel"));
    EXPECT_TRUE(active("Famer"));
    EXPECT_FALSE(enabled<engine::NavAgent>("Famer"));
    EXPECT_TRUE(journal->has("Farmer.SetPetrolingPoint"));
    EXPECT_FALSE(active("HorseCut"));
    // No interstitial follows the horse-hit scene.
    EXPECT_FALSE(journal->has("adManager.ShowAd"));
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(Hooks, HorseHitCutSceneWithoutItsScriptStillSwitchesTheCameraOn) {
    start(2);
    call("HorseHitCutSceneStart");
    EXPECT_TRUE(active("HorseCut"));
    // The camera's flight script is missing: one error line names it and the game goes on.
    EXPECT_EQ(errors(), 1);
    EXPECT_NE(errorText().find("HorseCutScence"), std::string::npos) << errorText();
}

TEST_F(Hooks, RewardAdPanelShowsOnlyWhenNoRewardedAdIsReady) {
    start(1);
    journal->entries.clear();
    ads().rewardedReady = true;
    call("ShowRewardAd");
    EXPECT_FALSE(active("RewardAdPanel"));
    ads().rewardedReady = false;
    call("ShowRewardAd");
    EXPECT_TRUE(active("RewardAdPanel"));
    // The director never shows the rewarded ad itself.
    EXPECT_TRUE(journal->entries.empty());
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(Hooks, DogMissionEndHookChangesNothing) {
    start(1);
    const std::vector<std::string> before = journal->entries;
    const bool joystick = active("Joystick");
    const bool camera = active("DogCutCamera");
    call("DogKillingMissionLevelEnd");
    frame();
    EXPECT_EQ(journal->entries, before);
    EXPECT_EQ(active("Joystick"), joystick);
    EXPECT_EQ(active("DogCutCamera"), camera);
    EXPECT_EQ(errors(), 0) << errorText();
}

}  // namespace
}  // namespace directortest
