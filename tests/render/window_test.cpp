#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>

#include "app/focus_pause.h"
#include "app/window_mode.h"
#include "app/window_settings.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/gl_context.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/module.h"

namespace fs = std::filesystem;

namespace {

fs::path tempDir(const std::string& name) {
    fs::path dir =
        fs::temp_directory_path() / ("bb_window_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(FocusPause, StopsGameTimeAndGivesTheGameItsScaleBack) {
    engine::Clock clock;
    app::FocusPause pause;
    clock.setTimeScale(0.001F);  // the game's own pause panel
    pause.pause(clock);
    pause.pause(clock);  // minimised after losing focus: still one pause
    EXPECT_EQ(clock.timeScale(), 0.0F);
    pause.resume(clock);
    EXPECT_FLOAT_EQ(clock.timeScale(), 0.001F);
    pause.resume(clock);
    EXPECT_FLOAT_EQ(clock.timeScale(), 0.001F);

    // A scale the game sets while the window is away is its own and stays.
    pause.pause(clock);
    clock.setTimeScale(1.0F);
    pause.resume(clock);
    EXPECT_FLOAT_EQ(clock.timeScale(), 1.0F);
}

TEST(WindowSettings, SizeIsRememberedAndDamageGivesDefaults) {
    fs::path dir = tempDir("settings");
    EXPECT_EQ(app::WindowSettings::load(dir).width, 1280) << "no file: defaults";
    app::WindowSettings s;
    s.width = 1600;
    s.height = 900;
    s.fullscreen = true;
    ASSERT_TRUE(s.save(dir));
    app::WindowSettings back = app::WindowSettings::load(dir);
    EXPECT_EQ(back.width, 1600);
    EXPECT_EQ(back.height, 900);
    EXPECT_TRUE(back.fullscreen);

    for (const char* text : {"{\"width\": ", "[1,2]", "{\"width\": \"wide\", \"height\": -5}"}) {
        SCOPED_TRACE(text);
        std::ofstream(dir / "window.json", std::ios::trunc) << text;
        app::WindowSettings d = app::WindowSettings::load(dir);
        EXPECT_EQ(d.width, 1280);
        EXPECT_GE(d.height, 240) << "sizes are kept to something a window can be";
    }
    fs::remove_all(dir);
}

TEST(WindowSettings, AFolderNamedLikeTheFileGivesDefaultsAndIsLeftAlone) {
    fs::path dir = tempDir("settings-folder");
    fs::create_directories(dir / "window.json");
    EXPECT_EQ(app::WindowSettings::load(dir).width, 1280);
    app::WindowSettings s;
    s.width = 1600;
    EXPECT_FALSE(s.save(dir)) << "the folder is not replaced by the file";
    EXPECT_TRUE(fs::is_directory(dir / "window.json"));
    fs::remove_all(dir);
}

TEST(Screenshot, WrittenAfterTheFramesWithoutADisplay) {
    std::string error;
    if (!engine::OffscreenGlContext::create(error)) GTEST_SKIP() << "no OpenGL context: " << error;
    fs::path dir = tempDir("shot");
    {
        app::WindowSettings s;
        s.width = 320;
        s.height = 240;
        ASSERT_TRUE(s.save(dir));
    }
    engine::EngineOptions options;
    options.dataDir = dir;
    engine::Engine eng(options);
    engine::registerRenderModule(eng);
    auto& box = eng.scene().createObject("box");
    auto& r = box.add<engine::MeshRenderer>();
    r.setMesh("box");
    auto red = std::make_shared<engine::Material>("red");
    red->setColour("colour", engine::Colour{0.9F, 0.1F, 0.1F, 1.0F});
    r.setMaterial(red);
    eng.scene().createObject("sun").add<engine::Light>().object().transform().setEulerDegrees(
        {50.0F, 30.0F, 0.0F});
    auto& cam = eng.scene().createObject("camera");
    cam.transform().setPosition({0.0F, 1.0F, -3.0F});
    cam.transform().lookAt({0.0F, 0.0F, 0.0F});
    cam.add<engine::Camera>();
    int frames = 0;
    eng.addFrameObserver([&] { ++frames; });

    const fs::path file = dir / "shot.png";
    app::WindowOptions w;
    w.screenshotFile = file.c_str();
    w.frames = 3;
    ASSERT_EQ(app::runWindowed(eng, w), 0);
    EXPECT_EQ(frames, 3);

    int width = 0, height = 0, channels = 0;
    stbi_uc* png = stbi_load(file.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(png, nullptr) << "no PNG at " << file;
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    const stbi_uc* mid = png + (120 * 320 + 160) * 4;
    EXPECT_GT(mid[0], mid[1] + 40) << "the red box fills the middle";
    const stbi_uc* corner = png;
    EXPECT_GT(corner[0] + corner[1] + corner[2], 150) << "sky, not black, in the corner";
    stbi_image_free(png);
    fs::remove_all(dir);
}

}  // namespace
