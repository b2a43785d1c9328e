// The pulsing outline on a real renderer: the glow copy joins and leaves the material list, the
// ramp runs 1..10..0 one step every `time` seconds after a half-second wait, and a disabled
// outline stops pulsing and picks the ramp up again where it stopped.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/modules.h"
#include "engine/render/material.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/animate_outline.h"
#include "game/register_game.h"
#include "tests/temp_dir.h"

namespace {

using engine::Colour;

// Holds one box with a fence material and an outline that is switched off, so a test can set the
// outline's fields first and then start the pulse by enabling it.
class Outline : public ::testing::Test {
  protected:
    Outline() : engine(options()), capture(engine.log()) {
        engine::registerAllModules(engine);
        game::registerGame(engine);
        // Built inactive, so the outline goes live only once it is set up.
        auto& o = engine.scene().createObject("Piece");
        o.setActive(false);
        renderer = &o.add<engine::MeshRenderer>();
        renderer->setMesh("box");
        renderer->setMaterialNames({"fence"});
        outline = &o.add<game::AnimateOutline>();
        // Kept off while the object goes live, so no pulse begins before a test asks for it.
        outline->setEnabled(false);
        outline->glowMaterial = "glow";
        o.setActive(true);
        frame();
    }
    engine::EngineOptions options() {
        engine::EngineOptions o;
        o.dataDir = dir.path();
        return o;
    }
    // Fixed steps of 1/60 s make times countable in frames: the half-second wait is 30 and a 0.05
    // s step is 3.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0F / 60.0F);
    }
    // The counter's values as they change over `frames` frames.
    std::vector<int> ramp(int frames) {
        // The counter is compared once a frame, so two steps within one frame would show as one.
        // The starting value isn't listed.
        std::vector<int> seen;
        int last = outline->counter();
        for (int i = 0; i < frames; ++i) {
            frame();
            if (outline->counter() != last) seen.push_back(last = outline->counter());
        }
        return seen;
    }
    // The -1 fallback tells a number that is missing from one that is 0.
    float inner() const { return outline->glow()->number("_GlowInner", -1.0F); }
    int errors() const { return capture.countLevel(engine::LogLevel::Error); }

    // Has to stand before the engine: members are built in this order, and options() reads the
    // folder's path while the engine is being constructed. They go in reverse, so the engine is
    // gone before the folder is deleted.
    testsupport::TempDir dir{"outline"};
    engine::Engine engine;
    engine::LogCapture capture;
    engine::MeshRenderer* renderer = nullptr;
    game::AnimateOutline* outline = nullptr;
};

TEST_F(Outline, AddsAFreshGlowCopyAsTheSecondMaterialAndTakesItAway) {
    const auto first = renderer->materials().front();
    const auto shared = engine.service<engine::MaterialLibrary>().load("glow");
    outline->setEnabled(true);
    ASSERT_EQ(renderer->materials().size(), 2U);
    EXPECT_EQ(renderer->materials()[0], first);
    const auto copy = renderer->materials()[1];
    EXPECT_EQ(copy->shader(), engine::ShaderKind::Glow);
    EXPECT_NE(copy, shared) << "the shared glow asset is never animated";
    EXPECT_EQ(outline->glow(), copy);

    outline->setEnabled(false);
    ASSERT_EQ(renderer->materials().size(), 1U);
    EXPECT_EQ(renderer->materials()[0], first);
    outline->setEnabled(true);
    EXPECT_NE(renderer->materials()[1], copy) << "each enabling adds a fresh copy";
    EXPECT_EQ(errors(), 0);
}

