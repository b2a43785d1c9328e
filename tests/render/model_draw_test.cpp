// Jointed models on screen: each part drawn where its joint puts it, in its material, moving
// as the clip moves the joint, and gone with its renderer.
#include <gtest/gtest.h>

#include "engine/render/material_library.h"
#include "engine/render/model_asset.h"
#include "engine/render/model_batches.h"
#include "engine/render/model_renderer.h"
#include "engine/render/render_world.h"
#include "gl_fixture.h"

using engine::Vec3;

namespace {

class ModelDraw : public rendertest::GlScene {
  protected:
    void SetUp() override {
        GlScene::SetUp();
        if (IsSkipped()) return;
        camera = &addCamera("camera", {0, 2, -8}, {0, 0.5F, 0});
        sun = &addSun({50, 30, 0});
        auto& o = eng.scene().createObject("character");
        model = &o.add<engine::ModelRenderer>();
        model->setModelAsset(models.get("jointed_box"), "jointed_box");
        ASSERT_TRUE(model->asset());
    }
    static bool red(rendertest::Rgb c) { return c.r > c.g + 60 && c.r > c.b + 60; }
    static bool blue(rendertest::Rgb c) { return c.b > c.r + 60 && c.b > c.g + 30; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng.runFrame(1.0F / 60.0F);
    }

    const std::filesystem::path assets{BB_TEST_DATA_DIR "/render/assets"};
    engine::MaterialLibrary materials{assets, eng.log()};
    engine::ModelLibrary models{assets, eng.log(), &materials};
    engine::Camera* camera = nullptr;
    engine::Light* sun = nullptr;
    engine::ModelRenderer* model = nullptr;
};

TEST_F(ModelDraw, PartsShowWhereTheirJointsAreInTheirMaterials) {
    frames(2);
    draw();
    EXPECT_TRUE(red(atWorld(*camera, {1.0F, 0.5F, -0.25F}))) << "the arm's box, in crateRed";
    // The hand hangs a metre ahead of the arm, turned a quarter: its box, 0.6 m ahead of it in
    // its own axes, sits 0.6 m to the right.
    EXPECT_TRUE(blue(atWorld(*camera, {1.6F, 0.5F, 0.85F}))) << "the hand, in its own colour";
    EXPECT_FALSE(blue(atWorld(*camera, {1.0F, 0.65F, 1.6F}))) << "not where it would be unturned";
    EXPECT_FALSE(red(atWorld(*camera, {-2.0F, 0.5F, -0.25F})));
}

TEST_F(ModelDraw, FarOffItIsDrawnFromItsCoarserMeshesInTheSamePlace) {
    const float away = engine::ModelBatches::kFarDistance + 5.0F;
    camera->object().transform().setPosition({0.0F, 2.0F, -away});
    camera->object().transform().lookAt({0.0F, 0.5F, 0.0F});
    camera->fov = 8.0F;  // near enough on screen to read its parts
    frames(2);
    draw();
    EXPECT_TRUE(red(atWorld(*camera, {1.0F, 0.5F, -0.25F}))) << "the arm's box";
    EXPECT_TRUE(blue(atWorld(*camera, {1.6F, 0.5F, 0.85F}))) << "the hand";
    EXPECT_FALSE(red(atWorld(*camera, {-2.0F, 0.5F, -0.25F})));
}

TEST_F(ModelDraw, AClipMovesThePartsWithTheirJoint) {
    model->setClip("flinch");
    frames(45);  // past the flinch's half second: held at its end
    draw();
    EXPECT_TRUE(red(atWorld(*camera, {-2.0F, 0.5F, -0.25F}))) << "the arm moved to the left";
    EXPECT_FALSE(red(atWorld(*camera, {1.0F, 0.5F, -0.25F})));
    EXPECT_TRUE(blue(atWorld(*camera, {-1.4F, 0.5F, 0.85F}))) << "the hand went with it";
}

TEST_F(ModelDraw, ADormantRendererDrawsNothing) {
    frames(2);
    model->object().setActive(false);
    frames(1);
    draw();
    EXPECT_FALSE(red(atWorld(*camera, {1.0F, 0.5F, -0.25F})));
    EXPECT_EQ(renderer->stats().meshDraws, 0);
}

}  // namespace

TEST_F(ModelDraw, AStillModelKeepsItsShadowAndAModelThatGoesTakesItAlong) {
    addMesh("ground", "plane", Vec3{0.0F}, engine::Colour{0.6F, 0.6F, 0.6F, 1.0F});
    // Where the sun casts the arm's box on the ground.
    const Vec3 box{1.0F, 0.5F, 0.0F};
    const Vec3 d = sun->direction();
    const Vec3 shade = box + d * (box.y / -d.y);
    // Long enough for the ground to settle into the static layer: from then on the map is
    // drawn again only for what moves, comes or goes.
    auto play = [&](int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            draw();
        }
    };
    play(engine::RenderWorld::kSettleFrames + 3);
    ASSERT_TRUE(model->still());
    const int shaded = atWorld(*camera, shade).luma();

    model->object().setActive(false);
    frames(1);
    draw();
    const int lit = atWorld(*camera, shade).luma();
    EXPECT_GT(lit, shaded + 20) << "the shadow went with the model";

    model->object().setActive(true);
    play(3);
    EXPECT_LT(atWorld(*camera, shade).luma(), lit - 20) << "and came back with it";
}

TEST_F(ModelDraw, MoreModelsCostNoMoreDrawCalls) {
    frames(2);
    draw();
    const int one = renderer->stats().drawCalls;
    EXPECT_EQ(renderer->stats().meshDraws, 1);
    for (int i = 0; i < 4; ++i) {
        auto& o = eng.scene().createObject("more" + std::to_string(i));
        o.transform().setPosition({-3.0F + 1.5F * static_cast<float>(i), 0.0F, 3.0F});
        o.add<engine::ModelRenderer>().setModelAsset(models.get("jointed_box"), "jointed_box");
    }
    frames(2);
    draw();
    EXPECT_EQ(renderer->stats().meshDraws, 5);
    EXPECT_EQ(renderer->stats().drawCalls, one) << "one call per material, however many models";
}
