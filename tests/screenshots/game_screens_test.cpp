// Pictures of the game as a player sees it, drawn offscreen by the game's own renderer and kept
// as PNGs in the build folder (screenshots/) for a person to look at: the menu, the farm at the
// start of missions 0, 1, 5 and 9, a slap landing, game over and level complete. Each picture
// must show a world (not a blank frame), its interface (not the world alone) and textured
// ground (not flat colour), and a button's label must sit in the middle of the button.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/frame_drawing.h"
#include "app/screenshot.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/fx/effect_emitter.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/gl_context.h"
#include "engine/render/gl_objects.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "tests/farm/shipped_farm.h"
#include "tests/screenshots/picture.h"

using farmtest::Vec3;
using screenshots::Picture;
using screenshots::PixelRect;

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

class GameScreens : public farmtest::ShippedFarm {
  protected:
    static std::unique_ptr<engine::OffscreenGlContext>& context() {
        static std::unique_ptr<engine::OffscreenGlContext> c;
        return c;
    }
    static void SetUpTestSuite() {
        std::string error;
        context() = engine::OffscreenGlContext::create(error);
        if (!context()) std::cerr << "no OpenGL context: " << error << "\n";
        std::filesystem::create_directories(BB_SCREENSHOT_DIR);
    }
    static void TearDownTestSuite() { context().reset(); }

    void SetUp() override {
        if (!context()) GTEST_SKIP() << "no OpenGL context on this machine";
        context()->makeCurrent();
        renderer = std::make_unique<engine::Renderer>(engine);
        target = std::make_unique<engine::RenderTarget>(kWidth, kHeight, 4);
        // The picture is the screen: the interface lays out, and touches land, at its size.
        engine.service<engine::Input>().setScreenSize(kWidth, kHeight);
    }
    void TearDown() override {
        target.reset();
        renderer.reset();
    }

    // `n` frames, each drawn as the window draws it (what has stood still for a while is drawn
    // from merged batches, and the map shows it).
    void drawnFrames(int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            target->bind();
            app::drawFrame(engine, *renderer, kWidth, kHeight);
        }
    }
    // The frame as the window draws it, kept as screenshots/<name>.png.
    Picture shoot(const std::string& name) {
        target->bind();
        app::drawFrame(engine, *renderer, kWidth, kHeight);
        const auto pixels = target->readPixels();
        const auto file = std::filesystem::path(BB_SCREENSHOT_DIR) / (name + ".png");
        EXPECT_TRUE(app::writePng(file, kWidth, kHeight, pixels)) << file;
        return Picture(kWidth, kHeight, pixels);
    }
    // The same frame without the interface.
    Picture worldAlone() {
        target->bind();
        renderer->drawScene(kWidth, kHeight);
        return Picture(kWidth, kHeight, target->readPixels());
    }

    // A finger on the button's centre, lifted a frame later, as a player taps it.
    void tap(const std::string& path) { fingersOn(path, {7}); }
    // The consent form a new player first sees, answered as a player answers it.
    void acceptConsent() {
        for (int i = 0; i < 120; ++i) {
            if (engine::SceneObject* accept =
                    engine.scene().findByPath("ConsentDialogView/Panel/AcceptButton");
                accept && accept->activeInScene()) {
                frames(1);  // laid out, so the finger finds it
                tap("ConsentDialogView/Panel/AcceptButton");
                return;
            }
            frames(1);
        }
    }
    void openMission(int mission) {
        store().set("tutorial", 1);
        open(mission);
        acceptConsent();
        drawnFrames(60);
    }

    // Closes an advertisement that is up, with a tap on its close button once it lets the player.
    void closeAdvert() {
        for (int i = 0; i < 60 * 10; ++i) {
            engine::SceneObject* ad = engine.scene().findByPath("AdOverlayView");
            if (!ad || !ad->activeInScene()) return;
            if (i % 60 == 59) tap("AdOverlayView/CloseButton");
            frames(1);
        }
    }

    std::optional<engine::ScreenRect> rectOf(const std::string& path) {
        return engine.scene().system<engine::UiSystem>()->rectOf(obj(path));
    }
    std::optional<engine::Vec2> onScreen(const Vec3& world) {
        engine::Camera* camera = engine::drawingCamera(engine.scene());
        if (!camera) return std::nullopt;
        return camera->worldToScreen(world, {static_cast<float>(kWidth), kHeight});
    }

    // Not a blank or single-colour frame.
    static void expectAWorld(const Picture& p) {
        EXPECT_GT(p.lumaSpread(p.whole()), 12.0) << "a blank or flat frame";
    }
    // The interface is drawn over the world: the rectangle of `path` looks different with it.
    void expectInterface(const Picture& p, const Picture& world, const std::string& path) {
        const auto r = rectOf(path);
        ASSERT_TRUE(r) << path << " is not on screen";
        EXPECT_GT(p.differs(world, p.clip(*r), 16), 0.5) << path << " does not show";
    }
    // The ground a few metres ahead of the player, where nothing of the interface covers it,
    // shows a texture's grain. A flat-shaded plane's neighbouring pixels hardly differ.
    void expectTexturedGround(const Picture& p, const Picture& world) {
        const Vec3 pig = positionOf("Player");
        const engine::Camera* camera = engine::drawingCamera(engine.scene());
        ASSERT_TRUE(camera);
        Vec3 ahead = camera->object().transform().forward();
        ahead.y = 0.0F;
        const Vec3 ground = pig + glm::normalize(ahead) * 2.5F + Vec3{1.2F, 0.0F, 0.0F};
        const auto at = onScreen({ground.x, 0.0F, ground.z});
        ASSERT_TRUE(at) << "the ground ahead is behind the camera";
        const PixelRect patch = p.around(at->x, at->y, 40, 16);
        ASSERT_EQ(patch.width() * patch.height(), 80 * 32) << "the ground ahead is off screen";
        EXPECT_LT(p.differs(world, patch, 16), 0.05) << "the interface covers the patch";
        EXPECT_GT(world.grain(patch), 1.0) << "the ground looks untextured";
    }

    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::RenderTarget> target;
};

