// The relays on the opening cut scenes: the dog camera gives the joystick and the player's
// camera back and brings its interstitial; the tent and tractor scenes report their end to the
// director, which gives control back.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "tests/cutscenes/cut_scene_farm.h"

namespace cutscenetest {
namespace {

class Relays : public CutSceneFarm {};

TEST_F(Relays, DogCutSceneEndGivesControlBackTurnsTheCameraAndShowsAnAd) {
    startFarm(1);
    ASSERT_TRUE(active("DogCutCamera"));
    ASSERT_FALSE(enabled<engine::Camera>("PlayerCamera"));
    ASSERT_FALSE(active("Controls/Joystick"));
    // The whole touch-controls panel has gone too.
    obj("Controls").setActive(false);
    journal->entries.clear();

    send("DogCutCamera", "CompleteCutScence");
    EXPECT_TRUE(active("Controls"));
    EXPECT_TRUE(active("Controls/Joystick"));
    EXPECT_TRUE(enabled<engine::Camera>("PlayerCamera"));
    EXPECT_FLOAT_EQ(followCamera().yaw(), 85.0F);
    EXPECT_FLOAT_EQ(followCamera().pitch(), 20.0F);
    // The cut-scene camera is left as it is.
    EXPECT_TRUE(active("DogCutCamera"));

    seconds(0.9F);
    EXPECT_FALSE(journal->has("adManager.ShowAd"));
    seconds(0.2F);
    EXPECT_EQ(journal->count("adManager.ShowAd"), 1);
    seconds(0.8F);
    EXPECT_FALSE(journal->has("adManager.LoadAd"));
    seconds(0.2F);
    EXPECT_EQ(journal->entries, (std::vector<std::string>{"adManager.ShowAd", "adManager.LoadAd"}));
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(Relays, SecondClosingEventRepeatsTheWholeChain) {
    startFarm(1);
    send("DogCutCamera", "CompleteCutScence");
    seconds(3.0F);
    obj("Controls/Joystick").setActive(false);
    followCamera().setYaw(0.0F);
    journal->entries.clear();

    send("DogCutCamera", "CompleteCutScence");
    EXPECT_TRUE(active("Controls/Joystick"));
    EXPECT_FLOAT_EQ(followCamera().yaw(), 85.0F);
    seconds(3.0F);
    EXPECT_EQ(journal->entries, (std::vector<std::string>{"adManager.ShowAd", "adManager.LoadAd"}));
}

struct RelayCase {
    int mission;
    std::string cutScene;
    std::string closingEvent;
};

void PrintTo(const RelayCase& c, std::ostream* os) {
    *os << c.cutScene;
}

class OpeningRelay : public CutSceneFarm, public ::testing::WithParamInterface<RelayCase> {};

TEST_P(OpeningRelay, ClosingEventEndsTheCutSceneThroughTheDirector) {
    const RelayCase& c = GetParam();
    startFarm(c.mission);
    seconds(1.1F);  // the director starts the cut scene a second after start-up
    ASSERT_TRUE(active(c.cutScene));
    ASSERT_FALSE(active("Controls/Joystick"));
    journal->entries.clear();

    send(c.cutScene, c.closingEvent);
    EXPECT_FALSE(active(c.cutScene));
    EXPECT_TRUE(active("Controls/Joystick"));
    seconds(1.1F);
    EXPECT_EQ(journal->count("adManager.ShowAd"), 1);
    EXPECT_EQ(errors(), 0) << errorText();
}

INSTANTIATE_TEST_SUITE_P(Scenes, OpeningRelay,
                         ::testing::Values(RelayCase{3, "TentCut", "TentStartingCutSceneComplete"},
                                           RelayCase{4, "TractorCut", "CutSceneComplete"}),
                         [](const auto& p) { return p.param.cutScene; });

}  // namespace
}  // namespace cutscenetest
