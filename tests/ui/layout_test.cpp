/*
 * Checks where rectangles land on the screen for given anchors, offsets, scales, pivots and canvas
 * states. The tests place objects in the fixture's scene, run a frame so that the layout takes in
 * what was set, and compare the answer of rectOf with pixel positions worked out by hand. After
 * each later change another frame must run before the rectangle is read again. The canvas scale is
 * also tested on its own, without an engine.
 */
#include "tests/ui/ui_fixture.h"

using engine::ScreenRect;
using engine::Vec2;
using engine::Vec3;

namespace {

// A screen size and the rectangles expected on it. The expected values are in real screen pixels,
// while the offsets given to the objects are in units of the reference screen.
struct ScreenCase {
    int width;
    int height;
    ScreenRect stretch;  // anchors 0..1, 10 px margin
    ScreenRect corner;   // 200 x 100 pinned to the bottom-right corner
    ScreenRect inner;    // 20 x 20 at the centre of `corner`
    ScreenRect bar;      // full width, 120 px high, along the top
};

class AnchoredRects : public uitest::UiFixture, public ::testing::WithParamInterface<ScreenCase> {
  protected:
    // Anchors are fractions of the parent's rectangle, and the offsets are scaled and then added
    // to them. On a 1280 px wide screen with scale 2/3, anchor 1 and offset -200 give 1280 -
    // 133.3333 = 1146.6667. Without a parent the object goes directly under the canvas.
    engine::SceneObject& anchored(const std::string& name, Vec3 aMin, Vec3 aMax, Vec3 oMin,
                                  Vec3 oMax, engine::SceneObject* parent = nullptr) {
        auto& o = scene().createObject(name, parent ? parent : canvasObject);
        auto& r = o.add<engine::UiRect>();
        r.setAnchors(aMin, aMax);
        r.setOffsets(oMin, oMax);
        return o;
    }
};

// The tolerance covers scaled values such as 6.6667 that are written with four decimals. `what`
// tells which rectangle failed, since the failing line is the same for all of them.
void expectRect(const ScreenRect& actual, const ScreenRect& expected, const char* what) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 0.01F) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, 0.01F) << what;
    EXPECT_NEAR(actual.max.x, expected.max.x, 0.01F) << what;
    EXPECT_NEAR(actual.max.y, expected.max.y, 0.01F) << what;
}

TEST_P(AnchoredRects, FitTheScreen) {
    const auto& c = GetParam();
    auto& stretch = anchored("Stretch", Vec3{0.0F}, Vec3{1.0F}, Vec3{10, 10, 0}, Vec3{-10, -10, 0});
    auto& corner = anchored("Corner", Vec3{1.0F}, Vec3{1.0F}, Vec3{-200, -100, 0}, Vec3{0.0F});
    // Placed by the centre of its parent, not of the screen: at 1920 x 1080 the corner spans x
    // 1720 to 1920, so its centre is 1820 and this one spans 1810 to 1830.
    auto& inner =
        anchored("Inner", Vec3{0.5F}, Vec3{0.5F}, Vec3{-10, -10, 0}, Vec3{10, 10, 0}, &corner);
    // Both vertical anchors are 0, so the height comes from the offset alone, 120 or 80 after
    // scaling by 2/3, while the width follows the screen.
    auto& bar = anchored("Bar", Vec3{0.0F}, Vec3{1, 0, 0}, Vec3{0.0F}, Vec3{0, 120, 0});
    input().setScreenSize(c.width, c.height);
    engine.runFrame(1.0F / 60);
    expectRect(*ui().rectOf(stretch), c.stretch, "stretch");
    expectRect(*ui().rectOf(corner), c.corner, "corner");
    expectRect(*ui().rectOf(inner), c.inner, "inner");
    expectRect(*ui().rectOf(bar), c.bar, "bar");
    // The component keeps its own copy of the result, which must agree with what the UI system
    // reports.
    expectRect(corner.get<engine::UiRect>().screenRect(), c.corner, "stored on the rect");
}

