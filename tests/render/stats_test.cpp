// What --stats and the F3 overlay report: frame times and draw calls summed up, memory, and the
// overlay's box on screen.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/frame_stats.h"
#include "app/process_clock.h"
#include "app/stats_overlay.h"
#include "engine/core/engine.h"
#include "engine/input/module.h"
#include "engine/render/gl_context.h"
#include "engine/render/gl_objects.h"
#include "engine/render/module.h"
#include "engine/render/renderer.h"
#include "engine/ui/module.h"

namespace {

using Clock = app::FrameStats::Clock;

// Frames of 1, 2, ... `count` ms, each drawn with ten draw calls per millisecond.
app::FrameStats framesOfRisingLength(int count, bool drawn) {
    app::FrameStats stats;
    Clock::time_point t{};
    for (int i = 1; i <= count; ++i) {
        stats.frameStarted(t);
        t += std::chrono::milliseconds(i);
        stats.frameEnded(drawn ? 10 * i : -1, t);
        t += std::chrono::milliseconds(5);  // waiting for the next frame is not frame time
    }
    return stats;
}

TEST(FrameStats, SumsUpFrameTimesAndDrawCalls) {
    const app::FrameStats stats = framesOfRisingLength(100, true);
    const auto s = stats.summary();
    EXPECT_EQ(s.frames, 100);
    EXPECT_NEAR(s.meanMs, 50.5, 1e-6);
    EXPECT_NEAR(s.medianMs, 50.0, 1e-6);
    EXPECT_NEAR(s.p99Ms, 99.0, 1e-6);
    EXPECT_NEAR(s.worstMs, 100.0, 1e-6);
    EXPECT_TRUE(s.drawn);
    EXPECT_NEAR(s.drawCallsMean, 505.0, 1e-6);
    EXPECT_EQ(s.drawCallsMost, 1000);
    // The overlay shows the last 60 frames: 41 to 100 ms.
    EXPECT_EQ(stats.recentText(), "frame 70.5 ms (worst 100.0) | 1000 draws");

    std::ostringstream out;
    stats.print(out);
    EXPECT_NE(out.str().find("stats: 100 frames, frame time mean 50.500 ms, median 50.000 ms, "
                             "99th percentile 99.000 ms, worst 100.000 ms"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("stats: draw calls per frame mean 505.0, most 1000"),
              std::string::npos);
    EXPECT_NE(out.str().find("stats: memory resident "), std::string::npos);
    EXPECT_EQ(out.str().find("resident 0.0 MB"), std::string::npos) << "the process holds some";
}

TEST(FrameStats, HeadlessRunsDrawNothingAndUnfinishedFramesDoNotCount) {
    app::FrameStats stats = framesOfRisingLength(3, false);
    stats.frameStarted();  // the run stopped inside a frame
    EXPECT_EQ(stats.summary().frames, 3);
    EXPECT_FALSE(stats.summary().drawn);
    EXPECT_EQ(stats.recentText(), "frame 2.0 ms (worst 3.0)");
    std::ostringstream out;
    stats.print(out);
    EXPECT_NE(out.str().find("draw calls per frame: none"), std::string::npos);
    EXPECT_EQ(app::FrameStats{}.recentText(), "frame -");
}

TEST(FrameStats, TheFirstFrameOnScreenIsToldOnceAndOnlyByAWindow) {
    app::FrameStats stats = framesOfRisingLength(3, true);
    std::ostringstream headless;
    stats.print(headless);
    EXPECT_EQ(headless.str().find("first frame"), std::string::npos);
    stats.firstFrameShown(0.2504);
    stats.firstFrameShown(9.0);  // later frames do not count
    std::ostringstream windowed;
    stats.print(windowed);
    EXPECT_NE(windowed.str().find("stats: first frame on screen 250 ms after launch"),
              std::string::npos)
        << windowed.str();
    // This very process: started before the test ran, and not ages ago.
    const auto launched = app::secondsSinceLaunch();
    ASSERT_TRUE(launched.has_value());
    EXPECT_GE(*launched, 0.0);
    EXPECT_LT(*launched, 600.0);
}

// The resident figure is the one noted while the frames were there (a window notes it before it
// closes), not what is left when the summary prints.
TEST(FrameStats, TellsTheMemoryNotedWhileTheFramesRan) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory resident";
#endif
    auto residentMb = [](const std::string& text) {
        const auto at = text.find("memory resident ");
        return at == std::string::npos ? -1.0 : std::stod(text.substr(at + 16));
    };
    app::FrameStats stats = framesOfRisingLength(3, true);
    constexpr size_t kBytes = size_t{96} << 20;
    {
        std::vector<std::uint8_t> held(kBytes, 1);  // touched, so resident
        // Seen by the outside, so the compiler keeps it.
        asm volatile("" : : "r"(held.data()) : "memory");
        stats.noteMemory();
    }
    std::ostringstream noted;
    stats.print(noted);
    std::ostringstream now;
    framesOfRisingLength(3, true).print(now);
    EXPECT_GT(residentMb(noted.str()), residentMb(now.str()) + 64.0) << noted.str() << "---\n"
                                                                     << now.str();
}

TEST(FrameStats, TimesAnEnginesFramesFromItsObservers) {
    engine::Engine eng;
    app::FrameStats stats;
    stats.watch(eng);
    for (int i = 0; i < 5; ++i) eng.runFrame(1.0F / 60.0F);
    EXPECT_EQ(stats.summary().frames, 5);
}

TEST(StatsOverlay, AToggleShowsABoxInTheTopLeftCorner) {
    std::string error;
    auto context = engine::OffscreenGlContext::create(error);
    if (!context) GTEST_SKIP() << "no OpenGL context: " << error;
    engine::Engine eng;
    engine::registerInputModule(eng);
    engine::registerUiModule(eng);
    engine::registerRenderModule(eng);
    {
        engine::Renderer renderer(eng);
        engine::RenderTarget target(320, 240);
        const app::FrameStats stats = framesOfRisingLength(10, true);
        app::StatsOverlay overlay;
        auto cornerLuma = [&] {
            target.bind();
            renderer.drawScene(320, 240);  // no camera: black
            glClearColor(1.0F, 1.0F, 1.0F, 1.0F);
            glClear(GL_COLOR_BUFFER_BIT);
            overlay.draw(eng, renderer, stats, 320, 240);
            const auto pixels = target.readPixels();
            // Inside the box's padding, clear of the text: rows come top first.
            const size_t row = 7;
            const auto* p = &pixels[(row * 320 + 7) * 4];
            return (p[0] + p[1] + p[2]) / 3;
        };
        EXPECT_GT(cornerLuma(), 240) << "hidden: nothing over the white";
        overlay.toggle();
        EXPECT_LT(cornerLuma(), 160) << "shown: a dark box";
        overlay.toggle();
        EXPECT_GT(cornerLuma(), 240);
    }
}

}  // namespace
