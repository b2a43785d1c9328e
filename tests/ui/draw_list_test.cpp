/*
 * Checks what the UI hands to the renderer: a list of quads with position, uv, colour and texture,
 * built on request from the objects as they are at that moment. Images give plain or sprite quads
 * and labels give glyph quads that point into the font's atlas, in the order they are painted.
 * Most tests place objects, build the list for a given screen size and compare its quads. The last
 * ones go below the labels, to the decoding of UTF-8 and to a font atlas that runs full.
 */
#include <algorithm>

#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"
#include "tests/ui/ui_fixture.h"

using engine::Colour;
using engine::UiQuad;
using engine::Vec2;

namespace {

// Adds drawing and label helpers to the UI fixture.
class DrawList : public uitest::UiFixture {
  protected:
    // Each call builds a new list, so a change to a component shows in the next draw() without
    // running a frame.
    engine::UiDrawList draw() { return ui().buildDrawList(1920, 1080); }

    // Picks out the glyph quads, so that images in the same list do not disturb the counts.
    static std::vector<UiQuad> glyphs(const engine::UiDrawList& list) {
        std::vector<UiQuad> out;
        std::copy_if(list.quads.begin(), list.quads.end(), std::back_inserter(out),
                     [](const UiQuad& q) { return q.texture == UiQuad::Texture::Font; });
        return out;
    }