// The reference is 1920 x 1080; the scale blends width and height geometrically, so a
// portrait phone (half as wide, 16/9 as tall) keeps scale 1 and a 720p screen scales by 2/3.
INSTANTIATE_TEST_SUITE_P(Screens, AnchoredRects,
                         ::testing::Values(ScreenCase{1920,
                                                      1080,
                                                      {{10, 10}, {1910, 1070}},
                                                      {{1720, 980}, {1920, 1080}},
                                                      {{1810, 1020}, {1830, 1040}},
                                                      {{0, 0}, {1920, 120}}},
                                           ScreenCase{1280,
                                                      720,
                                                      {{6.6667F, 6.6667F}, {1273.3333F, 713.3333F}},
                                                      {{1146.6667F, 653.3333F}, {1280, 720}},
                                                      {{1206.6667F, 680}, {1220, 693.3333F}},
                                                      {{0, 0}, {1280, 80}}},
                                           ScreenCase{1080,
                                                      1920,
                                                      {{10, 10}, {1070, 1910}},
                                                      {{880, 1820}, {1080, 1920}},
                                                      {{970, 1860}, {990, 1880}},
                                                      {{0, 0}, {1080, 120}}}),
                         [](const auto& c) {
                             // Gives names such as 1280x720, so a failing screen can be told from
                             // the test's name.
                             return std::to_string(c.param.width) + "x" +
                                    std::to_string(c.param.height);
                         });

// The unscaled rectangle is 100 x 50 with its centre at (150, 125). Doubled about the centre it
// spans x 50 to 250 and y 75 to 175; doubled about the top-left corner it keeps (100, 100) and
// ends at (300, 200). The first check also relies on the pivot being the centre by default.
TEST_F(AnchoredRects, TransformScaleGrowsTheRectAboutItsPivot) {
    auto& o = anchored("Pulse", Vec3{0.0F}, Vec3{0.0F}, Vec3{100, 100, 0}, Vec3{200, 150, 0});
    o.transform().setLocalScale(Vec3{2.0F});
    engine.runFrame(1.0F / 60);
    expectRect(*ui().rectOf(o), ScreenRect{{50, 75}, {250, 175}}, "centre pivot");
    o.get<engine::UiRect>().setPivot(Vec3{0.0F});
    engine.runFrame(1.0F / 60);
    expectRect(*ui().rectOf(o), ScreenRect{{100, 100}, {300, 200}}, "top-left pivot");
}

TEST_F(AnchoredRects, ObjectsOffActiveCanvasesHaveNoRect) {
    // Created without a parent, so it has a UiRect but no canvas above it to be laid out on.
    auto& loose = scene().createObject("Loose");
    loose.add<engine::UiRect>();
    auto& onCanvas = anchored("On", Vec3{0.0F}, Vec3{1.0F}, Vec3{0.0F}, Vec3{0.0F});
    engine.runFrame(1.0F / 60);
    EXPECT_FALSE(ui().rectOf(loose).has_value());
    EXPECT_TRUE(ui().rectOf(onCanvas).has_value());
    canvasObject->get<engine::Canvas>().setEnabled(false);
    engine.runFrame(1.0F / 60);
    EXPECT_FALSE(ui().rectOf(onCanvas).has_value());
}

// With `match` at 0 only the width counts, 960 / 1920 = 0.5; at 1 only the height, 1080 / 1080 =
// 1. In the first two checks both ratios are equal, so they hold for any blend.
TEST(CanvasScale, BlendsWidthAndHeight) {
    engine::Canvas c;
    EXPECT_FLOAT_EQ(c.scaleFor(1920, 1080), 1.0F);
    EXPECT_FLOAT_EQ(c.scaleFor(3840, 2160), 2.0F);
    c.match = 0.0F;
    EXPECT_FLOAT_EQ(c.scaleFor(960, 1080), 0.5F);
    c.match = 1.0F;
    EXPECT_FLOAT_EQ(c.scaleFor(960, 1080), 1.0F);
}

}  // namespace
