// The sandbox as a new player meets it: the build list's first scene loads, a finger drags the
// on-screen stick through the same input queue the window feeds, and the character walks off
// its start. Screenshots before and after (written beside the test binary) show it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include "app/frame_drawing.h"
#include "app/screenshot.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/modules.h"
#include "engine/render/camera.h"
#include "engine/render/gl_context.h"
#include "engine/render/gl_objects.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "game/register_game.h"
#include "kits/character/follow_camera.h"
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

// The yard seen from the start: the barn stands ahead on the left (-X), the well ahead on the
// right (+X), with the camera behind the player looking along +Z.
class SandboxViewTest : public SandboxTest {
  protected:
    void SetUp() override {
        std::string error;
        gl_ = engine::OffscreenGlContext::create(error);
        if (!gl_) GTEST_SKIP() << "no OpenGL context: " << error;
        gl_->makeCurrent();
        renderer_ = std::make_unique<engine::Renderer>(eng);
        target_ = std::make_unique<engine::RenderTarget>(kWidth, kHeight);
        ASSERT_TRUE(eng.loadFile(eng.options().assetsDir / "scenes" / "sandbox.json"));
        frames(30);
    }
    void TearDown() override {
        target_.reset();
        renderer_.reset();
    }
    engine::SceneObject& named(const char* name) {
        engine::SceneObject* o = eng.scene().findByName(name);
        EXPECT_NE(o, nullptr) << name;
        if (!o) throw std::runtime_error(std::string("no ") + name);
        return *o;
    }
    engine::Camera& camera() { return named("PlayerCamera").get<engine::Camera>(); }
    // The column where a world point shows in the frame the renderer draws.
    float column(const engine::Vec3& world) {
        const auto at = camera().worldToScreen(world, engine::Vec2{kWidth, kHeight});
        EXPECT_TRUE(at.has_value());
        return at ? at->x : -1.0F;
    }
    // The 3D world alone, without the controls over it.
    std::vector<std::uint8_t> drawWorld(const char* file) {
        target_->bind();
        renderer_->drawScene(kWidth, kHeight);
        auto pixels = target_->readPixels();
        app::writePng(std::filesystem::path(BB_SHOT_DIR) / file, kWidth, kHeight, pixels);
        return pixels;
    }
    // The mean column of the character's pixels: those that change when its meshes are hidden.
    double playerColumn(const char* file) {
        const auto with = drawWorld(file);
        std::vector<engine::MeshRenderer*> shown;
        eng.scene().visit([&](engine::SceneObject& o) {
            for (engine::SceneObject* p = &o; p; p = p->parent()) {
                if (p->name() != "Player") continue;
                for (auto* r : o.findAll<engine::MeshRenderer>()) shown.push_back(r);
            }
        });
        for (auto* r : shown) r->setEnabled(false);
        const auto without = drawWorld("sandbox_without_player.png");
        for (auto* r : shown) r->setEnabled(true);
        double sum = 0.0;
        long n = 0;
        for (size_t i = 0; i + 3 < with.size(); i += 4) {
            const int d = std::abs(with[i] - without[i]) + std::abs(with[i + 1] - without[i + 1]) +
                          std::abs(with[i + 2] - without[i + 2]);
            if (d > 60) {
                sum += static_cast<double>((i / 4) % kWidth);
                ++n;
            }
        }
        EXPECT_GT(n, 100) << "the character is in view";
        return n == 0 ? -1.0 : sum / static_cast<double>(n);
    }
    std::vector<std::uint8_t> drawAll(const char* file) {
        target_->bind();
        app::drawFrame(eng, *renderer_, kWidth, kHeight);
        auto pixels = target_->readPixels();
        app::writePng(std::filesystem::path(BB_SHOT_DIR) / file, kWidth, kHeight, pixels);
        return pixels;
    }

  private:
    std::unique_ptr<engine::OffscreenGlContext> gl_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::RenderTarget> target_;
};

