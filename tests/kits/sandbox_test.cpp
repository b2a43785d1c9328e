// The sandbox as a new player meets it: the build list's first scene loads, a finger drags the
// on-screen stick through the same input queue the window feeds, and the character walks off
// its start. Screenshots before and after (written beside the test binary) show it.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/frame_drawing.h"
#include "app/screenshot.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/modules.h"
#include "engine/render/gl_context.h"
#include "engine/render/gl_objects.h"
#include "engine/render/renderer.h"
#include "game/register_game.h"
#include "kits/minimap/map_marker.h"
#include "tests/temp_dir.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

engine::EngineOptions sandboxOptions(const std::filesystem::path& dir) {
    engine::EngineOptions o;
    o.dataDir = dir;
    return o;
}

// Pixels where blue clearly dominates: the character's overalls.
int bluePixels(const std::vector<std::uint8_t>& rgba) {
    int n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        if (rgba[i + 2] > 120 && rgba[i + 2] > rgba[i] + 60 && rgba[i + 2] > rgba[i + 1] + 30) ++n;
    }
    return n;
}

double changedFraction(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    size_t changed = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4) {
        const int d =
            std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
        if (d > 40) ++changed;
    }
    return static_cast<double>(changed) / static_cast<double>(a.size() / 4);
}

}  // namespace

class SandboxTest : public ::testing::Test {
  protected:
    SandboxTest() {
        engine::registerAllModules(eng);
        game::registerGame(eng);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng.runFrame(1.0F / 60.0F);
    }
    testsupport::TempDir dir{"bb-sandbox"};
    engine::Engine eng{sandboxOptions(dir.path())};
    engine::LogCapture capture{eng.log()};
};

TEST_F(SandboxTest, LoadsCleanlyWithItsMarkersAndControls) {
    ASSERT_FALSE(eng.buildList().empty());
    ASSERT_TRUE(eng.loadFile(eng.options().assetsDir / "scenes" / "sandbox.json"));
    frames(5);
    EXPECT_EQ(capture.countLevel(engine::LogLevel::Error), 0);
    auto& scene = eng.scene();
    for (const char* name : {"Player", "PlayerCamera", "Controls/Joystick", "Controls/TouchPad",
                             "Controls/Jump", "Controls/Hit", "Controls/Minimap", "Route"})
        EXPECT_NE(scene.findByName(name), nullptr) << name;
    EXPECT_TRUE(scene.findByName("Well")->get<kits::MapMarker>().hasIcon());
    EXPECT_FALSE(scene.findByName("Rocks")->get<kits::MapMarker>().hasIcon());
}

TEST_F(SandboxTest, DraggingTheStickWalksTheCharacterOffItsStart) {
    std::string error;
    auto gl = engine::OffscreenGlContext::create(error);
    if (!gl) GTEST_SKIP() << "no OpenGL context: " << error;
    gl->makeCurrent();
    engine::Renderer renderer(eng);
    engine::RenderTarget target(kWidth, kHeight);
    const auto shoot = [&](const char* file) {
        target.bind();
        app::drawFrame(eng, renderer, kWidth, kHeight);
        auto pixels = target.readPixels();
        app::writePng(std::filesystem::path(BB_SHOT_DIR) / file, kWidth, kHeight, pixels);
        return pixels;
    };

    ASSERT_TRUE(eng.loadFile(eng.options().assetsDir / "scenes" / "sandbox.json"));
    frames(30);
    engine::SceneObject* player = eng.scene().findByName("Player");
    ASSERT_NE(player, nullptr);
    const engine::Vec3 start = player->transform().position();
    const auto before = shoot("sandbox_before.png");

    // A finger comes down on the stick's area and pushes up the screen.
    auto& input = eng.service<engine::Input>();
    input.injectTouch(1, engine::TouchPhase::Began, {400, 800});
    input.injectTouch(1, engine::TouchPhase::Moved, {400, 600});
    frames(90);
    const auto after = shoot("sandbox_after.png");
    input.injectTouch(1, engine::TouchPhase::Ended, {400, 600});
    frames(2);

    const engine::Vec3 moved = player->transform().position() - start;
    EXPECT_GT(moved.z, 3.0F);  // forward, away from the camera
    EXPECT_LT(std::abs(moved.x), 0.5F);
    // The character is on screen in both shots, and the yard has moved past it.
    EXPECT_GT(bluePixels(before), 300);
    EXPECT_GT(bluePixels(after), 300);
    EXPECT_GT(changedFraction(before, after), 0.05);
    EXPECT_EQ(capture.countLevel(engine::LogLevel::Error), 0);
}
