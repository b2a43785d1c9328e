// Settled renderers drawn from merged batches, moving ones instanced, both culled to the view,
// the shadow map's cached layer and the seldom-drawn top-down map: each must draw what drawing
// every renderer on its own would, only with fewer calls.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/frustum.h"
#include "engine/render/render_world.h"
#include "tests/render/gl_fixture.h"

using engine::Colour;
using engine::Vec3;
using rendertest::Rgb;

namespace {

const Colour kRed{0.9F, 0.1F, 0.1F, 1.0F};
const Colour kBlue{0.1F, 0.2F, 0.9F, 1.0F};
const Colour kGrass{0.55F, 0.75F, 0.35F, 1.0F};

bool reddish(const Rgb& c) {
    return c.r > c.g + 40 && c.r > c.b + 40;
}
bool close(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

class Batching : public rendertest::GlScene {
  protected:
    // Frames go by, drawn each time, until everything that keeps still has settled.
    void settle() {
        for (int i = 0; i <= engine::RenderWorld::kSettleFrames; ++i) {
            eng.runFrame(1.0F / 60.0F);
            draw();
        }
    }
};

TEST_F(Batching, SettledSceneLooksAsItDidWhileEverythingWasNew) {
    addMesh("ground", "plane", Vec3{0.0F}, kGrass);
    for (int i = 0; i < 6; ++i)
        addMesh("crate", "box", Vec3{-3.0F + 1.2F * static_cast<float>(i), 0.5F, 0.0F}, kRed);
    addMesh("pillar", "cylinder", Vec3{0.0F, 1.0F, 2.0F}, kBlue);
    addSun(Vec3{50.0F, 30.0F, 0.0F});
    engine::Camera& cam = addCamera("camera", Vec3{0.0F, 4.0F, -7.0F}, Vec3{0.0F, 0.5F, 0.0F});
    draw();
    auto fresh = pixels;
    const int freshCalls = renderer->stats().drawCalls;
    settle();
    EXPECT_LT(renderer->stats().drawCalls, freshCalls) << "merged: fewer calls";
    // Probes across the picture: crates, pillar, ground in sun and in shadow.
    const Vec3 probes[] = {{-3, 0.5F, -0.5F}, {0, 0.5F, -0.5F}, {2.8F, 0.8F, 0},
                           {0, 1.5F, 1.5F},   {-2, 0, -2},      {2, 0, 1.5F}};
    for (const Vec3& p : probes) {
        const Rgb batched = atWorld(cam, p);
        pixels.swap(fresh);  // read the first picture at the same spot
        const Rgb before = atWorld(cam, p);
        pixels.swap(fresh);
        EXPECT_TRUE(close(batched, before))
            << "at " << p.x << "," << p.y << "," << p.z << ": " << batched.r << " " << batched.g
            << " " << batched.b << " vs " << before.r << " " << before.g << " " << before.b;
    }
}

TEST_F(Batching, ASettledObjectThatMovesIsDrawnWhereItIsNow) {
    addMesh("ground", "plane", Vec3{0.0F}, kGrass);
    engine::MeshRenderer& crate = addMesh("crate", "box", Vec3{-2.0F, 0.5F, 0.0F}, kRed);
    addSun(Vec3{50.0F, 30.0F, 0.0F});
    engine::Camera& cam = addCamera("camera", Vec3{0.0F, 4.0F, -7.0F}, Vec3{0.0F, 0.5F, 0.0F});
    settle();
    ASSERT_TRUE(reddish(atWorld(cam, {-2.0F, 0.5F, -0.5F})));
    crate.object().transform().setPosition({2.0F, 0.5F, 0.0F});
    draw();  // the same frame: no time for the batches to notice by settling
    EXPECT_TRUE(reddish(atWorld(cam, {2.0F, 0.5F, -0.5F}))) << "drawn at its new place";
    EXPECT_FALSE(reddish(atWorld(cam, {-2.0F, 0.5F, -0.5F}))) << "and not at the old one";
    crate.setEnabled(false);
    draw();
    EXPECT_FALSE(reddish(atWorld(cam, {2.0F, 0.5F, -0.5F}))) << "a disabled one is gone";
}

TEST_F(Batching, WhatTheViewCannotSeeIsNotDrawn) {
    addSun(Vec3{50.0F, 30.0F, 0.0F});
    addCamera("camera", Vec3{0.0F, 1.0F, -5.0F}, Vec3{0.0F, 1.0F, 0.0F});
    addMesh("ahead", "box", Vec3{0.0F, 1.0F, 0.0F}, kRed);
    for (int i = 0; i < 8; ++i)  // behind the camera, and far off to the side
        addMesh("behind", "box", Vec3{static_cast<float>(i), 1.0F, -20.0F}, kBlue);
    addMesh("aside", "box", Vec3{200.0F, 1.0F, 0.0F}, kBlue);
    draw();
    EXPECT_EQ(renderer->stats().meshDraws, 1) << "only the box ahead, while everything is new";
    settle();
    EXPECT_EQ(renderer->stats().meshDraws, 1) << "and once merged";
    EXPECT_TRUE(reddish(centre()));
}

TEST_F(Batching, ShadowsOfSettledAndMovingCastersStayTrue) {
    addMesh("ground", "plane", Vec3{0.0F}, kGrass);
    engine::MeshRenderer& wall = addMesh("wall", "box", Vec3{0.0F, 1.0F, 0.0F}, kRed);
    wall.object().transform().setLocalScale({4.0F, 2.0F, 0.5F});
    addSun(Vec3{50.0F, 0.0F, 0.0F});  // from above and behind the wall: its shadow falls to +z
    // Looking back at the wall from +z, over the ground it shades.
    engine::Camera& cam = addCamera("camera", Vec3{0.0F, 6.0F, 8.0F}, Vec3{0.0F, 0.0F, 1.0F});
    const Vec3 shade{0.0F, 0.0F, 1.0F};
    const Vec3 open{-4.0F, 0.0F, 1.0F};
    settle();
    const int shaded = atWorld(cam, shade).luma();
    EXPECT_LT(shaded * 10, atWorld(cam, open).luma() * 8) << "the settled wall shades the ground";
    // A drawn frame with nothing changed keeps the shadow.
    eng.runFrame(1.0F / 60.0F);
    draw();
    EXPECT_EQ(atWorld(cam, shade).luma(), shaded);
    // The wall goes: its shadow goes with it at once, cached layer or not.
    wall.object().transform().setPosition({30.0F, 1.0F, 0.0F});
    eng.runFrame(1.0F / 60.0F);
    draw();
    EXPECT_GT(atWorld(cam, shade).luma() * 10, atWorld(cam, open).luma() * 9)
        << "no shadow left behind";
    // Nor once the wall has settled where it went.
    settle();
    EXPECT_GT(atWorld(cam, shade).luma() * 10, atWorld(cam, open).luma() * 9);
    // A moving caster shades the ground while it stands in the light.
    addMesh("crate", "box", Vec3{-3.0F, 1.0F, 0.0F}, kBlue)
        .object()
        .transform()
        .setLocalScale(Vec3{2.0F});
    eng.runFrame(1.0F / 60.0F);
    draw();
    EXPECT_LT(atWorld(cam, {-3.0F, 0.0F, 2.5F}).luma() * 10,
              atWorld(cam, {3.0F, 0.0F, 2.5F}).luma() * 8);
}

// The live shadow map is patched from the settled layer only where the moving casters were: a
// caster walking across settled ground shades where it is now and nowhere it has been.
TEST_F(Batching, AWalkingCastersShadowLeavesNothingBehind) {
    addMesh("ground", "plane", Vec3{0.0F}, kGrass);
    addSun(Vec3{50.0F, 0.0F, 0.0F});  // from above and behind: shadows fall to +z
    engine::Camera& cam = addCamera("camera", Vec3{0.0F, 6.0F, 8.0F}, Vec3{0.0F, 0.0F, 1.0F});
    settle();
    engine::MeshRenderer& crate = addMesh("crate", "box", Vec3{-3.0F, 1.0F, 0.0F}, kBlue);
    crate.object().transform().setLocalScale(Vec3{2.0F});
    auto shadowOf = [](float x) { return Vec3{x, 0.0F, 2.5F}; };
    eng.runFrame(1.0F / 60.0F);
    draw();
    const int open = atWorld(cam, shadowOf(3.0F)).luma();
    ASSERT_LT(atWorld(cam, shadowOf(-3.0F)).luma() * 10, open * 8) << "the crate shades";
    // A step a frame, too soon to settle, to the other side.
    for (float x = -2.75F; x <= 3.0F; x += 0.25F) {
        crate.object().transform().setPosition({x, 1.0F, 0.0F});
        eng.runFrame(1.0F / 60.0F);
        draw();
    }
    EXPECT_LT(atWorld(cam, shadowOf(3.0F)).luma() * 10, open * 8) << "shaded where it is";
    for (const float x : {-3.0F, -1.5F, 0.0F}) {
        EXPECT_GT(atWorld(cam, shadowOf(x)).luma() * 10, open * 9)
            << "a shadow left behind at x " << x;
    }
}

// A renderer that draws only now and then (the bot's pictures) sees what kept still over the
// frames between its looks settle, as one that draws every frame does.
TEST_F(Batching, WhatKeptStillBetweenSparseLooksSettles) {
    addMesh("ground", "plane", Vec3{0.0F}, kGrass);
    addMesh("crate", "box", Vec3{1.0F, 0.5F, 0.0F}, kRed);
    addSun(Vec3{90.0F, 0.0F, 0.0F});
    addCamera("camera", Vec3{0.0F, 4.0F, -7.0F}, Vec3{0.0F});
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) eng.runFrame(1.0F / 60.0F);
    };
    draw();
    EXPECT_LE(renderer->settledBounds().size().x, 0.0F) << "nothing has kept still yet";
    frames(engine::RenderWorld::kSettleFrames + 5);
    draw();
    EXPECT_NEAR(renderer->settledBounds().size().x, 10.0F, 1e-3F) << "settled between looks";
}

