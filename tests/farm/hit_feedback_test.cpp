// On the shipped farm every slap that lands shows: a flash where the hand meets the target and a
// thud each time, dust from a fence piece knocked over, and on a character knocked down the
// camera shakes and the blood splash sprays. The pig stands before its target and taps Slap.
#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/fx/camera_shake.h"
#include "engine/fx/effect_emitter.h"
#include "tests/farm/shipped_farm.h"

using namespace farmtest;

namespace {

class FarmHitFeedback : public ShippedFarm {
  protected:
    // What a slap showed over the second after the tap.
    struct Seen {
        size_t flash = 0, dust = 0, blood = 0;
        float shake = 0.0F;
        int thuds = 0;
        Vec3 flashAt{0.0F};
    };

    // The farm for `mission`, past the guidance and the opening flights, the consent answered.
    void openPlayed(int mission) {
        store().set("tutorial", 1);
        openAsTheMenuDoes(mission);
        run(3.0F);
    }
    // The pig a step before `target`'s near side, facing it.
    void standBefore(const Vec3& target, float distance) {
        Vec3 from = positionOf("Player") - target;
        from.y = 0.0F;
        from = glm::normalize(from);
        placePlayer(Vec3{target.x, 0.0F, target.z} + from * distance);
        obj("Player").transform().lookAt(Vec3{target.x, 0.0F, target.z});
        run(0.3F);
    }
    Seen slap() {
        Seen seen;
        auto& flash = obj("HitFx/Flash").get<engine::EffectEmitter>();
        auto& dust = obj("HitFx/Dust").get<engine::EffectEmitter>();
        auto& thud = obj("HitFx/Thud").get<engine::AudioSource>();
        auto& shake = obj("PlayerCamera").get<engine::CameraShake>();
        bool wasPlaying = thud.playing();
        fingersOn("UiCanvas/Hit", {1});
        for (int i = 0; i < 60; ++i) {
            frames(1);
            if (flash.liveCount() > seen.flash)
                seen.flashAt = obj("HitFx/Flash").transform().position();
            seen.flash = std::max(seen.flash, flash.liveCount());
            seen.dust = std::max(seen.dust, dust.liveCount());
            seen.shake = std::max(seen.shake, shake.amplitude());
            for (engine::SceneObject* splash : splashes())
                seen.blood = std::max(seen.blood, splash->get<engine::EffectEmitter>().liveCount());
            if (thud.playing() && !wasPlaying) ++seen.thuds;
            wasPlaying = thud.playing();
        }
        return seen;
    }
    // The live splashes of the blood's copies.
    std::vector<engine::SceneObject*> splashes() {
        std::vector<engine::SceneObject*> out;
        for (const auto& root : engine.scene().roots()) {
            if (root->name() != "Blood" || root->childCount() == 0) continue;
            if (root->child(0).activeInScene()) out.push_back(&root->child(0));
        }
        return out;
    }
};

TEST_F(FarmHitFeedback, AFencePieceFlashesThudsAndRaisesDustButTheCameraStaysStill) {
    openPlayed(0);
    const Vec3 fence = positionOf("Fences/Fence0");
    standBefore(fence, 1.1F);
    const Seen seen = slap();
    EXPECT_GT(seen.flash, 10u) << "no flash";
    EXPECT_LT(flatDistance(seen.flashAt, fence), 1.5F) << "the flash is not at the fence";
    EXPECT_GT(seen.dust, 10u) << "no dust";
    EXPECT_EQ(seen.thuds, 1);
    EXPECT_EQ(seen.shake, 0.0F) << "a fence is not knocked down";
    EXPECT_EQ(seen.blood, 0u);
}

TEST_F(FarmHitFeedback, TheHorseSlappedShakesTheCameraAndBleeds) {
    openPlayed(2);
    standBefore(positionOf("Horse"), 1.2F);
    const Seen seen = slap();
    EXPECT_GT(seen.flash, 10u) << "no flash";
    EXPECT_GT(seen.shake, 0.05F) << "no shake";
    EXPECT_GT(seen.blood, 10u) << "the splash sprays nothing";
    EXPECT_EQ(seen.dust, 0u) << "a horse raises no dust";
    EXPECT_EQ(seen.thuds, 1);
}

}  // namespace
