// The farm's on-screen controls and texts at phone and desktop shapes (16:9 and wider): no two
// things drawn on the HUD overlap, every label's text lies inside its own rectangle, and every
// control a finger uses is at least 9 mm across on a 96 dpi window.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/touch_receiver.h"
#include "tests/settings/game_run.h"
#include "tests/temp_dir.h"

namespace settingstest {
namespace {

using testsupport::TempDir;

struct Shape {
    int width, height;
    int mission;
    engine::SafeInsets safe;  // a phone's cut-outs
    bool largest = false;     // the largest text, buttons and stick, left-handed
};

void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.width << "x" << s.height << " mission " << s.mission << " safe insets " << s.safe.left
        << "," << s.safe.top << "," << s.safe.right << "," << s.safe.bottom
        << (s.largest ? " largest controls" : "");
}

bool drawn(const engine::SceneObject& o) {
    const auto* image = o.find<engine::Image>();
    if (image && image->live() && image->colour().a > 0.0F && image->fillAmount() > 0.0F)
        return true;
    const auto* label = o.find<engine::Label>();
    return label && label->live() && !label->text().empty();
}

// The outermost drawn object of each subtree of the HUD's roots: what the player sees as one
// thing (a button with its face and label, the stick's ring inside its invisible touch area).
void collectDrawn(engine::SceneObject& o, std::vector<engine::SceneObject*>& out) {
    if (!o.activeInScene()) return;
    if (drawn(o)) {
        out.push_back(&o);
        return;
    }
    for (const auto& child : o.children()) collectDrawn(*child, out);
}

bool overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Checks that every shown label's glyphs lie inside its rectangle at the size it is drawn;
// returns how many labels it looked at.
int expectLabelsFit(engine::UiSystem& ui, engine::Font& font, float scale, const char* state) {
    int labels = 0;
    for (const auto& laid : ui.laidOut()) {
        const auto* label = laid.object->find<engine::Label>();
        if (!label || !label->live() || label->text().empty()) continue;
        ++labels;
        const int px = static_cast<int>(std::lround(label->fontSize() * scale));
        const auto text = engine::layoutText(font, label->text(), px, laid.rect, label->alignment(),
                                             label->wrap(), label->colour());
        for (const auto& q : text.quads) {
            // Glyphs snap to whole pixels and a capital's overhang may lean out a little more.
            constexpr float kSlack = 1.5F;
            if (q.min.x >= laid.rect.min.x - kSlack && q.max.x <= laid.rect.max.x + kSlack &&
                q.min.y >= laid.rect.min.y - kSlack && q.max.y <= laid.rect.max.y + kSlack)
                continue;
            ADD_FAILURE() << laid.object->path() << " \"" << label->text()
                          << "\" spills out of its box (" << state << "): glyph " << q.min.x << ","
                          << q.min.y << " " << q.max.x << "," << q.max.y << " box "
                          << laid.rect.min.x << "," << laid.rect.min.y << " " << laid.rect.max.x
                          << "," << laid.rect.max.y;
            break;
        }
    }
    return labels;
}

// Checks that every control a finger works is at least 9 mm across (34 pixels at 96 dpi);
// returns how many it looked at.
int expectTargetsFitAFinger(engine::UiSystem& ui, const std::string& state) {
    constexpr float kMinTarget = 9.0F / 25.4F * 96.0F;
    int targets = 0;
    for (const auto& laid : ui.laidOut()) {
        bool receives = false;
        for (const auto& c : laid.object->components())
            receives = receives || (c->live() && engine::componentAs<engine::TouchReceiver>(*c));
        if (!receives) continue;
        ++targets;
        EXPECT_GE(std::min(laid.rect.size().x, laid.rect.size().y), kMinTarget)
            << laid.object->path() << " is too small for a finger (" << state << ")";
    }
    return targets;
}

class HudLayout : public testing::TestWithParam<Shape> {};

TEST_P(HudLayout, NothingOverlapsAndEveryTextFitsItsRectangle) {
    const Shape shape = GetParam();
    TempDir dir;
    if (shape.largest) {
        std::ofstream(dir.path() / "settings.json")
            << R"({"textSize": 1.3, "buttonSize": 1.25, "stickSize": 1.5, "leftHanded": 1})";
    }
    GameRun run(dir.path(), shape.width, shape.height);
    run.input().setSafeInsets(shape.safe);
    run.openFarm(shape.mission);
    if (shape.mission > 0) {
        ASSERT_TRUE(run.waitForControls());
    }
    run.frames(60);
    auto& ui = run.ui();
    ui.layout(shape.width, shape.height);

    std::vector<engine::SceneObject*> things;
    for (const char* root : {"UiCanvas", "Map"}) {
        for (const auto& child : run.obj(root).children()) collectDrawn(*child, things);
    }
    ASSERT_GE(things.size(), 6U) << "the HUD shows its controls";
    const engine::ScreenRect screen{{shape.safe.left, shape.safe.top},
                                    {static_cast<float>(shape.width) - shape.safe.right,
                                     static_cast<float>(shape.height) - shape.safe.bottom}};
    for (size_t i = 0; i < things.size(); ++i) {
        const auto a = *ui.rectOf(*things[i]);
        EXPECT_TRUE(a.min.x >= screen.min.x && a.min.y >= screen.min.y && a.max.x <= screen.max.x &&
                    a.max.y <= screen.max.y)
            << things[i]->path() << " leaves the screen's safe area";
        for (size_t j = i + 1; j < things.size(); ++j) {
            EXPECT_FALSE(overlap(a, *ui.rectOf(*things[j])))
                << things[i]->path() << " overlaps " << things[j]->path();
        }
    }

    // Every label's glyphs inside its rectangle, at the size it is drawn: with the plain
    // captions, and with the keys written under them once the keyboard is in use.
    engine::Font* font = ui.font();
    ASSERT_NE(font, nullptr);
    const float scale =
        run.obj("UiCanvas").get<engine::Canvas>().scaleFor(shape.width, shape.height);
    for (const char* state : {"touch", "keyboard"}) {
        if (std::string(state) == "keyboard") {
            run.input().injectKey("Q", true);
            run.frames(2);
            ui.layout(shape.width, shape.height);
        }
        EXPECT_GE(expectLabelsFit(ui, *font, scale, state), 3) << state;
    }
    EXPECT_EQ(run.obj("UiCanvas/PauseButton").get<engine::Label>().text(), "Pause\nP");

    EXPECT_GE(expectTargetsFitAFinger(ui, "HUD"), 3);
}

// Mission 0 shows the tutorial's instruction box and its first picture; mission 1 the guide text.
INSTANTIATE_TEST_SUITE_P(
    Shapes, HudLayout,
    testing::Values(Shape{1280, 720, 1, {}}, Shape{1920, 1080, 1, {}}, Shape{2400, 1080, 1, {}},
                    Shape{1280, 720, 0, {}}, Shape{1920, 1080, 0, {}}, Shape{2400, 1080, 0, {}},
                    // A wide phone: camera cut-out and rounded corners at
                    // the long sides, the home bar at the bottom.
                    Shape{2400, 1080, 1, {110, 0, 110, 40}},
                    Shape{2400, 1080, 0, {110, 0, 110, 40}}, Shape{1280, 720, 1, {}, true},
                    Shape{2400, 1080, 1, {110, 0, 110, 40}, true}, Shape{1920, 1080, 0, {}, true}));

TEST(Tutorial, ShowsItsInstructionOnce) {
    TempDir dir;
    GameRun run(dir.path());
    run.openFarm(0);
    run.frames(30);
    int shown = 0;
    for (const auto& laid : run.ui().laidOut()) {
        const auto* label = laid.object->find<engine::Label>();
        if (label && label->live() && label->text().find("Swipe") != std::string::npos) ++shown;
    }
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace settingstest

namespace settingstest {
namespace {

// The settings panel's rows keep their words inside them at the smallest and the largest text,
// on a small desktop window and on a wide phone.
TEST(SettingsPanelLayout, EveryRowFitsAtEveryTextSize) {
    for (const double textSize : {0.8, 1.0, 1.3}) {
        for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}}) {
            TempDir dir;
            std::ofstream(dir.path() / "settings.json") << "{\"textSize\": " << textSize << "}";
            GameRun run(dir.path(), w, h);
            run.openFarm(1);
            ASSERT_TRUE(run.waitForControls());
            run.tap("UiCanvas/PauseButton");
            run.tap("UiCanvas/PausePanel/SettingsButton");
            ASSERT_TRUE(run.obj("UiCanvas/Settings/Panel").activeInScene());
            run.ui().layout(w, h);
            const float scale = run.obj("UiCanvas").get<engine::Canvas>().scaleFor(w, h);
            const std::string state =
                std::to_string(w) + "x" + std::to_string(h) + " text " + std::to_string(textSize);
            EXPECT_GE(expectLabelsFit(run.ui(), *run.ui().font(), scale, state.c_str()), 30)
                << state;
            EXPECT_GE(expectTargetsFitAFinger(run.ui(), state), 16) << state;
            // Nothing of the HUD's other canvases (the minimap) covers a row's control.
            for (const auto& laid : run.ui().laidOut()) {
                if (!laid.object->find<engine::TouchReceiver>() ||
                    !laid.object->path().starts_with("UiCanvas/Settings/"))
                    continue;
                EXPECT_EQ(run.ui().hitTest(laid.rect.centre()), laid.object)
                    << laid.object->path() << " is covered (" << state << ")";
            }
        }
    }
}

}  // namespace
}  // namespace settingstest
