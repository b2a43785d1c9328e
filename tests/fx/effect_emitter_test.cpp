// Particle emitters on a headless engine: bursts on coming live, flight, death, the rate's
// stream, the points handed to the renderer, and the game's random draws left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/fx/effect_emitter.h"
#include "engine/fx/module.h"
#include "engine/render/module.h"
#include "engine/render/render_world.h"

using engine::EffectEmitter;
using engine::PointSprite;
using engine::Vec3;

namespace {

// BB_TEST_DATA_DIR has to be a string literal, since it is joined to the path at compile time. The
// effect names used below are looked up under this folder.
engine::EngineOptions testAssets() {
    engine::EngineOptions o;
    o.assetsDir = BB_TEST_DATA_DIR "/fx/assets";
    return o;
}

class Emitters : public ::testing::Test {
  protected:
    Emitters() : eng(testAssets()), capture(eng.log()) {
        engine::registerRenderModule(eng);
        engine::registerFxModule(eng);
    }
    // Builds the object dormant, so that playOnEnable and the effect are in place before
    // setActive(true) brings it live. That activation is what sets off the burst.
    EffectEmitter& emitter(const std::string& effect, const Vec3& at = Vec3{0.0F},
                           bool playOnEnable = true) {
        auto& o = eng.scene().createObject(effect);
        o.transform().setPosition(at);
        o.setActive(false);
        auto& e = o.add<EffectEmitter>();
        e.playOnEnable = playOnEnable;
        e.setEffect(effect);
        o.setActive(true);
        return e;
    }
    std::vector<PointSprite> points(const EffectEmitter& e) {
        std::vector<PointSprite> out;
        e.collectPoints(out);
        return out;
    }
    void run(float seconds) {
        // Rounds instead of truncating, so a product that lands just below a whole number does not
        // lose a frame: 0.6 s is 36 frames.
        const long n = std::lround(seconds * 60.0F);
        for (long i = 0; i < n; ++i) eng.runFrame(1.0F / 60.0F);
    }
    // Declared before capture, which is built on this engine's log and so has to be destroyed
    // first.
    engine::Engine eng;
    engine::LogCapture capture;
};

TEST_F(Emitters, BurstsWhenItComesLiveAndTheRendererListsIt) {
    EffectEmitter& e = emitter("straight_up", {1, 2, 3});
    EXPECT_EQ(e.liveCount(), 12u);
    const auto& listed = eng.scene().system<engine::RenderWorld>()->pointSources();
    EXPECT_NE(std::find(listed.begin(), listed.end(), &e), listed.end());
    for (const PointSprite& p : points(e)) {
        EXPECT_FLOAT_EQ(p.position.y, 2.0F) << "born where the object stands";
        EXPECT_FLOAT_EQ(p.size, 0.2F);
        EXPECT_FLOAT_EQ(p.colour.r, 1.0F);
    }
}

TEST_F(Emitters, PointsFlyAlongTheTurnedDirectionShrinkFadeAndDie) {
    // Built by hand because emitter() takes no rotation, and the turn must be in place before the
    // activation sends the points off.
    auto& o = eng.scene().createObject("tilted");
    o.transform().setEulerDegrees({0, 0, -90});  // the object's up is now +X or -X
    o.setActive(false);
    auto& e = o.add<EffectEmitter>();
    e.setEffect("straight_up");
    o.setActive(true);
    // Taken from the transform, so the checks hold whichever way a turn of -90 degrees points the
    // object's up.
    const Vec3 up = o.transform().up();
    run(0.5F);
    // After 30 frames the points are at half of their 1 s life: 1 m out at 2 m/s, with size and
    // colour midway to their end values, which makes the size 0.2 * 0.75 = 0.15.
    const auto half = points(e);
    ASSERT_EQ(half.size(), 12u);
    for (const PointSprite& p : half) {
        // A spread of 0: every point goes exactly along the object's up at 2 m/s.
        EXPECT_NEAR(glm::dot(p.position, up), 1.0F, 0.02F);
        // Taking away the part along up leaves the sideways drift, which must be nil.
        EXPECT_NEAR(glm::length(p.position - up * glm::dot(p.position, up)), 0.0F, 0.02F);
        EXPECT_NEAR(p.size, 0.2F * 0.75F, 0.01F) << "halfway from 1 to endSize 0.5";
        EXPECT_NEAR(p.colour.r, 0.5F, 0.02F);
        EXPECT_NEAR(p.colour.b, 0.5F, 0.02F);
        EXPECT_NEAR(p.colour.a, 0.5F, 0.02F);
    }
    // 36 more frames bring the age to 1.1 s, past the lifetime, and with no points left the
    // emitter must also stop being busy.
    run(0.6F);
    EXPECT_EQ(e.liveCount(), 0u) << "a lifetime of 1 s is over";
    EXPECT_FALSE(e.busy());
}

TEST_F(Emitters, GravityPullsAndPausedTimeFreezes) {
    EffectEmitter& e = emitter("falling", {0, 10, 0});
    run(1.0F);
    // The tolerance leaves room for motion summed over 60 separate steps, which does not land
    // exactly on the 5 m drop.
    for (const PointSprite& p : points(e)) EXPECT_NEAR(p.position.y, 10.0F - 5.0F, 0.2F);
    const float y = points(e)[0].position.y;
    // Frames go on at a time scale of zero but game time does not, so the next 60 frames must
    // neither move the points nor age them.
    eng.clock().setTimeScale(0.0F);
    run(1.0F);
    EXPECT_FLOAT_EQ(points(e)[0].position.y, y);
    EXPECT_EQ(e.liveCount(), 5u);
}

TEST_F(Emitters, TheRateStreamsForItsDurationOnly) {
    EffectEmitter& e = emitter("stream");
    EXPECT_EQ(e.liveCount(), 0u) << "no burst";
    run(0.25F);
    // 15 frames at 20 a second make 5 points; one either way is allowed for where a birth falls
    // between two frames.
    EXPECT_NEAR(static_cast<int>(e.liveCount()), 5, 1);
    run(1.0F);
    // By now 75 frames, or 1.25 s, have run. The count is exact because emission has stopped and
    // no point has reached its end yet.
    EXPECT_EQ(e.liveCount(), 10u) << "20 a second for half a second";
    EXPECT_TRUE(e.busy()) << "its points still fly";
}

TEST_F(Emitters, WaitsForPlayWhenNotSetToPlayOnEnableAndPlaysAgainOnTopOfItsFlight) {
    EffectEmitter& e = emitter("straight_up", {}, false);
    EXPECT_EQ(e.liveCount(), 0u);
    e.play();
    run(0.25F);
    // The first 12 points are only 0.25 s into their 1 s life, so a second play must add 12 more
    // and neither restart nor replace them.
    e.play();
    EXPECT_EQ(e.liveCount(), 24u) << "the first burst flies on";
}

TEST_F(Emitters, GoingDormantDropsItsPointsAndItsListing) {
    EffectEmitter& e = emitter("straight_up");
    // This test runs no frames, so dropping the points, leaving the renderer's list and bursting
    // again must all happen within setActive itself.
    e.object().setActive(false);
    EXPECT_EQ(e.liveCount(), 0u);
    const auto& listed = eng.scene().system<engine::RenderWorld>()->pointSources();
    EXPECT_EQ(std::find(listed.begin(), listed.end(), &e), listed.end());
    e.play();
    EXPECT_EQ(e.liveCount(), 0u) << "a dormant emitter does not play";
    e.object().setActive(true);
    // Exactly 12, not 24: the play() refused while dormant is not kept for later.
    EXPECT_EQ(e.liveCount(), 12u) << "coming back bursts anew";
}

TEST_F(Emitters, AMissingOrBrokenEffectIsReportedOnceAndDrawsNothing) {
    // Two emitters ask for the same missing effect, so a single warning shows that the report is
    // made once per effect and not once per emitter.
    EffectEmitter& missing = emitter("nowhere");
    EffectEmitter& again = emitter("nowhere");
    EffectEmitter& broken = emitter("broken");
    run(0.1F);
    EXPECT_EQ(missing.liveCount() + again.liveCount() + broken.liveCount(), 0u);
    int warnings = 0, errors = 0;
    for (const auto& l : capture.lines()) {
        if (l.text.find("nowhere") != std::string::npos) ++warnings;
        if (l.level == engine::LogLevel::Error && l.text.find("lifetime") != std::string::npos)
            ++errors;
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(errors, 1);
}

TEST(EmitterRandom, EffectsLeaveTheGamesOwnRandomDrawsAsTheyWere) {
    // Returns the first five draws of a fresh engine. The run without effects runs no frames
    // either, so equal results also show that the frames themselves take nothing from the game's
    // generator. Both engines get the same options, hence the same seed, and the floats can be
    // compared exactly.
    auto draws = [](bool withEffects) {
        engine::Engine eng(testAssets());
        engine::registerRenderModule(eng);
        engine::registerFxModule(eng);
        if (withEffects) {
            auto& e = eng.scene().createObject("e").add<EffectEmitter>();
            e.setEffect("stream");
            e.play();
            for (int i = 0; i < 30; ++i) eng.runFrame(1.0F / 60.0F);
        }
        std::vector<float> out(5);
        for (float& f : out) f = eng.random().value();
        return out;
    };
    EXPECT_EQ(draws(true), draws(false));
}

}  // namespace
