#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/focus_pause.h"
#include "app/gl_window.h"
#include "app/offscreen_shots.h"
#include "app/screenshot.h"
#include "app/window_mode.h"
#include "app/window_settings.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/module.h"
#include "engine/core/engine.h"
#include "engine/core/script.h"
#include "engine/input/input.h"
#include "engine/input/module.h"
#include "engine/render/camera.h"
#include "engine/render/gl_context.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/module.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/module.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/video/module.h"
#include "engine/video/video_player.h"

namespace fs = std::filesystem;

namespace {

// True when SDL's video runs on a display that can show a window (not its dummy drivers).
bool onADisplay(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return false;
    }
    const std::string driver = SDL_GetCurrentVideoDriver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    why = driver;
    return driver != "dummy" && driver != "offscreen";
}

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

// The window's focus arrives through the input queue, so a recording holds it and a replay
// pauses in the same frame as the recorded run.
TEST(FocusPause, FollowsTheFocusTheInputQueueReports) {
    engine::Engine eng;
    engine::registerInputModule(eng);
    auto& input = eng.service<engine::Input>();
    eng.scene().addSystem(std::make_unique<app::FocusPauseSystem>(input, eng.clock()));
    eng.clock().setTimeScale(0.5F);
    engine::InputEvent away;
    away.kind = engine::InputEvent::Kind::Focus;
    away.down = false;
    input.inject(away);
    eng.runFrame(1.0F / 60);
    EXPECT_EQ(eng.clock().timeScale(), 0.0F);
    eng.runFrame(1.0F / 60);
    EXPECT_EQ(eng.clock().timeScale(), 0.0F) << "still away";
    engine::InputEvent back = away;
    back.down = true;
    input.inject(back);
    eng.runFrame(1.0F / 60);
    EXPECT_FLOAT_EQ(eng.clock().timeScale(), 0.5F);
}

TEST(FocusPause, MutesWhileTheWindowIsAway) {
    engine::Engine eng;
    engine::registerInputModule(eng);
    engine::registerAudioModule(eng);
    auto& input = eng.service<engine::Input>();
    auto& audio = eng.service<engine::AudioDevice>();
    eng.scene().addSystem(std::make_unique<app::FocusPauseSystem>(input, eng.clock(), &audio));
    engine::InputEvent focus;
    focus.kind = engine::InputEvent::Kind::Focus;
    for (const bool back : {false, true, false, true}) {
        focus.down = back;
        input.inject(focus);
        eng.runFrame(1.0F / 60);
        EXPECT_EQ(audio.muted(), !back);
        EXPECT_EQ(eng.clock().timeScale(), back ? 1.0F : 0.0F);
    }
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
    const stbi_uc* mid = png + std::ptrdiff_t{120 * 320 + 160} * 4;
    EXPECT_GT(mid[0], mid[1] + 40) << "the red box fills the middle";
    const stbi_uc* corner = png;
    EXPECT_GT(corner[0] + corner[1] + corner[2], 150) << "sky, not black, in the corner";
    stbi_image_free(png);
    fs::remove_all(dir);
}

// A red box in the middle of a sky, lit by a sun, as the screenshot tests below see it.
void addRedBoxScene(engine::Engine& eng) {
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
}

// Whether the middle of a 320 x 240 screenshot shows the red box.
bool redInTheMiddle(const fs::path& file) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* png = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!png) return false;
    const stbi_uc* mid = png + std::ptrdiff_t{120 * 320 + 160} * 4;
    const bool red = width == 320 && height == 240 && mid[0] > mid[1] + 40;
    stbi_image_free(png);
    return red;
}

// The window's context comes through EGL when asked, where SDL would otherwise set up GLX (and
// with it a throwaway context of its own), and through GLX when asked; either way an
// anti-aliased OpenGL 3.3 core context.
TEST(GlWindow, GivesAnAntiAliasedCoreContextThroughTheWayAskedFor) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the GL driver's EGL modules leak when they are unloaded";
#endif
    std::string why;
    if (!onADisplay(why)) GTEST_SKIP() << "no display: " << why;
    app::WindowSettings settings;
    settings.width = 320;
    settings.height = 240;
    for (const app::GlApi api : {app::GlApi::Egl, app::GlApi::Glx}) {
        const bool egl = api == app::GlApi::Egl;
        SCOPED_TRACE(egl ? "EGL" : "GLX");
        app::GlWindow w(api);
        std::string error;
        ASSERT_TRUE(w.open(settings, error)) << error;
        // The only other way on X11 is GLX.
        EXPECT_EQ(epoxy_has_egl() && eglGetCurrentContext() != EGL_NO_CONTEXT, egl);
        EXPECT_GE(epoxy_gl_version(), 33);
        GLint profile = 0, samples = 0;
        glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
        EXPECT_NE(profile & GL_CONTEXT_CORE_PROFILE_BIT, 0);
        glGetIntegerv(GL_SAMPLES, &samples);
        EXPECT_EQ(samples, app::kAntiAliasSamples);
    }
}

