/*
 * Plays a real clip and several unusable ones through a whole engine, one fixed step at a time,
 * and checks when the end is raised, how often, and what pictures come out. Each test gets a fresh
 * engine over an assets folder shared by the suite. makePlayer puts a player and an EndCounter on
 * one object, so the end is seen by two routes: the callback counts in cppEnds, the operation
 * called by name in counter->ends. The last test looks instead at which libraries the process has
 * mapped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/script.h"
#include "engine/video/decoder_library.h"
#include "engine/video/module.h"
#include "engine/video/video_player.h"

namespace fs = std::filesystem;
using engine::VideoPlayer;

namespace {

// Counts the end-of-clip operation the player calls by name.
class EndCounter : public engine::Script {
  public:
    int ends = 0;
    static void reflect(engine::ClassBuilder<EndCounter>& b) {
        // This name must match the endOperation set in makePlayer, or ends stays at 0.
        b.op("OnClipEnd", &EndCounter::OnClipEnd);
    }
    void OnClipEnd() { ++ends; }
};

constexpr float kStep = 1.0F / 60;
constexpr double kClipLength = 1.5;  // tools/make_test_video.sh

// An assets folder of its own: the real test clip and files that only look like videos.
fs::path makeAssets() {
    // The process id keeps test processes running side by side from removing each other's folder.
    fs::path dir = fs::temp_directory_path() / ("bb_video_" + std::to_string(::getpid()));
    fs::create_directories(dir / "video");
    fs::copy_file(fs::path(BB_ASSETS_DIR) / "video" / "intro_test.mp4",
                  dir / "video" / "intro_test.mp4", fs::copy_options::overwrite_existing);
    std::ofstream(dir / "video" / "broken.mp4") << "ftypisom this is not a video at all";
    // A size but no pixel format: the stream's header with no picture after it.
    fs::copy_file(fs::path(BB_TEST_DATA_DIR) / "video" / "assets" / "no_pixel_format.avi",
                  dir / "video" / "no_pixel_format.avi", fs::copy_options::overwrite_existing);
    return dir;
}

class VideoPlayback : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { assets = makeAssets(); }
    static void TearDownTestSuite() { fs::remove_all(assets); }

    VideoPlayback() : eng(options()), capture(eng.log()) {
        engine::registerVideoModule(eng);
        eng.types().add<EndCounter>("EndCounter");
    }
    static engine::EngineOptions options() {
        engine::EngineOptions o;
        o.assetsDir = assets;
        return o;
    }
    // A player on a fresh object, started as a scene would start it (fields set, then live).
    VideoPlayer& makePlayer(const std::string& clip, float speed = 1.0F) {
        auto& o = eng.scene().createObject("intro");
        o.setActive(false);
        auto& p = o.add<VideoPlayer>();
        // Points into the newest object only, so it must not be read once that object is
        // destroyed.
        counter = &o.add<EndCounter>();
        p.clip = clip;
        p.setPlaybackSpeed(speed);
        p.endOperation = "OnClipEnd";
        p.setOnEnd([this] { ++cppEnds; });
        // Playback starts inside this call: on return a good clip is already playing and a bad one
        // has already logged its error.
        o.setActive(true);
        return p;
    }
    // Runs frames until the end arrives; returns the scaled game time it took (or -1).
    double runUntilEnd(double limit = 5.0) {
        // The limit is a reading of the clock, not a duration, so a later round has to add its own
        // start time. A cppEnds left above zero would end the wait after one frame.
        while (eng.clock().time() < limit) {
            eng.runFrame(kStep);
            if (cppEnds > 0) return eng.clock().time();
        }
        return -1.0;
    }

    static inline fs::path assets;
    // Declared before capture, so the log exists when capture attaches to it and outlives it.
    engine::Engine eng;
    engine::LogCapture capture;
    EndCounter* counter = nullptr;
    int cppEnds = 0;
};

TEST_F(VideoPlayback, EndArrivesAfterTheClipLengthAndAtHalfTheTimeAtDoubleSpeed) {
    struct Case {
        float speed;
        double expected;
    };
    for (Case c : {Case{1.0F, kClipLength}, Case{2.0F, kClipLength / 2}}) {
        SCOPED_TRACE(c.speed);
        cppEnds = 0;
        const double start = eng.clock().time();
        VideoPlayer& p = makePlayer("intro_test.mp4", c.speed);
        ASSERT_TRUE(p.playing());
        EXPECT_NEAR(p.length(), kClipLength, 0.05);
        // If no end comes, runUntilEnd gives -1 and the difference is negative, which fails the
        // check below.
        double at = runUntilEnd(start + 5.0) - start;
        // At speed 2 the end is due at 0.75 s, or 45 frames; two steps allow about 0.033 s either
        // way.
        EXPECT_NEAR(at, c.expected, 2 * kStep);
        EXPECT_EQ(cppEnds, 1);
        EXPECT_EQ(counter->ends, 1)
            << "the end operation is called by name on the object's scripts";
        EXPECT_FALSE(p.playing());
        for (int i = 0; i < 30; ++i) eng.runFrame(kStep);
        EXPECT_EQ(cppEnds, 1) << "the end is raised once";
        p.object().destroy();
        eng.runFrame(kStep);
    }
    EXPECT_EQ(capture.countLevel(engine::LogLevel::Error), 0);
}

TEST_F(VideoPlayback, PicturesAreDecodedAsPlaybackAdvances) {
    VideoPlayer& p = makePlayer("intro_test.mp4");
    ASSERT_EQ(p.frameWidth(), 96);
    ASSERT_EQ(p.frameHeight(), 64);
    ASSERT_EQ(p.frame().size(), 96u * 64u * 4u);
    // A copy, since a reference would later compare the picture with itself.
    const auto first = p.frame();
    const auto firstNumber = p.frameNumber();
    for (int i = 0; i < 30; ++i) eng.runFrame(kStep);
    EXPECT_GT(p.frameNumber(), firstNumber + 5) << "about 12 pictures are due after half a second";
    EXPECT_NE(p.frame(), first) << "the test pattern moves";
}

TEST_F(VideoPlayback, GameTimeScaleSlowsPlayback) {
    makePlayer("intro_test.mp4");
    eng.clock().setTimeScale(0.0F);
    // 200 steps are about 3.3 s, more than twice the clip's length.
    for (int i = 0; i < 200; ++i) eng.runFrame(kStep);
    EXPECT_EQ(cppEnds, 0) << "paused game time holds the video";
    eng.clock().setTimeScale(1.0F);
    EXPECT_GT(runUntilEnd(10.0), 0.0);
}

TEST_F(VideoPlayback, BrokenOrMissingClipEndsAtOnceWithAnError) {
    // The third path leads back to the real clip, so its error comes from the form of the path and
    // not from a missing file.
    for (std::string clip :
         {"broken.mp4", "nothing_here.mp4", "../video/intro_test.mp4", "no_pixel_format.avi"}) {
        SCOPED_TRACE(clip);
        cppEnds = 0;
        // Drops the previous clip's error, so the count of one below belongs to this clip.
        capture.clear();
        VideoPlayer& p = makePlayer(clip);
        EXPECT_EQ(capture.countLevel(engine::LogLevel::Error), 1);
        eng.runFrame(kStep);
        EXPECT_EQ(cppEnds, 1) << "the end comes in the first frame";
        EXPECT_EQ(counter->ends, 1);
        EXPECT_TRUE(p.frame().empty());
        p.object().destroy();
        eng.runFrame(kStep);
    }
}

TEST_F(VideoPlayback, DeactivatedPlayerRaisesNoEnd) {
    VideoPlayer& p = makePlayer("intro_test.mp4");
    eng.runFrame(kStep);
    p.object().setActive(false);
    // 150 steps are 2.5 s, well past the 1.5 s at which the end would have come.
    for (int i = 0; i < 150; ++i) eng.runFrame(kStep);
    EXPECT_EQ(cppEnds, 0);
}

}  // namespace

namespace {

// Whether a library whose file name starts with `stem` is mapped into this process.
bool mapped(const std::string& stem) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        // Compares only the start of the file name, so a version suffix does not matter; mappings
        // with no path have no slash and are passed over.
        const auto slash = line.rfind('/');
        if (slash != std::string::npos && line.compare(slash + 1, stem.size(), stem) == 0)
            return true;
    }
    return false;
}

// CTest runs each test in a process of its own: what is mapped here is this test's doing.
TEST_F(VideoPlayback, CodecsAreLoadedOnlyWhenAVideoFirstPlays) {
    if (!fs::exists("/proc/self/maps")) GTEST_SKIP() << "no /proc to look at";
    // Fetched before the first check, which so also shows that having the service loads no codecs.
    auto& library = eng.service<engine::VideoDecoderLibrary>();
    EXPECT_FALSE(mapped("libavcodec")) << "the codecs came with the program";
    // A player that waits to be told to play loads nothing.
    auto& o = eng.scene().createObject("waiting");
    o.setActive(false);
    auto& waiting = o.add<VideoPlayer>();
    waiting.clip = "intro_test.mp4";
    waiting.playOnEnable = false;
    o.setActive(true);
    eng.runFrame(kStep);
    EXPECT_FALSE(library.loaded());
    EXPECT_FALSE(mapped("libavcodec"));

    waiting.play();
    // No frame has run since play(), so the loading happens within that call.
    EXPECT_TRUE(library.loaded());
    EXPECT_TRUE(mapped("libavcodec"));
    for (int i = 0; i < 10; ++i) eng.runFrame(kStep);
    EXPECT_FALSE(waiting.frame().empty()) << "and the clip decodes";
}

}  // namespace
