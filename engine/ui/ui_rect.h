#pragma once
// Where a UI object sits inside its parent's rectangle (or the screen, under a canvas). Anchors
// are fractions of the parent (x from the left, y from the top); the offsets are reference
// pixels added to the anchored corners, scaled by the canvas. Anchors that coincide give a
// fixed-size rectangle pinned to that point; anchors that differ stretch with the parent.
//
//   min = parent.at(anchorMin) + offsetMin * scale
//   max = parent.at(anchorMax) + offsetMax * scale
//
// The object's transform scale (x, y) then scales the rectangle about its pivot, so animations
// can pulse a button; children lay out inside the scaled rectangle.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/ui/screen_rect.h"

namespace engine {

class UiRect final : public Component {
  public:
    static void reflect(ClassBuilder<UiRect>& b);

    // Vectors from the scene file; only x and y are used.
    const Vec3& anchorMin() const { return anchorMin_; }
    const Vec3& anchorMax() const { return anchorMax_; }
    const Vec3& offsetMin() const { return offsetMin_; }
    const Vec3& offsetMax() const { return offsetMax_; }
    const Vec3& pivot() const { return pivot_; }
    void setAnchorMin(const Vec3& v) { change(anchorMin_, v); }
    void setAnchorMax(const Vec3& v) { change(anchorMax_, v); }
    void setOffsetMin(const Vec3& v) { change(offsetMin_, v); }
    void setOffsetMax(const Vec3& v) { change(offsetMax_, v); }
    void setPivot(const Vec3& v) { change(pivot_, v); }
    void setAnchors(const Vec3& min, const Vec3& max) {
        setAnchorMin(min);
        setAnchorMax(max);
    }
    void setOffsets(const Vec3& min, const Vec3& max) {
        setOffsetMin(min);
        setOffsetMax(max);
    }
    // Moves on with every change of the values above, so the layout re-places only the
    // rectangles that changed.
    std::uint64_t version() const { return version_; }

    ScreenRect place(const ScreenRect& parent, float canvasScale, Vec2 localScale) const;

    // The rectangle from the latest layout pass (screen pixels).
    const ScreenRect& screenRect() const { return screenRect_; }
    void setScreenRect(const ScreenRect& rect) { screenRect_ = rect; }

  private:
    void change(Vec3& value, const Vec3& to) {
        if (value == to) return;
        value = to;
        ++version_;
    }

    Vec3 anchorMin_{0.0F};
    Vec3 anchorMax_{1.0F};
    Vec3 offsetMin_{0.0F};
    Vec3 offsetMax_{0.0F};
    Vec3 pivot_{0.5F};
    std::uint64_t version_ = 0;
    ScreenRect screenRect_;
};

}  // namespace engine