// A system whose EGL cannot be loaded still gets its window, through GLX, and the first scene
// that loaded beside the window opening is the one drawn.
TEST(Window, WithoutEglTheWindowOpensThroughGlx) {
    std::string why;
    if (!onADisplay(why)) GTEST_SKIP() << "no display: " << why;
    ::setenv("SDL_VIDEO_EGL_DRIVER", "/nonexistent/libEGL.so.1", 1);
    fs::path dir = tempDir("glx");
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
    engine::LogCapture log(eng.log());
    const fs::path file = dir / "shot.png";
    app::WindowOptions w;
    w.screenshotFile = file.c_str();
    w.frames = 2;
    w.openScene = [&] {
        addRedBoxScene(eng);
        return true;
    };
    ASSERT_EQ(app::runWindowed(eng, w), 0);
    ::unsetenv("SDL_VIDEO_EGL_DRIVER");
    for (const engine::LogLine& line : log.lines())
        EXPECT_EQ(line.text.find("no window"), std::string::npos) << line.text;
    EXPECT_TRUE(redInTheMiddle(file));
    fs::remove_all(dir);
}

// The first scene loads on a second thread while the window opens: the frames begin only once it
// is there, the audio device was started before (SDL starts subsystems from one thread at a
// time), and a scene that cannot be opened ends the run with exit code 1 before any frame.
TEST(Window, TheFirstSceneLoadsBesideTheWindowOpening) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the GL driver's EGL modules leak when they are unloaded";
#endif
    std::string why;
    if (!onADisplay(why)) GTEST_SKIP() << "no display: " << why;
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "the scene opens" : "the scene does not open");
        fs::path dir = tempDir(opens ? "beside" : "beside-fails");
        {
            app::WindowSettings s;
            s.width = 320;
            s.height = 240;
            ASSERT_TRUE(s.save(dir));
        }
        engine::EngineOptions options;
        options.dataDir = dir;
        options.headless = false;
        engine::Engine eng(options);
        engine::registerRenderModule(eng);
        engine::registerAudioModule(eng);
        auto& audio = eng.service<engine::AudioDevice>();
        int frames = 0;
        eng.addFrameObserver([&] { ++frames; });
        bool audioOpenWhileLoading = false;
        const fs::path file = dir / "shot.png";
        app::WindowOptions w;
        w.screenshotFile = file.c_str();
        w.frames = 2;
        w.openScene = [&] {
            audioOpenWhileLoading = audio.isOpen();
            if (opens) addRedBoxScene(eng);
            return opens;
        };
        EXPECT_EQ(app::runWindowed(eng, w), opens ? 0 : 1);
        EXPECT_TRUE(audioOpenWhileLoading);
        EXPECT_EQ(frames, opens ? 2 : 0);
        EXPECT_EQ(redInTheMiddle(file), opens);
        fs::remove_all(dir);
    }
}

// What a button calls.
class ClickCounter : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<ClickCounter>& b) {
        b.op("Click", &ClickCounter::Click);
    }
    void Click() { ++clicks; }
    int clicks = 0;
};

