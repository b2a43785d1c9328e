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
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/ui/screen_rect.h"

namespace engine {

class UiRect : public Component {
  public:
    static void reflect(ClassBuilder<UiRect>& b);

    // Vectors from the scene file; only x and y are used.
    Vec3 anchorMin{0.0F};
    Vec3 anchorMax{1.0F};
    Vec3 offsetMin{0.0F};
    Vec3 offsetMax{0.0F};
    Vec3 pivot{0.5F};

    ScreenRect place(const ScreenRect& parent, float canvasScale, Vec2 localScale) const;

    // The rectangle from the latest layout pass (screen pixels).
    const ScreenRect& screenRect() const { return screenRect_; }
    void setScreenRect(const ScreenRect& rect) { screenRect_ = rect; }

  private:
    ScreenRect screenRect_;
};

}  // namespace engine
