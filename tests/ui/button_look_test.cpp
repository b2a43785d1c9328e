// Styled buttons: a sliced sprite keeps its corners at their size on any rectangle, and a button
// with a look shows a finger holding it down and being switched off.
#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/button_look.h"
#include "engine/ui/label.h"
#include "tests/ui/ui_fixture.h"

using engine::Colour;
using engine::TouchPhase;
using engine::UiQuad;
using engine::Vec2;

namespace {

// One sliced-image case. The part count follows from the borders: 9 with a middle left over, 4
// when the borders use up both sides, 1 when the slice is 0.
struct SliceCase {
    const char* name;
    float w, h;         // the image's rectangle
    float slice, size;  // the sprite's border fraction, the border on screen
    size_t quads;       // how many parts are drawn
    Vec2 corner;        // the top-left part's size on screen
};

void PrintTo(const SliceCase& c, std::ostream* os) {
    *os << c.name;
}

// Fixture for the sliced-image cases, also the base of LookedButton below, which reuses sprites().
class SlicedImage : public uitest::UiFixture, public ::testing::WithParamInterface<SliceCase> {
  protected:
    // Builds a fresh draw list for a 1920 by 1080 screen and keeps the sprite quads in draw order.
    // The tests rely on that order: front() is the top-left part and back() the bottom-right one.
    std::vector<UiQuad> sprites() {
        const auto list = ui().buildDrawList(1920, 1080);
        std::vector<UiQuad> out;
        std::copy_if(list.quads.begin(), list.quads.end(), std::back_inserter(out),
                     [](const UiQuad& q) { return q.texture == UiQuad::Texture::Sprite; });
        return out;
    }
};

// Sums the areas of the parts and compares them with the rectangle. In "wide", borders of 30 split
// 400 by 100 into columns of 30, 340, 30 and rows of 30, 40, 30, nine parts adding up to 40000. In
// "small", two borders of 30 do not fit into 40, so each becomes 20, no middle is left and four
// parts remain.
TEST_P(SlicedImage, CornersKeepTheirSizeAndThePartsTileTheRectangle) {
    const SliceCase& c = GetParam();
    auto& image = box("Face", 100, 200, c.w, c.h).add<engine::Image>();
    image.setSprite("button_round");
    image.setSlice(c.slice);
    image.setSliceSize(c.size);
    const auto parts = sprites();
    ASSERT_EQ(parts.size(), c.quads);
    float area = 0;
    for (const UiQuad& q : parts) {
        EXPECT_EQ(q.sprite, "button_round");
        area += (q.max.x - q.min.x) * (q.max.y - q.min.y);
        // The area alone would also accept a part of the right size in the wrong place, so the
        // horizontal bounds are checked for each part as well.
        EXPECT_GE(q.min.x, 100.0F);
        EXPECT_LE(q.max.x, 100.0F + c.w);
    }
    EXPECT_FLOAT_EQ(area, c.w * c.h) << "the parts cover the rectangle once";
    // The top-left part is the corner: its own size on screen, the sprite's corner in it.
    const UiQuad& corner = parts.front();
    EXPECT_FLOAT_EQ(corner.max.x - corner.min.x, c.corner.x);
    EXPECT_FLOAT_EQ(corner.max.y - corner.min.y, c.corner.y);
    EXPECT_EQ(corner.uvMin, (Vec2{0.0F, 0.0F}));
    // The corner shows the sprite's own border fraction, even where the border on screen has
    // shrunk. Without a slice the single quad shows the whole sprite, so its uv ends at 1.
    EXPECT_FLOAT_EQ(corner.uvMax.x, c.slice > 0 ? c.slice : 1.0F);
    // The bottom-right part ends where the sprite does.
    EXPECT_EQ(parts.back().max, (Vec2{100.0F + c.w, 200.0F + c.h}));
    EXPECT_EQ(parts.back().uvMax, (Vec2{1.0F, 1.0F}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlicedImage,
    ::testing::Values(SliceCase{"wide", 400, 100, 0.25F, 30, 9, {30, 30}},
                      SliceCase{"tall", 80, 300, 0.3F, 24, 9, {24, 24}},
                      // Too small for two borders: they shrink to half the side each.
                      SliceCase{"small", 40, 40, 0.25F, 30, 4, {20, 20}},
                      SliceCase{"unsliced", 400, 100, 0.0F, 30, 1, {400, 100}}),
    [](const auto& param) { return std::string(param.param.name); });

// A button with a face, a look and a caption on one object. The base class takes parameters, but
// these tests are plain TEST_F, so GetParam() must not be called in them.
class LookedButton : public SlicedImage {
  protected:
    // The helper's button already carries an Image and a Button, which are fetched here; the look
    // and the caption are added. No slice is set, so the face is drawn as one quad, as shown()
    // expects.
    LookedButton() {
        auto& o = button("Play", 100, 100, 200, 80);
        image = &o.get<engine::Image>();
        image->setSprite("button_round");
        image->setColour(Colour{0.2F, 0.6F, 0.2F, 1.0F});
        look = &o.add<engine::ButtonLook>();
        look->pressedSprite = "button_round_pressed";
        look->disabledSprite = "button_round_disabled";
        buttonPart = &o.get<engine::Button>();
        auto& caption = o.add<engine::Label>();
        caption.setText("Play");
        caption.setAlignmentText("centre middle");
    }
    // The top of the caption's glyphs.
    float captionTop() {
        // Screen y grows downwards, so the smallest min.y is the top. With no glyph in the list
        // the result stays at 1e9.
        const auto list = ui().buildDrawList(1920, 1080);
        float top = 1e9F;
        for (const UiQuad& q : list.quads)
            if (q.texture == UiQuad::Texture::Font) top = std::min(top, q.min.y);
        return top;
    }
    // The sprite and colour the button is drawn with.
    std::pair<std::string, Colour> shown() {
        // A function that returns a value cannot use ASSERT_EQ, so a wrong count is only recorded,
        // and the empty case is handled apart to avoid reading parts[0].
        const auto parts = sprites();
        EXPECT_EQ(parts.size(), 1U);
        return parts.empty() ? std::pair{std::string(), Colour{0.0F}}
                             : std::pair{parts[0].sprite, parts[0].colour};
    }

    // Borrowed pointers to components of the scene's object, set in the constructor and valid
    // while that object exists.
    engine::Image* image = nullptr;
    engine::ButtonLook* look = nullptr;
    engine::Button* buttonPart = nullptr;
};

// Follows one finger through press, slide off, slide back and lift. The button covers 100 to 300
// by 100 to 180, so (150, 120) and (160, 130) are inside and (600, 600) is outside.
TEST_F(LookedButton, AHeldFingerShowsItPressedUntilItSlidesOffOrLifts) {
    const Colour green{0.2F, 0.6F, 0.2F, 1.0F};
    EXPECT_EQ(shown(), (std::pair{std::string("button_round"), green}));
    const float up = captionTop();
    input().injectTouch(1, TouchPhase::Began, {150, 120});
    frames(1);
    // The pressed look changes two things at once: the sprite is swapped and the image's own
    // colour is multiplied by the tint.
    EXPECT_EQ(shown(), (std::pair{std::string("button_round_pressed"), green * look->pressedTint}));
    EXPECT_FLOAT_EQ(captionTop(), up + look->pressedShift) << "the caption sinks with the face";
    input().injectTouch(1, TouchPhase::Moved, {600, 600});
    frames(1);
    EXPECT_EQ(shown().first, "button_round") << "slid off";
    input().injectTouch(1, TouchPhase::Moved, {160, 130});
    frames(1);
    EXPECT_EQ(shown().first, "button_round_pressed") << "slid back";
    input().injectTouch(1, TouchPhase::Ended, {160, 130});
    frames(1);
    EXPECT_EQ(shown().first, "button_round");
    EXPECT_FLOAT_EQ(captionTop(), up);
    EXPECT_EQ(receiver->calls.size(), 1U);
}

TEST_F(LookedButton, ASwitchedOffButtonLooksDisabledAndIsNotPressed) {
    buttonPart->interactable = false;
    const Colour green{0.2F, 0.6F, 0.2F, 1.0F};
    // No frame runs between the switch and this check, so the look has to follow interactable when
    // the draw list is built.
    EXPECT_EQ(shown(),
              (std::pair{std::string("button_round_disabled"), green * look->disabledTint}));
    input().injectTouch(1, TouchPhase::Began, {150, 120});
    frames(1);
    EXPECT_EQ(shown().first, "button_round_disabled") << "a finger does not press it";
    input().injectTouch(1, TouchPhase::Ended, {150, 120});
    frames(1);
    EXPECT_TRUE(receiver->calls.empty());
    buttonPart->interactable = true;
    EXPECT_EQ(shown().first, "button_round");
}

// Hiding ends the hold for good: the finger lifts over the button after it is shown again, yet
// nothing is called. The frame in between lets the UI see the button hidden.
TEST_F(LookedButton, AButtonHiddenWhileHeldComesBackUnpressed) {
    input().injectTouch(1, TouchPhase::Began, {150, 120});
    frames(1);
    scene().findByPath("Canvas/Play")->setActive(false);
    frames(1);
    scene().findByPath("Canvas/Play")->setActive(true);
    input().injectTouch(1, TouchPhase::Ended, {150, 120});
    frames(1);
    EXPECT_EQ(shown().first, "button_round");
    EXPECT_TRUE(receiver->calls.empty());
}

}  // namespace