// The window opens at its remembered size (1280 x 720 by default) and no resize event follows:
// a click at the centre of a button as the UI draws it at that size presses the button.
TEST(Window, ClickOnADrawnButtonPressesItAtTheWindowsOwnSize) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
    struct VideoUp {
        ~VideoUp() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    } videoUp;
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (driver == "dummy" || driver == "offscreen") GTEST_SKIP() << "no display (" << driver << ")";

    fs::path dir = tempDir("click");
    engine::EngineOptions options;
    options.dataDir = dir;
    engine::Engine eng(options);
    engine::registerInputModule(eng);
    engine::registerUiModule(eng);
    engine::registerRenderModule(eng);
    eng.types().add<ClickCounter>("ClickCounter");
    auto& counter = eng.scene().createObject("Counter").add<ClickCounter>();
    auto& canvas = eng.scene().createObject("Canvas");
    canvas.add<engine::Canvas>();
    auto& button = eng.scene().createObject("Play", &canvas);
    auto& rect = button.add<engine::UiRect>();
    rect.setAnchors(engine::Vec3{0.0F}, engine::Vec3{0.0F});
    // Of the 1920 x 1080 reference.
    rect.setOffsets(engine::Vec3{600.0F, 300.0F, 0.0F}, engine::Vec3{900.0F, 450.0F, 0.0F});
    button.add<engine::Image>();
    auto& b = button.add<engine::Button>();
    b.target = &counter.object();
    b.operation = "Click";

    const app::WindowSettings settings = app::WindowSettings::load(dir);
    auto* ui = eng.scene().system<engine::UiSystem>();
    ui->layout(settings.width, settings.height);
    const engine::Vec2 drawnAt = ui->rectOf(button)->centre();
    ASSERT_LT(drawnAt.x, 600.0F) << "drawn smaller than on the reference screen";

    // The click waits in SDL's queue for the first frame, as a quick player's would.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(drawnAt.x);
        e.button.y = static_cast<Sint32>(drawnAt.y);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    app::WindowOptions w;
    w.frames = 4;
    ASSERT_EQ(app::runWindowed(eng, w), 0);
    EXPECT_EQ(counter.clicks, 1) << "the click at " << drawnAt.x << ", " << drawnAt.y
                                 << " missed the button";
    EXPECT_EQ(eng.service<engine::Input>().screenWidth(), settings.width);
    EXPECT_EQ(eng.service<engine::Input>().screenHeight(), settings.height);
    fs::remove_all(dir);
}

// Screenshots are opaque whatever alpha blending left in the framebuffer.
TEST(Screenshot, WrittenOpaque) {
    fs::path dir = tempDir("opaque");
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 4 * 2; ++i)
        rgba.insert(rgba.end(), {200, 100, 50, static_cast<std::uint8_t>(30 * i)});
    const fs::path file = dir / "opaque.png";
    ASSERT_TRUE(app::writePng(file, 4, 2, rgba));
    int width = 0, height = 0, channels = 0;
    stbi_uc* png = stbi_load(file.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(png, nullptr);
    ASSERT_EQ(width * height, 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(png[i * 4 + 3], 255) << "no transparency";
        EXPECT_EQ(png[i * 4 + 0], 200) << "colour kept as drawn";
        EXPECT_EQ(png[i * 4 + 1], 100);
        EXPECT_EQ(png[i * 4 + 2], 50);
    }
    stbi_image_free(png);
    fs::remove_all(dir);
}

// A full-screen red panel of the interface and a playing video: the video lies under the
// interface, unless it is one drawn over it (an ending that covers the game).
TEST(FrameDrawing, AVideoOverTheInterfaceCoversItAndOneUnderItDoesNot) {
    std::string error;
    if (!engine::OffscreenGlContext::create(error)) GTEST_SKIP() << "no OpenGL context: " << error;
    for (const bool over : {false, true}) {
        SCOPED_TRACE(over ? "over the interface" : "under it");
        fs::path dir = tempDir(over ? "video_over" : "video_under");
        engine::EngineOptions options;
        options.dataDir = dir;
        engine::Engine eng(options);
        engine::registerRenderModule(eng);
        engine::registerUiModule(eng);
        engine::registerVideoModule(eng);
        auto& canvas = eng.scene().createObject("Canvas");
        canvas.add<engine::Canvas>();
        auto& panel = eng.scene().createObject("Panel", &canvas);
        auto& r = panel.add<engine::UiRect>();
        r.setAnchors(engine::Vec3{0.0F}, engine::Vec3{1.0F, 1.0F, 0.0F});
        panel.add<engine::Image>().setColour(engine::Colour{1.0F, 0.0F, 0.0F, 1.0F});
        auto& video = eng.scene().createObject("Video");
        video.setActive(false);
        auto& player = video.add<engine::VideoPlayer>();
        player.clip = "intro_test.mp4";
        player.overInterface = over;
        video.setActive(true);
        for (int i = 0; i < 10; ++i) eng.runFrame(1.0F / 60);
        ASSERT_FALSE(player.frame().empty()) << "the clip plays";

        auto shots = app::OffscreenShots::create(eng, 160, 90, error);
        ASSERT_NE(shots, nullptr) << error;
        const fs::path file = dir / "frame.png";
        ASSERT_TRUE(shots->shoot(file));
        int width = 0, height = 0, channels = 0;
        stbi_uc* png = stbi_load(file.c_str(), &width, &height, &channels, 4);
        ASSERT_NE(png, nullptr);
        // The test pattern's middle is not the panel's pure red.
        const stbi_uc* mid = png + (45 * 160 + 80) * 4;
        const bool red = mid[0] > 200 && mid[1] < 40 && mid[2] < 40;
        EXPECT_EQ(red, !over);
        stbi_image_free(png);
        shots.reset();
        fs::remove_all(dir);
    }
}

}  // namespace
