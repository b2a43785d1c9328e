#pragma once
// The root of a tree of UI objects: it covers the whole screen and scales the pixel offsets and
// font sizes beneath it so that a layout authored for the reference resolution fits any screen.
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine {

class Canvas final : public Component {
  public:
    static void reflect(ClassBuilder<Canvas>& b);

    float referenceWidth = 1920.0F;
    float referenceHeight = 1080.0F;
    // 0 scales with the screen's width, 1 with its height, between: a geometric blend.
    float match = 0.5F;
    // Canvases draw in ascending order; the higher one is on top and is hit first.
    int sortOrder = 0;

    // Reference pixels to screen pixels on a screen of this size.
    float scaleFor(int screenWidth, int screenHeight) const;

  private:
    // A live canvas is one of the UI system's roots.
    void wentLive() override;
    void wentDormant() override;
};

}  // namespace engine
