// The camera shake moves the eye, not the camera's object, within its strength, and dies away.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/fx/camera_shake.h"
#include "engine/fx/module.h"
#include "engine/render/camera.h"
#include "engine/render/module.h"

using engine::Vec3;

namespace {

// Each test gets a fresh engine with one object that carries both the camera and its shake, so the
// effect of a knock can be read from the camera's eyeOffset.
class Shakes : public ::testing::Test {
  protected:
    Shakes() {
        engine::registerRenderModule(eng);
        engine::registerFxModule(eng);
        auto& o = eng.scene().createObject("eye");
        o.transform().setPosition({0, 2, -5});
        camera = &o.add<engine::Camera>();
        shake = &o.add<engine::CameraShake>();
    }
    // The farthest the eye strayed over `seconds`.
    float farthest(float seconds) {
        // Keeps the peak of all frames, because an offset that swings about can be near zero in
        // whichever frame happens to be last.
        float most = 0.0F;
        for (int i = 0; i < static_cast<int>(seconds * 60.0F); ++i) {
            eng.runFrame(1.0F / 60.0F);
            most = std::max(most, glm::length(camera->eyeOffset));
        }
        return most;
    }
    engine::Engine eng;
    engine::Camera* camera = nullptr;
    engine::CameraShake* shake = nullptr;
};

TEST_F(Shakes, AKnockMovesTheEyeWithinItsStrengthAndDiesAway) {
    const engine::Mat4 still = camera->view();
    shake->knock(0.2F, 0.5F);
    const float most = farthest(0.25F);
    EXPECT_GT(most, 0.05F);
    EXPECT_LE(most, 0.2F * 1.2F) << "three axes, each within the strength";
    EXPECT_EQ(camera->object().transform().position(), Vec3(0, 2, -5)) << "the object stays put";
    // 15 frames have run and 18 more follow, 0.55 s in all and past the knock's 0.5 s, so the
    // offset must be exactly zero.
    farthest(0.3F);
    EXPECT_EQ(camera->eyeOffset, Vec3{0.0F});
    EXPECT_EQ(camera->view(), still);
}

TEST_F(Shakes, AWeakerKnockDoesNotCutAStrongOneShort) {
    shake->knock(0.3F, 1.0F);
    farthest(0.1F);
    shake->knock(0.01F, 0.1F);
    EXPECT_GT(shake->amplitude(), 0.25F);
    EXPECT_GT(farthest(0.5F), 0.1F) << "still shaking after the weak knock's 0.1 s";
}

TEST_F(Shakes, SwitchedOffItLeavesTheEyeStill) {
    shake->knock(0.3F, 1.0F);
    farthest(0.1F);
    shake->setEnabled(false);
    // No frame runs after the switch-off, so disabling must itself clear the offset instead of
    // leaving it to a later update.
    EXPECT_EQ(camera->eyeOffset, Vec3{0.0F});
    EXPECT_EQ(shake->amplitude(), 0.0F);
}

}  // namespace