TEST_F(Outline, PulsesATriangleRampAfterHalfASecondWithTheSettingsApplied) {
    outline->speed = 2.0F;
    outline->persent = 0.25F;
    outline->GlowColor = Colour{1.0F, 0.5F, 0.25F, 0.9F};
    outline->GlowEmissionColor = Colour{0.2F, 0.3F, 0.4F, 0.9F};
    outline->setEnabled(true);
    frame(30);  // 0.5 s: still waiting
    EXPECT_EQ(outline->counter(), 0);
    EXPECT_FLOAT_EQ(inner(), 0.0F);
    frame(2);
    ASSERT_EQ(outline->counter(), 1);
    // The value is speed times counter times 0.1, here 2 x 1 x 0.1 = 0.2. The colour's alpha below
    // is also scaled by `persent`, 0.2 x 0.25 = 0.05, while the emission's alpha is not.
    EXPECT_NEAR(inner(), 0.2F, 1e-6F);
    const Colour colour = outline->glow()->colour("_Color", Colour{-1.0F});
    // Alpha is zeroed on both sides because the pulse replaces the 0.9 given above; its own value
    // is checked on the next line.
    EXPECT_EQ(Colour(colour.r, colour.g, colour.b, 0.0F), Colour(1.0F, 0.5F, 0.25F, 0.0F));
    EXPECT_NEAR(colour.a, 2.0F * 0.25F * 0.1F, 1e-6F);
    const Colour emission = outline->glow()->colour("_EmissionColor", Colour{-1.0F});
    EXPECT_EQ(Colour(emission.r, emission.g, emission.b, 0.0F), Colour(0.2F, 0.3F, 0.4F, 0.0F));
    EXPECT_NEAR(emission.a, 0.2F, 1e-6F);

    // 0.05 s a step: the rest of the first up-and-down in about a second.
    const std::vector<int> expected = {2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 8,
                                       7, 6, 5, 4, 3, 2, 1, 0, 1,  2};
    // 75 frames are 1.25 s, about 25 steps, enough for the 21 expected. Extra steps are cut off
    // below; the min keeps a short list short, where resizing it to 21 would pad it with zeros.
    std::vector<int> seen = ramp(75);
    seen.resize(std::min(seen.size(), expected.size()));
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(errors(), 0);
}

TEST_F(Outline, ADisabledOutlineStopsAndResumesWhereItStopped) {
    outline->setEnabled(true);
    // The wait takes 30 of these frames and the other 20 hold about six steps, so the ramp is well
    // under way and a restart from 0 would show.
    frame(50);
    const int reached = outline->counter();
    ASSERT_GT(reached, 3);
    outline->setEnabled(false);
    // Longer than the wait, so a pulse that was still running would move the counter.
    frame(60);
    EXPECT_EQ(outline->counter(), reached);
    outline->setEnabled(true);
    frame(30);
    EXPECT_EQ(outline->counter(), reached) << "a new half-second wait";
    frame(3);
    EXPECT_EQ(outline->counter(), reached + 1);
}

TEST_F(Outline, WithoutUseOutTheRampRunsButNothingIsWritten) {
    outline->useOut = false;
    outline->setEnabled(true);
    frame(50);
    EXPECT_GT(outline->counter(), 3);
    EXPECT_FLOAT_EQ(inner(), 0.0F);
    // Switched on in mid-ramp: the next step writes the value for the counter reached by then, not
    // one for a fresh start.
    outline->useOut = true;
    const int before = outline->counter();
    // One frame more than a 3-frame step, so at least one write falls among them.
    frame(4);
    EXPECT_NEAR(inner(), 0.1F * static_cast<float>(outline->counter()), 1e-6F);
    EXPECT_NE(outline->counter(), before);
}

TEST_F(Outline, ARendererWithTwoMaterialsPulsesItsOwnSecondAndKeepsOnlyItsFirst) {
    renderer->setMaterialNames({"fence", "barn", "stone"});
    // Fetched before enabling, to show that the outline pulses the second entry itself and not a
    // copy.
    const auto own = renderer->materials();
    outline->setEnabled(true);
    EXPECT_EQ(renderer->materials().size(), 3U) << "no copy is added";
    EXPECT_EQ(outline->glow(), own[1]);
    frame(40);
    EXPECT_GT(own[1]->number("_GlowInner", 0.0F), 0.0F);
    outline->setEnabled(false);
    // Disabling cuts the list down to its first entry, so barn and stone both go, though the
    // outline added neither.
    ASSERT_EQ(renderer->materials().size(), 1U);
    EXPECT_EQ(renderer->materials()[0], own[0]);
}

}  // namespace