TEST_F(Batching, TheTopDownMapIsStaleOnlyWhenItsAreaOrTheSettledWorldChanged) {
    addMesh("ground", "plane", Vec3{0.0F}, kGrass);
    engine::MeshRenderer& crate = addMesh("crate", "box", Vec3{1.0F, 0.5F, 0.0F}, kRed);
    addSun(Vec3{90.0F, 0.0F, 0.0F});
    addCamera("camera", Vec3{0.0F, 4.0F, -7.0F}, Vec3{0.0F});
    settle();
    const engine::Bounds world = renderer->settledBounds();
    EXPECT_NEAR(world.size().x, 10.0F, 1e-3F) << "the ground's extent";
    EXPECT_TRUE(renderer->topDownStale("map", Vec3{0.0F}, 5.0F, 64)) << "never drawn";
    renderer->drawTopDown("map", Vec3{0.0F}, 5.0F, 64,
                          engine::Renderer::TopDownContent::SettledOnly);
    for (int i = 0; i < 5; ++i) {
        eng.runFrame(1.0F / 60.0F);
        draw();
        EXPECT_FALSE(renderer->topDownStale("map", Vec3{0.0F}, 5.0F, 64));
    }
    EXPECT_TRUE(renderer->topDownStale("map", Vec3{1.0F, 0, 0}, 5.0F, 64)) << "another area";
    crate.object().transform().setPosition({-1.0F, 0.5F, 0.0F});
    bool stale = false;
    for (int i = 0; i < 2 * engine::RenderWorld::kSettleFrames + 2 && !stale; ++i) {
        eng.runFrame(1.0F / 60.0F);
        draw();
        stale = renderer->topDownStale("map", Vec3{0.0F}, 5.0F, 64);
    }
    EXPECT_TRUE(stale) << "the settled world changed";
}