TEST_F(GameScreens, TheMenuShowsItsButtonsWithTheirLabelsCentred) {
    ASSERT_TRUE(engine.loadNow(0));
    frames(1);
    acceptConsent();
    // The intro video plays on a first run; the player skips it.
    if (engine::SceneObject* skip = engine.scene().findByPath("IntroVideo/Controls/Skip");
        skip && skip->activeInScene()) {
        frames(1);
        tap("IntroVideo/Controls/Skip");
    }
    drawnFrames(60);
    ASSERT_TRUE(obj("Menu/Play").activeInScene());
    const Picture p = shoot("menu");
    const Picture world = worldAlone();
    expectAWorld(p);
    for (const char* button : {"Menu/Play", "Menu/NewGame"}) {
        expectInterface(p, world, button);
        const PixelRect r = p.clip(*rectOf(button));
        const PixelRect label = p.standingOut(r, p.commonColour(r), 60);
        ASSERT_FALSE(label.empty()) << button << " has no label";
        const double labelX = (label.x0 + label.x1) * 0.5, labelY = (label.y0 + label.y1) * 0.5;
        EXPECT_NEAR(labelX, (r.x0 + r.x1) * 0.5, r.width() * 0.08) << button;
        EXPECT_NEAR(labelY, (r.y0 + r.y1) * 0.5, r.height() * 0.12) << button;
    }
}

class MissionStart : public GameScreens, public ::testing::WithParamInterface<int> {};

TEST_P(MissionStart, ShowsTheTexturedFarmUnderItsInterface) {
    openMission(GetParam());
    // The opening flights of some missions are over in a few seconds; the player's own view
    // is what the mission is played in.
    for (int i = 0; i < 60 * 8; ++i) {
        if (engine::drawingCamera(engine.scene()) == obj("PlayerCamera").find<engine::Camera>())
            break;
        frames(1);
    }
    drawnFrames(40);
    const Picture p = shoot("mission" + std::to_string(GetParam()));
    const Picture world = worldAlone();
    expectAWorld(p);
    expectInterface(p, world, "UiCanvas/Hit");
    expectInterface(p, world, "UiCanvas/HealthBar");
    expectTexturedGround(p, world);
    // The map shows the farm from above: ground, paths and roofs, not one flat colour.
    const auto map = rectOf("Map/Panel");
    ASSERT_TRUE(map) << "no map on screen";
    EXPECT_GT(p.lumaSpread(p.clip(*map)), 10.0) << "the map is blank";
}

