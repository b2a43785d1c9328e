/*
 * Exposes the image's settings to the type registry under their names and keeps the fill fraction
 * within 0 to 1.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::reflect(ClassBuilder<Image>& b) {
    b.property("colour", &Image::colour, &Image::setColour);
    b.property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
    b.property("sprite", &Image::sprite, &Image::setSprite);
    b.property("blocksTouches", &Image::blocksTouches, &Image::setBlocksTouches);
    b.needs().asset("sprite", AssetKind::Sprite);
}

void Image::setFillAmount(float amount) {
    // NaN is tested first because std::clamp would let it through, as comparisons with NaN are
    // false.
    fillAmount_ = std::isnan(amount) ? 0.0F : std::clamp(amount, 0.0F, 1.0F);
}

}  // namespace engine