TEST(Frustum, KeepsWhatMayShowAndDropsWhatCannot) {
    const engine::Mat4 viewProj = engine::Mat4{glm::ortho(-1.0F, 1.0F, -1.0F, 1.0F, 0.5F, 10.0F)};
    const engine::Frustum f(viewProj);
    // The box [-1,1] x [-1,1] x [-10,-0.5] in view space (the camera looks down -z).
    EXPECT_TRUE(f.mayShow({{-0.1F, -0.1F, -2.0F}, {0.1F, 0.1F, -1.0F}}));
    EXPECT_TRUE(f.mayShow({{0.9F, 0.9F, -2.0F}, {3.0F, 3.0F, -1.0F}})) << "straddling an edge";
    EXPECT_FALSE(f.mayShow({{1.1F, -0.1F, -2.0F}, {2.0F, 0.1F, -1.0F}})) << "off to the side";
    EXPECT_FALSE(f.mayShow({{-0.1F, -0.1F, 1.0F}, {0.1F, 0.1F, 2.0F}})) << "behind";
    EXPECT_FALSE(f.mayShow({{-0.1F, -0.1F, -20.0F}, {0.1F, 0.1F, -11.0F}})) << "past far";
    const engine::Bounds turned = engine::transformBounds(
        {{-1, -1, -1}, {1, 1, 1}},
        glm::rotate(engine::Mat4{1.0F}, glm::radians(45.0F), Vec3{0, 1, 0}));
    EXPECT_NEAR(turned.max.x, std::sqrt(2.0F), 1e-4F) << "a turned cube's box grows";
}

}  // namespace