INSTANTIATE_TEST_SUITE_P(Missions, MissionStart, ::testing::Values(0, 1, 5, 9));

TEST_F(GameScreens, ASlapLandsWithAFlashWhereTheHandMeetsTheFence) {
    openMission(0);
    // The pig stands before the glowing fence piece, facing it, and taps Slap.
    const Vec3 fence = positionOf("Fences/Fence0");
    const Vec3 start = positionOf("Player");
    Vec3 toFence = fence - start;
    toFence.y = 0.0F;
    toFence = glm::normalize(toFence);
    placePlayer(Vec3{fence.x, 0.0F, fence.z} - toFence * 1.1F);
    obj("Player").transform().lookAt(obj("Player").transform().position() + toFence);
    run(0.5F);
    tap("UiCanvas/Hit");
    auto& flash = obj("HitFx/Flash").get<engine::EffectEmitter>();
    for (int i = 0; i < 60 && flash.liveCount() == 0; ++i) drawnFrames(1);
    ASSERT_GT(flash.liveCount(), 0u) << "the slap never landed";
    drawnFrames(2);
    const Picture p = shoot("slap");
    const Picture world = worldAlone();
    expectAWorld(p);
    EXPECT_GT(renderer->stats().points, 0);
    const auto at = onScreen(obj("HitFx/Flash").transform().position());
    ASSERT_TRUE(at) << "the flash is behind the camera";
    const PixelRect around = p.around(at->x, at->y, 24, 24);
    ASSERT_FALSE(around.empty()) << "the flash is off screen";
    // The flash adds light: a bright, warm spot where the hand landed.
    int bright = 0;
    for (int y = around.y0; y < around.y1; ++y)
        for (int x = around.x0; x < around.x1; ++x)
            if (world.at(x, y).luma() > 200 && world.at(x, y).r >= world.at(x, y).b) ++bright;
    EXPECT_GT(bright, 20) << "no flash to see at " << at->x << ", " << at->y;
    EXPECT_TRUE(obj("HitFx/Thud").get<engine::AudioSource>().playing()) << "no thud";
}

TEST_F(GameScreens, GameOverShowsThePanelOverTheFarm) {
    openMission(5);
    const engine::Transform& him = obj("Famer").transform();
    placePlayer(him.position() + 4.0F * him.forward());
    for (int i = 0; i < 60 * 60 && !obj("UiCanvas/GameOverPanel").activeFlag(); ++i) frames(1);
    ASSERT_TRUE(obj("UiCanvas/GameOverPanel").activeFlag()) << "the farmer never got the pig";
    // The loss brings an advertisement up first; the player closes it once it lets them.
    closeAdvert();
    ASSERT_FALSE(obj("AdOverlayView").activeInScene()) << "the advertisement stays up";
    drawnFrames(40);
    const Picture p = shoot("game_over");
    const Picture world = worldAlone();
    expectAWorld(p);
    expectInterface(p, world, "UiCanvas/GameOverPanel");
    expectInterface(p, world, "UiCanvas/GameOverPanel/Retry");
}

TEST_F(GameScreens, LevelCompleteShowsThePanelOverTheFarm) {
    openMission(2);
    run(4);         // the opening flight is over
    closeAdvert();  // the advertisement it asks for once it is
    call("Horse", "HorseAI", "OnAttack");
    run(12);
    // The way out is open: the pig runs into the first safe meadow that is on.
    for (int zone = 0; zone < 8 && !obj("UiCanvas/LevelCompletePanel").activeFlag(); ++zone) {
        engine::SceneObject* meadow = engine.scene().findByPath("SafeZone" + std::to_string(zone));
        if (!meadow || !meadow->activeInScene()) continue;
        placePlayer(meadow->transform().position());
        run(1.0F);
    }
    ASSERT_TRUE(obj("UiCanvas/LevelCompletePanel").activeFlag());
    drawnFrames(40);
    const Picture p = shoot("level_complete");
    const Picture world = worldAlone();
    expectAWorld(p);
    expectInterface(p, world, "UiCanvas/LevelCompletePanel");
}

}  // namespace