    // Puts the label in a rectangle from (100, 100), w wide and 200 high, with a 40 px font. The
    // limits in the tests below are derived from these numbers.
    engine::Label& label(const std::string& text, const std::string& alignment, float w = 600) {
        auto& o = box("Text", 100, 100, w, 200);
        auto& l = o.add<engine::Label>();
        l.setText(text);
        l.setAlignmentText(alignment);
        l.setFontSize(40);
        return l;
    }
};

// Filling cuts the quad and its uv together, so the picture is cropped and not squeezed. A fill of
// 0.25 on a width of 400 leaves 100, from x 100 to 200, with uv ending at 0.25.
TEST_F(DrawList, ImageFillAndColourReachTheQuad) {
    auto& bar = box("Bar", 100, 50, 400, 40);
    auto& image = bar.add<engine::Image>();
    // Through the binding, as a scene file or the runner would set them.
    const auto& info = image.classInfo();
    info.field("colour")->set(image, engine::Value{Colour{1.0F, 0.0F, 0.0F, 0.5F}});
    info.field("fillAmount")->set(image, engine::Value{0.25F});
    auto list = draw();
    ASSERT_EQ(list.quads.size(), 1U);
    const UiQuad& q = list.quads[0];
    EXPECT_EQ(q.colour, Colour(1.0F, 0.0F, 0.0F, 0.5F));
    EXPECT_EQ(q.min, Vec2(100, 50));
    EXPECT_EQ(q.max, Vec2(200, 90)) << "a quarter of the width, filled from the left";
    EXPECT_FLOAT_EQ(q.uvMax.x, 0.25F);
    EXPECT_EQ(q.texture, UiQuad::Texture::None);

    image.setFillAmount(1.5F);
    image.setSprite("healthBar");
    list = draw();
    EXPECT_EQ(list.quads[0].max, Vec2(500, 90)) << "fill is clamped to 1";
    EXPECT_EQ(list.quads[0].texture, UiQuad::Texture::Sprite);
    EXPECT_EQ(list.quads[0].sprite, "healthBar");

    // An empty fill gives no quad at all rather than one of zero width, so quads[0] must not be
    // read here.
    image.setFillAmount(0.0F);
    EXPECT_TRUE(draw().quads.empty());
    image.setFillAmount(1.0F);
    bar.setActive(false);
    EXPECT_TRUE(draw().quads.empty()) << "a hidden panel draws nothing";
}

// The fill is applied inside the uv window. The window runs from 0.2 to 0.6, so half of it ends at
// 0.2 + 0.5 * 0.4 = 0.4, while the vertical range keeps its full 0.3 to 0.9.
TEST_F(DrawList, AWindowOfTheSpriteAndInvisibleImages) {
    auto& map = box("Map", 100, 50, 400, 400);
    auto& image = map.add<engine::Image>();
    image.setSprite("minimap");
    image.setUvWindow(Vec2{0.2F, 0.3F}, Vec2{0.6F, 0.9F});
    image.setFillAmount(0.5F);
    auto list = draw();
    ASSERT_EQ(list.quads.size(), 1U);
    EXPECT_EQ(list.quads[0].uvMin, Vec2(0.2F, 0.3F));
    EXPECT_NEAR(list.quads[0].uvMax.x, 0.4F, 1e-6F) << "half of the window's width";
    EXPECT_NEAR(list.quads[0].uvMax.y, 0.9F, 1e-6F);

    // A touch area: fully transparent, so never drawn, yet it still takes the touch.
    auto& area = box("Area", 600, 50, 200, 200);
    area.add<engine::Image>().setColour(Colour{1.0F, 1.0F, 1.0F, 0.0F});
    list = draw();
    EXPECT_EQ(list.quads.size(), 1U);
    EXPECT_EQ(ui().hitTest({700, 150}), &area);
}

// List order is paint order: a later quad lies over an earlier one. The three colours tell which
// object each quad came from.
TEST_F(DrawList, ParentsDrawBeforeChildrenAndCanvasesBySortOrder) {
    auto& panel = box("Panel", 0, 0, 100, 100);
    panel.add<engine::Image>().setColour(Colour{1, 0, 0, 1});
    box("Child", 0, 0, 50, 50, &panel).add<engine::Image>().setColour(Colour{0, 1, 0, 1});
    auto& top = scene().createObject("Top");
    top.add<engine::Canvas>().sortOrder = 2;
    auto& over = scene().createObject("Over", &top);
    over.add<engine::Image>().setColour(Colour{0, 0, 1, 1});
    // Put the top canvas first in the scene: sort order, not scene order, decides.
    auto list = draw();
    ASSERT_EQ(list.quads.size(), 3U);
    EXPECT_EQ(list.quads[0].colour, Colour(1, 0, 0, 1));
    EXPECT_EQ(list.quads[1].colour, Colour(0, 1, 0, 1));
    EXPECT_EQ(list.quads[2].colour, Colour(0, 0, 1, 1));
    EXPECT_EQ(list.quads[2].max, Vec2(1920, 1080)) << "an object without a rect fills its parent";
}

// The text is read back through the class binding and then followed into the glyph quads.
TEST_F(DrawList, LabelShowsItsTextAsGlyphQuads) {
    auto& l = label("Run run", "left top");
    EXPECT_EQ(engine::toString(l.classInfo().field("text")->get(l)), "Run run");
    const auto list = draw();
    const auto quads = glyphs(list);
    ASSERT_EQ(quads.size(), 6U) << "one quad per visible letter, none for the space";
    ASSERT_NE(list.font, nullptr);
    EXPECT_GT(std::count_if(list.font->alpha.begin(), list.font->alpha.end(),
                            [](auto a) { return a > 0; }),
              0)
        << "the glyphs are rasterised into the atlas";
    // The quads follow the reading order, each starting to the right of the one before.
    for (size_t i = 0; i + 1 < quads.size(); ++i) EXPECT_LT(quads[i].min.x, quads[i + 1].min.x);
    for (const auto& q : quads) {
        EXPECT_GE(q.min.x, 100.0F);
        EXPECT_GE(q.min.y, 100.0F);
        EXPECT_LT(q.max.y, 100.0F + 60.0F) << "one 40 px line at the top";
        EXPECT_LT(q.uvMin.x, q.uvMax.x);
    }
    l.setEnabled(false);
    EXPECT_TRUE(glyphs(draw()).empty()) << "a disabled label draws nothing";
}

struct AlignCase {
    const char* alignment;
    float left;  // expected gap to the rect's left edge, as a fraction of the free space
    float top;   // same, vertically
};

// Runs the same word through several alignments in the 600 by 200 rectangle of label().
class LabelAlignment : public DrawList, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(LabelAlignment, PlacesTheTextInsideTheRect) {
    label("Home", GetParam().alignment);
    const auto quads = glyphs(draw());
    ASSERT_EQ(quads.size(), 4U);
    // Starts with an inside-out box, so the first glyph sets all four sides.
    float minX = 1e9F;
    float maxX = -1e9F;
    float minY = 1e9F;
    float maxY = -1e9F;
    for (const auto& q : quads) {
        minX = std::min(minX, q.min.x);
        maxX = std::max(maxX, q.max.x);
        minY = std::min(minY, q.min.y);
        maxY = std::max(maxY, q.max.y);
    }
    // The free space is what the drawn glyphs leave of the rectangle. If the word were 100 px
    // wide, 500 would be free, and a centred text would start 250 from the left edge.
    const float freeX = 600.0F - (maxX - minX);
    const float freeY = 200.0F - (maxY - minY);
    // Bearings and line spacing leave a few pixels either way.
    EXPECT_NEAR(minX - 100.0F, freeX * GetParam().left, 8.0F);
    EXPECT_NEAR(minY - 100.0F, freeY * GetParam().top, 14.0F);
}

// The two words may come in either order, and both spellings of the centre are accepted.
INSTANTIATE_TEST_SUITE_P(Cases, LabelAlignment,
                         ::testing::Values(AlignCase{"left top", 0.0F, 0.0F},
                                           AlignCase{"centre middle", 0.5F, 0.5F},
                                           AlignCase{"right bottom", 1.0F, 1.0F},
                                           AlignCase{"bottom center", 0.5F, 1.0F}));

TEST_F(DrawList, LabelWrapsAtSpacesOnlyWhenAsked) {
    auto& l = label("one two three four five six", "left top", 200);
    // Counts lines by the tops of the glyphs. Letters of one line have different heights, so tops
    // less than 20 px apart, half the font size, count as the same line.
    auto rows = [&] {
        std::vector<float> tops;
        for (const auto& q : glyphs(draw())) {
            if (std::none_of(tops.begin(), tops.end(),
                             [&](float t) { return std::abs(t - q.min.y) < 20.0F; })) {
                tops.push_back(q.min.y);
            }
        }
        return tops.size();
    };
    EXPECT_GE(rows(), 3U);
    for (const auto& q : glyphs(draw()))
        EXPECT_LE(q.max.x, 300.0F + 1.0F) << "wrapped lines fit the rect";
    // Without wrapping the text stays on one line even though it is wider than the 200 px
    // rectangle.
    l.setWrap(false);
    EXPECT_EQ(rows(), 1U);
    l.setText("one\ntwo");
    EXPECT_EQ(rows(), 2U) << "a newline always breaks";
}

// The same label is built for a screen of half the size, so its 40 px font should come out at
// about 20. The glyph boxes need not halve exactly, hence the 2 px margin.
TEST_F(DrawList, LabelScalesItsFontWithTheCanvas) {
    label("Hit", "left top");
    auto height = [](const std::vector<UiQuad>& qs) {
        float h = 0.0F;
        for (const auto& q : qs) h = std::max(h, q.max.y - q.min.y);
        return h;
    };
    const float full = height(glyphs(ui().buildDrawList(1920, 1080)));
    const float half = height(glyphs(ui().buildDrawList(960, 540)));
    EXPECT_NEAR(half, full / 2.0F, 2.0F);
}

// The first string holds sequences of one, two, three and four bytes. In the broken ones, each bad
// byte gives its own U+FFFD, so two bytes of a cut-off sequence give two.
TEST(Utf8, DecodesAndReplacesInvalidBytes) {
    EXPECT_EQ(engine::decodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\x94"),
              (std::u32string{U'a', 0xE9, 0x20AC, 0x1F414}));
    // The literal is split because a hex escape takes in all the hex digits that follow, and b is
    // one.
    EXPECT_EQ(engine::decodeUtf8("\xFF"
                                 "b"),
              (std::u32string{0xFFFD, U'b'}));
    EXPECT_EQ(engine::decodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD})) << "overlong slash";
    EXPECT_EQ(engine::decodeUtf8("x\xE2\x82"), (std::u32string{U'x', 0xFFFD, 0xFFFD}))
        << "cut short";
}

