// The slider and the switch, driven by injected touches through hit testing.
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/ui/ui_fixture.h"

using engine::TouchPhase;
using engine::Vec2;

namespace {

using uitest::UiFixture;

class Widgets : public UiFixture {
  protected:
    // A slider 400 px wide from x = 100, with a handle and a fill beneath it.
    engine::Slider& slider(float minValue, float maxValue, float step) {
        auto& o = box("Slider", 100, 100, 400, 60);
        o.add<engine::Image>();
        auto& fill = scene().createObject("Fill", &o);
        fill.add<engine::UiRect>();
        // The fill lies over the slider's own area, so it must let touches through to the slider.
        fill.add<engine::Image>().setBlocksTouches(false);
        auto& handle = scene().createObject("Handle", &o);
        // Both x anchors are equal and the y anchors span 0 to 1, so the handle is as tall as the
        // slider and moves along it when its x anchors change.
        handle.add<engine::UiRect>().setAnchors(engine::Vec3{0, 0, 0}, engine::Vec3{0, 1, 0});
        auto& s = o.add<engine::Slider>();
        s.minValue = minValue;
        s.maxValue = maxValue;
        s.step = step;
        s.fill = &fill;
        s.handle = &handle;
        // Comes after the range and step are set, so the starting value is set under the limits
        // the test asked for.
        s.setValue(minValue);
        return s;
    }
    // Each phase gets its own frame, so the slider sees a press, a move and a release one after
    // the other. Finger 2 differs from the finger 1 that `tap` uses by default.
    void drag(Vec2 from, Vec2 to) {
        input().injectTouch(2, TouchPhase::Began, from);
        frames(1);
        input().injectTouch(2, TouchPhase::Moved, to);
        frames(1);
        input().injectTouch(2, TouchPhase::Ended, to);
        frames(1);
    }
};

// The range and step of a slider, the screen x where the finger lands and where it lifts, and the
// value expected afterwards.
struct SlideCase {
    float minValue, maxValue, step;
    float fromX, toX;
    float value;
};

class Slides : public Widgets, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(Slides, TheFingerSetsTheValueAlongTheWidth) {
    const SlideCase& c = GetParam();
    auto& s = slider(c.minValue, c.maxValue, c.step);
    // The slider spans x 100 to 500 and y 100 to 160, so y = 130 is inside it. The value follows
    // the last position: x = 300 is (300 - 100) / 400 = 0.5 of the width.
    drag({c.fromX, 130}, {c.toX, 130});
    EXPECT_NEAR(s.value(), c.value, 1e-4F);
    auto& handle = *scene().findByPath("Canvas/Slider/Handle");
    // The handle and the fill show the fraction of the range, not the value: at 60 in a range of
    // 30 to 60 both stand at 1.
    EXPECT_NEAR(handle.get<engine::UiRect>().anchorMin().x, s.fraction(), 1e-5F);
    auto& fill = *scene().findByPath("Canvas/Slider/Fill");
    EXPECT_NEAR(fill.get<engine::Image>().fillAmount(), s.fraction(), 1e-5F);
}

// In the stepped cases x = 260 is 0.4 of the width, 42 in a range of 30 to 60, and snaps to 30; x
// = 320 gives 46.5 and snaps to 60. With a step of 0.25, x = 390 gives 1.225 and snaps to 1.25.
INSTANTIATE_TEST_SUITE_P(Cases, Slides,
                         ::testing::Values(SlideCase{0, 1, 0, 150, 300, 0.5F},
                                           SlideCase{0, 1, 0, 300, 100, 0.0F},
                                           // Past either end the value stays at the end.
                                           SlideCase{0, 1, 0, 300, 900, 1.0F},
                                           SlideCase{0, 1, 0, 300, 20, 0.0F},
                                           // Snapped: 30 or 60 only.
                                           SlideCase{30, 60, 30, 120, 260, 30.0F},
                                           SlideCase{30, 60, 30, 120, 320, 60.0F},
                                           SlideCase{0.5F, 1.5F, 0.25F, 150, 390, 1.25F}));

TEST_F(Widgets, OnlyAFingerCountsAsThePlayersChange) {
    auto& s = slider(0, 1, 0);
    s.setValue(0.7F);
    EXPECT_EQ(s.playerChanges(), 0U);
    drag({200, 130}, {400, 130});
    // At least one, not exactly one, because a single drag passes through several values and may
    // count each of them.
    EXPECT_GE(s.playerChanges(), 1U);
    EXPECT_NEAR(s.value(), 0.75F, 1e-4F);
}

TEST_F(Widgets, AFingerOutsideTheSliderLeavesItAlone) {
    auto& s = slider(0, 1, 0);
    s.setValue(0.3F);
    // y = 300 is below the slider, which ends at y = 160, so the whole drag misses it.
    drag({200, 300}, {400, 300});
    EXPECT_NEAR(s.value(), 0.3F, 1e-5F);
    EXPECT_EQ(s.playerChanges(), 0U);
}

TEST_F(Widgets, ATapFlipsTheSwitchAndShowsItsCheck) {
    auto& o = box("Switch", 100, 300, 120, 60);
    o.add<engine::Image>();
    auto& check = scene().createObject("Check", &o);
    check.add<engine::UiRect>();
    auto& t = o.add<engine::Toggle>();
    t.check = &check;
    t.setOn(false);
    // No frame has run yet: setOn must hide the check by itself.
    EXPECT_FALSE(check.activeFlag());
    tap({150, 330});
    frames(2);
    EXPECT_TRUE(t.on());
    EXPECT_TRUE(check.activeFlag());
    // Only the tap is counted; the earlier setOn(false) came from code.
    EXPECT_EQ(t.playerChanges(), 1U);
    tap({150, 330});
    frames(2);
    EXPECT_FALSE(t.on());
    EXPECT_FALSE(check.activeFlag());
    // A finger that slides off before lifting is no tap.
    input().injectTouch(3, TouchPhase::Began, {150, 330});
    frames(1);
    // The switch ends at x = 220, so this release at 600 is outside it. The count below stays at
    // 2, from the two real taps.
    input().injectTouch(3, TouchPhase::Ended, {600, 330});
    frames(1);
    EXPECT_FALSE(t.on());
    EXPECT_EQ(t.playerChanges(), 2U);
}

}  // namespace