TEST_F(SandboxViewTest, LeftOfThePlayerIsLeftOnTheScreenAndOnTheMap) {
    const engine::Vec3 barn = named("Barn").transform().position();
    const engine::Vec3 well = named("Well").transform().position();
    ASSERT_LT(barn.x, named("Player").transform().position().x);
    EXPECT_LT(column(barn), kWidth / 2.0F) << "the barn is drawn on the left";
    EXPECT_GT(column(well), kWidth / 2.0F) << "the well is drawn on the right";
    // The barn's red walls are in the left half of the picture.
    const auto world = drawWorld("sandbox_start.png");
    double red = 0.0;
    long n = 0;
    for (size_t i = 0; i + 3 < world.size(); i += 4) {
        if (world[i] > 60 && world[i] > 2 * world[i + 1] && world[i] > 2 * world[i + 2]) {
            red += static_cast<double>((i / 4) % kWidth);
            ++n;
        }
    }
    ASSERT_GT(n, 50) << "the barn is in view";
    EXPECT_LT(red / static_cast<double>(n), kWidth / 2.0);

    // On the minimap (north up) the barn's icon is left of the middle, the well's right of it.
    drawAll("sandbox_map.png");
    auto* ui = eng.scene().system<engine::UiSystem>();
    ASSERT_NE(ui, nullptr);
    const auto map = ui->rectOf(named("Controls/Minimap"));
    ASSERT_TRUE(map.has_value());
    for (const auto& [name, leftSide] : {std::pair{"Barn", true}, std::pair{"Well", false}}) {
        SCOPED_TRACE(name);
        engine::SceneObject* icon = named(name).get<kits::MapMarker>().icon();
        ASSERT_NE(icon, nullptr);
        const auto at = ui->rectOf(*icon);
        ASSERT_TRUE(at.has_value());
        EXPECT_EQ(at->centre().x < map->centre().x, leftSide);
        EXPECT_LT(at->centre().y, map->centre().y) << "both are ahead: north, up the map";
    }
}

// A push to the right, by any of the ways a player has, walks the character to the right of
// the screen. The camera is held still so the walk shows in the picture.
TEST_F(SandboxViewTest, PushingRightWalksToTheRightOfTheScreen) {
    struct Push {
        const char* way;
        std::function<void(engine::Input&, bool)> hold;
    };
    // The gamepad goes last: while it is in use the on-screen controls hide.
    const std::vector<Push> pushes = {
        {"on-screen stick",
         [](engine::Input& in, bool down) {
             if (down) {
                 in.injectTouch(1, engine::TouchPhase::Began, {400, 800});
                 in.injectTouch(1, engine::TouchPhase::Moved, {600, 800});
             } else {
                 in.injectTouch(1, engine::TouchPhase::Ended, {600, 800});
             }
         }},
        {"D key", [](engine::Input& in, bool down) { in.injectKey("D", down); }},
        {"gamepad stick",
         [](engine::Input& in, bool down) { in.injectGamepadAxis("leftx", down ? 1.0F : 0.0F); }},
    };
    for (const Push& push : pushes) {
        SCOPED_TRACE(push.way);
        ASSERT_TRUE(eng.loadFile(eng.options().assetsDir / "scenes" / "sandbox.json"));
        frames(30);
        named("PlayerCamera").get<kits::FollowCamera>().setEnabled(false);
        engine::SceneObject& player = named("Player");
        const engine::Vec3 start = player.transform().position();
        auto& input = eng.service<engine::Input>();
        push.hold(input, true);
        frames(40);
        push.hold(input, false);
        frames(2);
        const engine::Vec3 walked = player.transform().position() - start;
        EXPECT_GT(walked.x, 1.5F) << "towards +X, the camera's right";
        const engine::Vec3 chest = player.transform().position() + engine::Vec3{0, 0.9F, 0};
        EXPECT_GT(column(chest), kWidth * 0.6F);
        EXPECT_GT(playerColumn("sandbox_pushed_right.png"), kWidth * 0.6)
            << "the character is drawn right of the middle";
    }
}

// Dragging right on the look pad turns the view right: the camera faces more towards +X and
// the well, ahead on the right, comes towards the middle of the screen.
TEST_F(SandboxViewTest, DraggingRightTurnsTheViewRight) {
    const engine::Vec3 well = named("Well").transform().position();
    const float before = column(well);
    ASSERT_GT(before, kWidth / 2.0F);
    auto& input = eng.service<engine::Input>();
    input.injectTouch(2, engine::TouchPhase::Began, {1300, 500});
    frames(1);
    for (int i = 1; i <= 10; ++i) {
        input.injectTouch(2, engine::TouchPhase::Moved,
                          {1300.0F + 20.0F * static_cast<float>(i), 500});
        frames(1);
    }
    input.injectTouch(2, engine::TouchPhase::Ended, {1500, 500});
    frames(2);
    EXPECT_GT(camera().object().transform().forward().x, 0.2F) << "the camera turned to +X";
    EXPECT_LT(column(well), before - kWidth * 0.1F);
    drawAll("sandbox_turned_right.png");
}