// Seven letters are stored in eleven bytes, so the count shows that quads are made per letter and
// not per byte.
TEST_F(DrawList, NonAsciiTextLaysOutEveryLetter) {
    label("Ünïcødé", "left top");
    EXPECT_EQ(glyphs(draw()).size(), 7U);
}

// Running out of atlas space is no crash: the layout comes back marked incomplete and the font
// remembers the overflow. The box is 2000 wide and wrapping is off, so the width is not what cuts
// the alphabet short.
TEST(FontAtlas, OverflowIsReportedAndResetRecovers) {
    auto font = engine::Font::load(BB_TEST_FONT_FILE, 64);
    ASSERT_NE(font, nullptr);
    engine::ScreenRect box{{0, 0}, {2000, 100}};
    auto text =
        engine::layoutText(*font, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 40, box, {}, false, Colour{1.0F});
    EXPECT_FALSE(text.complete);
    EXPECT_TRUE(font->overflowed());
    const auto version = font->atlas().version;
    font->resetAtlas();
    // The version has to grow on a reset, so that a holder of the old atlas can tell that its
    // contents changed. Text must be laid out again afterwards, since earlier quads point at the
    // old glyph places.
    EXPECT_GT(font->atlas().version, version);
    text = engine::layoutText(*font, "AB", 40, box, {}, false, Colour{1.0F});
    EXPECT_TRUE(text.complete);
    EXPECT_EQ(text.quads.size(), 2U);
}

}  // namespace
