// The shipped farm gives the second half of the game what it needs: the enterable house and its
// bed, the glow of each outlined piece on its own, the jump's sound, a slap's blood, the hit
// button's highlight, the rewarded ad's offer and its route, panels that close, and a replay
// that steps back once however many fingers press it.
#include <set>

#include "engine/audio/audio_source.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "game/director/game_manager.h"
#include "game/player/slap_controller.h"
#include "tests/farm/shipped_farm.h"

namespace farmtest {
namespace {

class SecondHalf : public ShippedFarm {
  protected:
    SecondHalf() : ShippedFarm(3) {}
    game::GameManager& gm() { return obj("GameManager").get<game::GameManager>(); }
    // Puts the player so that its hand (at rest, facing +z) rests at `at`.
    void handAt(const engine::Vec3& at) {
        auto& player = obj("Player");
        player.transform().setRotation(engine::quatFromEulerDegrees(engine::Vec3{0.0F}));
        player.transform().setPosition({at.x - 0.45F, 0.0F, at.z - 0.35F});
    }
};

TEST_F(SecondHalf, MissionSevenPutsTheEnterableHouseWhereTheFarmHouseStands) {
    openAsTheMenuDoes(7);
    engine::SceneObject* house = standing("EnterableHouse");
    ASSERT_NE(house, nullptr) << "the copy stands in the farm";
    const engine::Vec3 at = house->transform().position();
    const engine::Vec3 farmHouse = obj("FarmerHouse").transform().position();
    EXPECT_NEAR(at.x, farmHouse.x, 1e-4F);
    EXPECT_NEAR(at.z, farmHouse.z, 1e-4F);
    EXPECT_FALSE(obj("FarmerHouse").activeInHierarchy());
    EXPECT_NE(standing("EnterableHouse/Bed/HitVolume"), nullptr);
}

// The hand's volume and the bed's are both triggers: a slap with the hand in the bed breaks it.
TEST_F(SecondHalf, ASlapWithTheHandInTheBedBreaksIt) {
    openAsTheMenuDoes(7);
    engine::SceneObject* volume = standing("EnterableHouse/Bed/HitVolume");
    ASSERT_NE(volume, nullptr);
    handAt(volume->transform().position());
    frames(3);
    EXPECT_FALSE(gm().isPlayerHitBed) << "resting in it is no slap";
    obj("Player").get<game::SlapController>().OnSlapTrue();
    frames(2);
    EXPECT_TRUE(gm().isPlayerHitBed);
    EXPECT_TRUE(gm().missionCompleteCheck);
}

TEST_F(SecondHalf, EachOutlinedFencePiecePulsesItsOwnGlow) {
    openAsTheMenuDoes(1);
    gm().DogKillCounter();
    gm().DogKillCounter();  // both dogs down: the way out lights up
    frames(60);
    std::set<const engine::Material*> glows;
    const auto& lit = obj("GrowFence0").children();
    for (const auto& piece : lit) {
        const auto& materials = piece->get<engine::MeshRenderer>().materials();
        ASSERT_EQ(materials.size(), 2U) << piece->name();
        glows.insert(materials[1].get());
    }
    EXPECT_EQ(glows.size(), lit.size()) << "one glow per piece";
    for (const auto& piece : obj("GrowFence1").children()) {
        EXPECT_EQ(piece->get<engine::MeshRenderer>().materials().size(), 1U)
            << piece->name() << " is not lit";
    }
}

TEST_F(SecondHalf, JumpPlaysItsSound) {
    openAsTheMenuDoes(6);
    capture.clear();
    auto& input = engine.service<engine::Input>();
    input.injectKey("Space", true);
    frames(1);
    input.injectKey("Space", false);
    frames(1);
    EXPECT_TRUE(capture.contains("sfasdfsaf")) << "the jump ran";
    const auto* sound = obj("Player").child(3).find<engine::AudioSource>();
    ASSERT_NE(sound, nullptr) << "the player's child 3 carries the jump sound";
    EXPECT_TRUE(sound->playing());
    EXPECT_TRUE(errors().empty()) << capture.text(engine::LogLevel::Error);
}

// The blood a slap leaves is drawn where the hand struck, and goes again.
TEST_F(SecondHalf, ASlapOnAnAnimalLeavesBloodThatGoesAgain) {
    openAsTheMenuDoes(6);
    // Herd mates share their species' name: the first cow of the herd.
    handAt(obj("Animals/Cows/cow").transform().position() + engine::Vec3{0.0F, 1.0F, 0.0F});
    frames(1);
    obj("Player").get<game::SlapController>().OnSlapTrue();
    frames(2);
    auto splashes = [&] {
        int drawn = 0;
        for (const auto& root : engine.scene().roots()) {
            if (root->name() != "Blood" || root->childCount() == 0) continue;
            const engine::SceneObject& splash = root->child(0);
            if (!splash.activeInHierarchy()) continue;
            for (const auto& drop : splash.children()) {
                const auto* r = drop->find<engine::MeshRenderer>();
                if (r && r->enabled() && drop->activeInHierarchy()) ++drawn;
            }
        }
        return drawn;
    };
    EXPECT_GT(splashes(), 0) << "the splash has drops to draw";
    // The swing ends as the slap clip ends it: the herd ambles on, and a cow walking into a hand
    // still swinging would be slapped (and bleed) again.
    obj("Player").get<game::SlapController>().OnSlapFalse();
    frames(90);
    EXPECT_EQ(splashes(), 0) << "the splash puts itself away";
}

TEST_F(SecondHalf, TheHitButtonSwellsWhileADogBitesAndLooksAsBeforeAfter) {
    openAsTheMenuDoes(6);
    auto& hit = obj("UiCanvas/Hit");
    const engine::Colour before = hit.get<engine::Image>().colour();
    gm().HightHitBtn(true);
    float biggest = 1.0F;
    for (int i = 0; i < 40; ++i) {
        frames(1);
        biggest = std::max(biggest, hit.transform().localScale().x);
    }
    EXPECT_GT(biggest, 1.1F) << "the highlight plays";
    gm().HightHitBtn(false);
    frames(1);
    const engine::Colour after = hit.get<engine::Image>().colour();
    EXPECT_EQ(after.r, before.r);
    EXPECT_EQ(after.g, before.g);
    EXPECT_EQ(after.b, before.b);
    EXPECT_EQ(after.a, before.a) << "its face, and so its label, look as they did";
}

TEST_F(SecondHalf, TheFarmersWarningGoesByItselfOrAtATap) {
    openAsTheMenuDoes(6);
    auto& warning = obj("UiCanvas/WarningPanel");
    gm().WarningPanel();
    frames(1);
    EXPECT_TRUE(warning.activeSelf());
    frames(5 * 60);
    EXPECT_FALSE(warning.activeSelf()) << "gone after a while";
    gm().WarningPanel();
    frames(1);
    ASSERT_TRUE(warning.activeSelf());
    EXPECT_TRUE(engine::pressButton(engine, warning));
    frames(2);
    EXPECT_FALSE(warning.activeSelf()) << "gone at a tap";
}

// The offer on screen shows the rewarded ad; its impression computes the route to the goal,
// which the line draws. The one ad used, the offer says there is no video, and OK closes that.
TEST_F(SecondHalf, TheRouteOfferShowsTheRewardedAdWhoseRewardIsTheRoute) {
    openAsTheMenuDoes(6);
    frames(60);  // the ads load once the form is answered
    auto& line = obj("Player").get<engine::LineRenderer>();
    EXPECT_LT(line.pointCount(), 2U) << "no route before the reward";
    ASSERT_TRUE(engine::pressButton(engine, obj("UiCanvas/RouteButton")));
    frames(2);
    EXPECT_TRUE(capture.contains("Showing rewarded ad."));
    EXPECT_FALSE(obj("UiCanvas/RewardAdPanel").activeSelf());
    // The ad holds game time while it is on screen; closed, the farm runs on with the route.
    ASSERT_TRUE(engine::pressButton(engine, obj("AdOverlayView/CloseButton")));
    frames(90);  // the route is computed once a second
    EXPECT_GE(line.pointCount(), 2U);
    EXPECT_TRUE(line.enabled());

    ASSERT_TRUE(engine::pressButton(engine, obj("UiCanvas/RouteButton")));
    frames(2);
    EXPECT_TRUE(obj("UiCanvas/RewardAdPanel").activeSelf());
    ASSERT_TRUE(engine::pressButton(engine, obj("UiCanvas/RewardAdPanel/Close")));
    frames(2);
    EXPECT_FALSE(obj("UiCanvas/RewardAdPanel").activeSelf());
}

// Two fingers lifting off Replay in the same frame: the mission just won is replayed once.
TEST_F(SecondHalf, ReplayPressedByTwoFingersAtOnceStepsBackOnce) {
    openAsTheMenuDoes(6);
    gm().missionCompleteCheck = true;
    gm().LevelComplete();
    frames(2);
    ASSERT_EQ(store().get("currentMission"), 7);
    capture.clear();
    fingersOn("UiCanvas/LevelCompletePanel/ReplayButton", {1, 2});
    frames(2);
    EXPECT_EQ(store().get("currentMission"), 6);
    EXPECT_EQ(capture.count("restart level event6"), 1);
    EXPECT_EQ(capture.count("restart level event5"), 0);
}

}  // namespace
}  // namespace farmtest
