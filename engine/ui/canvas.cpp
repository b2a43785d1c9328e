/*
 * Computes the canvas scale from the screen size, and enters the canvas in the scene's UiSystem
 * while it is live.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Canvas::reflect(ClassBuilder<Canvas>& b) {
    b.field("referenceWidth", &Canvas::referenceWidth);
    b.field("referenceHeight", &Canvas::referenceHeight);
    b.field("match", &Canvas::match);
    b.field("sortOrder", &Canvas::sortOrder);
}

float Canvas::scaleFor(int screenWidth, int screenHeight) const {
    // Sizes of zero or less have no usable logarithm, so the scale falls back to 1.
    if (referenceWidth <= 0.0F || referenceHeight <= 0.0F || screenWidth <= 0 ||
        screenHeight <= 0) {
        return 1.0F;
    }
    // Blending the logarithms keeps a screen twice as wide and half as tall at scale 1.
    const float byWidth = std::log2(static_cast<float>(screenWidth) / referenceWidth);
    const float byHeight = std::log2(static_cast<float>(screenHeight) / referenceHeight);
    const float m = std::clamp(match, 0.0F, 1.0F);
    // For 3840x540 against 1920x1080 the logarithms are 1 and -1; a match of 0.5 gives 0, and
    // exp2(0) is 1.
    return std::exp2(byWidth + (byHeight - byWidth) * m);
}

void Canvas::wentLive() {
    if (auto* ui = scene().system<UiSystem>()) ui->addCanvas(*this);
}

void Canvas::wentDormant() {
    if (auto* ui = scene().system<UiSystem>()) ui->removeCanvas(*this);
}

}  // namespace engine
