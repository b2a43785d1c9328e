// The layout keeps its element list from frame to frame and places again only what changed;
// labels keep their shaped text until what it depends on changes. Every change must still show
// in the very next layout.
#include <algorithm>

#include "engine/ui/font.h"
#include "tests/ui/ui_fixture.h"

using engine::ScreenRect;
using engine::UiQuad;
using engine::Vec2;
using engine::Vec3;

namespace {

class IncrementalLayout : public uitest::UiFixture {
  protected:
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0F / 60);
    }
    ScreenRect rect(const engine::SceneObject& o) { return ui().rectOf(o).value_or(ScreenRect{}); }
};

TEST_F(IncrementalLayout, IdleFramesReuseTheListAndChangesStillShowAtOnce) {
    auto& panel = box("Panel", 100, 100, 400, 300);
    auto& inner = box("Inner", 10, 20, 50, 50, &panel);
    frames(1);
    const auto builds = ui().rebuildCount();
    frames(5);
    EXPECT_EQ(ui().rebuildCount(), builds) << "nothing changed: the list is kept";
    EXPECT_EQ(rect(inner).min, Vec2(110, 120));

    // A rectangle's own values: placed again, with its children, without a rebuild.
    panel.get<engine::UiRect>().setOffsets(Vec3{200, 100, 0}, Vec3{600, 400, 0});
    frames(1);
    EXPECT_EQ(rect(panel).min, Vec2(200, 100));
    EXPECT_EQ(rect(inner).min, Vec2(210, 120)) << "the child follows its moved parent";
    EXPECT_EQ(inner.get<engine::UiRect>().screenRect().min, Vec2(210, 120));

    // The object's scale (an animated pulse) is an input too.
    panel.transform().setLocalScale(Vec3{0.5F, 0.5F, 1.0F});
    frames(1);
    EXPECT_EQ(rect(panel).min, Vec2(300, 175));
    EXPECT_EQ(ui().rebuildCount(), builds);

    // Structure: a new object and a hidden one change the list itself.
    auto& added = box("Added", 0, 0, 10, 10, &panel);
    frames(1);
    EXPECT_TRUE(ui().rectOf(added).has_value());
    inner.setActive(false);
    frames(1);
    EXPECT_FALSE(ui().rectOf(inner).has_value());
    EXPECT_GT(ui().rebuildCount(), builds);
}

TEST_F(IncrementalLayout, CanvasSettingsAndScreenSizeTakeEffectNextFrame) {
    auto& under = button("Under", 100, 100, 200, 200);
    auto& topCanvas = scene().createObject("Top canvas");
    topCanvas.add<engine::Canvas>().sortOrder = -1;
    auto& over = button("Over", 100, 100, 200, 200, "Ping", {}, &topCanvas);
    frames(1);
    EXPECT_EQ(ui().hitTest({150, 150}), &under) << "the lower sort order is beneath";

    // A plain field, set the way scripts and the runner set it.
    topCanvas.get<engine::Canvas>().sortOrder = 5;
    frames(1);
    EXPECT_EQ(ui().hitTest({150, 150}), &over);

    input().setScreenSize(960, 540);
    frames(1);
    EXPECT_EQ(rect(under).min, Vec2(50, 50)) << "half the reference: half the offsets";

    topCanvas.get<engine::Canvas>().setEnabled(false);
    frames(1);
    EXPECT_FALSE(ui().rectOf(over).has_value());
    EXPECT_EQ(ui().hitTest({75, 75}), &under);
}

TEST_F(IncrementalLayout, DestroyedCanvasLeavesNothingBehind) {
    auto& second = scene().createObject("Second canvas");
    second.add<engine::Canvas>();
    auto& doomed = box("Doomed", 0, 0, 100, 100, &second);
    frames(1);
    ASSERT_TRUE(ui().rectOf(doomed).has_value());
    second.destroy();
    frames(1);
    EXPECT_TRUE(ui().laidOut().size() >= 1U);
    for (const auto& e : ui().laidOut()) EXPECT_NE(e.object->name(), "Doomed");
}

class ShapedText : public uitest::UiFixture {
  protected:
    engine::UiDrawList draw() { return ui().buildDrawList(1920, 1080); }
    static size_t glyphCount(const engine::UiDrawList& list) {
        return static_cast<size_t>(
            std::count_if(list.quads.begin(), list.quads.end(),
                          [](const UiQuad& q) { return q.texture == UiQuad::Texture::Font; }));
    }
    static float textBottom(const engine::UiDrawList& list) {
        float bottom = 0.0F;
        for (const UiQuad& q : list.quads) {
            if (q.texture == UiQuad::Texture::Font) bottom = std::max(bottom, q.max.y);
        }
        return bottom;
    }
    engine::Label& label(const std::string& text) {
        auto& l = box("Text", 100, 100, 600, 200).add<engine::Label>();
        l.setText(text);
        l.setFontSize(40);
        return l;
    }
};

TEST_F(ShapedText, ShapedOnceUntilTextSizeOrFontChange) {
    engine::Label& l = label("Barn");
    ASSERT_EQ(glyphCount(draw()), 4U);
    ASSERT_NE(ui().font(), nullptr);
    const auto shaped = ui().shapedText().shapeCount();
    const auto again = draw();
    EXPECT_EQ(ui().shapedText().shapeCount(), shaped) << "unchanged: the kept layout is used";
    EXPECT_EQ(glyphCount(again), 4U);

    l.setText("Farm yard");
    const auto small = draw();
    EXPECT_EQ(glyphCount(small), 8U) << "new text shows at once";
    l.setFontSize(80);
    EXPECT_GT(textBottom(draw()), textBottom(small) + 20.0F) << "a bigger size is shaped again";
    EXPECT_EQ(ui().shapedText().shapeCount(), shaped + 2);

    // A fresh atlas moves every glyph: the kept quads would sample the wrong places.
    const auto before = draw();
    ui().font()->resetAtlas();
    const auto after = draw();
    EXPECT_EQ(ui().shapedText().shapeCount(), shaped + 3);
    ASSERT_EQ(glyphCount(after), glyphCount(before));
}

TEST_F(ShapedText, LabelsThatLeaveAreForgotten) {
    engine::Label& l = label("Hay");
    draw();
    EXPECT_EQ(ui().shapedText().size(), 1U);
    l.object().destroy();
    engine.runFrame(1.0F / 60);
    draw();
    EXPECT_EQ(ui().shapedText().size(), 0U);
}

}  // namespace
